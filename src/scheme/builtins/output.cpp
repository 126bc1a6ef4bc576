// Output builtins: display, write and newline print only while BRASK_SCHEME_DEBUG is set; format with a
// destination other than #f always prints. Everything goes through the one output sink.
#include "scheme/builtins/args.h"
#include "scheme/builtins/functions.h"
#include "scheme/builtins/output_sink.h"
#include "scheme/builtins/utf8_text.h"

namespace brask::scheme::builtins {

EvalResult format(Interpreter&, Args args) {
    if (std::optional<Error> error = check_string("format", args[1])) return *error;
    const std::string& pattern = args[1].as_string();
    std::string text;
    std::size_t next_arg = 2;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] != '~') {
            text += pattern[i];
            continue;
        }
        if (i + 1 == pattern.size()) return make_error("format: unsupported directive ~{}", {" "});
        char directive = pattern[++i];
        switch (directive) {
        case 'a': case 'A': case 'd': case 'D': case 's': case 'S': {
            if (next_arg == args.size()) return make_error("format: too few arguments");
            args[next_arg++].print(text, directive == 's' || directive == 'S');
            break;
        }
        case '%': text += '\n'; break;
        case '~': text += '~'; break;
        default: {
            // A multi-byte character goes into the message whole.
            std::string_view rest = std::string_view(pattern).substr(i);
            return make_error("format: unsupported directive ~{}", {rest.substr(0, utf8_char_size(rest))});
        }
        }
    }
    if (args[0].is_false()) return Value::new_string(text);
    write_output(text);
    return Value::unspecified();
}

EvalResult display(Interpreter&, Args args) {
    if (debug_output_enabled()) write_output(args[0].to_text(false));
    return Value::unspecified();
}

EvalResult newline(Interpreter&, Args) {
    if (debug_output_enabled()) write_output("\n");
    return Value::unspecified();
}

} // namespace brask::scheme::builtins
