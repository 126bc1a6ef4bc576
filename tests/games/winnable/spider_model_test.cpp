// The native spider model must agree with the game's script: on dealt boards it offers exactly the
// moves the script accepts, and after every move or deal (suits going home included) it holds the
// same piles as the board.
#include "tests/games/winnable/winning_line.h"
#include "tests/games/test_name.h"
#include "tools/game_search/spider_model.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace brask::search::spider {
namespace {

using engine::Game;
using engine::GameState;

// The model's piles, suits home and stock left against a fresh reading of the board.
void expect_same(const Game& game, const Model& model, const Position& position, std::size_t step) {
    const ReadResult now = read_board(game.board);
    ASSERT_TRUE(now.model) << now.error;
    const Position& board = now.model->start;
    ASSERT_EQ(board.pile_count(), position.pile_count());
    for (std::size_t p = 0; p < position.pile_count(); ++p)
        EXPECT_EQ(std::vector<CardByte>(board.pile(p), board.pile(p) + board.size(p)),
                  std::vector<CardByte>(position.pile(p), position.pile(p) + position.size(p)))
            << "pile " << p << " after step " << step;
    EXPECT_EQ(board.suits_home(), position.suits_home()) << "after step " << step;
    const std::vector<CardByte> left(model.layout.stock.begin() + std::ptrdiff_t(position.stock_used()),
                                     model.layout.stock.end());
    EXPECT_EQ(now.model->layout.stock, left) << "after step " << step;
}

using Drag = std::tuple<std::size_t, std::size_t, std::size_t>; // from slot, position, to slot

// Every drag the script allows: pickable by button-pressed and taken by droppable.
std::set<Drag> script_drags(Game& game) {
    std::set<Drag> drags;
    const std::size_t slots = game.board.slots.size();
    for (std::size_t from = 0; from < slots; ++from) {
        const auto& cards = game.board.slots[from].cards;
        for (std::size_t position = 0; position < cards.size(); ++position) {
            if (!game.button_pressed(from, position)) continue;
            const std::vector<engine::Card> run(cards.begin() + std::ptrdiff_t(position), cards.end());
            for (std::size_t to = 0; to < slots; ++to)
                if (to != from && game.droppable(from, to, run)) drags.insert({from, position, to});
        }
    }
    return drags;
}

struct Deal {
    const char* game;
    std::uint64_t seed;
    std::vector<std::size_t> options;
};

void PrintTo(const Deal& deal, std::ostream* out) { *out << deal.game << " seed " << deal.seed; }

class SpiderModelWalk : public ::testing::TestWithParam<Deal> {};

// A pseudo-random walk through legal moves, deals included, comparing the move lists and the piles at
// every step, and that the model ends play where the script does.
TEST_P(SpiderModelWalk, MovesAndPilesMatchTheScript) {
    const Deal& deal = GetParam();
    auto game = Game::create(deal.game, deal.seed);
    ASSERT_TRUE(game.ok()) << game.error().message;
    for (std::size_t k : deal.options) {
        game->set_option(k, true);
        ASSERT_TRUE(game->new_deal(deal.seed).ok());
    }
    game->start_clock();
    ReadResult read = read_board(game->board);
    ASSERT_TRUE(read.model) << read.error;
    const Model& model = *read.model;
    Position position = model.start;
    std::uint64_t state = deal.seed;
    for (std::size_t step = 0; step < 60 && game->state == GameState::Running; ++step) {
        const std::vector<Move> moves = legal_moves(model.layout, position);
        std::set<Drag> model_drags;
        bool model_deals = false;
        for (const Move& move : moves) {
            if (move.deal) model_deals = true;
            else model_drags.insert({model.layout.tableau_slots[move.from], move.position, model.layout.tableau_slots[move.to]});
        }
        ASSERT_EQ(model_drags, script_drags(*game)) << "at step " << step;
        ASSERT_EQ(model_deals, game->dealable) << "at step " << step;
        ASSERT_FALSE(moves.empty());
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        const Move move = moves[(state >> 33) % moves.size()];
        ASSERT_TRUE(play(*game, to_search_move(model.layout, move))) << "at step " << step;
        apply(model.layout, position, move);
        expect_same(*game, model, position, step);
        EXPECT_EQ(can_go_on(model.layout, position), game->state == GameState::Running) << "after step " << step;
    }
}

INSTANTIATE_TEST_SUITE_P(Deals, SpiderModelWalk,
                         ::testing::Values(Deal{"spider-three-decks", 1, {}}, Deal{"spider-three-decks", 7, {}},
                                           Deal{"spider", 3, {0}}, Deal{"spiderette", 2, {}},
                                           Deal{"will-o-the-wisp", 5, {}}),
                         [](const ::testing::TestParamInfo<Deal>& info) {
                             return test_name(std::string(info.param.game) + "_" + std::to_string(info.param.seed));
                         });

// The winning lines of the family, played on the model beside the script: every deal and every suit
// sent home must leave the model where the board is, and the model must see the win.
TEST(SpiderModel, FollowsTheWinningLines) {
    for (const char* name : {"spider", "spider-three-decks", "spiderette", "will-o-the-wisp"}) {
        SCOPED_TRACE(name);
        const WinningLine line = read_line_file(line_file_path(name));
        ASSERT_TRUE(line.error.empty()) << line.error;
        auto game = Game::create(name, line.seed);
        ASSERT_TRUE(game.ok()) << game.error().message;
        for (std::size_t k : line.options) {
            game->set_option(k, true);
            ASSERT_TRUE(game->new_deal(line.seed).ok());
        }
        game->start_clock();
        ReadResult read = read_board(game->board);
        ASSERT_TRUE(read.model) << read.error;
        const Model& model = *read.model;
        Position position = model.start;
        for (std::size_t step = 0; step < line.moves.size(); ++step) {
            const SearchMove& played = line.moves[step];
            Move move{true, 0, 0, 0};
            if (played.kind == SearchMove::Kind::Drag) {
                const auto& piles = model.layout.tableau_slots;
                const auto from = std::find(piles.begin(), piles.end(), played.from);
                const auto to = std::find(piles.begin(), piles.end(), played.to);
                ASSERT_TRUE(from != piles.end() && to != piles.end()) << "step " << step << " is not between piles";
                move = {false, std::uint8_t(from - piles.begin()), std::uint8_t(played.position),
                        std::uint8_t(to - piles.begin())};
            }
            ASSERT_TRUE(play(*game, played)) << "step " << step;
            apply(model.layout, position, move);
            expect_same(*game, model, position, step);
        }
        EXPECT_TRUE(won(model.layout, position));
        EXPECT_EQ(game->state, GameState::Won);
    }
}

TEST(SpiderModel, RefusesABoardOfAnotherShape) {
    auto game = Game::create("freecell", 1);
    ASSERT_TRUE(game.ok()) << game.error().message;
    const ReadResult read = read_board(game->board);
    EXPECT_FALSE(read.model);
    EXPECT_FALSE(read.error.empty());
}

} // namespace
} // namespace brask::search::spider
