// A loaded game: the interpreter that ran api.scm and the game's script, and every call the program
// makes into the script. Script errors are printed and kept, and become the absence of an answer.
#pragma once

#include "engine/board.h"
#include "engine/card.h"
#include "engine/game_host.h"
#include "scheme/value.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brask::scheme {
class Interpreter;
}

namespace brask::engine {

using scheme::Value;

struct GameOption {
    std::string label;
    std::optional<std::uint32_t> radio_group; // absent for a plain check option
    bool value = false;

    friend bool operator==(const GameOption&, const GameOption&) = default;
};

// The expression whose value is the script's part of an undo snapshot.
inline constexpr std::string_view state_expression =
    "(list (get-score) FLIP-COUNTER STATUSBAR-MESSAGE (save-variables variable-list))";

inline constexpr std::string_view hint_unable_text = "This game is unable to provide a hint.";
inline constexpr std::string_view hint_unsupported_text = "This game does not have hint support yet.";

class Rules {
public:
    // Loads api.scm and the game's script into a new interpreter and checks the registered lambdas.
    static scheme::Result<Rules> load(std::string_view name);
    // The same with scripts from another loader (tests give their own games).
    static scheme::Result<Rules> load(std::string_view name,
                                      std::function<std::optional<std::string>(std::string_view)> loader);

    Rules(Rules&&) noexcept;
    Rules& operator=(Rules&&) noexcept;
    ~Rules();

    const std::string& name() const { return name_; }
    const std::string& display_name() const { return display_name_; }

    scheme::Interpreter& interpreter() { return *interpreter_; }
    GameHost& host();
    const GameHost& host() const;

    std::optional<Value> call_lambda(Board& board, std::size_t index, std::vector<Value> args);
    std::optional<Value> call_named(Board& board, std::string_view name, std::vector<Value> args);
    void report_error(std::string text);

    // Deals from the seed; nothing, or "{}: new-game failed".
    scheme::Result<void> new_deal(Board& board, std::uint64_t seed);

    bool button_pressed(Board& board, std::size_t slot, const std::vector<Card>& cards);
    bool button_released(Board& board, std::size_t start, const std::vector<Card>& cards, std::size_t end);
    bool button_clicked(Board& board, std::size_t slot);
    bool button_double_clicked(Board& board, std::size_t slot);
    bool droppable(Board& board, std::size_t start, const std::vector<Card>& cards, std::size_t end);
    bool dealable(Board& board);
    bool game_over(Board& board);
    bool winning_game(Board& board);
    std::string hint(Board& board);
    std::vector<GameOption> get_options(Board& board);
    void apply_options(Board& board, const std::vector<bool>& flags);
    Value snapshot(Board& board);
    void restore(Board& board, const Value& state);
    void run_delayed_call(Board& board, Value thunk);
    void deal_next(Board& board);

    bool scores_disabled() const;
    bool droppable_feature() const;
    bool delayed_call_pending() const;
    std::optional<Value> take_delayed_call();

private:
    Rules(std::unique_ptr<scheme::Interpreter> interpreter, std::string name);
    // Lends the board to the script for one call of the procedure; what names it in an error report.
    std::optional<Value> call(Board& board, const Value& procedure, std::vector<Value> args, std::string_view what);
    // The value, or nothing once the error is reported.
    std::optional<Value> answer(scheme::EvalResult result, std::string_view what);

    std::unique_ptr<scheme::Interpreter> interpreter_;
    std::string name_;
    std::string display_name_;
};

} // namespace brask::engine
