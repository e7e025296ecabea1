// Shader: names shader properties by small integer ids, as material property blocks
// address them. Ids are handed out in first-use order for the life of the process, so
// a renderer can map an id back to its uniform name.
#pragma once

#include <string>
#include <string_view>

class Shader {
public:
    static int PropertyToID(std::string_view name);
    // The name an id was made from; empty for an id never handed out.
    static const std::string& PropertyName(int id);
};
