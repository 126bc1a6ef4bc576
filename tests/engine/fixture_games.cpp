/*
 * Supplies the engine tests with script sources and two helpers. The loader checks the two
 * built-in fixtures first, then scripts added at run time on the current thread, then the embedded
 * catalog. The helpers run Scheme code in a loaded game's interpreter, failing the test on error,
 * and read a global in its written form.
 */
#include "fixture_games.h"

#include "engine/catalog.h"
#include "scheme/interpreter.h"

#include <gtest/gtest.h>

#include <map>

namespace brask::engine::testing {

namespace {

std::map<std::string, std::string, std::less<>>& extra_fixtures() {
    // thread_local keeps scripts added on one test thread out of another thread's loads; a second
    // add under the same name replaces the text.
    thread_local std::map<std::string, std::string, std::less<>> fixtures;
    return fixtures;
}

} // namespace

std::optional<std::string> fixture_loader(std::string_view name) {
    if (name == "probe") return std::string(probe_script);
    if (name == "mover") return std::string(mover_script);
    // Added scripts are looked up after probe and mover, so those two names cannot be replaced.
    if (auto it = extra_fixtures().find(name); it != extra_fixtures().end()) return it->second;
    return script_source(name);
}

void add_fixture(std::string name, std::string text) {
    extra_fixtures()[std::move(name)] = std::move(text);
}

void set(Rules& rules, const std::string& code) {
    auto result = rules.interpreter().eval_string(code);
    ASSERT_TRUE(result.ok()) << code << ": " << result.error().message;
}

std::string global_text(Rules& rules, const char* name) {
    std::string text;
    rules.interpreter().global_value(name)->fmt(text);
    return text;
}

} // namespace brask::engine::testing
