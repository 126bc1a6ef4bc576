// The interpreter: the whole state of one running Scheme program (globals, macros, the script loader,
// the host's data, the evaluation depth) and the operations that evaluate, apply and load.
#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "scheme/builtin.h"
#include "scheme/closure.h"
#include "scheme/host_data.h"
#include "scheme/value.h"

namespace brask::scheme {

// Gives the text of a script by name, or nothing when there is no such script.
using ScriptLoader = std::function<std::optional<std::string>(std::string_view name)>;

using MacroTable = std::unordered_map<SymbolId, Ref<Closure>>;

namespace detail {
// Moves on whenever a global binding may have moved in memory or a builtin bound globally was replaced,
// whenever a name becomes a macro and whenever a frame gets a binding analysed code did not foresee:
// what compiled code remembers of the globals holds while it stays.
extern __thread std::uint64_t global_epoch;
}  // namespace detail

// Nested evaluations allowed at once; the one that would exceed it fails.
inline constexpr std::size_t depth_limit = 200000;

// The keywords, in the order of Interpreter::form_ids.
enum class Form : std::uint8_t {
    Quote,
    Quasiquote,
    Unquote,
    UnquoteSplicing,
    If,
    Define,
    DefinePublic,
    Set,
    Lambda,
    Let,
    LetStar,
    Letrec,
    LetrecStar,
    Begin,
    Cond,
    Case,
    And,
    Or,
    When,
    Unless,
    Do,
    While,
    Else,
    Arrow,
    Defmacro,
    DefmacroPublic,
    DefineMacro,
    DefineModule,
    UseModules,
};
inline constexpr std::size_t form_count = 29;

class Interpreter {
public:
    // Interns the keywords and defines every builtin of the dialect.
    explicit Interpreter(ScriptLoader loader = {}, HostData host = {});
    ~Interpreter();
    Interpreter(const Interpreter&) = delete;
    Interpreter& operator=(const Interpreter&) = delete;

    // Variables.
    void define_global(SymbolId id, Value value);
    // name must be static text: the record keeps the view.
    void define_builtin(std::string_view name, std::size_t min_args, std::optional<std::size_t> max_args,
                        BuiltinFn func);
    void define_builtin(std::string_view name, std::size_t min_args, std::optional<std::size_t> max_args,
                        NativeFn func, FastOp fast = FastOp::None);
    std::optional<Value> global_value(std::string_view name);
    EvalResult lookup(SymbolId id, const Environment& env) const;
    // Where the variable's value is stored, or null when it is bound nowhere.
    const Value* find_variable(SymbolId id, const Environment& env) const;
    void define(SymbolId id, Value value, const Environment& env);
    Result<void> set_variable(SymbolId id, Value value, const Environment& env);

    // Evaluation and application.
    EvalResult eval(const Value& expr, const Environment& env);
    EvalResult apply(const Value& procedure, std::vector<Value> args);
    // The same with the arguments in the caller's storage, which the call may move from.
    EvalResult apply_in_place(const Value& procedure, Args args);
    EvalResult call_builtin(const Builtin& builtin, Args args);
    Result<Environment> bind_arguments(const Closure& closure, Args args);
    EvalResult make_closure(std::optional<SymbolId> name, const Value& params, const Value& body,
                            const Environment& env);
    EvalResult eval_sequence(const std::vector<Value>& exprs, const Environment& env);
    EvalResult eval_do(const Value& args, const Environment& env);
    EvalResult quasiquote(const Value& tmpl, const Environment& env, std::size_t depth);

    // Source text.
    Result<void> load(std::string_view name);
    EvalResult eval_string(std::string_view text);

    SymbolId form_id(Form form) const { return form_ids[static_cast<std::size_t>(form)]; }
    // What a symbol in head position stands for: a form's index, macro_head or plain_head.
    std::uint8_t head_kind(SymbolId id) const { return id < head_kinds_.size() ? head_kinds_[id] : plain_head; }
    static constexpr std::uint8_t macro_head = 0xFE;
    static constexpr std::uint8_t plain_head = 0xFF;

    // Indexed by symbol id; an empty slot is an unbound global.
    std::vector<std::optional<Value>> globals;
    MacroTable macros;
    ScriptLoader loader;
    HostData host;
    // Interpreter::eval calls now active.
    std::size_t depth = 0;
    // When false, closures keep their bodies as written and run as plain expressions, never analysed:
    // the reference that analysed code is checked against. Set before any code is evaluated.
    bool analyse = true;
    // When false, analysed bodies run on the analysed nodes and are never compiled: the reference the
    // compiled form is checked against. Set before any code is evaluated.
    bool compile = true;
    std::array<SymbolId, form_count> form_ids{};

private:
    friend class Compiled;
    friend struct CompiledRun;

    // What a form in tail position hands back to the evaluation loop: nothing when the loop goes on
    // with the expr and env it has set, otherwise the finished result.
    using Outcome = std::optional<EvalResult>;

    // Where the evaluation loop stands: a plain expression, or an analysed node when `node` is set.
    // `code` owns the node once the loop has entered a closure; before that the caller keeps it alive.
    struct Position {
        Value expr;
        const Node* node = nullptr;
        Ref<Code> code;
        Environment env;
    };
    EvalResult eval_inner(Value expr, Environment env);
    EvalResult run(Position at);
    // One step of the loop on an analysed node: the finished result, or nothing when `at` moved on.
    Outcome step(Position& at);
    [[gnu::noinline]] Outcome step_form(Position& at);
    Outcome continue_with(const Node* node, std::size_t first, Position& at);
    // Evaluates an analysed node where eval would evaluate its expression, under the same depth rule.
    EvalResult eval_node(const Node* node, const Environment& env);
    [[gnu::noinline]] EvalResult eval_node_on_new_segment(const Node* node, const Environment& env);
    // The value of a constant or a variable node in place, as quick_value; null otherwise.
    const Value* quick_node(const Node* node, const Environment& env);
    // The same without the depth rule, for where the depth is already known to allow it.
    const Value* leaf_value(const Node* node, const Environment& env);
    Value* variable_slot(const Node* node, Op how, const Environment& env);
    // Writes a slot variable_slot found, which for a local variable not where the analysis put it may be a
    // global's. Replacing a builtin moves the epoch on, as define_global does: no global's builtin is
    // replaced unseen by what compiled code remembers of it.
    void assign(Value& slot, Value value) {
        if (slot.kind() == Value::Primitive) ++detail::global_epoch;
        slot = std::move(value);
    }
    EvalResult node_variable(const Node* node, const Environment& env);
    // The body of a closure as analysed nodes or plain expressions, every expression but the last.
    Result<void> run_body_prefix(const Closure& closure, const Environment& env);
    EvalResult run_body(const Closure& closure, const Environment& env);
    Value make_analysed_closure(const Lambda& lambda, const Environment& env) const;
    // A simple call of a builtin answered in place (see Node::simple), or nothing when it goes the usual
    // way; `counted`: the call's own level of depth is already counted.
    std::optional<Value> fast_call(const Node* node, const Environment& env, bool counted);
    std::optional<Value> fast_answer(const Node* node, const Environment& env);
    [[gnu::noinline]] std::optional<Value> fast_nested(FastOp fast, const Node* node, const Environment& env);
    // An operand that is neither a constant nor a variable.
    EvalResult eval_operand(const Node* node, const Environment& env);
    Result<bool> if_test(const Node* node, const Environment& env);
    // Runs the last body node of a closure called in no tail position, in its new frame.
    EvalResult finish_body(const Node* node, Environment frame);
    [[gnu::noinline]] Outcome enter_analysed(Value procedure, const Node* node, Position& at);
    // Evaluates a call node: with `tail`, a closure's last body node is left there for the loop;
    // without, the call runs to its end.
    template <bool Tail>
    using CallResult = std::conditional_t<Tail, Outcome, EvalResult>;
    template <bool Tail>
    CallResult<Tail> call(const Node* node, const Environment& env, Position* tail);
    // The same for a closure with an analysed body and exactly the operands' number of parameters; the
    // caller keeps the closure alive.
    template <bool Tail>
    CallResult<Tail> call_analysed(const Closure& closure, const Node* node, const Environment& env, Position* tail);
    static constexpr std::size_t small_call = 4;
    // A builtin with at most small_call operands; the caller keeps the builtin alive.
    EvalResult call_builtin_node(const Builtin& builtin, const Node* node, const Environment& env);
    // Any other call: the operands gathered as plain calls gather them.
    template <bool Tail>
    [[gnu::noinline]] CallResult<Tail> call_general(Value procedure, const Node* node, const Environment& env,
                                                    Position* tail);
    // Calls a closure in tail position: binds the arguments in a new frame, evaluates every body
    // expression but the last, and leaves the last in `at` for the loop. The caller keeps the closure
    // alive until then.
    Outcome enter_closure(const Closure& closure, Args args, Position& at);
    Outcome enter_closure(const Closure& closure, Args args, Value& expr, Environment& env);
    Outcome apply_in_loop(Value procedure, Args args, const Value& call, Position& at);
    [[gnu::noinline]] EvalResult eval_on_new_segment(const Value& expr, const Environment& env);
    // The value of a variable or constant in place, under eval's depth rule; null for anything else and
    // for every case in which eval would fail, so the caller goes through eval then.
    const Value* quick_value(const Value& expr, const Environment& env) const {
        if (depth >= depth_limit) return nullptr;
        if (expr.is_symbol()) return find_variable(expr.as_symbol(), env);
        if (!expr.is_pair() && !expr.is_nil()) return &expr;
        return nullptr;
    }
    Outcome eval_form(Form form, Value& expr, Environment& env);
    Outcome eval_application(Position& at);
    Outcome expand_macro(const Closure& macro, Value& expr);

    Outcome form_if(const Value& args, Value& expr, Environment& env);
    EvalResult form_define(const Value& args, const Environment& env);
    EvalResult form_set(const Value& args, const Environment& env);
    Outcome form_let(const Value& args, Value& expr, Environment& env);
    Outcome form_let_star(const Value& args, bool letrec, Value& expr, Environment& env);
    Outcome form_and_or(const Value& args, bool is_and, Value& expr, Environment& env);
    Outcome form_cond(const Value& args, Value& expr, Environment& env);
    Outcome form_case(const Value& args, Value& expr, Environment& env);
    Outcome form_when(const Value& args, bool when, Value& expr, Environment& env);
    // Evaluates every body expression but the last and continues the loop with the last; a body that
    // is not a list fails with the malformed text before anything runs.
    Outcome continue_body(const Value& body, Value& expr, Environment& env, std::string_view malformed = "bad body");
    EvalResult form_while(const Value& args, const Environment& env);
    EvalResult form_defmacro(const Value& args, const Environment& env);
    EvalResult form_define_macro(const Value& args, const Environment& env);
    // Binds name to a macro whose expander is the closure (lambda params . body).
    EvalResult add_macro(SymbolId name, const Value& params, const Value& body, const Environment& env);

    // The last builtin this interpreter made, which with those before it (Builtin::made_before) it holds:
    // one compiled code found in a global stays valid whatever replaces it, so a call need not hold it
    // while its operands run.
    Builtin* made_builtins_ = nullptr;
    void keep_builtin(std::string_view name, Ref<Builtin> builtin);
    // Indexed by symbol id; kept beside the MacroTable, so the loop tells forms, macros and calls apart
    // with one load.
    std::vector<std::uint8_t> head_kinds_;
    // The error of a compiled body on its way out (see Status).
    Error compiled_error_;
    // A tail call a compiled body hands to its loop (see Status): the closure, or nothing for the running
    // closure calling itself, and its frame, or nothing when the body's own frame was refilled. Set only
    // as the call is handed on, and taken by the loop before anything else runs: one serves every body.
    Value tail_next_;
    Environment tail_env_;
    bool tail_refilled_ = false;
    void set_head_kind(SymbolId id, std::uint8_t kind);
};

// The value with an anonymous closure replaced by a copy named id; anything else unchanged.
Value name_closure(Value value, SymbolId id);

}  // namespace brask::scheme
