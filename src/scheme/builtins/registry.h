// Binds every builtin procedure of the Scheme dialect, and %default-port-encoding, as globals of an
// interpreter; called once while the interpreter is made.
#pragma once

namespace brask::scheme {

class Interpreter;

void register_builtins(Interpreter& interp);

} // namespace brask::scheme
