/*
 * Sets up and tears down an interpreter and keeps its variables: globals sit in a vector indexed
 * by symbol id, local frames are searched from the innermost outward, and global_epoch moves on
 * whenever a change could leave what compiled code remembers of the globals stale. The constructor
 * interns the keywords and registers the builtins before the globals become a root table. The
 * destructor removes that root, drops the host data, macros and globals, collects the cycles left,
 * and only then releases the builtins it kept.
 */
#include "scheme/interpreter.h"

#include <utility>

#include "scheme/builtins/registry.h"
#include "scheme/collector.h"
#include "scheme/message.h"

namespace brask::scheme {

namespace {

// Must stay in Form's order: entry i is interned as form_ids[i], the id of Form i.
constexpr std::array<std::string_view, form_count> keyword_names = {
    "quote", "quasiquote", "unquote", "unquote-splicing", "if", "define", "define-public", "set!", "lambda", "let",
    "let*", "letrec", "letrec*", "begin", "cond", "case", "and", "or", "when", "unless", "do", "while", "else",
    "=>", "defmacro", "defmacro-public", "define-macro", "define-module", "use-modules",
};

// Unquote, unquote-splicing, else and => appear only inside other forms, so they keep the plain
// head kind and a list they head is treated as an ordinary call.
bool heads_a_form(Form form) {
    return form != Form::Unquote && form != Form::UnquoteSplicing && form != Form::Else && form != Form::Arrow;
}

}  // namespace

namespace detail {
__thread std::uint64_t global_epoch = 1;
}  // namespace detail

Interpreter::Interpreter(ScriptLoader script_loader, HostData host_data)
    : loader(std::move(script_loader)), host(std::move(host_data)) {
    for (std::size_t i = 0; i < form_count; ++i) {
        form_ids[i] = intern(keyword_names[i]);
        // A keyword that heads a form gets its Form index as head kind, so the loop tells it from
        // a macro or a call with one load.
        if (heads_a_form(static_cast<Form>(i))) set_head_kind(form_ids[i], static_cast<std::uint8_t>(i));
    }
    register_builtins(*this);
    add_root_table(&globals);
}

Interpreter::~Interpreter() {
    // Drop everything this interpreter holds, then free the frame and closure cycles it leaves behind.
    remove_root_table(&globals);
    host = HostData{};
    macros.clear();
    globals.clear();
    collect_cycles();
    // Runs after collect_cycles, since each builtin still holds the extra count keep_builtin gave
    // it; the made_before chain visits each builtin this interpreter made once.
    while (Builtin* builtin = made_builtins_) {
        made_builtins_ = builtin->made_before;
        release(builtin);
    }
}

void Interpreter::set_head_kind(SymbolId id, std::uint8_t kind) {
    // New slots start as plain_head; e.g. id 40 on a 30-entry table grows it to 41 entries.
    if (id >= head_kinds_.size()) head_kinds_.resize(static_cast<std::size_t>(id) + 1, plain_head);
    head_kinds_[id] = kind;
    ++detail::global_epoch;
}

void Interpreter::define_global(SymbolId id, Value value) {
    // Growing the vector may move every stored global, so the epoch moves on; so does replacing a
    // bound builtin, while overwriting any other global keeps it.
    if (id >= globals.size()) {
        globals.resize(static_cast<std::size_t>(id) + 1);
        ++detail::global_epoch;
    } else if (globals[id] && globals[id]->kind() == Value::Primitive) {
        ++detail::global_epoch;
    }
    globals[id] = std::move(value);
}

void Interpreter::define_builtin(std::string_view name, std::size_t min_args, std::optional<std::size_t> max_args,
                                 BuiltinFn func) {
    keep_builtin(name, make_ref<Builtin>(name, min_args, max_args, func));
}

void Interpreter::define_builtin(std::string_view name, std::size_t min_args, std::optional<std::size_t> max_args,
                                 NativeFn func, FastOp fast) {
    keep_builtin(name, make_ref<Builtin>(name, min_args, max_args, func, fast));
}

void Interpreter::keep_builtin(std::string_view name, Ref<Builtin> builtin) {
    builtin->maker = this;
    // The extra retain keeps the record alive after a later define replaces the global, until the
    // destructor releases it.
    builtin->made_before = std::exchange(made_builtins_, builtin.get());
    retain(builtin.get());
    define_global(intern(name), Value::primitive(std::move(builtin)));
}

std::optional<Value> Interpreter::global_value(std::string_view name) {
    SymbolId id = intern(name);
    // An empty slot counts as unbound, just as an id beyond the vector does.
    if (id < globals.size() && globals[id]) return *globals[id];
    return std::nullopt;
}

const Value* Interpreter::find_variable(SymbolId id, const Environment& env) const {
    // Innermost frame first, so a local shadows outer locals and globals.
    for (EnvFrame* frame = env.get(); frame; frame = frame->parent.get())
        if (Binding* binding = frame->bindings.find(id)) return &binding->value;
    if (id < globals.size() && globals[id]) return &*globals[id];
    return nullptr;
}

EvalResult Interpreter::lookup(SymbolId id, const Environment& env) const {
    if (const Value* value = find_variable(id, env)) return *value;
    return make_error("Unbound variable: {}", {symbol_name(id)});
}

void Interpreter::define(SymbolId id, Value value, const Environment& env) {
    if (!env) {
        define_global(id, std::move(value));
        return;
    }
    // A name already in this frame is overwritten in place; outer frames are not consulted.
    if (Binding* binding = env->bindings.find(id)) {
        binding->value = std::move(value);
        return;
    }
    env->bindings.push_back(id, std::move(value));
    // Only a frame's first unforeseen binding counts and moves the epoch; later ones in the same
    // frame change neither.
    if (!env->unforeseen) {
        env->unforeseen = true;
        ++detail::unforeseen_frames;
        // What compiled code remembered may be shadowed now.
        ++detail::global_epoch;
    }
}

Result<void> Interpreter::set_variable(SymbolId id, Value value, const Environment& env) {
    for (EnvFrame* frame = env.get(); frame; frame = frame->parent.get()) {
        if (Binding* binding = frame->bindings.find(id)) {
            binding->value = std::move(value);
            return {};
        }
    }
    // Goes through define_global so replacing a builtin moves the epoch; an unbound global is an
    // error, never created here.
    if (id < globals.size() && globals[id]) {
        define_global(id, std::move(value));
        return {};
    }
    return make_error("Unbound variable in set!: {}", {symbol_name(id)});
}

}  // namespace brask::scheme
