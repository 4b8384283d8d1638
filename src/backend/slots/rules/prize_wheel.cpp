#include "backend/slots/play.h"
#include "backend/slots/rules/rule_book.h"

namespace Backend {
namespace {

constexpr int kWheelSymbolsNeeded = 3;

// Three wheel symbols anywhere spin a wheel of equally likely slices, each a multiple of the line bet.
class PrizeWheelRules final : public SlotRules {
 public:
  PrizeWheelRules(const SlotMath& math, const Core::Value& settings)
      : symbol(math.IdOf(settings["symbol"].Text())), slices(settings["slices"]) {}

  void AddFeatures(SlotPlay& play, Spin& spin) const override {
    if (spin.grid.Find(symbol).Count() < kWheelSymbolsNeeded) return;
    const std::size_t slice = play.random.Index(slices.Size());
    const std::int64_t prize = slices[slice].ToInt64() * play.session.bet.coinValue;
    Core::Value prizes;
    prizes.Add(Core::Value::Map({{"id", static_cast<std::int32_t>(slice)}, {"prize", prize}}));
    spin.featureWin += prize;
    spin.values.Set("prizes", prizes);
    spin.values.Set("totalWin", prize);
    play.Mark("wheel");
  }

 private:
  SymbolId symbol;
  Core::Value slices;
};

}  // namespace

std::unique_ptr<SlotRules> MakePrizeWheelRules(const SlotMath& math, const Core::Value& settings) {
  return std::make_unique<PrizeWheelRules>(math, settings);
}

}  // namespace Backend
