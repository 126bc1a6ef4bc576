// The analysis of a top-level lambda into nodes. Whatever it does not recognise, or finds malformed,
// stays a plain expression, so every error text and every unusual case comes from the evaluator itself.
#include "scheme/code.h"

#include <algorithm>

#include "scheme/interpreter.h"
#include "scheme/native_stack.h"
#include "scheme/special_forms.h"

namespace brask::scheme {

// One frame the analysed code runs in, with the ids it may hold in the order they are bound: those
// bound when the frame is made, then each name a define in its body adds.
struct Scope {
    // A name's position here is its slot index in the frame. resolve searches from the end, so
    // when a parameter list names the same id twice, the later one wins, just as
    // FrameBindings::find does.
    std::vector<SymbolId> ids;
    Scope* parent = nullptr;
};

namespace {

// Collects each symbol of the parameter list, in order; a symbol tail becomes the rest parameter.
// (a b . c) gives ids a, b and rest c, and a bare x gives no ids and rest x; a non-symbol
// parameter, or a tail that is neither nil nor a symbol, fails.
bool read_params(const Value& params, std::vector<SymbolId>& ids, std::optional<SymbolId>& rest) {
    const Value* at = &params;
    for (; at->is_pair(); at = &at->as_pair().cdr) {
        if (!at->as_pair().car.is_symbol()) return false;
        ids.push_back(at->as_pair().car.as_symbol());
    }
    if (at->is_symbol()) rest = at->as_symbol();
    else if (!at->is_nil()) return false;
    return true;
}

// Calls nest at most this deep inside a simple call.
constexpr std::uint8_t max_simple_height = 3;

std::size_t length(const Value& list) {
    // Counts pairs up to the first non-pair and ignores an improper tail.
    std::size_t n = 0;
    for (const Value* at = &list; at->is_pair(); at = &at->as_pair().cdr) ++n;
    return n;
}

class Compiler {
public:
    Compiler(const Interpreter& interp, Code& code) : interp_(interp), code_(code) {}

    Lambda* lambda(std::optional<SymbolId> name, std::vector<SymbolId> params, std::optional<SymbolId> rest,
                   const Value& body, Scope* parent, bool analyse) {
        // The body is always kept as a vector of its items (empty when it is not a list), even
        // when it is not analysed, and is counted by note_allocation.
        Lambda& l = code_.lambdas.emplace_back();
        l.params = std::move(params);
        l.rest = rest;
        l.name = name;
        l.owner = &code_;
        std::vector<Value> items = body.to_vec().value_or(std::vector<Value>{});
        note_allocation(1 + items.size());
        l.body = make_ref<VectorData>(std::move(items));
        if (!analyse) return &l;
        // scopes_ is a deque, so the Scope pointers stored in nodes and parents stay valid as more
        // scopes are added.
        Scope* scope = &scopes_.emplace_back();
        scope->ids = l.params;
        if (l.rest) scope->ids.push_back(*l.rest);
        scope->parent = parent;
        // The scope holds the parameters, then the rest parameter, and grows as body defines are
        // met.
        for (const Value& item : l.body->items) l.nodes.push_back(expr(item, scope));
        l.analysed = true;
        // exact_arity is set only without a rest parameter.
        if (!l.rest) l.exact_arity = l.params.size();
        return &l;
    }

    // Points every variable at the first frame of its chain that may bind it, or at the globals.
    void resolve() {
        // Runs only after the whole tree has been analysed, so a define later in a body is already
        // in its scope's ids. For example, (define (f) (g)) followed by (define (g) 1) resolves g
        // inside f as Local.
        for (Node* n : variables_) {
            Op found = Op::Global;
            std::uint32_t hops = 0;
            for (Scope* s = n->scope; s; s = s->parent, ++hops) {
                auto at = std::find(s->ids.rbegin(), s->ids.rend(), n->id);
                if (at == s->ids.rend()) continue;
                found = Op::Local;
                n->hops = hops;
                // This is the position of the last match: with ids {x, y, x}, x is found at
                // reverse position 0, and rend - at - 1 gives 2.
                n->index = static_cast<std::uint32_t>(s->ids.rend() - at - 1);
                break;
            }
            // A Set node keeps its op and records only where its target lives.
            if (n->op == Op::Set) n->target = found;
            else n->op = found;
        }
    }

private:
    Node* node(Op op, Scope* scope) {
        Node& n = code_.nodes.emplace_back();
        n.op = op;
        n.scope = scope;
        return &n;
    }

    const Node* generic(const Value& e, Scope* scope) {
        Node* n = node(Op::Generic, scope);
        n->datum = e;
        return n;
    }

    Node* variable(Op op, SymbolId id, Scope* scope) {
        Node* n = node(op, scope);
        n->id = id;
        variables_.push_back(n);
        return n;
    }

    void body(Node* n, const Value& list, Scope* scope) {
        for (const Value* at = &list; at->is_pair(); at = &at->as_pair().cdr) n->kids.push_back(expr(at->as_pair().car, scope));
    }

    // Whether the global names a builtin the evaluator answers in place. Only a guess about later calls,
    // which check the value they find: it spares calls of closures the attempt.
    bool answered_in_place(SymbolId id) const {
        // An id beyond the globals table, or one not bound there, is not a builtin.
        if (id >= interp_.globals.size() || !interp_.globals[id]) return false;
        const Value& value = *interp_.globals[id];
        if (value.kind() != Value::Primitive) return false;
        FastOp fast = value.as_builtin().fast;
        return fast != FastOp::None && fast != FastOp::VectorSet;
    }

    static void add_define(Scope* scope, SymbolId id) {
        // A name that is already present keeps its first slot, so a define of a parameter adds no
        // slot.
        if (std::find(scope->ids.begin(), scope->ids.end(), id) == scope->ids.end()) scope->ids.push_back(id);
    }

    // The analysis recurses once per level of nesting: like evaluation, it moves to a fresh stack segment
    // when the stack runs short, and leaves whatever lies deeper than evaluation may go to the evaluator,
    // which then fails with its usual error.
    const Node* expr(const Value& e, Scope* scope) {
        // Past depth_limit, the whole subexpression is left unanalysed as a generic node.
        if (nesting_ >= depth_limit) return generic(e, scope);
        ++nesting_;
        const Node* n = has_stack_reserve() ? analyse(e, scope) : with_stack([&] { return analyse(e, scope); });
        --nesting_;
        return n;
    }

    const Node* analyse(const Value& e, Scope* scope) {
        // Every symbol starts as a Global; resolve later turns it into a Local where a scope binds
        // it.
        if (e.is_symbol()) return variable(Op::Global, e.as_symbol(), scope);
        if (e.is_nil()) return generic(e, scope);
        if (!e.is_pair()) {
            Node* n = node(Op::Const, scope);
            n->datum = e;
            return n;
        }
        const Value& head = e.as_pair().car;
        if (head.is_symbol()) {
            std::uint8_t kind = interp_.head_kind(head.as_symbol());
            // A head_kind below form_count names a special form; a null from form falls back to a
            // generic node.
            if (kind < form_count) {
                const Node* n = form(static_cast<Form>(kind), e, scope);
                return n ? n : generic(e, scope);
            }
            // Macro uses stay generic, so the evaluator expands them.
            if (kind == Interpreter::macro_head) return generic(e, scope);
        }
        // A call whose argument list is improper is left to the evaluator.
        if (!e.as_pair().cdr.is_list()) return generic(e, scope);
        Node* n = node(Op::App, scope);
        n->datum = e;
        if (head.is_symbol()) {
            // flag marks a call whose head is a symbol, and id holds that symbol.
            n->flag = true;
            n->id = head.as_symbol();
        }
        n->kids.push_back(expr(head, scope));
        body(n, e.as_pair().cdr, scope);
        // A call is simple when its head names a builtin answered in place and every argument is a
        // constant, a variable, or a simple call with at most two arguments (kids includes the
        // head) and a height below max_simple_height. Height grows by one per nested level: in (+
        // (car x) 1), car's call has height 1 and the sum has height 2.
        n->simple = n->flag && answered_in_place(n->id);
        n->height = 1;
        for (auto k = n->kids.begin() + 1; k != n->kids.end(); ++k) {
            const Node* kid = *k;
            // Variables are all Global until resolved.
            if (kid->op == Op::Const || kid->op == Op::Global) continue;
            if (kid->op == Op::App && kid->simple && kid->kids.size() <= 3 && kid->height < max_simple_height) {
                n->height = std::max<std::uint8_t>(n->height, kid->height + 1);
                continue;
            }
            n->simple = false;
        }
        return n;
    }

    const Node* lambda_node(std::optional<SymbolId> name, const Value& params, const Value& body_list, Scope* scope) {
        std::vector<SymbolId> ids;
        std::optional<SymbolId> rest;
        // Bad parameters or an improper body give null, so the evaluator reports the error.
        if (!read_params(params, ids, rest) || !body_list.is_list()) return nullptr;
        Node* n = node(Op::Lambda, scope);
        n->lambda = lambda(name, std::move(ids), rest, body_list, scope, true);
        return n;
    }

    // The node of a special form, or null to leave it to the evaluator.
    const Node* form(Form form, const Value& e, Scope* scope) {
        const Value& args = e.as_pair().cdr;
        switch (form) {
        case Form::Quote: {
            // With no operand the form stays generic; otherwise the first operand becomes a
            // constant.
            if (!args.is_pair()) return nullptr;
            Node* n = node(Op::Const, scope);
            n->datum = args.as_pair().car;
            return n;
        }
        case Form::If: {
            std::size_t n_args = length(args);
            // Only two or three operands are analysed, as the test and the branches in order.
            if (!args.is_list() || n_args < 2 || n_args > 3) return nullptr;
            Node* n = node(Op::If, scope);
            body(n, args, scope);
            return n;
        }
        case Form::Define:
        case Form::DefinePublic: {
            if (!args.is_pair() || !args.is_list()) return nullptr;
            const Value& target = args.as_pair().car;
            const Value& rest = args.as_pair().cdr;
            if (target.is_symbol()) {
                Node* n = node(Op::Define, scope);
                n->id = target.as_symbol();
                // (define x) with no value gets no child node.
                if (rest.is_pair()) n->kids.push_back(expr(rest.as_pair().car, scope));
                add_define(scope, n->id);
                return n;
            }
            if (target.is_pair() && target.as_pair().car.is_symbol()) {
                SymbolId name = target.as_pair().car.as_symbol();
                const Node* made = lambda_node(name, target.as_pair().cdr, rest, scope);
                if (!made) return nullptr;
                Node* n = node(Op::Define, scope);
                n->id = name;
                // flag marks the procedure form (define (f ...) ...), whose child is the lambda
                // node.
                n->flag = true;
                n->kids.push_back(made);
                add_define(scope, name);
                return n;
            }
            return nullptr;
        }
        case Form::Set: {
            // Needs a symbol and at least one value; only that first value is analysed.
            if (!args.is_list() || length(args) < 2 || !args.as_pair().car.is_symbol()) return nullptr;
            // Made through variable, so resolve fills in its target.
            Node* n = variable(Op::Set, args.as_pair().car.as_symbol(), scope);
            n->kids.push_back(expr(args.as_pair().cdr.as_pair().car, scope));
            return n;
        }
        case Form::Lambda:
            if (!args.is_pair()) return nullptr;
            return lambda_node(std::nullopt, args.as_pair().car, args.as_pair().cdr, scope);
        case Form::Begin: {
            if (!args.is_list()) return nullptr;
            Node* n = node(Op::Begin, scope);
            body(n, args, scope);
            return n;
        }
        case Form::Let: return let(args, scope);
        case Form::LetStar:
        case Form::Letrec:
        case Form::LetrecStar: {
            // let*, letrec and letrec* share one inner scope that holds every name once, in order.
            // The inits are analysed inside it, so an init that names another binding resolves to
            // the inner frame.
            if (!args.is_pair() || !args.as_pair().cdr.is_list()) return nullptr;
            auto bindings = parse_bindings(args.as_pair().car);
            if (!bindings) return nullptr;
            Scope* inner = &scopes_.emplace_back();
            inner->parent = scope;
            for (SymbolId id : bindings->names) add_define(inner, id);
            Node* n = node(Op::LetStar, scope);
            // flag is set for letrec and letrec*; index records how many names are bound.
            n->flag = form != Form::LetStar;
            n->names = bindings->names;
            n->index = static_cast<std::uint32_t>(bindings->names.size());
            for (const Value& init : bindings->inits) n->kids.push_back(expr(init, inner));
            body(n, args.as_pair().cdr, inner);
            return n;
        }
        case Form::And:
        case Form::Or: {
            if (!args.is_list()) return nullptr;
            Node* n = node(form == Form::And ? Op::And : Op::Or, scope);
            body(n, args, scope);
            return n;
        }
        case Form::Cond: return cond(args, scope);
        case Form::Case: return case_form(args, scope);
        case Form::When:
        case Form::Unless: {
            if (!args.is_pair() || !args.as_pair().cdr.is_list()) return nullptr;
            Node* n = node(Op::When, scope);
            n->flag = form == Form::When;
            body(n, args, scope);
            return n;
        }
        default: return nullptr;
        }
    }

    const Node* let(const Value& args, Scope* scope) {
        if (!args.is_pair()) return nullptr;
        const Value& first = args.as_pair().car;
        const Value& rest = args.as_pair().cdr;
        if (first.is_symbol()) {
            if (!rest.is_pair() || !rest.as_pair().cdr.is_list()) return nullptr;
            auto bindings = parse_bindings(rest.as_pair().car);
            if (!bindings) return nullptr;
            // The loop scope binds only the loop's name. The body's lambda scope lies inside it,
            // so parameters are found first, then the name, then the outer scopes.
            Scope* loop = &scopes_.emplace_back();
            loop->ids = {first.as_symbol()};
            loop->parent = scope;
            Node* n = node(Op::NamedLet, scope);
            n->id = first.as_symbol();
            // Inits are analysed in the enclosing scope and do not see the loop name.
            for (const Value& init : bindings->inits) n->kids.push_back(expr(init, scope));
            n->lambda = lambda(first.as_symbol(), bindings->names, std::nullopt, rest.as_pair().cdr, loop, true);
            return n;
        }
        if (!rest.is_list()) return nullptr;
        auto bindings = parse_bindings(first);
        if (!bindings) return nullptr;
        Scope* inner = &scopes_.emplace_back();
        // The names are taken as they stand, duplicates included, and the inits are analysed
        // outside, so they do not see the new bindings.
        inner->ids = bindings->names;
        inner->parent = scope;
        Node* n = node(Op::Let, scope);
        n->names = bindings->names;
        n->index = static_cast<std::uint32_t>(bindings->names.size());
        for (const Value& init : bindings->inits) n->kids.push_back(expr(init, scope));
        body(n, rest, inner);
        return n;
    }

    const Node* cond(const Value& args, Scope* scope) {
        if (!args.is_list()) return nullptr;
        SymbolId else_id = interp_.form_id(Form::Else);
        SymbolId arrow = interp_.form_id(Form::Arrow);
        // Every clause is checked before any node is made, so a cond that falls back to the
        // evaluator (a malformed clause or one using =>) leaves no partial nodes.
        for (const Value* at = &args; at->is_pair(); at = &at->as_pair().cdr) {
            const Value& clause = at->as_pair().car;
            if (!clause.is_pair() || !clause.is_list()) return nullptr;
            const Value& rest = clause.as_pair().cdr;
            if (rest.is_pair() && rest.as_pair().car.is_symbol(arrow)) return nullptr;
        }
        Node* n = node(Op::Cond, scope);
        for (const Value* at = &args; at->is_pair(); at = &at->as_pair().cdr) {
            const Value& clause = at->as_pair().car;
            Node* c = node(Op::Begin, scope);
            const Value& test = clause.as_pair().car;
            // An else test is stored as a null child ahead of the clause body.
            c->kids.push_back(test.is_symbol(else_id) ? nullptr : expr(test, scope));
            body(c, clause.as_pair().cdr, scope);
            n->kids.push_back(c);
        }
        return n;
    }

    const Node* case_form(const Value& args, Scope* scope) {
        if (!args.is_pair() || !args.is_list()) return nullptr;
        // The key is followed by clauses, and each clause is checked before any node is built.
        for (const Value* at = &args.as_pair().cdr; at->is_pair(); at = &at->as_pair().cdr) {
            const Value& clause = at->as_pair().car;
            if (!clause.is_pair() || !clause.is_list()) return nullptr;
        }
        Node* n = node(Op::Case, scope);
        n->kids.push_back(expr(args.as_pair().car, scope));
        for (const Value* at = &args.as_pair().cdr; at->is_pair(); at = &at->as_pair().cdr) {
            const Value& clause = at->as_pair().car;
            Node* c = node(Op::Begin, scope);
            // datum holds the clause's data, or the else symbol, which flag then marks.
            c->datum = clause.as_pair().car;
            c->flag = c->datum.is_symbol(interp_.form_id(Form::Else));
            body(c, clause.as_pair().cdr, scope);
            n->kids.push_back(c);
        }
        return n;
    }

    const Interpreter& interp_;
    Code& code_;
    std::deque<Scope> scopes_;
    std::vector<Node*> variables_;
    // The number of expr calls currently active, compared with depth_limit.
    std::size_t nesting_ = 0;
};

}  // namespace

Result<Ref<Code>> compile_lambda(const Interpreter& interp, std::optional<SymbolId> name, const Value& params,
                                 const Value& body, bool analyse) {
    std::vector<SymbolId> ids;
    std::optional<SymbolId> rest;
    // These are the only errors; anything malformed inside the body stays generic instead.
    if (!read_params(params, ids, rest)) return Error{"bad parameter list"};
    if (!body.is_list()) return Error{"bad lambda body"};
    auto code = make_ref<Code>();
    Compiler compiler(interp, *code);
    compiler.lambda(name, std::move(ids), rest, body, nullptr, analyse);
    // Only the top lambda has a null parent scope, so unresolved names end at the globals.
    compiler.resolve();
    // kid and arity are set once every node exists, since the kids vectors no longer grow after
    // this point.
    for (Node& node : code->nodes) {
        node.kid = node.kids.data();
        node.arity = static_cast<std::uint32_t>(node.kids.size());
    }
    // Bodies are compiled only when analysis was done and the interpreter has compile set.
    if (analyse && interp.compile) compile_bodies(interp, *code);
    return code;
}

}  // namespace brask::scheme
