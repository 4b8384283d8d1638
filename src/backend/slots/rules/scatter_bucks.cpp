// Scatter bucks: a bucks symbol that lands carries tokens, paid with the spin. The reply lists each landed
// one with its tokens, and the value that the reels show on the bucks symbols scrolling past.
#include "backend/slots/play.h"
#include "backend/slots/rules/rule_book.h"
#include "core/value_mapping.h"

namespace Backend {
namespace {

using Core::Value;

struct ScatterBucksSettings {
  static void Describe(Core::TypeTable<ScatterBucksSettings>& type) {
    type.Field("symbol", &ScatterBucksSettings::symbol).Field("timesBet", &ScatterBucksSettings::timesBet);
  }

  std::string symbol;
  // What one symbol may carry, in multiples of the total bet.
  std::vector<std::int32_t> timesBet{1, 2, 5};
};

class ScatterBucksRules final : public SlotRules {
 public:
  ScatterBucksRules(const SlotMath& math, ScatterBucksSettings settings)
      : bucks(math.IdOf(settings.symbol)), timesBet(std::move(settings.timesBet)) {
    if (timesBet.empty()) throw std::invalid_argument("scatter bucks need at least one value");
  }

  void AddFeatures(SlotPlay& play, Spin& spin) const override {
    const std::int64_t bet = play.session.bet.Total();
    Value outcomes = spin.values["outcomes"].IsArray() ? spin.values["outcomes"].Clone() : Value::Array();
    Value reels = Value::Array();
    for (int reel = 0; reel < spin.grid.reels; ++reel) reels.Add(reel);
    outcomes.Add(Value::Map({{"type", "ScatterBucksDisplayOutcome"},
                             {"affectedReels", reels},
                             {"displayValue", Draw(play) * bet},
                             {"symbol", static_cast<std::int32_t>(bucks)},
                             {"creditsValue", 0},
                             {"spinsValue", 0}}));
    for (const Cell& cell : spin.grid.Find(bucks).List()) {
      const std::int64_t credits = Draw(play) * bet;
      outcomes.Add(Value::Map({{"type", "ScatterBucksOutcome"},
                               {"reel", cell.reel},
                               {"row", cell.row},
                               {"creditsValue", credits},
                               {"spinsValue", 0}}));
      spin.plainWin += credits;
      play.Mark("scatterBucks");
    }
    spin.values.Set("outcomes", outcomes);
  }

 private:
  std::int64_t Draw(SlotPlay& play) const { return timesBet.at(play.random.Index(timesBet.size())); }

  SymbolId bucks;
  std::vector<std::int32_t> timesBet;
};

}  // namespace

std::unique_ptr<SlotRules> MakeScatterBucksRules(const SlotMath& math, const Core::Value& settings) {
  return std::make_unique<ScatterBucksRules>(math, Core::FromValue<ScatterBucksSettings>(settings));
}

}  // namespace Backend
