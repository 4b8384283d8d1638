// The magic scatter: coins that lock on the grid with a token prize or a jackpot, paid once the respins run
// out. Each player keeps a pot for each jackpot, which every paid bet feeds; a jackpot's prize is its pot
// plus its seed times the total bet, and the pot starts again once won.
#include <algorithm>
#include <cmath>

#include "backend/slots/play.h"
#include "backend/slots/rules/rule_book.h"
#include "core/numbers.h"
#include "core/value_mapping.h"

namespace Backend {
namespace {

using Core::Value;

constexpr char kMagicScatterPots[] = "magicScatterPots";

struct MagicJackpot {
  static void Describe(Core::TypeTable<MagicJackpot>& type) {
    using Self = MagicJackpot;
    type.Field("id", &Self::id)
        .Field("key", &Self::key)
        .Field("seed", &Self::seed)
        .Field("zone", &Self::zone)
        .Field("contribution", &Self::contribution);
  }

  // What a coin carries: MINI, MINOR, MAJOR or GRAND.
  std::string id;
  // The init reply's name of its seed, and of its pot with "Pot" after it.
  std::string key;
  // In total bets.
  std::int64_t seed = 0;
  // The lowest bet zone that wins it.
  std::int32_t zone = 0;
  // The share of each paid bet that goes into its pot.
  double contribution = 0;
};

struct MagicScatterSettings {
  static void Describe(Core::TypeTable<MagicScatterSettings>& type) {
    type.Field("jackpots", &MagicScatterSettings::jackpots);
  }

  std::vector<MagicJackpot> jackpots;
};

class MagicScatterRules final : public SlotRules {
 public:
  MagicScatterRules(const SlotMath& math, MagicScatterSettings settings) : settings(std::move(settings)) {}

  void ExtendInit(Value& data, const Value& saved) const override {
    Value seeds = Value::Map();
    Value user = data["user"].IsMap() ? data["user"] : Value::Map();
    for (const MagicJackpot& jackpot : settings.jackpots) {
      seeds.Set(jackpot.key, Value::Map({{"seed", jackpot.seed}}));
      user.Set(jackpot.key + "Pot", PotOf(saved, jackpot));
    }
    data.Set("jackpots", seeds);
    data.Set("user", user);
  }

  void AddFeatures(SlotPlay& play, Spin& spin) const override {
    if (spin.state != kBaseGame) return;
    if (play.session.spins.empty()) FeedPots(play);
    spin.values.Set("jackpots", Pots(play.session.saved));
  }

 private:
  static std::int64_t PotOf(const Value& saved, const MagicJackpot& jackpot) {
    return saved[kMagicScatterPots][jackpot.key].TryInt64().value_or(0);
  }

  Value Pots(const Value& saved) const {
    Value pots = Value::Map();
    for (const MagicJackpot& jackpot : settings.jackpots)
      pots.Set(jackpot.key + "Pot", PotOf(saved, jackpot));
    return pots;
  }

  void FeedPots(SlotPlay& play) const {
    Value pots = Value::Map();
    for (const MagicJackpot& jackpot : settings.jackpots) {
      const auto share =
          static_cast<std::int64_t>(std::llround(jackpot.contribution * play.session.bet.Total()));
      pots.Set(jackpot.key, Core::SaturatingAdd(PotOf(play.session.saved, jackpot), share));
    }
    if (!settings.jackpots.empty()) play.session.saved.Set(kMagicScatterPots, pots);
  }

  MagicScatterSettings settings;
};

}  // namespace

std::unique_ptr<SlotRules> MakeMagicScatterRules(const SlotMath& math, const Core::Value& settings) {
  return std::make_unique<MagicScatterRules>(math, Core::FromValue<MagicScatterSettings>(settings));
}

}  // namespace Backend
