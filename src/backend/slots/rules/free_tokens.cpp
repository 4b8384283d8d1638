// The free-token feature: now and then a losing spin is given tokens, or a plain win is multiplied.
#include "backend/slots/play.h"
#include "backend/slots/rules/rule_book.h"
#include "core/value_mapping.h"

namespace Backend {
namespace {

using Core::Value;

struct FreeTokensSettings {
  static void Describe(Core::TypeTable<FreeTokensSettings>& type) {
    type.Field("tokenChance", &FreeTokensSettings::tokenChance)
        .Field("multiplierChance", &FreeTokensSettings::multiplierChance)
        .Field("multipliers", &FreeTokensSettings::multipliers);
  }

  double tokenChance = 0.002;
  double multiplierChance = 0.005;
  std::vector<std::int32_t> multipliers{2, 2, 3, 5};
};

// A size of award, in multiples of the bet.
struct TokenAwardSize {
  std::string_view name;
  std::int32_t min;
  std::int32_t max;
  std::int32_t weight;
};

constexpr TokenAwardSize kTokenAwardSizes[] = {
    {"SmallWin1", 1, 2, 60}, {"SmallWin2", 3, 4, 28}, {"MediumWin", 5, 9, 10}, {"BigWin", 10, 20, 2}};
constexpr int kMostTokenAwards = 3;
constexpr int kFakeOutPercent = 15;

class FreeTokensRules final : public SlotRules {
 public:
  explicit FreeTokensRules(FreeTokensSettings settings) : settings(std::move(settings)) {}

  void ExtendInit(Value& data, const Value&) const override {
    Value sizes;
    for (const TokenAwardSize& size : kTokenAwardSizes) {
      // To the game, the upper bound lies outside the range.
      const Value range = Value::Map({{"RangeMin", size.min}, {"RangeMax", size.max + 1}});
      sizes.Add(Value::Map({{std::string(size.name), range}}));
    }
    Value fakeOuts;
    for (int awards = 1; awards <= kMostTokenAwards; ++awards) {
      fakeOuts.Set(std::to_string(awards), Value::Array(Value::ItemList(awards, kFakeOutPercent)));
    }
    const Value config = Value::Map({{"rewardsCategory", sizes}, {"fakeOutWeightage", fakeOuts}});
    data.Set("cpx", Value::Map({{"tokenAwardConfig", config}}));
  }

  // The game presents an award only on a spin that has no other feature.
  void AfterRound(SlotPlay& play) const override {
    if (play.session.spins.size() != 1 || !play.session.features.empty()) return;
    Spin& spin = play.session.spins.front();
    if (spin.TotalWin() == 0) {
      if (play.Chance(settings.tokenChance)) AwardTokens(play, spin);
    } else if (play.Chance(settings.multiplierChance)) {
      Multiply(play, spin);
    }
  }

 private:
  static void AwardTokens(SlotPlay& play, Spin& spin) {
    std::vector<std::int32_t> weights;
    for (const TokenAwardSize& size : kTokenAwardSizes) weights.push_back(size.weight);
    Value amounts;
    for (int left = play.random.Range(1, kMostTokenAwards + 1); left > 0; --left) {
      const TokenAwardSize& size = kTokenAwardSizes[play.Choose(weights)];
      const std::int64_t amount = play.random.Range(size.min, size.max + 1) * play.session.bet.Total();
      amounts.Add(amount);
      spin.plainWin += amount;
    }
    spin.values.Set("cpx", Value::Map({{"award", "TOKEN"}, {"token", amounts}}));
    play.Mark("tokenAward");
  }

  // The lines keep their amounts; the game divides the factor out of the total and applies it again.
  void Multiply(SlotPlay& play, Spin& spin) const {
    const std::int32_t factor = settings.multipliers.at(play.random.Index(settings.multipliers.size()));
    spin.plainWin += spin.TotalWin() * (factor - 1);
    spin.values.Set("cpx", Value::Map({{"award", "MULTIPLIER"}, {"multiplier", factor}}));
    play.Mark("multiplierAward");
  }

  FreeTokensSettings settings;
};

}  // namespace

std::unique_ptr<SlotRules> MakeFreeTokensRules(const SlotMath&, const Core::Value& settings) {
  return std::make_unique<FreeTokensRules>(Core::FromValue<FreeTokensSettings>(settings));
}

}  // namespace Backend
