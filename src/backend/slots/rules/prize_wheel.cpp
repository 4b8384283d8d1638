#include "backend/slots/play.h"
#include "backend/slots/rules/rule_book.h"

namespace Backend {
namespace {

constexpr int kWheelSymbolsNeeded = 3;

// Three wheel symbols anywhere spin a wheel of equally likely slices, each a multiple of the line bet, or
// with `timesBet` of the total bet. The spin is sent as a list of "prizes" with their "totalWin", or with
// `oneBased` as the one "wheelTrigger" of a wheel whose slices are numbered from 1.
class PrizeWheelRules final : public SlotRules {
 public:
  PrizeWheelRules(const SlotMath& math, const Core::Value& settings)
      : symbol(math.IdOf(settings["symbol"].Text())),
        slices(settings["slices"]),
        timesBet(settings.Contains("timesBet") && settings["timesBet"].ToBool()),
        oneBased(settings.Contains("oneBased") && settings["oneBased"].ToBool()) {
    if (slices.Size() == 0) throw std::invalid_argument("The prize wheel has no slices");
  }

  void AddFeatures(SlotPlay& play, Spin& spin) const override {
    if (spin.grid.Find(symbol).Count() < kWheelSymbolsNeeded) return;
    const std::size_t slice = play.random.Index(slices.Size());
    const Bet& bet = play.session.bet;
    const std::int64_t prize = slices[slice].ToInt64() * (timesBet ? bet.Total() : bet.coinValue);
    spin.featureWin += prize;
    if (oneBased) {
      spin.values.Set("wheelTrigger",
                      Core::Value::Map({{"wheelPrizeIndex", static_cast<std::int32_t>(slice + 1)},
                                        {"wheelPrizeWin", prize}}));
    } else {
      Core::Value prizes;
      prizes.Add(Core::Value::Map({{"id", static_cast<std::int32_t>(slice)}, {"prize", prize}}));
      spin.values.Set("prizes", prizes);
      spin.values.Set("totalWin", prize);
    }
    play.Mark("wheel");
  }

 private:
  SymbolId symbol;
  Core::Value slices;
  bool timesBet;
  bool oneBased;
};

}  // namespace

std::unique_ptr<SlotRules> MakePrizeWheelRules(const SlotMath& math, const Core::Value& settings) {
  return std::make_unique<PrizeWheelRules>(math, settings);
}

}  // namespace Backend
