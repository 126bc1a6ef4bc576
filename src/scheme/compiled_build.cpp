// Compiling analysed lambda bodies: each analysed node gets the function for its shape. A body nested
// deeper than the compiled form allows, which would recurse past the stack its entry checks for, stays
// on the analysed nodes.
#include <algorithm>

#include "scheme/code.h"
#include "scheme/compiled_run.h"

namespace brask::scheme {

namespace {

// Levels of nesting one compiled body may hold: its entry checks for stack enough for all of them.
constexpr std::uint32_t max_nesting = 64;

class Builder {
public:
    Builder(const Interpreter& interp, Code& code) : interp_(interp), code_(code) {}

    // Compiles one analysed body into CNodes and, only if nothing in it nests too deep, installs
    // them on the lambda; the per-body state is reset here first, so one Builder serves every
    // lambda of the code in turn.
    void body(Lambda& lambda) {
        // Slots a frame binds when it is made hold their names for as long as the frame lives.
        fixed_.assign(1, static_cast<std::uint32_t>(lambda.params.size() + (lambda.rest ? 1 : 0)));
        max_level_ = 0;
        ok_ = true;
        frame_held_ = false;
        std::vector<const CNode*> compiled;
        for (std::size_t i = 0; i < lambda.nodes.size(); ++i) {
            bool last = i + 1 == lambda.nodes.size();
            // Each body node but the last runs one level down and never in tail position; the last
            // runs at level 0 in the body's own tail position.
            compiled.push_back(node(lambda.nodes[i], last ? 0 : 1, last));
        }
        // A body that failed keeps compiled false and runs on its analysed nodes; the CNodes
        // already made for it stay in the code's deque.
        if (!ok_) return;
        lambda.compiled_body = std::move(compiled);
        // The room is the limit less the deepest level reached plus one: a deepest level of 3
        // leaves the limit less 4.
        lambda.depth_room = depth_limit - (max_level_ + 1);
        lambda.compiled = true;
        lambda.stack_frame = !frame_held_;
        if (lambda.compiled_body.size() == 1) lambda.single = lambda.compiled_body[0];
    }

private:
    // Nodes live in a std::deque, whose emplace_back keeps earlier elements in place, so the
    // pointers kept in kids stay valid while building goes on. Every node starts with the generic
    // test, which later cases replace.
    CNode& make(const Node* node, std::uint32_t level, Exec exec) {
        CNode& n = code_.compiled_nodes.emplace_back();
        n.node = node;
        n.datum = &node->datum;
        n.index = node->index;
        n.hops = node->hops;
        n.id = node->id;
        n.level = level;
        n.exec = exec;
        n.test = Compiled::test_value;
        max_level_ = std::max(max_level_, level);
        return n;
    }

    // The nodes of a body: all but the last one level down, the last in the place of the whole.
    void sequence(CNode& n, const Node* node, std::size_t first, std::uint32_t level, bool tail) {
        for (std::size_t i = first; i < node->kids.size(); ++i) {
            bool last = i + 1 == node->kids.size();
            n.kids.push_back(this->node(node->kids[i], last ? level : level + 1, last && tail));
        }
    }

    // The evaluator runs this node and may keep the running frame, so the body can no longer put
    // its frame on the native stack.
    const CNode* fallback(const Node* node, std::uint32_t level, bool tail) {
        frame_held_ = true;
        return &make(node, level, tail ? Compiled::fallback<true> : Compiled::fallback<false>);
    }

    // Counts recursion depth: past max_nesting the whole body is marked failed, and from then on
    // every call returns null without building anything.
    const CNode* node(const Node* node, std::uint32_t level, bool tail) {
        if (++nesting_ > max_nesting) ok_ = false;
        const CNode* n = ok_ ? build(node, level, tail) : nullptr;
        --nesting_;
        return n;
    }

    // Level is how deep the node's evaluation nests below the body; tail says whether its value is
    // the body's own result.
    const CNode* build(const Node* node, std::uint32_t level, bool tail) {
        // Forms that make a closure or a frame whose parent is the running one.
        switch (node->op) {
        case Op::Let:
        case Op::LetStar:
        case Op::NamedLet:
        case Op::Define:
        case Op::Lambda: frame_held_ = true; break;
        default: break;
        }
        switch (node->op) {
        case Op::Const: {
            CNode& n = make(node, level, Compiled::leaf);
            n.peek = Compiled::peek_const;
            n.leaf = Leaf::Const;
            n.test = Compiled::test_leaf;
            return &n;
        }
        case Op::Local:
        case Op::Global: {
            CNode& n = make(node, level, Compiled::leaf);
            if (node->op == Op::Global) {
                n.peek = Compiled::peek_global;
                n.leaf = Leaf::Global;
            } else if (node->hops == 0 && node->index < fixed_.back()) {
                n.exec = Compiled::own_slot;
                n.peek = Compiled::peek_own_slot;
                n.leaf = Leaf::OwnSlot;
            } else {
                n.peek = Compiled::peek_local;
                n.leaf = Leaf::Local;
            }
            n.test = Compiled::test_leaf;
            return &n;
        }
        case Op::If: {
            CNode& n = make(node, level, Compiled::if_node);
            n.kids.push_back(this->node(node->kids[0], level + 1, false));
            // ok_ is checked first because a failed build leaves null kids. When the test is a
            // builtin call on leaves, the if takes a fused function for that call; a null pick
            // keeps if_node. The second branch does the same for (not call), where kids[1] of the
            // not call is its operand.
            if (ok_ && answered_on_leaves(*n.kids[0])) {
                if (Exec leaves = leaf_call(*n.kids[0]).if_exec) n.exec = leaves;
            } else if (ok_ && n.kids[0]->test == Compiled::test_not && answered_on_leaves(*n.kids[0]->kids[1])) {
                if (Exec leaves = leaf_call(*n.kids[0]->kids[1]).if_not_exec) n.exec = leaves;
            }
            // Then and else branches run at the if's own level and inherit its tail position.
            for (std::size_t i = 1; i < node->kids.size(); ++i) n.kids.push_back(this->node(node->kids[i], level, tail));
            return &n;
        }
        case Op::Begin: {
            CNode& n = make(node, level, Compiled::begin);
            sequence(n, node, 0, level, tail);
            return &n;
        }
        case Op::And:
        case Op::Or: {
            CNode& n = make(node, level, node->op == Op::And ? Compiled::and_node : Compiled::or_node);
            n.test = node->op == Op::And ? Compiled::test_and : Compiled::test_or;
            sequence(n, node, 0, level, tail);
            return &n;
        }
        case Op::When: {
            CNode& n = make(node, level, node->flag ? Compiled::when : Compiled::unless);
            n.kids.push_back(this->node(node->kids[0], level + 1, false));
            sequence(n, node, 1, level, tail);
            return &n;
        }
        case Op::Cond: {
            CNode& n = make(node, level, Compiled::cond);
            for (const Node* clause : node->kids) {
                CNode& c = make(clause, level, Compiled::begin);
                // An else clause has no test, so its first kid stays null.
                c.kids.push_back(clause->kids[0] ? this->node(clause->kids[0], level + 1, false) : nullptr);
                sequence(c, clause, 1, level, tail);
                n.kids.push_back(&c);
            }
            return &n;
        }
        case Op::Let: {
            CNode& n = make(node, level, Compiled::let);
            // The inits run in the enclosing frame, so they are built before the let's fixed count
            // is pushed; the body then sees index slots fixed in its new frame.
            for (std::size_t i = 0; i < node->index; ++i) n.kids.push_back(this->node(node->kids[i], level + 1, false));
            fixed_.push_back(node->index);
            sequence(n, node, node->index, level, tail);
            fixed_.pop_back();
            return &n;
        }
        case Op::LetStar: {
            CNode& n = make(node, level, Compiled::let_star);
            std::vector<SymbolId> names = node->names;
            std::sort(names.begin(), names.end());
            // Distinctness is checked on a sorted copy and never claimed for letrec, whose flag is
            // set.
            n.distinct = !node->flag && std::adjacent_find(names.begin(), names.end()) == names.end();
            // Its names are bound one by one: none is fixed while the inits run.
            fixed_.push_back(0);
            for (std::size_t i = 0; i < node->index; ++i) n.kids.push_back(this->node(node->kids[i], level + 1, false));
            sequence(n, node, node->index, level, tail);
            fixed_.pop_back();
            return &n;
        }
        case Op::NamedLet: {
            // Only the inits are built here; the loop procedure's body is not compiled by this
            // node.
            CNode& n = make(node, level, tail ? Compiled::named_let<true> : Compiled::named_let<false>);
            for (const Node* init : node->kids) n.kids.push_back(this->node(init, level + 1, false));
            return &n;
        }
        case Op::Set:
        case Op::Define: {
            CNode& n = make(node, level, node->op == Op::Set ? Compiled::set : Compiled::define);
            // No kid is built for a define with no value, or for one whose value is a lambda made
            // in place.
            if (!node->kids.empty() && !(node->op == Op::Define && node->flag))
                n.kids.push_back(this->node(node->kids[0], level + 1, false));
            return &n;
        }
        case Op::Lambda: return &make(node, level, Compiled::lambda);
        case Op::App: return app(node, level, tail);
        default: return fallback(node, level, tail);
        }
    }

    // A call of one or two constants or variables answered in place.
    static bool answered_on_leaves(const CNode& n) {
        // The kid count includes the head, so at most two operands; vector-set! is never answered
        // on leaves.
        return n.fast != FastOp::None && n.fast != FastOp::VectorSet && n.leaf_operands && n.kids.size() <= 3;
    }

    // The functions of such a call, by its builtin and the way its operands are read.
    static LeafCall leaf_call(const CNode& test) {
        // The first operand is kids[1]; with one operand the second read is None.
        std::size_t operands = test.kids.size() - 1;
        Leaf b = operands > 1 ? test.kids[2]->leaf : Leaf::None;
        return Compiled::pick_leaves(test.fast, test.kids[1]->leaf, b, operands);
    }

    const CNode* app(const Node* node, std::uint32_t level, bool tail) {
        CNode& n = make(node, level, tail ? Compiled::call_node<true> : Compiled::call_node<false>);
        n.tail = tail;
        for (const Node* kid : node->kids) n.kids.push_back(this->node(kid, level + 1, false));
        if (!ok_) return &n;
        // Only constants and variables have a peek, so any other head goes to the evaluator.
        if (!n.kids[0]->peek) {
            // A head that is itself an expression: the evaluator's way.
            n.exec = tail ? Compiled::fallback<true> : Compiled::fallback<false>;
            frame_held_ = true;
            return &n;
        }
        std::size_t operands = node->kids.size() - 1;
        const Node* head = node->kids[0];
        // The builtin is picked from the global's value at build time; the run checks that guess
        // again on every call.
        bool builtin = head->op == Op::Global && head->id < interp_.globals.size() && interp_.globals[head->id] &&
                       interp_.globals[head->id]->kind() == Value::Primitive;
        // Heads that are not builtins take a closure call chosen by the operand count.
        if (!builtin) n.exec = tail ? Compiled::pick_tail_call(operands) : Compiled::pick_closure_call(operands);
        // Builtin calls with no operand or more than three keep call_node, as do those whose
        // builtin has no fast answer.
        if (builtin && operands >= 1 && operands <= 3) {
            // Which builtin the head names is a guess checked on every call.
            n.fast = interp_.globals[head->id]->as_builtin().fast;
            n.leaf_operands = std::all_of(n.kids.begin() + 1, n.kids.end(), [](const CNode* k) { return k->peek; });
            n.pure = std::all_of(n.kids.begin() + 1, n.kids.end(), [](const CNode* k) { return k->peek || k->answer; });
            if (n.fast == FastOp::VectorSet && operands == 3) {
                n.exec = tail ? Compiled::vector_set<true> : Compiled::vector_set<false>;
            } else if (n.fast != FastOp::None && n.fast != FastOp::VectorSet && operands <= 2) {
                if (n.leaf_operands) {
                    LeafCall picked = leaf_call(n);
                    n.exec = picked.exec;
                    n.test = picked.test;
                    n.answer = picked.answer;
                } else {
                    // The runs variant is taken only when both operands are calls and not every
                    // operand is pure.
                    bool runs = operands == 2 && !n.pure && !n.kids[1]->peek && !n.kids[2]->peek;
                    n.exec = runs ? Compiled::pick_fast_call_runs(n.fast) : Compiled::pick_fast_call(n.fast);
                    // A not of one operand whose own test is specialised gets test_not, which lets
                    // an enclosing if look through it.
                    if (n.fast == FastOp::Not && operands == 1 && n.kids[1]->test != Compiled::test_value)
                        n.test = Compiled::test_not;
                    else if (n.pure)
                        n.test = Compiled::pick_fast_test(n.fast);
                }
            }
        }
        return &n;
    }

    const Interpreter& interp_;
    Code& code_;
    // One count per frame being built, innermost last: how many of its slots are bound when the
    // frame is made.
    std::vector<std::uint32_t> fixed_;
    // The deepest level any node of the current body was built at.
    std::uint32_t max_level_ = 0;
    std::uint32_t nesting_ = 0;
    bool ok_ = true;
    // Some node of the body may hand its frame on (see Lambda::stack_frame).
    bool frame_held_ = false;
};

}  // namespace

// Every analysed lambda is built first and the kid pointers are set only afterwards, because
// push_back may still move a kids vector while building; this pass covers all nodes, failed bodies
// included.
void compile_bodies(const Interpreter& interp, Code& code) {
    Builder builder(interp, code);
    for (Lambda& lambda : code.lambdas)
        if (lambda.analysed) builder.body(lambda);
    for (CNode& n : code.compiled_nodes) {
        n.kid = n.kids.data();
        n.count = static_cast<std::uint32_t>(n.kids.size());
    }
}

}  // namespace brask::scheme
