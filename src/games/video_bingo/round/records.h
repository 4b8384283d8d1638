// The records in which the round receives its cards, balls, patterns, pay tables, bet options and the client
// part of the configuration. The JSON names are the backend's; members that a record does not declare are
// ignored, and absent ones keep their defaults.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/type_table.h"
#include "core/value.h"

namespace com::qorgames::videobingo {

// One 5 x 5 card as the backend deals it: column by column, so that card[c][r] is column c (B ... O), row r.
struct CardVO {
  static void Describe(Core::TypeTable<CardVO>& type);

  // An empty text, or none, is -1. Throws Core::ConversionError for a number that is not decimal.
  std::vector<std::vector<std::int32_t>> GetCardDataAsInt() const;
  std::string ToString() const;

  std::vector<std::vector<std::string>> card;
  // The collectible id on each cell, 0 for none, laid out as `card`.
  std::vector<std::vector<std::int32_t>> collectibles;
};

struct CardsVO {
  static void Describe(Core::TypeTable<CardsVO>& type);
  std::string ToString() const;

  std::vector<CardVO> cardsdata;
};

struct Pattern {
  static constexpr char PATTERN_TYPE_STANDARD[] = "standard";
  static constexpr char PATTERN_TYPE_EXTRA[] = "extra";
  static constexpr char PATTERN_TYPE_BONUS[] = "bonus";

  static void Describe(Core::TypeTable<Pattern>& type);
  std::string ToString() const;

  std::int32_t patternId = 0;
  // Column by column as it arrives; the patterns model makes it row by row once. 1 needs a daub.
  std::vector<std::vector<std::int32_t>> overlay;
  std::string patternType;
};

struct PatternsVO {
  static void Describe(Core::TypeTable<PatternsVO>& type);

  std::vector<Pattern> patterns;
};

struct PayTableVO {
  static constexpr char NORMAL_MATCH[] = "StandardMatch";
  static constexpr char BONUS_MATCH[] = "BonusMatch";
  static constexpr char EXTRA_MATCH[] = "ExtraMatch";

  static void Describe(Core::TypeTable<PayTableVO>& type);

  std::string id;
  Core::Value sym;
  // Bets per card for one, two and three patterns on one card.
  std::vector<std::int32_t> patternCountMultiplier;
};

struct Matcher {
  static void Describe(Core::TypeTable<Matcher>& type);

  std::string Type;
  std::string Id;
  std::string Comment;
  std::vector<std::int32_t> ReelCountMultiplier;
  std::vector<std::string> Symbols;
  std::string Symbol;
  bool PaylineMatcher = false;
};

struct VBMatcher : Matcher {
  static void Describe(Core::TypeTable<VBMatcher>& type);

  // Bingos on one card that win the progressive jackpot.
  std::int32_t jackpotBingoCount = 0;
};

struct VBCommonPayTable {
  static void Describe(Core::TypeTable<VBCommonPayTable>& type);

  std::string Type;
  std::vector<VBMatcher> Matchers;
};

struct CallerBall {
  static void Describe(Core::TypeTable<CallerBall>& type);

  CallerBall() = default;
  CallerBall(std::string ballType, std::string ballNumber, std::int32_t award)
      : ballType(std::move(ballType)), ballNumber(std::move(ballNumber)), award(award) {}
  std::string ToString() const;
  bool operator==(const CallerBall&) const = default;

  // "normal", "prize", "wild" or "bonus"; "powerup" for a number that a daub power-up placed.
  std::string ballType;
  std::string ballNumber;
  std::int32_t award = 0;
};

struct BallsToCallVO {
  static void Describe(Core::TypeTable<BallsToCallVO>& type);

  std::vector<CallerBall> ballsToCall;
};

struct BetOtpionsVO {
  static void Describe(Core::TypeTable<BetOtpionsVO>& type);

  std::vector<std::int32_t> betOptions;
};

struct ClientConfigDataVO {
  static void Describe(Core::TypeTable<ClientConfigDataVO>& type);

  std::string name;
  std::int32_t id = 0;
  std::string assetName;
};

struct VBMilestoneDataVO {
  static void Describe(Core::TypeTable<VBMilestoneDataVO>& type);

  std::string name;
  std::int32_t id = 0;
  std::int32_t levelCompleteID = 0;
  std::int32_t completionReward = 0;
};

struct PurchaseTier {
  static void Describe(Core::TypeTable<PurchaseTier>& type);

  // The bet per card for the single daub, the total bet for the other boosts.
  std::int32_t betValue = 0;
  // By the number of power-ups already bought in the round.
  std::vector<std::int32_t> tierValues;
  std::vector<std::int32_t> creditTierValues;
};

struct PurchaseProduct {
  static constexpr char BOOST_NAME_EXTRADAUBS[] = "extra_daubs";
  static constexpr char BOOST_NAME_SINGLEDAUB[] = "single_daub";
  static constexpr char BOOST_NAME_EXTRABALLS[] = "extra_balls";
  static constexpr char BOOST_NAME_COMBOPACK[] = "combo_pack";
  static constexpr char BOOST_NAME_EXTRAPATTERNS[] = "extra_patterns";
  static constexpr char BOOST_NAME_BONUSPATTERNS[] = "bonus_patterns";
  static constexpr char BOOST_NAME_WILDBALLS[] = "wild_balls";

  static void Describe(Core::TypeTable<PurchaseProduct>& type);

  std::string boostName;
  // The store id is this followed by a tier.
  std::string productRoot;
  std::vector<PurchaseTier> purchaseTiers;
  // Built from the tiers when the purchase configuration loads; not read from JSON.
  std::map<std::int64_t, std::vector<std::int32_t>> tierDictionary;
  std::map<std::int64_t, std::vector<std::int32_t>> creditTierDictionary;
};

struct PurchaseProductVO {
  static void Describe(Core::TypeTable<PurchaseProductVO>& type);

  std::vector<PurchaseProduct> purchaseProducts;
};

struct JackpotInfo {
  static void Describe(Core::TypeTable<JackpotInfo>& type);

  std::string Id;
  float betMultipliers = 0;
};

struct VBJackpotConfigVO {
  static void Describe(Core::TypeTable<VBJackpotConfigVO>& type);

  std::map<std::string, JackpotInfo> JackpotMaps;
};

class IVBClientConfig {
 public:
  virtual ~IVBClientConfig() = default;
  virtual std::string GetGameType() const = 0;
  virtual std::int32_t GetFreeRoundBetAmount() const = 0;
  // Null when there is no list.
  virtual const std::vector<VBMilestoneDataVO>* GetMilestones() const = 0;
};

struct VBClientConfig : IVBClientConfig {
  static void Describe(Core::TypeTable<VBClientConfig>& type);

  std::string GetGameType() const override { return gameType; }
  std::int32_t GetFreeRoundBetAmount() const override { return freeRoundBetAmount; }
  const std::vector<VBMilestoneDataVO>* GetMilestones() const override {
    return milestoneData ? &*milestoneData : nullptr;
  }

  std::vector<ClientConfigDataVO> collectibles;
  std::vector<ClientConfigDataVO> collectionsData;
  std::vector<ClientConfigDataVO> badgesData;
  std::optional<std::vector<VBMilestoneDataVO>> milestoneData;
  std::vector<PurchaseProduct> purchaseData;
  std::string gameType;
  std::int32_t freeRoundBetAmount = 0;
};

}  // namespace com::qorgames::videobingo
