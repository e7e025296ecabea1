// Physics: a brute-force walk over the scene's colliders. Levels hold tens of them, so a
// spatial index would cost more than it saves. Casts and the step walk the scene's tracked
// lists of colliders and bodies on active objects, in scene order, so ties go as a walk
// over the objects would. The step takes the world bounds of the static colliders once
// (nothing it moves can move them) into a buffer reused from frame to frame, so a frame
// costs bodies + statics bounds, not their product, and allocates nothing once warm; it
// takes none at all while no body moves.
#include "platform/physics/Physics.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsContacts.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"

bool Physics::Raycast(const Scene& scene, const Ray& ray, float maxDistance, LayerMask mask,
                      RaycastHit& out) {
    out = RaycastHit{};
    if (scene.isTemplateStore || !(maxDistance >= 0.0f)) return false;
    if (ray.direction == glm::vec3(0.0f)) return false;
    RaycastHit best;
    float limit = maxDistance;
    for (Behaviour* b : scene.Tracked<Collider>(Scene::Tracking::ActiveObjects)) {
        auto* collider = static_cast<Collider*>(b);
        if (!collider->enabled || !mask.Contains(collider->sceneObject()->layer)) continue;
        RaycastHit hit;
        if (collider->Raycast(ray, limit, hit) && (!best.collider || hit.distance < limit)) {
            best = hit;
            limit = hit.distance;
        }
    }
    if (!best.collider) return false;
    out = best;
    return true;
}

bool Physics::Raycast(const Scene& scene, const Ray& ray, RaycastHit& out, float maxDistance) {
    return Raycast(scene, ray, maxDistance, LayerMask{kDefaultRaycastLayers}, out);
}

namespace {
bool IsSolid(const Collider& c) {
    return c.IsLive() && !c.isTrigger;
}

// `body` is the collider's attached body.
bool IsStatic(const Rigidbody* body) {
    return !body || body->isKinematic || !body->sceneObject()->ActiveInHierarchy();
}

// The union of the body's own solid colliders (on it and below it, not under another
// body); false when it has none.
bool BodyBounds(const Rigidbody& body, const SceneObject& object, Bounds& out, bool& any) {
    for (auto& b : object.Behaviours())
        if (auto* c = BehaviourTypes::Cast<Collider>(b.get()); c && IsSolid(*c)) {
            if (any) {
                out.Encapsulate(c->WorldBounds());
            } else {
                out = c->WorldBounds();
                any = true;
            }
        }
    for (auto* child : object.transform().children()) {
        const SceneObject& o = *child->sceneObject();
        if (auto* other = o.GetComponent<Rigidbody>(); other && other != &body) continue;
        BodyBounds(body, o, out, any);
    }
    return any;
}

// The highest top among the static colliders under the body's footprint that is not
// above `ceiling` (where the body stood before the move).
bool GroundBelow(const std::vector<Bounds>& statics, glm::vec3 footprint, float ceiling,
                 float& top) {
    bool found = false;
    for (const Bounds& b : statics) {
        glm::vec3 lo = b.Min(), hi = b.Max();
        if (footprint.x < lo.x || footprint.x > hi.x || footprint.z < lo.z || footprint.z > hi.z)
            continue;
        if (hi.y > ceiling) continue;
        if (!found || hi.y > top) top = hi.y;
        found = true;
    }
    return found;
}

void StepBody(Rigidbody& body, const std::vector<Bounds>& statics, float dt) {
    Transform& t = *body.transform();
    glm::vec3 acceleration = body.TakeAcceleration();
    if (body.useGravity) acceleration += Physics::gravity;
    body.velocity += acceleration * dt;
    body.velocity *= 1.0f / (1.0f + std::max(body.drag, 0.0f) * dt);
    body.angularVelocity += body.TakeAngularAcceleration() * dt;
    body.angularVelocity *= 1.0f / (1.0f + std::max(body.angularDrag, 0.0f) * dt);
    body.ClampAngularVelocity();

    Bounds before;
    bool any = false;
    bool hasShape = BodyBounds(body, *body.sceneObject(), before, any);
    glm::vec3 position = t.Position();
    // A body sunk into the ground up to its middle (placed there by code) still stands on
    // it rather than dropping through.
    constexpr float kSkin = 0.01f;
    float ceiling =
        hasShape ? std::max(before.Min().y + kSkin, before.center.y) : position.y + kSkin;
    glm::vec3 footprint = hasShape ? before.center : position;

    position += body.velocity * dt;
    float w = glm::length(body.angularVelocity);
    if (w > 0.0f) {
        glm::quat turn = glm::angleAxis(w * dt, body.angularVelocity / w);
        t.SetRotation(glm::normalize(turn * t.Rotation()));
    }
    t.SetPosition(position);

    float top = 0.0f;
    if (!GroundBelow(statics, footprint + body.velocity * dt, ceiling, top)) return;
    Bounds after;
    any = false;
    float bottomAfter =
        BodyBounds(body, *body.sceneObject(), after, any) ? after.Min().y : position.y;
    if (bottomAfter >= top) return;
    // Resting: lift it onto the top, stop its fall and let friction settle it.
    position.y += top - bottomAfter;
    t.SetPosition(position);
    if (body.velocity.y < 0.0f) body.velocity.y = 0.0f;
    float friction = std::max(0.0f, 1.0f - 4.0f * dt);
    body.velocity.x *= friction;
    body.velocity.z *= friction;
    body.angularVelocity *= std::max(0.0f, 1.0f - 2.0f * dt);
}
}  // namespace

namespace {
// What the step keeps about a scene: each collider on an active object with the body it
// belongs to, found again only when colliders, bodies or parents change (a fish taken
// from the pool, a fisherman picked up), and the buffer of static bounds.
struct StepState {
    std::uint64_t colliders = ~std::uint64_t{0};
    std::uint64_t bodies = ~std::uint64_t{0};
    std::uint64_t hierarchy = ~std::uint64_t{0};
    std::vector<std::pair<Collider*, Rigidbody*>> attached;
    std::vector<Bounds> statics;
    // World matrices taken this step, by object index: colliders under one spot share
    // most of their parents, so each parent's matrix is made once.
    std::vector<glm::mat4> world;
    std::vector<std::uint64_t> worldStep;
    std::uint64_t step = 0;
};

const glm::mat4& WorldMatrix(StepState& state, const Transform& t) {
    const std::size_t at = t.sceneObject()->IndexInScene();
    if (state.worldStep[at] != state.step) {
        const Transform* parent = t.parent();
        state.world[at] = parent ? WorldMatrix(state, *parent) * t.LocalMatrix() : t.LocalMatrix();
        state.worldStep[at] = state.step;
    }
    return state.world[at];
}

void FindAttachedBodies(const Scene& scene, StepState& state) {
    // A list counts its changes only once built: build the one of all bodies, whose
    // version says when a body was added anywhere.
    (void)scene.Tracked<Rigidbody>(Scene::Tracking::AllObjects);
    state.attached.clear();
    for (Behaviour* b : scene.Tracked<Collider>(Scene::Tracking::ActiveObjects)) {
        auto* c = static_cast<Collider*>(b);
        state.attached.emplace_back(c, c->AttachedRigidbody());
    }
    state.colliders = scene.TrackedVersion<Collider>(Scene::Tracking::ActiveObjects);
    state.bodies = scene.TrackedVersion<Rigidbody>(Scene::Tracking::AllObjects);
    state.hierarchy = scene.HierarchyVersion();
}
}  // namespace

void Physics::Step(Scene& scene, float dt) {
    if (scene.isTemplateStore || !(dt > 0.0f)) return;
    StepBodies(scene, dt);
    PhysicsContacts::Report(scene);
}

void Physics::StepBodies(Scene& scene, float dt) {
    const auto& bodies = scene.Tracked<Rigidbody>(Scene::Tracking::ActiveObjects);
    bool anyMoving = false;
    for (Behaviour* b : bodies) {
        auto* body = static_cast<Rigidbody*>(b);
        if (!body->isKinematic) {
            anyMoving = true;
            continue;
        }
        body->velocity = body->angularVelocity = glm::vec3(0.0f);
        body->TakeAcceleration();
        body->TakeAngularAcceleration();
    }
    if (!anyMoving) return;  // statics only matter to bodies that move

    StepState& state = scene.FacilityState<StepState>();
    if (state.colliders != scene.TrackedVersion<Collider>(Scene::Tracking::ActiveObjects) ||
        state.bodies != scene.TrackedVersion<Rigidbody>(Scene::Tracking::AllObjects) ||
        state.hierarchy != scene.HierarchyVersion())
        FindAttachedBodies(scene, state);
    const std::size_t objects = scene.Objects().size();
    if (state.world.size() < objects) {
        state.world.resize(objects);
        state.worldStep.resize(objects, 0);
    }
    ++state.step;
    auto& statics = state.statics;
    statics.clear();
    for (auto [c, body] : state.attached)
        if (IsSolid(*c) && IsStatic(body))
            statics.push_back(c->WorldBoundsUnder(WorldMatrix(state, *c->transform())));
    for (Behaviour* b : bodies) {
        auto* body = static_cast<Rigidbody*>(b);
        if (!body->isKinematic) StepBody(*body, statics, dt);
    }
}
