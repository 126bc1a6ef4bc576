#include "scheme/symbol_table.h"

#include <deque>
#include <unordered_map>

namespace brask::scheme {

namespace {

struct SymbolTable {
    // A deque keeps each name at a fixed address, so the map's keys can view into it.
    std::deque<std::string> names;
    std::unordered_map<std::string_view, SymbolId> map;
};

SymbolTable& table() {
    thread_local SymbolTable symbols;
    return symbols;
}

}  // namespace

SymbolId intern(std::string_view name) {
    SymbolTable& t = table();
    if (auto it = t.map.find(name); it != t.map.end()) return it->second;
    auto id = static_cast<SymbolId>(t.names.size());
    const std::string& stored = t.names.emplace_back(name);
    t.map.emplace(stored, id);
    return id;
}

const std::string& symbol_name(SymbolId id) { return table().names.at(id); }

}  // namespace brask::scheme
