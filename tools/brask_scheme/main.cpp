// brask-scheme FILE...: evaluates the files in order in one fresh interpreter with the Scheme debug
// output on, then prints the write form of the last value; on an error prints the error text and
// exits with status 1.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "scheme/interpreter.h"
#include "scheme/reader.h"

namespace {

namespace fs = std::filesystem;
using namespace brask::scheme;

std::optional<std::string> read_file(const fs::path& path) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Scripts loaded by name from inside a script are looked for as given, then beside each file named on
// the command line, with and without the ".scm" extension.
ScriptLoader file_loader(std::vector<fs::path> dirs) {
    return [dirs = std::move(dirs)](std::string_view name) -> std::optional<std::string> {
        std::vector<fs::path> candidates = {fs::path(name)};
        for (const fs::path& dir : dirs) candidates.push_back(dir / name);
        for (const fs::path& candidate : candidates) {
            if (auto text = read_file(candidate)) return text;
            fs::path with_extension = candidate;
            with_extension += ".scm";
            if (candidate.extension() != ".scm")
                if (auto text = read_file(with_extension)) return text;
        }
        return std::nullopt;
    };
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "usage: brask-scheme FILE...\n";
        return 2;
    }
    setenv("BRASK_SCHEME_DEBUG", "1", 1);

    std::vector<fs::path> dirs;
    for (int i = 1; i < argc; ++i) dirs.push_back(fs::path(argv[i]).parent_path());
    Interpreter interp(file_loader(dirs));

    Value last = Value::unspecified();
    for (int i = 1; i < argc; ++i) {
        std::string name = argv[i];
        std::optional<std::string> text = read_file(name);
        if (!text) {
            std::cerr << "cannot find " << name << '\n';
            return 1;
        }
        // Like Interpreter::load, but keeping the value of the last form.
        auto forms = Reader::read_all(*text, name);
        if (!forms) {
            std::cerr << forms.error().message << '\n';
            return 1;
        }
        for (const Value& form : *forms) {
            EvalResult r = interp.eval(form, Environment{});
            if (!r) {
                std::cerr << name << ": " << r.error().message << '\n';
                return 1;
            }
            last = std::move(r).value();
        }
    }
    std::cout << last.to_text(true) << '\n';
    return 0;
}
