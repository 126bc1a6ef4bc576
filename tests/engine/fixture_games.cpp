#include "fixture_games.h"

#include "engine/catalog.h"

#include <map>

namespace brask::engine::testing {

namespace {

std::map<std::string, std::string, std::less<>>& extra_fixtures() {
    thread_local std::map<std::string, std::string, std::less<>> fixtures;
    return fixtures;
}

} // namespace

std::optional<std::string> fixture_loader(std::string_view name) {
    if (name == "probe") return std::string(probe_script);
    if (name == "mover") return std::string(mover_script);
    if (auto it = extra_fixtures().find(name); it != extra_fixtures().end()) return it->second;
    return script_source(name);
}

void add_fixture(std::string name, std::string text) {
    extra_fixtures()[std::move(name)] = std::move(text);
}

} // namespace brask::engine::testing
