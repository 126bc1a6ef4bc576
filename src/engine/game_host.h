// The state a game script reaches through the host functions while it runs: the lent board, the
// registered lambdas, the random seed, the feature word, the pending delayed call and the errors.
#pragma once

#include "engine/board.h"
#include "scheme/value.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brask::scheme {
class Interpreter;
}

namespace brask::engine {

// Indices of the lambda table, in the order set-lambda takes them.
enum LambdaIndex : std::size_t {
    lambda_new_game = 0,
    lambda_button_pressed = 1,
    lambda_button_released = 2,
    lambda_button_clicked = 3,
    lambda_button_double_clicked = 4,
    lambda_game_over = 5,
    lambda_winning_game = 6,
    lambda_hint = 7,
    lambda_get_options = 8,
    lambda_apply_options = 9,
    lambda_timeout = 10,
    lambda_droppable = 11,
    lambda_dealable = 12,
    lambda_count = 13,
};

// The lambda names, as set-lambda! accepts them and error messages show them.
std::string_view lambda_name(std::size_t index);

// Feature bits of the feature word.
inline constexpr std::uint32_t feature_droppable = 1;
inline constexpr std::uint32_t feature_scores_disabled = 2;
inline constexpr std::uint32_t feature_dealable = 4;

// Only the latest errors are kept, so a script that fails on every pointer move cannot grow memory.
inline constexpr std::size_t max_kept_errors = 100;

struct GameHost {
    Board board;
    std::array<scheme::Value, lambda_count> lambdas = make_unspecified_lambdas();
    std::vector<std::string> errors; // oldest first
    std::optional<scheme::Value> pending_delayed_call;
    std::uint64_t seed = 0;
    std::int64_t timeout = 0;
    std::uint32_t feature_word = 0;

    static std::array<scheme::Value, lambda_count> make_unspecified_lambdas();
};

// The GameHost of an interpreter made by Rules::load; any other interpreter is an internal error.
GameHost& game_host(scheme::Interpreter& interp);

// Defines the twenty host functions in an interpreter.
void define_host_functions(scheme::Interpreter& interp);

} // namespace brask::engine
