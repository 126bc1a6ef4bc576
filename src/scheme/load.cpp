// Running source text: scripts fetched through the loader, and texts given directly.
#include "scheme/interpreter.h"
#include "scheme/message.h"
#include "scheme/reader.h"

namespace brask::scheme {

Result<void> Interpreter::load(std::string_view name) {
    std::optional<std::string> text = loader ? loader(name) : std::nullopt;
    if (!text) return make_error("cannot find {}", {name});
    // The whole text is read before its first form runs, so a text that does not read defines nothing.
    auto forms = Reader::read_all(*text, name);
    if (!forms) return std::move(forms).error();
    for (const Value& form : *forms) {
        EvalResult r = eval(form, Environment{});
        if (!r) return make_error("{}: {}", {name, r.error().message});
    }
    return {};
}

EvalResult Interpreter::eval_string(std::string_view text) {
    auto forms = Reader::read_all(text, "<eval>");
    if (!forms) return std::move(forms).error();
    return eval_sequence(*forms, Environment{});
}

}  // namespace brask::scheme
