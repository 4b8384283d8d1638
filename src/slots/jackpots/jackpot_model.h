/*
 * Describes the fixed jackpots as data: where the server's replies keep them, what they are worth,
 * and which bet qualifies for each. The parser reads the start-up data once through the configured
 * keys and hands seeds and pots to the model through IJackpotModel. The model then follows the
 * spin results and the bet by itself. Readers use the interface, whose two events tell them when
 * the values are first there and when the bet has moved the base.
 */
#pragma once

#include <array>
#include "slots/bets/bet_model.h"
#include "slots/bets/bet_up.h"
#include "slots/math_model/init_parser.h"
#include "slots/providers/providers.h"

namespace Qor::Slots::CommonModules::Jackpot {

// The values serve as indexes into the four-entry arrays of seeds, pots and kBetTiers, so their
// order must stay Mini to Grand.
CORE_ENUM(JackpotType, Mini, Minor, Major, Grand);

// The bet zone from which each jackpot can be won.
inline constexpr std::array<int, 4> kBetTiers{1, 2, 3, 3};

// Where the replies keep a game's fixed jackpots.
struct JackpotFeatureConfigVO {
  static void Describe(Core::TypeTable<JackpotFeatureConfigVO>& type);

  // 3 without a Grand.
  int JackpotsCount = 0;
  // When set, each spin also reads a second map of pots, and the numbers found there win over the
  // first.
  bool OnResetPickValuesBeforeReset = false;
  std::string JackpotsParentKey;
  std::string MiniJackpotKey;
  std::string MinorJackpotKey;
  std::string MajorJackpotKey;
  std::string GrandJackpotKey;
  // The four Init keys are looked up in the user's map of the start-up data and lead to pots,
  // while the Const keys below lead to seeds.
  std::string InitMiniJackpotKey;
  std::string InitMinorJackpotKey;
  std::string InitMajorJackpotKey;
  std::string InitGrandJackpotKey;
  std::string ConstJackpotsParentKey;
  std::string ConstMiniJackpotKey;
  std::string ConstMinorJackpotKey;
  std::string ConstMajorJackpotKey;
  std::string ConstGrandJackpotKey;
  // This key and the four below it are read only while OnResetPickValuesBeforeReset is set.
  std::string JackpotValuesBeforeResetKey;
  std::string MiniPotBeforeResetKey;
  std::string MinorPotBeforeResetKey;
  std::string MajorPotBeforeResetKey;
  std::string GrandPotBeforeResetKey;
};

// One number for each jackpot, as analytics takes them.
struct JackpotAnalyticsVo {
  // A compact JSON object, Mini first.
  std::string ToJson() const;

  std::int64_t mini = 0;
  std::int64_t minor = 0;
  std::int64_t major = 0;
  std::int64_t grand = 0;
};

// Four numbers, Mini first, as the JSON text that analytics takes.
std::string ToAnalyticsJson(const std::array<std::int64_t, 4>& values);

// A fixed jackpot is worth its pot plus its seed times the total bet.
class IJackpotModel {
 public:
  virtual ~IJackpotModel() = default;

  // The seeds run Mini to Grand but the pots Grand to Mini. Numbers convert silently, so swapped
  // arguments still compile.
  virtual void InitializeSeedValues(std::int64_t miniSeed, std::int64_t minorSeed, std::int64_t majorSeed,
                                    std::int64_t grandSeed, double grandPot, double majorPot, double minorPot,
                                    double miniPot) = 0;
  virtual std::int64_t GetPotValueForJackpot(JackpotType type) const = 0;
  virtual std::int64_t GetBaseValueForJackpot(JackpotType type) const = 0;
  virtual std::int64_t GetSeedValueForJackpot(JackpotType type) const = 0;
  // The pot's growth since the last call.
  virtual std::int64_t GetPotValueBeforeRollup(JackpotType type) = 0;
  // Gives the bare seeds, not multiplied by the bet.
  virtual std::string GetSeedValuesForAnalytics() const = 0;
  virtual std::string GetJackpotQualifyingBets() const = 0;
  // A jackpot that the bet does not reach counts at its qualifying bet.
  virtual std::string GetCurrentJackpotValues() const = 0;
  virtual std::int64_t GetCurrentJackpotValue(JackpotType type) const = 0;
  virtual void SetJackpotPotValue(JackpotType type, std::int64_t value) = 0;

  // JackpotModel raises this on a bet update. New pots from a spin raise neither of the two
  // events.
  Core::Event<> BaseUpdated;
  Core::Event<> Initialised;
};

class JackpotModel final : public Core::Object, public IJackpotModel {
 public:
  JackpotModel(ISpinDataProvider& spinData, IBetModel& bets, Bets::IBetUpModel& betUp,
               const JackpotFeatureConfigVO& config);

  void InitializeSeedValues(std::int64_t miniSeed, std::int64_t minorSeed, std::int64_t majorSeed,
                            std::int64_t grandSeed, double grandPot, double majorPot, double minorPot,
                            double miniPot) override;
  std::int64_t GetPotValueForJackpot(JackpotType type) const override;
  std::int64_t GetBaseValueForJackpot(JackpotType type) const override;
  std::int64_t GetSeedValueForJackpot(JackpotType type) const override;
  std::int64_t GetPotValueBeforeRollup(JackpotType type) override;
  std::string GetSeedValuesForAnalytics() const override { return ToAnalyticsJson(seeds); }
  std::string GetJackpotQualifyingBets() const override;
  std::string GetCurrentJackpotValues() const override;
  std::int64_t GetCurrentJackpotValue(JackpotType type) const override {
    // Uses the bet as it stands: pot 1000 and seed 10 at a bet of 100 give 2000, even if the
    // jackpot needs a higher bet.
    return GetPotValueForJackpot(type) + GetBaseValueForJackpot(type);
  }
  void SetJackpotPotValue(JackpotType type, std::int64_t value) override;

  std::int64_t GetQualifyingBetForTier(int tier) const;
  // A bet equal to the qualifying bet is enough.
  bool IsEligible(int tier) const { return bets.CurrentTotalBet() >= GetQualifyingBetForTier(tier); }

 private:
  void OnSpinDataUpdated();
  void ReadPots(const Core::Value& map, const std::array<std::string, 4>& keys);

  ISpinDataProvider& spinData;
  IBetModel& bets;
  Bets::IBetUpModel& betUp;
  JackpotFeatureConfigVO config;
  std::array<std::int64_t, 4> seeds{};
  std::array<std::int64_t, 4> pots{};
  // Each pot as GetPotValueBeforeRollup last reported it, or as it was last set directly; growth
  // is counted from here.
  std::array<std::int64_t, 4> rolledUpPots{};
};

class JackpotInitParser final : public Core::Object, public IInitParserPostprocessor {
 public:
  JackpotInitParser(IJackpotModel& model, const JackpotFeatureConfigVO& config)
      : model(model), config(config) {}
  void Parse(const Core::Value& data) override;

 private:
  IJackpotModel& model;
  JackpotFeatureConfigVO config;
};

}  // namespace Qor::Slots::CommonModules::Jackpot
