// MeshFilter: holds the mesh a scene object draws when that mesh is made at run time
// rather than authored, such as a ribbon built along a path. Nothing of it is authored:
// content only places the holder so that others can refer to it.
#pragma once

#include "platform/render/Mesh.h"
#include "platform/scene/Behaviour.h"

class MeshFilter : public Behaviour {
public:
    Mesh mesh;

    template <class V>
    void Fields(V&) {}
};
