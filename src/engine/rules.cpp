/*
 * Wraps a Scheme interpreter that has run the base script and one game's script, and turns each
 * game event into a call of a procedure the script stored in the host's lambdas table or defined
 * globally. Every call goes through call(), which lends the caller's board to the host for that
 * call, and answer(), which prints and keeps any script error and yields no value. Each public
 * method then maps that missing answer to its own default, such as false, a stock hint text or an
 * empty option list. load is the only way to build a Rules, and it rejects scripts whose required
 * lambdas are not procedures. A delayed call the script registers waits in the host until the
 * caller takes it with take_delayed_call and runs it with run_delayed_call.
 */
#include "engine/rules.h"

#include "engine/catalog.h"
#include "engine/display_name.h"
#include "engine/script_forms.h"

#include "scheme/interpreter.h"

#include <cmath>
#include <cstdio>
#include <utility>

namespace brask::engine {

using scheme::Interpreter;

namespace {

// new_deal deals again at most this many times while game-over answers exactly #f; after the last
// attempt the last deal stays.
constexpr std::size_t max_deal_attempts = 100;

// Interpreted procedures and built-in primitives both count as callable, so load and call_lambda
// treat any other value in a lambda slot as absent.
bool is_procedure(const Value& value) {
    return value.kind() == Value::Procedure || value.kind() == Value::Primitive;
}

// Lends the caller's board to the script for exactly one call, and takes it back however the call ends.
class BoardLoan {
public:
    // Swapping rather than copying: during the call host_.board is the caller's board and board_
    // holds whatever the host had. The destructor swaps back on every exit, including an exception
    // from apply, so the caller keeps the script's changes.
    BoardLoan(GameHost& host, Board& board) : host_(host), board_(board) { std::swap(host_.board, board_); }
    ~BoardLoan() { std::swap(host_.board, board_); }
    // A copy would swap the boards back twice when both copies are destroyed.
    BoardLoan(const BoardLoan&) = delete;
    BoardLoan& operator=(const BoardLoan&) = delete;

private:
    GameHost& host_;
    Board& board_;
};

// A board dimension from the new-game answer.
double board_extent(const std::vector<Value>& answer, std::size_t index) {
    // A missing element gives 1.0, as does a value that is neither float nor integer; numbers
    // below 0.1 are raised to 0.1, so the answer (3.5 -2) gives 3.5 by 0.1.
    if (index >= answer.size()) return 1.0;
    const Value& v = answer[index];
    // std::max(NaN, 0.1) would return the NaN, because NaN < 0.1 is false, so NaN needs its own
    // test.
    if (v.kind() == Value::Float) return std::isnan(v.as_float()) ? 0.1 : std::max(v.as_float(), 0.1);
    if (v.kind() == Value::Integer) return std::max(static_cast<double>(v.as_integer()), 0.1);
    return 1.0;
}

Value slot_value(std::size_t slot) {
    return Value::from_integer(static_cast<std::int64_t>(slot));
}

// The pair test rejects the empty list, so only a proper list with at least one element passes.
bool is_non_empty_list(const Value& value) {
    return value.is_pair() && value.is_list();
}

} // namespace

Rules::Rules(std::unique_ptr<Interpreter> interpreter, std::string name)
    : interpreter_(std::move(interpreter)), name_(std::move(name)), display_name_(engine::display_name(name_)) {}

Rules::Rules(Rules&&) noexcept = default;
Rules& Rules::operator=(Rules&&) noexcept = default;
Rules::~Rules() = default;

scheme::Result<Rules> Rules::load(std::string_view name) {
    return load(name, script_source);
}

scheme::Result<Rules> Rules::load(std::string_view name,
                                  std::function<std::optional<std::string>(std::string_view)> loader) {
    // The host functions are defined before any script runs so the scripts can call them, and the
    // base script is loaded before the game's script.
    auto interp = std::make_unique<Interpreter>(std::move(loader), scheme::HostData::make(GameHost{}));
    define_host_functions(*interp);
    if (auto loaded = interp->load(base_script); !loaded) return std::move(loaded).error();
    if (auto loaded = interp->load(name); !loaded) return std::move(loaded).error();

    const GameHost& host = game_host(*interp);
    // Every lambda index from 0 through lambda_timeout inclusive is required; droppable and
    // dealable are checked only when the script's feature word turns them on.
    for (std::size_t i = 0; i <= lambda_timeout; ++i) {
        if (!is_procedure(host.lambdas[i])) {
            return scheme::Error{std::string(name) + ": " + std::string(lambda_name(i)) + " is not a procedure"};
        }
    }
    if ((host.feature_word & feature_droppable) && !is_procedure(host.lambdas[lambda_droppable])) {
        return scheme::Error{std::string(name) + ": droppable is not a procedure"};
    }
    if ((host.feature_word & feature_dealable) && !is_procedure(host.lambdas[lambda_dealable])) {
        return scheme::Error{std::string(name) + ": dealable is not a procedure"};
    }
    return Rules(std::move(interp), std::string(name));
}

GameHost& Rules::host() {
    return game_host(*interpreter_);
}

const GameHost& Rules::host() const {
    return game_host(*interpreter_);
}

// The kept list never grows past max_kept_errors; once full, the oldest message is dropped for
// each new one.
void Rules::report_error(std::string text) {
    std::fprintf(stderr, "%s\n", text.c_str());
    auto& errors = host().errors;
    if (errors.size() >= max_kept_errors) errors.erase(errors.begin());
    errors.push_back(std::move(text));
}

std::optional<Value> Rules::call(Board& board, const Value& procedure, std::vector<Value> args,
                                 std::string_view what) {
    // The lambda confines the loan to apply, so the board is already swapped back when answer()
    // reports an error.
    scheme::EvalResult result = [&] {
        BoardLoan loan(host(), board);
        return interpreter_->apply(procedure, std::move(args));
    }();
    return answer(std::move(result), what);
}

std::optional<Value> Rules::answer(scheme::EvalResult result, std::string_view what) {
    if (!result) {
        report_error(name_ + ": error in " + std::string(what) + ": " + result.error().message);
        return std::nullopt;
    }
    return std::move(*result);
}

std::optional<Value> Rules::call_lambda(Board& board, std::size_t index, std::vector<Value> args) {
    // A copy, so the procedure lives through a call that registers another in its place.
    Value procedure = host().lambdas[index];
    if (!is_procedure(procedure)) return std::nullopt;
    return call(board, procedure, std::move(args), lambda_name(index));
}

std::optional<Value> Rules::call_named(Board& board, std::string_view name, std::vector<Value> args) {
    auto procedure = interpreter_->global_value(name);
    // An undefined name is reported through answer() like a script error, with the name as the
    // place of the error.
    if (!procedure) return answer(scheme::Error{std::string(name) + " is not defined"}, name);
    return call(board, *procedure, std::move(args), name);
}

scheme::Result<void> Rules::new_deal(Board& board, std::uint64_t seed) {
    // The seed is stored in the host before new-game runs, and a delayed call left from the
    // previous game is dropped.
    host().seed = seed;
    host().pending_delayed_call.reset();
    for (std::size_t attempt = 0; attempt < max_deal_attempts; ++attempt) {
        // Each attempt starts from an empty board, so nothing from a rejected deal survives into
        // the next.
        board = Board{};
        auto answer = call_lambda(board, lambda_new_game, {});
        if (!answer) return scheme::Error{name_ + ": new-game failed"};
        // An answer that is not a list gives an empty vector, so width and height both fall back
        // to 1.0.
        std::vector<Value> size = answer->to_vec().value_or(std::vector<Value>{});
        board.width = board_extent(size, 0);
        board.height = board_extent(size, 1);
        // start-game's result is ignored; if it fails, the error is only reported and the deal
        // goes on.
        call_named(board, "start-game", {});
        auto over = call_lambda(board, lambda_game_over, {});
        // The loop goes on only when game-over answers exactly #f; a failed game-over call ends it
        // like any other answer.
        if (!(over && over->is_false())) break;
    }
    // Only a failed new-game makes the deal fail; running out of attempts still counts as success.
    return {};
}

bool Rules::button_pressed(Board& board, std::size_t slot, const std::vector<Card>& cards) {
    auto answer = call_lambda(board, lambda_button_pressed, {slot_value(slot), cards_to_value(cards)});
    // A failed call reads as false, so a broken handler never reports the event as handled.
    return answer && answer->is_true();
}

bool Rules::button_released(Board& board, std::size_t start, const std::vector<Card>& cards, std::size_t end) {
    auto answer =
        call_lambda(board, lambda_button_released, {slot_value(start), cards_to_value(cards), slot_value(end)});
    return answer && answer->is_true();
}

bool Rules::button_clicked(Board& board, std::size_t slot) {
    auto answer = call_lambda(board, lambda_button_clicked, {slot_value(slot)});
    return answer && answer->is_true();
}

bool Rules::button_double_clicked(Board& board, std::size_t slot) {
    auto answer = call_lambda(board, lambda_button_double_clicked, {slot_value(slot)});
    return answer && answer->is_true();
}

bool Rules::droppable(Board& board, std::size_t start, const std::vector<Card>& cards, std::size_t end) {
    // The feature bit is tested here as well as at load, so droppable is never called for a script
    // that did not turn the feature on.
    if (!droppable_feature()) return false;
    auto answer = call_lambda(board, lambda_droppable, {slot_value(start), cards_to_value(cards), slot_value(end)});
    return answer && answer->is_true();
}

bool Rules::dealable(Board& board) {
    if (!(host().feature_word & feature_dealable)) return false;
    auto answer = call_lambda(board, lambda_dealable, {});
    return answer && answer->is_true();
}

bool Rules::game_over(Board& board) {
    auto answer = call_lambda(board, lambda_game_over, {});
    // The default is inverted: the result is false only when the script answers exactly #f, and a
    // failed call gives true.
    return !(answer && answer->is_false());
}

bool Rules::winning_game(Board& board) {
    auto answer = call_lambda(board, lambda_winning_game, {});
    return answer && answer->is_true();
}

std::string Rules::hint(Board& board) {
    auto answer = call_lambda(board, lambda_hint, {});
    // A failed call gives hint_unable_text and #f gives hint_unsupported_text. (0 text) gives the
    // text, and (1 a b) or (2 a b) gives "Move a onto b.", for example (1 "the ace" "the two")
    // gives "Move the ace onto the two.". Any other shape gives hint_unable_text.
    if (!answer) return std::string(hint_unable_text);
    if (answer->is_false()) return std::string(hint_unsupported_text);
    std::vector<Value> items = answer->to_vec().value_or(std::vector<Value>{});
    if (!items.empty() && items[0].kind() == Value::Integer) {
        std::int64_t kind = items[0].as_integer();
        if (kind == 0 && items.size() >= 2 && items[1].kind() == Value::String) return items[1].as_string();
        if ((kind == 1 || kind == 2) && items.size() >= 3 && items[1].kind() == Value::String &&
            items[2].kind() == Value::String) {
            return "Move " + items[1].as_string() + " onto " + items[2].as_string() + ".";
        }
    }
    return std::string(hint_unable_text);
}

std::vector<GameOption> Rules::get_options(Board& board) {
    std::vector<GameOption> options;
    auto answer = call_lambda(board, lambda_get_options, {});
    if (!answer) return options;
    auto items = answer->to_vec();
    if (!items) return options;
    // Any item that is not a non-empty list is a marker that toggles a radio group. The first
    // marker opens a group with a fresh number and the next one closes it, so (begin (a #t) (b #f)
    // end (c #t)) gives a and b group 0 and c no group.
    bool in_group = false;
    std::uint32_t group = 0;
    std::uint32_t next_group = 0;
    for (const Value& item : *items) {
        if (!is_non_empty_list(item)) {
            if (!in_group) group = next_group++;
            in_group = !in_group;
            continue;
        }
        // is_non_empty_list already proved a proper list with at least one element, so to_vec
        // succeeds and parts[0] exists.
        std::vector<Value> parts = *item.to_vec();
        if (parts[0].kind() != Value::String) continue;
        GameOption option;
        option.label = parts[0].as_string();
        // A missing second element reads as false and a non-boolean one as true.
        if (parts.size() < 2) {
            option.value = false;
        } else if (parts[1].kind() == Value::Boolean) {
            option.value = parts[1].as_bool();
        } else {
            option.value = true;
        }
        if (in_group) option.radio_group = group;
        options.push_back(std::move(option));
    }
    return options;
}

void Rules::apply_options(Board& board, const std::vector<bool>& flags) {
    auto answer = call_lambda(board, lambda_get_options, {});
    if (!answer) return;
    // A non-list answer sends the empty list to apply-options.
    Value list = answer->is_list() ? *answer : Value::nil();
    std::size_t j = 0;
    scheme::ListIter iter(list);
    while (auto item = iter.next()) {
        // j counts every non-empty list item, so the flags must come in the same order as the
        // option entries.
        if (!is_non_empty_list(*item)) continue;
        Value second = item->as_pair().cdr;
        // The flag is written into the answer's own pairs in place. An entry without a second
        // element takes no flag but still uses up an index.
        if (j < flags.size() && second.is_pair()) second.as_pair().car = Value::from_bool(flags[j]);
        ++j;
    }
    // The whole list goes to apply-options, markers included.
    call_lambda(board, lambda_apply_options, {std::move(list)});
}

Value Rules::snapshot(Board& board) {
    BoardLoan loan(host(), board);
    // An evaluation error gives nil with no report, and restore treats nil as nothing to restore.
    auto result = interpreter_->eval_string(state_expression);
    return result ? std::move(*result) : Value::nil();
}

void Rules::restore(Board& board, const Value& state) {
    if (state.is_nil()) return;
    call_named(board, "undo-func", {state});
}

void Rules::run_delayed_call(Board& board, Value thunk) {
    // The thunk is called with no arguments, and errors are reported under the name "delayed
    // call".
    call(board, thunk, {}, "delayed call");
}

void Rules::deal_next(Board& board) {
    call_named(board, "do-deal-next-cards", {});
}

bool Rules::scores_disabled() const {
    return (host().feature_word & feature_scores_disabled) != 0;
}

bool Rules::droppable_feature() const {
    return (host().feature_word & feature_droppable) != 0;
}

bool Rules::delayed_call_pending() const {
    return host().pending_delayed_call.has_value();
}

std::optional<Value> Rules::take_delayed_call() {
    // The explicit reset is needed because a moved-from std::optional still holds a value.
    auto thunk = std::move(host().pending_delayed_call);
    host().pending_delayed_call.reset();
    return thunk;
}

} // namespace brask::engine
