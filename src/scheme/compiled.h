// The compiled form of an analysed lambda body: a tree of nodes each carrying the function that runs
// it, chosen once for its shape (a slot of the frame, a global, a builtin answered in place, a call of
// a compiled closure, ...), so running it dispatches on nothing but that pointer. Its nodes keep the
// analysed node they stand for, for the data and for the evaluator, which runs whatever the compiled
// form does not cover.
#pragma once

#include <cstdint>
#include <vector>

#include "scheme/builtin.h"
#include "scheme/value.h"

namespace brask::scheme {

class Interpreter;
struct Node;
struct CNode;
struct CompiledRun;

// What running a node gave: a failure (the error waits in the interpreter), a value, or, in tail
// position only, a call handed to the loop of the body (Tail) or a position handed to the evaluator
// (Jump).
enum class Status : std::uint8_t { Fail, Ok, Tail, Jump };

using Exec = Status (*)(const CNode& n, CompiledRun& run, Value& out);
// The value of a constant or a variable in place; null when the variable is unbound.
using Peek = const Value* (*)(const CNode& n, CompiledRun& run);
// An if test: 1 true, 0 false, -1 failed.
using Test = int (*)(const CNode& n, CompiledRun& run);

// The answer of a call in place, with nothing else run; false, having changed nothing, when the call
// must go the usual way.
using Answer = bool (*)(const CNode& n, CompiledRun& run, Value& out);

// How a constant or a variable is read, looked at in place rather than through a call.
enum class Leaf : std::uint8_t { None, Const, OwnSlot, Local, Global };

struct CNode {
    Exec exec = nullptr;
    Peek peek = nullptr;  // constants and variables only
    Leaf leaf = Leaf::None;
    Test test = nullptr;
    const Node* node = nullptr;
    std::vector<const CNode*> kids;
    // The kids as running reads them, set once the body is built.
    const CNode* const* kid = nullptr;
    std::uint32_t count = 0;
    // The levels of nested evaluation between the body and this node as it runs.
    std::uint32_t level = 0;
    // Calls of a builtin answered in place: the answer expected, and whether every operand is a constant
    // or a variable (nothing runs between looking up the builtin and applying it).
    FastOp fast = FastOp::None;
    bool leaf_operands = false;
    // A call in tail position, for the calls whose function does not say.
    bool tail = false;
    // A call of one or two constants or variables answered in place: its answer in place.
    Answer answer = nullptr;
    // A call answered in place whose every operand is a constant, a variable or a call with an answer.
    bool pure = false;
    // let*: its names differ from one another.
    bool distinct = false;
    // Copied from the analysed node for the leaves: the constant, the slot, the frames up and the name.
    const Value* datum = nullptr;
    std::uint32_t index = 0;
    std::uint32_t hops = 0;
    SymbolId id = 0;
    // What running it last found out about the globals, found while no frame had an unforeseen binding
    // and trusted while detail::global_epoch stays at `epoch` in the same interpreter: a global's value,
    // or, for a call answered in place, that its head still names the builtin; for other calls, that
    // their head names no macro and, for a global head, where its value lies.
    mutable std::uint64_t epoch = 0;
    mutable const Interpreter* owner = nullptr;
    mutable const Value* cached = nullptr;
};

}  // namespace brask::scheme
