/*
 * Tests the find-pairs rules without a screen. GenerateFindPairsRound turns a round definition
 * into cards, FindPairsBoard judges clicks and counts rounds, and ReshuffleFindPairs swaps the
 * cards' places. Each ScriptedRandom hands out its listed draws in order while it lives, so every
 * dealt card, tilt and shuffle below is fixed. The board tests deal cards with SetElements. After
 * each pair, a reshuffle or a new deal is needed before clicks count again.
 */
#include "game/minigames/find_pairs/find_pairs_board.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "support/widget_harness.h"

namespace kestrelle {
namespace {

using testing::ScriptedRandom;
using Outcome = FindPairsBoard::Outcome;

// A round of four places in one row, 100 px apart, with cards 80 by 100 and tilts of up to 20
// degrees either way.
FindPairsRound FourPlaces() {
  FindPairsRound round;
  round.places = 4;
  round.resourceName = "img_card_";
  round.width = 80;
  round.height = 100;
  round.angleRange = 20;
  round.placeList = {{10, 20}, {110, 20}, {210, 20}, {310, 20}};
  return round;
}

TEST(FindPairsRound, DrawOrderAndElements) {
  struct Expected {
    const char* name;
    const char* resource;
    int32_t idx;
    int32_t angle;
    double left;
  };
  // One deal: the round, the draws it consumes in order, and the cards expected in board order.
  struct Case {
    const char* name;
    FindPairsRound round;
    std::vector<int32_t> draws;
    std::vector<Expected> expected;
  };
  FindPairsRound specific = FourPlaces();
  specific.specificResource = true;
  specific.resourceName = "img_rose,img_tulip,img_fern";
  FindPairsRound upright = FourPlaces();
  upright.angleRange = 0;
  // In every case the cards' left edges follow the place list by position (10, 110, 210, 310),
  // wherever the copy falls.
  const Case cases[] = {
      // pairIndex 3; "1": tilt 5, sign −; "2": 7, +; the copy: k = 2, tilt 0, +; "3": 19, −.
      {"normal: the copy of picture k takes the prefix + k",
       FourPlaces(),
       {2, 5, 1, 7, 0, 1, 0, 0, 19, 1},
       {{"1", "img_card_1", 1, -5, 10},
        {"2", "img_card_2", 2, 7, 110},
        {"2_pair", "img_card_2", 2, 0, 210},
        {"3", "img_card_3", 3, -19, 310}}},
      // pairIndex 1, then r = 2: the copy shows the third name and has idx 3.
      {"specific: the copy of list[r] has idx r + 1",
       specific,
       {0, 2, 0, 3, 0, 4, 0, 6, 0, 8, 0},
       {{"1_pair", "img_fern", 3, 3, 10},
        {"1", "img_rose", 1, 4, 110},
        {"2", "img_tulip", 2, 6, 210},
        {"3", "img_fern", 3, 8, 310}}},
      // A range of 0 draws no tilt (Random(0) is 0), only the sign.
      {"angle range 0 keeps every picture upright",
       upright,
       {3, 0, 0, 0, 0, 1},
       {{"1", "img_card_1", 1, 0, 10},
        {"2", "img_card_2", 2, 0, 110},
        {"3", "img_card_3", 3, 0, 210},
        {"1_pair", "img_card_1", 1, 0, 310}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The draws apply only while `random` is in scope, which covers the single
    // GenerateFindPairsRound call.
    ScriptedRandom random(c.draws);
    const auto elements = GenerateFindPairsRound(c.round);
    ASSERT_EQ(elements.size(), c.expected.size());
    for (size_t i = 0; i < elements.size(); ++i) {
      EXPECT_EQ(elements[i].name, c.expected[i].name);
      EXPECT_EQ(elements[i].resourceName, c.expected[i].resource);
      EXPECT_EQ(elements[i].idx, c.expected[i].idx);
      EXPECT_EQ(elements[i].angle, c.expected[i].angle);
      EXPECT_EQ(elements[i].left, c.expected[i].left);
    }
  }
}

// A round deals no more pictures than it lists places, and every board it deals holds the pair.
TEST(FindPairsRound, ShortPlaceListDealsAWholeBoardOfItsLength) {
  const struct {
    int32_t places;
    size_t listed;
    size_t dealt;
  } cases[] = {{4, 3, 3}, {4, 2, 2}, {3, 4, 3}, {4, 1, 0}, {1, 4, 0}, {0, 4, 0}, {4, 0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.places) + " places, " + std::to_string(c.listed) + " listed");
    FindPairsRound round = FourPlaces();
    round.places = c.places;
    round.placeList.resize(c.listed);
    // Each draw order: the copy last, or a copy of the last picture.
    for (const std::vector<int32_t>& draws :
         {std::vector<int32_t>{3, 0, 0, 0, 0, 0, 0, 0, 0, 0}, std::vector<int32_t>{0, 3, 0, 0, 0, 0, 0, 0, 0, 0}}) {
      ScriptedRandom random(draws);
      const auto elements = GenerateFindPairsRound(round);
      ASSERT_EQ(elements.size(), c.dealt);
      std::set<int32_t> kinds;
      // Cards are grouped by idx, so a copy falls into the same kind as its original.
      for (const auto& element : elements) kinds.insert(element.idx);
      if (c.dealt > 0) {
        // With three cards dealt, two distinct kinds prove that exactly one idx repeats.
        EXPECT_EQ(kinds.size(), c.dealt - 1) << "exactly one picture twice";
      }
    }
  }
}

TEST(FindPairsBoard, ClicksAcrossRounds) {
  FindPairsBoard board;
  board.Start(2);
  // A lambda, so that each deal gets a fresh vector. The copy "1_pair" shares idx 1 with "1",
  // while "2" has idx 2.
  auto elements = [] { return std::vector<FindPairsElement>{{"1", "a", 1}, {"2", "b", 2}, {"1_pair", "a", 1}}; };
  board.SetElements(elements());
  EXPECT_EQ(board.Click(0), Outcome::kSelected);
  EXPECT_EQ(board.Click(0), Outcome::kDeselected);
  // With nothing selected, a click beside the cards reports false.
  EXPECT_FALSE(board.ClickBeside());
  EXPECT_EQ(board.Click(1), Outcome::kSelected);
  EXPECT_TRUE(board.ClickBeside());
  EXPECT_EQ(board.Click(0), Outcome::kSelected);
  // The idx values 1 and 2 differ, so the pair is wrong and the round stays 1.
  EXPECT_EQ(board.Click(1), Outcome::kWrongPair);
  EXPECT_EQ(board.Round(), 1);
  {
    // Three draws, one for each card's place.
    ScriptedRandom random({0, 0, 0});
    board.Reshuffle();
  }
  EXPECT_EQ(board.Click(2), Outcome::kSelected);  // either order finds the pair
  EXPECT_EQ(board.Click(0), Outcome::kRoundWon);
  EXPECT_EQ(board.Round(), 2);
  board.SetElements(elements());
  board.Click(0);
  // Round 2 of the 2 given to Start: its pair ends the game, not just the round.
  EXPECT_EQ(board.Click(2), Outcome::kGameWon);
}

// After a pair, right or wrong, the board waits for its scenario: clicks on the cards (the found
// pair's too) count nothing until the next round is dealt or the board is reshuffled.
TEST(FindPairsBoard, ClicksWaitForTheNextRoundOrTheReshuffle) {
  FindPairsBoard board;
  board.Start(3);
  board.SetElements({{"1", "a", 1}, {"2", "b", 2}, {"1_pair", "a", 1}});
  board.Click(0);
  EXPECT_EQ(board.Click(1), Outcome::kWrongPair);
  // The wrong pair leaves the board waiting, so even a card that was not in it is ignored.
  EXPECT_EQ(board.Click(0), Outcome::kIgnored);
  EXPECT_EQ(board.Click(2), Outcome::kIgnored);
  EXPECT_FALSE(board.ClickBeside());
  ScriptedRandom random({0, 0, 0});
  board.Reshuffle();
  board.Click(0);
  EXPECT_EQ(board.Click(2), Outcome::kRoundWon);
  for (size_t card : {0u, 2u, 0u, 2u}) EXPECT_EQ(board.Click(card), Outcome::kIgnored);
  EXPECT_EQ(board.Round(), 2);
  // A board of just one pair is enough for a round.
  board.SetElements({{"1", "a", 1}, {"1_pair", "a", 1}});
  EXPECT_EQ(board.Click(0), Outcome::kSelected);
  EXPECT_EQ(board.Click(1), Outcome::kRoundWon);
  EXPECT_EQ(board.Round(), 3);
}

TEST(FindPairsBoard, ReshuffleUsesEveryPlaceOnce) {
  std::vector<FindPairsElement> elements = {{"1", "a", 1, 0, 0, 0}, {"2", "b", 2, 0, 100, 0}, {"3", "c", 3, 0, 200, 0}};
  ScriptedRandom random({2, 2, 0});  // swap 0↔2, 1↔2, 2↔0
  ReshuffleFindPairs(elements);
  // Tracing the lefts 0, 100, 200 through the swaps gives 200, 100, 0, then 200, 0, 100, then 100,
  // 0, 200.
  EXPECT_EQ(elements[0].left, 100);
  EXPECT_EQ(elements[1].left, 0);
  EXPECT_EQ(elements[2].left, 200);
  std::set<double> lefts;
  for (const auto& element : elements) lefts.insert(element.left);
  EXPECT_EQ(lefts.size(), 3u);
}

}  // namespace
}  // namespace kestrelle
