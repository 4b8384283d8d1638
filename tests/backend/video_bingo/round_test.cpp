/*
 * Checks the parts of a bingo round directly, without a player or a request: the cipher for the
 * ball list, the outcomes paid for a set of daubs, and the deal of cards and balls. The outcome
 * tests share a fixture with one hand-made card at a bet of 100, so each payout can be worked out
 * by hand. The rules come from the built game data, so the build directory must hold it before
 * these tests run.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "backend/game_data.h"
#include "backend/http.h"
#include "backend/video_bingo/ball_cipher.h"
#include "backend/video_bingo/round.h"
#include "core/json.h"
#include "core/text.h"
#include "support/paths.h"

namespace Backend {
namespace {

using Core::Value;

constexpr const char* kKey = "ravenwoodlanternsq";

TEST(BallCipher, MatchesTheVectorSharedWithTheGame) {
  EXPECT_EQ(EncipherBallList("[1,2,3,4,5,6,7,8,9,10]", "abcdefghijklmnopqr"),
            "88f620e501fe82bb4c7bab388aa96265689102b9be129ba4");
  EXPECT_EQ(EncipherBallList("B", "abcdefghijklmnopqr"), "a6c16da82dc82abe");
}

TEST(BallCipher, GoesBothWays) {
  const std::string list = R"([{"ballType":"normal","ballNumber":"7","award":0}])";
  const std::string enciphered =
      "a24f57e39bab96858c71e8bd9dc3294f318f08262e1dcf8862b8ed20ebe82ffd591ca46f2c4ec22fa128f2667490c3ef87f386"
      "a9"
      "15943ea9";
  // The list's 50 characters fill seven blocks of eight bytes, written as 112 hex digits.
  // Deciphering must drop the filler and give back exactly the 50.
  EXPECT_EQ(EncipherBallList(list, kKey), enciphered);
  EXPECT_EQ(DecipherBallList(enciphered, kKey), list);
  // A leading 0x and upper-case digits are accepted when reading.
  EXPECT_EQ(DecipherBallList("0x" + Core::ToUpper(enciphered), kKey), list);
  EXPECT_EQ(EncipherBallList("abc", kKey), "b451ac037a46a75a");
  EXPECT_EQ(EncipherBallList("abc", "ravenwoodlanternsXYZ"), "b451ac037a46a75a") << "16 characters count";
  EXPECT_EQ(EncipherBallList("", kKey), "");
  EXPECT_EQ(DecipherBallList("", kKey), "");
  // Nine characters need a second block of eight bytes: 16 bytes, two digits each.
  EXPECT_EQ(EncipherBallList("123456789", kKey).size(), 32u);
}

TEST(BallCipher, RefusesWhatItCannotRead) {
  // Three digits do not make whole bytes, and "zz" below is not hexadecimal.
  EXPECT_THROW(DecipherBallList("abc", kKey), std::invalid_argument);
  EXPECT_THROW(DecipherBallList("zz", kKey), std::invalid_argument);
  EXPECT_THROW(EncipherBallList("abc", "short"), std::invalid_argument);
  // This text deciphers under a key of full length, so the short key alone causes the refusal.
  EXPECT_THROW(DecipherBallList("b451ac037a46a75a", "short"), std::invalid_argument);
}

// A card whose cell in column c and row r holds 15c + r + 1, every number of it called.
class RoundOutcomes : public ::testing::Test {
 protected:
  RoundOutcomes() {
    rules = GameData::Load(Testing::BuildDir() / "backend").videoBingo;
    round.betPerCard = 100;
    round.cardCount = 1;
    BingoCard card{.numbers = std::vector<std::int32_t>(kCardCells),
                   .collectibles = std::vector<std::int32_t>(kCardCells)};
    for (std::int32_t cell = 0; cell < kCardCells; ++cell) {
      // Cells run row by row: cell 7 is column 2, row 1 and holds 2 * 15 + 1 + 1 = 32. The centre
      // holds 0 and gets no ball. Balls follow the order of the cells, so balls[1] is number 16,
      // which a later test relies on.
      card.numbers[cell] = cell == kCentreCell ? 0 : (cell % 5) * 15 + cell / 5 + 1;
      if (cell != kCentreCell) round.balls.push_back({.ballNumber = card.numbers[cell]});
    }
    round.cards.push_back(card);
  }

  // The numbers of these rows, as the game sends its daubs.
  static Value Rows(const std::vector<int>& rows) {
    // The list opens with -1, which is accepted although no ball has that number; a 0 is refused.
    Value daubs = Value::Array({"-1"});
    for (const int row : rows) {
      for (int column = 0; column < 5; ++column) {
        // The centre has no number to daub, yet row 2 counts as complete without it.
        if (row * 5 + column != kCentreCell) daubs.Add(std::to_string(column * 15 + row + 1));
      }
    }
    return Value::Array({daubs});
  }

  VideoBingoRules rules;
  BingoRound round;
};

TEST_F(RoundOutcomes, OneOutcomeForACardsPatternsAtTheirMultiplier) {
  struct Case {
    std::vector<int> rows;
    std::int32_t multiplier;
  };
  // Rows 1 and 5 hold the four corners too; each pattern beyond three pays the triple's multiplier again.
  for (const Case& test :
       std::vector<Case>{{{1}, 1}, {{1, 3}, 5}, {{1, 3, 4}, 15}, {{0, 4}, 15}, {{1, 2, 3, 4}, 30}}) {
    // One pattern gives 1, two give 5, three give 15, and a fourth adds another 15 to make 30. The
    // payout is that multiplier times the bet of 100.
    const Value outcomes = round.Outcomes(rules, Rows(test.rows));
    SCOPED_TRACE(Core::ToJson(outcomes));
    ASSERT_EQ(outcomes.Size(), 1u);
    EXPECT_EQ(outcomes[0]["type"], Value("bingo"));
    EXPECT_EQ(outcomes[0]["patternType"], Value("standard"));
    EXPECT_EQ(outcomes[0]["multiplier"], Value(test.multiplier));
    EXPECT_EQ(outcomes[0]["payout"], Value(test.multiplier * 100));
  }
  // Two numbers complete no pattern, and the result is then an empty list, not an outcome that
  // pays 0.
  EXPECT_EQ(round.Outcomes(rules, Value::Array({Value::Array({"-1", "1", "2"})})).Size(), 0u);
}

TEST_F(RoundOutcomes, BonusPatternsAndPrizeBallsPayBesideThem) {
  round.bonusPatterns = true;
  // Turns the ball of number 16, in row 0, into a prize ball worth 70. The cross below does not
  // daub 16, so it earns no prize.
  round.balls[1] = {"prize", 16, 70};
  // The X is a bonus pattern; its diagonals and corners are three standard ones. Row 0 holds the prize ball.
  const Value cross = Value::Array({Value::Array({"1", "17", "49", "65", "61", "47", "19", "5"})});
  Value outcomes = round.Outcomes(rules, cross);
  ASSERT_EQ(outcomes.Size(), 2u) << Core::ToJson(outcomes);
  EXPECT_EQ(outcomes[0]["multiplier"], Value(15));
  EXPECT_EQ(outcomes[1]["patternType"], Value("bonus"));
  EXPECT_EQ(outcomes[1]["payout"], Value(400));

  outcomes = round.Outcomes(rules, Rows({0}));
  ASSERT_EQ(outcomes.Size(), 2u);
  EXPECT_EQ(outcomes[1], Core::ParseJson(R"({"type":"prizeBall","cardId":0,"patternType":"","multiplier":0,
                                             "payout":70})"));
  round.bonusPatterns = false;
  EXPECT_EQ(round.Outcomes(rules, cross).Size(), 1u) << "bonus patterns count only when bought";
}

TEST_F(RoundOutcomes, RefusesDaubsOfNumbersNotCalledOrNotOnTheCard) {
  // Takes away the ball of the last cell, 4 * 15 + 4 + 1 = 65, which leaves a number that is on
  // the card but was not called. Of the others tried, 76 is not on the card and 0 is the centre.
  round.balls.pop_back();
  const std::int32_t uncalled = round.cards[0].numbers.back();
  for (const Value& daubs : {Value::Array({Value::Array({std::to_string(uncalled)})}),
                             Value::Array({Value::Array({"76"})}), Value::Array({Value::Array({"0"})})}) {
    SCOPED_TRACE(Core::ToJson(daubs));
    EXPECT_THROW(round.Outcomes(rules, daubs), Refusal);
  }
  // A placed number may be daubed without a ball of its own.
  round.placedNumbers.push_back(uncalled);
  EXPECT_NO_THROW(round.Outcomes(rules, Value::Array({Value::Array({std::to_string(uncalled)})})));
  EXPECT_THROW(round.Outcomes(rules, Value::Array({Value::Array(), Value::Array()})), Refusal) << "one card";
  // Text that is no number must end in a Refusal too, like the other bad daubs.
  EXPECT_THROW(round.Outcomes(rules, Value::Array({Value::Array({"x"})})), Refusal);
}

TEST(BingoDeal, CardsAndBallsAsTheGameCountsThem) {
  const VideoBingoRules rules = GameData::Load(Testing::BuildDir() / "backend").videoBingo;
  Core::Random random(7);
  for (int deal = 0; deal < 50; ++deal) {
    // One generator runs through all fifty deals, and every second deal buys the wild ball, so
    // both kinds are covered.
    const BingoRound round =
        BingoRound::Deal(rules, {.betPerCard = 100, .cardCount = 3, .wildBall = deal % 2 == 0}, random);
    ASSERT_EQ(round.cards.size(), 3u);
    for (const BingoCard& card : round.cards) {
      for (std::int32_t cell = 0; cell < kCardCells; ++cell) {
        const std::int32_t number = card.numbers[cell];
        if (cell == kCentreCell) {
          EXPECT_EQ(number, 0);
        } else {
          // One is taken off first so that 15 stays in column 0 and 16 begins column 1.
          EXPECT_EQ((number - 1) / 15, cell % 5) << "a column's numbers are of its letter";
        }
      }
      EXPECT_EQ(std::ranges::count_if(card.collectibles, [](std::int32_t id) { return id != 0; }), 2);
    }
    std::set<std::int32_t> numbers;
    std::size_t lastCounted = 0;
    for (std::size_t i = 0; i < round.balls.size(); ++i) {
      const BingoBall& ball = round.balls[i];
      if (ball.ballType != "bonus") lastCounted = i;
      // A wild ball's number is left out of the check, so it may equal that of another ball.
      if (ball.ballType != "wild") EXPECT_TRUE(numbers.insert(ball.ballNumber).second) << "no number twice";
    }
    // The count is 34 with or without the wild ball, so buying it does not lengthen the list.
    EXPECT_EQ(round.balls.size(), 34u);
    EXPECT_EQ(lastCounted, round.balls.size() - 1) << "no bonus ball after the last counted one";
    EXPECT_EQ(std::ranges::count(round.balls, "wild", &BingoBall::ballType), deal % 2 == 0 ? 1 : 0);
  }
}

}  // namespace
}  // namespace Backend
