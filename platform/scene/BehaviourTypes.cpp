// BehaviourTypes: the answers are a row of bytes per concrete type, one byte per asked-for
// type (0 not asked yet). Rows grow when a new type is asked about, which happens a bounded
// number of times in a run, so steady frames never allocate here.
#include "platform/scene/BehaviourTypes.h"

#include <unordered_map>
#include <vector>

namespace {

struct Table {
    std::unordered_map<const std::type_info*, int> concreteIds;
    std::vector<std::vector<std::uint8_t>> answers;  // [concrete][query]
    int queries = 0;
};

Table& TheTable() {
    static Table* table = new Table();  // behaviours of static scenes may ask late
    return *table;
}

}  // namespace

int BehaviourTypes::NextQueryId() {
    return TheTable().queries++;
}

int BehaviourTypes::ConcreteId(const Behaviour& behaviour) {
    Table& table = TheTable();
    const std::type_info* type = &typeid(behaviour);
    auto [at, added] = table.concreteIds.try_emplace(type, static_cast<int>(table.answers.size()));
    if (added) table.answers.emplace_back();
    behaviour.typeId = at->second;
    return at->second;
}

std::uint8_t BehaviourTypes::Known(int concrete, int query) {
    const auto& row = TheTable().answers[static_cast<std::size_t>(concrete)];
    return static_cast<std::size_t>(query) < row.size() ? row[static_cast<std::size_t>(query)] : 0;
}

bool BehaviourTypes::Learn(Behaviour& behaviour, int concrete, int query, Tester test) {
    auto& row = TheTable().answers[static_cast<std::size_t>(concrete)];
    if (static_cast<std::size_t>(query) >= row.size())
        row.resize(static_cast<std::size_t>(query) + 1, 0);
    const bool yes = test(behaviour);
    row[static_cast<std::size_t>(query)] = yes ? kYes : kNo;
    return yes;
}
