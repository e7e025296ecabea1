// ShapeMesh: rings of latitude and longitude for the round shapes, flat faces for the
// rest. Few segments: the shapes are small on a phone screen and drawn many times.
#include "platform/draw/ShapeMesh.h"

#include <cmath>

#include <glm/gtc/constants.hpp>

namespace {

// Each segment spans 15 degrees. Revolve and Cap share this count, so a cap's rim meets the side's
// edge corner for corner.
constexpr int Around = 24;
// Counted from pole to pole, so Hemisphere takes half of it; an odd number would lose a ring to
// integer division.
constexpr int Rings = 12;

void Triangle(std::vector<ShapeMesh::Vertex>& out, glm::vec3 a, glm::vec3 b, glm::vec3 c,
              glm::vec3 na, glm::vec3 nb, glm::vec3 nc) {
    out.push_back({a, na});
    out.push_back({b, nb});
    out.push_back({c, nc});
}

// The corners run round the face in order. It is split along a to c, and both halves keep the
// winding of the corners.
void Quad(std::vector<ShapeMesh::Vertex>& out, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d,
          glm::vec3 n) {
    Triangle(out, a, b, c, n, n, n);
    Triangle(out, a, c, d, n, n, n);
}

// Gives 36 vertices. Corners are not shared between faces, so each face keeps its own flat normal
// and the edges stay sharp.
void Box(std::vector<ShapeMesh::Vertex>& out) {
    for (int axis = 0; axis < 3; ++axis)
        for (float sign : {-1.0f, 1.0f}) {
            glm::vec3 n(0.0f);
            n[axis] = sign;
            glm::vec3 u(0.0f), v(0.0f);
            // The axes are taken in cyclic order so that u cross v points along the positive axis:
            // for axis 2, u is x and v is y. The negative face swaps two corners to wind the other
            // way.
            u[(axis + 1) % 3] = 0.5f;
            v[(axis + 2) % 3] = 0.5f;
            glm::vec3 c = n * 0.5f;
            if (sign > 0)
                Quad(out, c - u - v, c + u - v, c + u + v, c - u + v, n);
            else
                Quad(out, c - u - v, c - u + v, c + u + v, c + u - v, n);
        }
}

// A surface of revolution around y from a profile of (radius, height, normal) points
// listed from the bottom up.
struct ProfilePoint {
    // Exactly zero marks a point on the axis, where Revolve leaves out the triangle that would
    // have no area.
    float radius;
    float y;
    glm::vec2 normal;  // (outward, up)
};

// Joins each pair of neighbouring points with a band of Around quads. A profile with fewer than
// two points adds nothing.
void Revolve(std::vector<ShapeMesh::Vertex>& out, const std::vector<ProfilePoint>& profile) {
    auto at = [](const ProfilePoint& p, float angle) {
        glm::vec3 dir(std::cos(angle), 0.0f, std::sin(angle));
        glm::vec3 pos = dir * p.radius + glm::vec3(0.0f, p.y, 0.0f);
        // The normal comes from the profile and not from the position, so it still points along y
        // at a pole, where the position has no outward direction.
        glm::vec3 n = glm::normalize(dir * p.normal.x + glm::vec3(0.0f, p.normal.y, 0.0f));
        return ShapeMesh::Vertex{pos, n};
    };
    for (std::size_t i = 0; i + 1 < profile.size(); ++i)
        for (int s = 0; s < Around; ++s) {
            float a0 = glm::two_pi<float>() * s / Around;
            float a1 = glm::two_pi<float>() * (s + 1) / Around;
            ShapeMesh::Vertex v00 = at(profile[i], a0), v01 = at(profile[i], a1);
            ShapeMesh::Vertex v10 = at(profile[i + 1], a0), v11 = at(profile[i + 1], a1);
            // Seen from outside the angle runs clockwise, so a0 -> a1 goes right to left.
            if (profile[i].radius > 0.0f) out.insert(out.end(), {v00, v10, v01});
            // When the upper point is on the axis, v10 and v11 coincide and this triangle is
            // empty. A cone's side therefore comes to 24 triangles, not 48.
            if (profile[i + 1].radius > 0.0f) out.insert(out.end(), {v01, v10, v11});
        }
}

// A fan around the centre. Going from a0 to a1 turns clockwise seen from above, so the upward cap
// takes p1 before p0.
void Cap(std::vector<ShapeMesh::Vertex>& out, float y, float radius, bool up) {
    glm::vec3 n(0.0f, up ? 1.0f : -1.0f, 0.0f);
    for (int s = 0; s < Around; ++s) {
        float a0 = glm::two_pi<float>() * s / Around;
        float a1 = glm::two_pi<float>() * (s + 1) / Around;
        glm::vec3 c(0.0f, y, 0.0f);
        glm::vec3 p0(std::cos(a0) * radius, y, std::sin(a0) * radius);
        glm::vec3 p1(std::cos(a1) * radius, y, std::sin(a1) * radius);
        if (up)
            Triangle(out, c, p1, p0, n, n, n);
        else
            Triangle(out, c, p0, p1, n, n, n);
    }
}

// Gives seven points from the bottom up, both ends included. For the bottom half r = 3 gives t =
// 0.5 and phi = -45 degrees, a radius of about 0.71 of the full one.
std::vector<ProfilePoint> Hemisphere(float centreY, float radius, bool top) {
    std::vector<ProfilePoint> points;
    for (int r = 0; r <= Rings / 2; ++r) {
        float t = static_cast<float>(r) / (Rings / 2);
        // Bottom: from the pole up to the equator; top: from the equator up to the pole.
        float phi = top ? t * glm::half_pi<float>() : -glm::half_pi<float>() * (1.0f - t);
        points.push_back({std::cos(phi) * radius,
                          centreY + std::sin(phi) * radius,
                          {std::cos(phi), std::sin(phi)}});
    }
    // The cosine of a rounded half pi is not exactly zero, so the pole is put on the axis by hand
    // for Revolve's test.
    if (!top) points.front().radius = 0.0f;
    if (top) points.back().radius = 0.0f;
    return points;
}

}  // namespace

// Takes an int because the shadow disc is numbered after the shapes. An unknown number gives a
// mesh without vertices.
ShapeMesh ShapeMesh::Build(int mesh) {
    ShapeMesh m;
    auto& out = m.vertices;
    switch (mesh) {
        case static_cast<int>(MeshRenderer::Shape::Box):
            Box(out);
            break;
        case static_cast<int>(MeshRenderer::Shape::Sphere): {
            auto low = Hemisphere(0.0f, 0.5f, false);
            auto high = Hemisphere(0.0f, 0.5f, true);
            // Both halves hold the equator; the second copy is skipped, as it would make a band of
            // no height.
            low.insert(low.end(), high.begin() + 1, high.end());
            Revolve(out, low);
            break;
        }
        case static_cast<int>(MeshRenderer::Shape::Capsule): {
            // Two units tall: a cylinder of one unit between two half spheres.
            auto low = Hemisphere(-0.5f, 0.5f, false);
            auto high = Hemisphere(0.5f, 0.5f, true);
            // Here both equators stay: they lie at -0.5 and 0.5, and the band between them is the
            // cylinder.
            low.insert(low.end(), high.begin(), high.end());
            Revolve(out, low);
            break;
        }
        case static_cast<int>(MeshRenderer::Shape::Cylinder):
            Revolve(out, {{0.5f, -0.5f, {1.0f, 0.0f}}, {0.5f, 0.5f, {1.0f, 0.0f}}});
            Cap(out, 0.5f, 0.5f, true);
            Cap(out, -0.5f, 0.5f, false);
            break;
        case static_cast<int>(MeshRenderer::Shape::Plane): {
            glm::vec3 n(0.0f, 1.0f, 0.0f);
            Quad(out, {-0.5f, 0.0f, -0.5f}, {-0.5f, 0.0f, 0.5f}, {0.5f, 0.0f, 0.5f},
                 {0.5f, 0.0f, -0.5f}, n);
            break;
        }
        case static_cast<int>(MeshRenderer::Shape::Cone): {
            // The radius shrinks by 0.5 over a height of 1, so the side runs along (-0.5, 1), and
            // (1, 0.5) is at right angles to it.
            glm::vec2 side = glm::normalize(glm::vec2(1.0f, 0.5f));
            Revolve(out, {{0.5f, -0.5f, side}, {0.0f, 0.5f, side}});
            Cap(out, -0.5f, 0.5f, false);
            break;
        }
        case ShadowDisc:
            Cap(out, 0.0f, 0.5f, true);
            break;
        default:
            break;
    }
    return m;
}

// A capsule of size (1, 2, 1) gets scale (1, 1, 1), as its mesh is already two tall. A plane
// ignores its height, since a zero there would flatten its normal too.
glm::vec3 ShapeMesh::ScaleFor(MeshRenderer::Shape shape, glm::vec3 size) {
    switch (shape) {
        case MeshRenderer::Shape::Capsule:
            return {size.x, size.y * 0.5f, size.z};
        case MeshRenderer::Shape::Plane:
            return {size.x, 1.0f, size.z};
        default:
            return size;
    }
}
