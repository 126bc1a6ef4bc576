// The twenty builtins through which a game script reaches the program.
#include "engine/game_host.h"
#include "engine/script_forms.h"

#include "scheme/interpreter.h"
#include "scheme/number_text.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace brask::engine {

using scheme::EvalResult;
using scheme::Interpreter;

namespace {

// Indexed by LambdaIndex; set-lambda! matches symbols against these texts and lambda_name returns
// them.
constexpr std::array<std::string_view, lambda_count> lambda_names{
    "new-game",    "button-pressed", "button-released", "button-clicked", "button-double-clicked",
    "game-over",   "winning-game",   "hint",            "get-options",    "apply-options",
    "timeout",     "droppable",      "dealable",
};

// The slot id argument: the integer rule, then an existing slot.
scheme::Result<std::size_t> slot_id_argument(GameHost& host, const Value& value) {
    auto id = integer_argument(value);
    if (!id) return std::move(id).error();
    // Negative ids and ids at or past the slot count are refused with an error naming the id.
    if (*id < 0 || static_cast<std::uint64_t>(*id) >= host.board.slots.size()) {
        std::string text = "no slot with id ";
        scheme::append_integer(text, *id);
        return scheme::Error{std::move(text)};
    }
    return static_cast<std::size_t>(*id);
}

EvalResult set_feature_word(Interpreter& interp, std::vector<Value> args) {
    auto n = integer_argument(args[0]);
    if (!n) return std::move(n).error();
    // The integer is taken as 64 bits and its low 32 bits kept: -1 sets every feature bit.
    game_host(interp).feature_word = static_cast<std::uint32_t>(static_cast<std::uint64_t>(*n));
    return Value::nil();
}

EvalResult get_feature_word(Interpreter& interp, std::vector<Value>) {
    return Value::from_integer(game_host(interp).feature_word);
}

EvalResult set_statusbar_message(Interpreter& interp, std::vector<Value> args) {
    // A non-string argument is ignored and the status left as it was.
    if (args[0].kind() == Value::String) game_host(interp).board.status = args[0].as_string();
    return Value::nil();
}

EvalResult reset_surface(Interpreter& interp, std::vector<Value>) {
    // Only the slots are cleared; score, status and size stay.
    game_host(interp).board.slots.clear();
    return Value::nil();
}

EvalResult add_slot(Interpreter& interp, std::vector<Value> args) {
    GameHost& host = game_host(interp);
    // The current slot count is passed in as the new slot's id, which matches its index once
    // pushed.
    auto slot = slot_from_spec(args[0], host.board.slots.size());
    if (!slot) return std::move(slot).error();
    host.board.slots.push_back(std::move(*slot));
    return Value::nil();
}

EvalResult get_slot(Interpreter& interp, std::vector<Value> args) {
    GameHost& host = game_host(interp);
    const Value& id = args[0];
    // Unlike the setters, get-slot answers the empty list for a bad id instead of an error, and a
    // non-number id never reaches integer_argument.
    if (id.kind() != Value::Integer && id.kind() != Value::Float) return Value::nil();
    auto index = integer_argument(id);
    if (!index || *index < 0 || static_cast<std::uint64_t>(*index) >= host.board.slots.size()) return Value::nil();
    Value cards = cards_to_value(host.board.slots[static_cast<std::size_t>(*index)].cards);
    // Answers (id cards) with the argument as given, so a float id comes back as a float.
    return Value::cons(std::move(args[0]), Value::cons(std::move(cards), Value::nil()));
}

EvalResult set_cards(Interpreter& interp, std::vector<Value> args) {
    GameHost& host = game_host(interp);
    auto id = slot_id_argument(host, args[0]);
    if (!id) return std::move(id).error();
    auto cards = cards_for_set_cards(args[1]);
    if (!cards) return std::move(cards).error();
    host.board.slots[*id].cards = std::move(*cards);
    return Value::from_bool(true);
}

EvalResult set_expansion(Interpreter& interp, const std::vector<Value>& args, bool horizontal) {
    GameHost& host = game_host(interp);
    auto id = slot_id_argument(host, args[0]);
    if (!id) return std::move(id).error();
    double step;
    // Integers are widened to double; any other kind is an error naming the builtin.
    if (args[1].kind() == Value::Integer) {
        step = static_cast<double>(args[1].as_integer());
    } else if (args[1].kind() == Value::Float) {
        step = args[1].as_float();
    } else {
        return scheme::Error{horizontal ? "set-slot-x-expansion!: not a number"
                                        : "set-slot-y-expansion!: not a number"};
    }
    Slot& slot = host.board.slots[*id];
    (horizontal ? slot.x_expansion : slot.y_expansion) = step;
    return Value::nil();
}

EvalResult set_slot_y_expansion(Interpreter& interp, std::vector<Value> args) {
    return set_expansion(interp, args, false);
}

EvalResult set_slot_x_expansion(Interpreter& interp, std::vector<Value> args) {
    return set_expansion(interp, args, true);
}

EvalResult set_lambda(Interpreter& interp, std::vector<Value> args) {
    GameHost& host = game_host(interp);
    std::size_t next = 0;
    // Missing trailing arguments leave their lambdas unspecified; arguments past the ones taken
    // are ignored.
    auto take = [&]() { return next < args.size() ? std::move(args[next++]) : Value::unspecified(); };
    // The first eleven lambdas, new-game through timeout, are taken in order; droppable and
    // dealable follow only when their feature bits are set, so the feature word must be set before
    // set-lambda. With feature word 4 and twelve arguments the twelfth becomes dealable and
    // droppable keeps whatever it held.
    for (std::size_t i = 0; i <= lambda_timeout; ++i) host.lambdas[i] = take();
    if (host.feature_word & feature_droppable) host.lambdas[lambda_droppable] = take();
    if (host.feature_word & feature_dealable) host.lambdas[lambda_dealable] = take();
    return Value::nil();
}

EvalResult set_lambda_by_name(Interpreter& interp, std::vector<Value> args) {
    std::string_view name;
    // A non-symbol first argument matches no lambda name and gets the unknown-name error.
    if (args[0].is_symbol()) name = scheme::symbol_name(args[0].as_symbol());
    for (std::size_t i = 0; i < lambda_count; ++i) {
        if (lambda_names[i] == name) {
            game_host(interp).lambdas[i] = std::move(args[1]);
            return Value::nil();
        }
    }
    return scheme::Error{"Unknown lambda name in set-lambda!: " + std::string(name)};
}

EvalResult quillcove_random(Interpreter& interp, std::vector<Value> args) {
    auto n = integer_argument(args[0]);
    if (!n) return std::move(n).error();
    GameHost& host = game_host(interp);
    // One SplitMix64 step.
    host.seed += 0x9E3779B97F4A7C15ull;
    std::uint64_t z = host.seed;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z = z ^ (z >> 31);
    // A bound below 2, zero and negatives included, gives modulus 1 and so always 0; otherwise the
    // result lies in 0..n-1. The seed advances on every call either way.
    std::uint64_t modulus = *n >= 2 ? static_cast<std::uint64_t>(*n) : 1;
    // The remainder is below n, so it fits back in a signed integer.
    return Value::from_integer(static_cast<std::int64_t>(z % modulus));
}

EvalResult click_to_move(Interpreter&, std::vector<Value>) {
    // Every script is told click-to-move is off.
    return Value::from_bool(false);
}

EvalResult update_score(Interpreter& interp, std::vector<Value> args) {
    // The score is stored as the value's display text, and the value itself is returned unchanged.
    game_host(interp).board.score = args[0].to_text(false);
    return std::move(args[0]);
}

EvalResult get_timeout(Interpreter& interp, std::vector<Value>) {
    return Value::from_integer(game_host(interp).timeout);
}

EvalResult set_timeout(Interpreter& interp, std::vector<Value> args) {
    auto n = integer_argument(args[0]);
    if (!n) return std::move(n).error();
    // Stored as given, negative values included; get-timeout returns it.
    game_host(interp).timeout = *n;
    return std::move(args[0]);
}

EvalResult delayed_call(Interpreter& interp, std::vector<Value> args) {
    GameHost& host = game_host(interp);
    // Only one delayed call may wait at a time; asking for a second before the first is taken is
    // an error.
    if (host.pending_delayed_call) return scheme::Error{"Already have a delayed callback pending."};
    host.pending_delayed_call = std::move(args[0]);
    return Value::from_bool(true);
}

EvalResult ignore_sensitivity(Interpreter&, std::vector<Value>) {
    // The three sensitivity builtins accept their argument and do nothing.
    return Value::nil();
}

} // namespace

std::string_view lambda_name(std::size_t index) {
    // Out-of-range indices give an empty view.
    return index < lambda_count ? lambda_names[index] : std::string_view{};
}

std::array<Value, lambda_count> GameHost::make_unspecified_lambdas() {
    std::array<Value, lambda_count> lambdas;
    // Every lambda starts unspecified, the same value set-lambda gives those whose arguments are
    // missing.
    lambdas.fill(Value::unspecified());
    return lambdas;
}

GameHost& game_host(Interpreter& interp) {
    // An interpreter without a GameHost aborts the program after writing a short message to
    // stderr.
    GameHost* host = interp.host.get<GameHost>();
    if (!host) {
        std::fputs("game host\n", stderr);
        std::abort();
    }
    return *host;
}

void define_host_functions(Interpreter& interp) {
    // Each builtin is registered with its least and most argument count; the handlers index
    // args[0] and args[1] directly, relying on these counts.
    interp.define_builtin("set-feature-word!", 1, 1, set_feature_word);
    interp.define_builtin("get-feature-word", 0, 0, get_feature_word);
    interp.define_builtin("set-statusbar-message-c", 1, 1, set_statusbar_message);
    interp.define_builtin("reset-surface", 0, 0, reset_surface);
    interp.define_builtin("add-slot", 1, 1, add_slot);
    interp.define_builtin("get-slot", 1, 1, get_slot);
    interp.define_builtin("set-cards-c!", 2, 2, set_cards);
    interp.define_builtin("set-slot-y-expansion!", 2, 2, set_slot_y_expansion);
    interp.define_builtin("set-slot-x-expansion!", 2, 2, set_slot_x_expansion);
    interp.define_builtin("set-lambda", 8, std::nullopt, set_lambda);
    interp.define_builtin("set-lambda!", 2, 2, set_lambda_by_name);
    interp.define_builtin("quillcove-random", 1, 1, quillcove_random);
    interp.define_builtin("click-to-move?", 0, 0, click_to_move);
    interp.define_builtin("update-score", 1, 1, update_score);
    interp.define_builtin("get-timeout", 0, 0, get_timeout);
    interp.define_builtin("set-timeout!", 1, 1, set_timeout);
    interp.define_builtin("delayed-call", 1, 1, delayed_call);
    interp.define_builtin("undo-set-sensitive", 1, 1, ignore_sensitivity);
    interp.define_builtin("redo-set-sensitive", 1, 1, ignore_sensitivity);
    interp.define_builtin("dealable-set-sensitive", 1, 1, ignore_sensitivity);
}

} // namespace brask::engine
