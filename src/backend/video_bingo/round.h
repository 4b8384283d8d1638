// One round of video bingo as the backend deals, extends and pays it. Nothing here believes the game: what
// was called, what may be daubed and what is won follow from the round's own record.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "backend/video_bingo/rules.h"
#include "core/random.h"
#include "core/type_table.h"
#include "core/value.h"

namespace Backend {

struct BingoCard {
  static void Describe(Core::TypeTable<BingoCard>& type);

  // Row-major, 25 cells; 0 at the free centre.
  std::vector<std::int32_t> numbers;
  // Collectible ids by cell, 0 for none.
  std::vector<std::int32_t> collectibles;
};

struct BingoBall {
  static void Describe(Core::TypeTable<BingoBall>& type);

  // "normal", "prize", "wild" or "bonus".
  std::string ballType = "normal";
  // -1 for a wild ball.
  std::int32_t ballNumber = 0;
  std::int32_t award = 0;
};

// What a round was played with.
struct BingoWager {
  std::int64_t betPerCard = 0;
  std::int32_t cardCount = 0;
  bool wildBall = false;
  bool bonusPatterns = false;
  bool extraPatterns = false;
  // The first-time round, with its cards that daub early.
  bool firstTime = false;
};

struct BingoRound {
  static void Describe(Core::TypeTable<BingoRound>& type);

  // Deals `wager.cardCount` cards and the balls. `plantedPatterns` standard patterns of the first card are
  // called among the first balls; a first-time round plants one on every card.
  static BingoRound Deal(const VideoBingoRules& rules, const BingoWager& wager, Core::Random& random,
                         std::int32_t plantedPatterns = 0);

  std::int64_t TotalBet() const { return betPerCard * cardCount; }
  // Every number that the game may daub: the balls, the wild picks and the power-ups' numbers.
  std::set<std::int32_t> CalledNumbers() const;
  // The most plain patterns that one card can have with every called number daubed.
  std::int32_t MostPatternsOnACard(const VideoBingoRules& rules) const;
  // The patterns that count in this round.
  std::vector<const BingoPattern*> PatternsInPlay(const VideoBingoRules& rules) const;

  // As the game reads them.
  Core::Value CardsToWire() const;
  Core::Value BallsToWire() const;

  // Power-ups. Each throws Refusal when it is not allowed, and gives the numbers it placed.
  void AddExtraBalls(const VideoBingoRules& rules, Core::Random& random);
  std::vector<std::vector<std::int32_t>> AddExtraDaubs(const VideoBingoRules& rules, Core::Random& random);
  std::vector<std::vector<std::int32_t>> AddSingleDaub(Core::Random& random);
  void PickWildNumber(std::int32_t number, Core::Random& random);

  // The outcomes of the daubs, each a list of numbers as text for one card. Throws Refusal for a daub that
  // the round does not allow.
  Core::Value Outcomes(const VideoBingoRules& rules, const Core::Value& daubedBallList) const;

  std::string id;
  std::int64_t betPerCard = 0;
  std::int32_t cardCount = 0;
  bool wildBall = false;
  bool bonusPatterns = false;
  bool extraPatterns = false;
  bool firstTime = false;
  bool freeRound = false;
  // The player's round counter once this round was dealt.
  std::int32_t counter = 0;
  std::vector<BingoCard> cards;
  std::vector<BingoBall> balls;
  std::optional<std::int32_t> wildPick;
  // Numbers that the daub power-ups placed.
  std::vector<std::int32_t> placedNumbers;
  std::int32_t extraBallsBought = 0;
  std::int32_t extraDaubsBought = 0;
  std::int32_t singleDaubsBought = 0;
  // Collectibles reported in this round, by id.
  std::map<std::string, std::int32_t> collected;

  // For requests that are sent again: the request and what was answered.
  Core::Value playRequest;
  Core::Value playReply;
  Core::Value wildReply;
  Core::Value powerUpRequest;
  Core::Value powerUpReply;
  bool verified = false;
  Core::Value verifyRequest;
  Core::Value verifyReply;
  std::optional<std::string> jackpotTier;
  Core::Value jackpotReply;
};

}  // namespace Backend
