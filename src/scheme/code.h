// Lambda bodies analysed once, when the closure is made at top level: each expression becomes a node
// whose special form is already picked out and whose variables already point at a frame slot or a
// global. A slot is only trusted after a check that the frames on the way hold what the analysis
// expected; anything the analysis does not cover stays a plain expression evaluated as usual, and
// macros, which expand on every evaluation, always do.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

#include "scheme/compiled.h"
#include "scheme/value.h"

namespace brask::scheme {

struct Code;
struct Scope;

enum class Op : std::uint8_t {
    Const,    // datum
    Local,    // id in the frame `hops` up, at `index`
    Global,   // id, bound in no frame of the analysed chain
    Generic,  // datum, evaluated as a plain expression
    If,       // kids: test, then, else (optional)
    App,      // kids: operator, operands; datum: the call; id: the head symbol when flag is set
    Lambda,   // lambda
    Begin,    // kids: body
    Let,      // names; kids: `index` inits, then the body
    NamedLet,  // lambda: the loop procedure; kids: inits
    LetStar,  // names; kids: `index` inits, then the body; flag: letrec
    And,      // kids
    Or,       // kids
    Cond,     // kids: clauses (kids: test or null for else, then the body)
    Case,     // kids: key, then clauses (datum: the data, flag: else; kids: body)
    When,     // kids: test, then the body; flag: when rather than unless
    Set,      // id, kids: value; resolved as Local or Global through `target`
    Define,   // id, kids: value (none: unspecified); flag: the value is a lambda made in place
};

struct Lambda {
    std::vector<SymbolId> params;
    std::optional<SymbolId> rest;
    std::optional<SymbolId> name;
    // The body as written, for paths that evaluate it as plain expressions.
    Ref<VectorData> body;
    // The analysed body; empty and unused when `analysed` is false.
    std::vector<const struct Node*> nodes;
    bool analysed = false;
    // The number of parameters when analysed and without a rest parameter: the calls made straight
    // into the frame are those with exactly this many operands.
    std::size_t exact_arity = no_exact_arity;
    static constexpr std::size_t no_exact_arity = ~std::size_t(0);
    Code* owner = nullptr;
    // The compiled body, when `compiled`: it runs when it starts below the depth `depth_room`, the limit
    // less the levels of nesting the body holds.
    std::vector<const CNode*> compiled_body;
    std::size_t depth_room = 0;
    // The node of a body of one node.
    const CNode* single = nullptr;
    bool compiled = false;
    // The procedure of a named let, bound in a frame of its own which it captures.
    bool loop = false;
    // The compiled body hands its frame to nothing that could keep it (no closure, no inner frame, no
    // node the evaluator runs): a compiled call may make the frame on the native stack. Whatever hands
    // the frame on at run time (a call the evaluator takes over) moves it to the heap first.
    bool stack_frame = false;
};

struct Node {
    Op op;
    Op target = Op::Global;  // Set: how its variable was resolved
    bool flag = false;
    // App: the head names a builtin the evaluator answers in place, and every operand is a constant, a
    // variable or itself such a call of at most two operands, so evaluating them changes nothing.
    bool simple = false;
    // App, when simple: the levels of nested evaluation below the call, 1 when every operand is a
    // constant or a variable.
    std::uint8_t height = 0;
    std::uint32_t hops = 0;
    std::uint32_t index = 0;
    SymbolId id = 0;
    Value datum;
    std::vector<const Node*> kids;
    // The kids as the evaluator reads them, set once the analysis is done.
    const Node* const* kid = nullptr;
    std::uint32_t arity = 0;
    std::vector<SymbolId> names;
    const Lambda* lambda = nullptr;
    Scope* scope = nullptr;  // while analysing: the innermost frame the node runs in
};

// The nodes and lambdas of one analysed top-level lambda, shared by every closure made from it.
struct Code : HeapObject {
    Code() : HeapObject(HeapKind::Code) {}
    std::deque<Node> nodes;
    std::deque<Lambda> lambdas;
    std::deque<CNode> compiled_nodes;
};

class Interpreter;

// The code of (lambda params . body): analysed when `analyse` is set (the closure is made where no
// frame is bound), otherwise holding the body only. Fails with the texts lambda fails with.
Result<Ref<Code>> compile_lambda(const Interpreter& interp, std::optional<SymbolId> name, const Value& params,
                                 const Value& body, bool analyse);

// Compiles every analysed lambda of the code whose body the compiled form covers (see compiled.h).
void compile_bodies(const Interpreter& interp, Code& code);

}  // namespace brask::scheme
