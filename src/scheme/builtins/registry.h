// Binds the builtin procedures of the dialect as globals of a new interpreter.
#pragma once

namespace brask::scheme {

class Interpreter;

void register_builtins(Interpreter& interp);

}  // namespace brask::scheme
