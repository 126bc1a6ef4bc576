/*
 * Builds a text by copying the template and replacing each "{}" with the next argument's written
 * form, left to right.
 */
#include "scheme/message.h"

namespace brask::scheme {

std::string make_message(std::string_view pattern, std::initializer_list<MessageArg> args) {
    std::string out;
    auto arg = args.begin();
    std::size_t at = 0;
    while (at < pattern.size()) {
        std::size_t hole = pattern.find("{}", at);
        // Once the arguments run out, the rest of the template, holes included, is copied
        // literally; surplus arguments are ignored.
        if (hole == std::string_view::npos || arg == args.end()) {
            out.append(pattern.substr(at));
            break;
        }
        out.append(pattern.substr(at, hole - at));
        arg->write(out);
        ++arg;
        at = hole + 2;
    }
    return out;
}

}  // namespace brask::scheme
