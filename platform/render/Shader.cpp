// Shader: the process-wide table of property names.
#include "platform/render/Shader.h"

#include <unordered_map>
#include <vector>

namespace {
// Maps names to ids and back through one shared table, where an id is the name's index in the
// list. Entries are only added, so ids stay valid.
struct PropertyTable {
    std::unordered_map<std::string, int> ids;
    std::vector<std::string> names;
};
PropertyTable& Table() {
    static PropertyTable table;
    return table;
}
}  // namespace

int Shader::PropertyToID(std::string_view name) {
    auto& t = Table();
    auto it = t.ids.find(std::string(name));
    if (it != t.ids.end()) return it->second;
    // The size before the append is the new name's index, so this must come first.
    int id = static_cast<int>(t.names.size());
    t.names.emplace_back(name);
    t.ids.emplace(t.names.back(), id);
    return id;
}

const std::string& Shader::PropertyName(int id) {
    static const std::string none;
    auto& t = Table();
    if (id < 0 || id >= static_cast<int>(t.names.size())) return none;
    return t.names[id];
}
