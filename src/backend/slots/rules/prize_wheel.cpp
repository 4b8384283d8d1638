#include <algorithm>

#include "backend/slots/play.h"
#include "backend/slots/rules/rule_book.h"

namespace Backend {
namespace {

// A wheel symbol on every reel spins a wheel of equally likely slices, each a multiple of the line bet.
class PrizeWheelRules final : public SlotRules {
 public:
  explicit PrizeWheelRules(const Core::Value& settings) : symbol(settings["symbol"].Text()), slices(settings["slices"]) {}

  void AddFeatures(SlotPlay& play, Spin& spin) const override {
    const auto showsWheel = [this](const auto& reel) { return std::ranges::count(reel, symbol) > 0; };
    if (!std::ranges::all_of(spin.grid, showsWheel)) return;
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
  std::string symbol;
  Core::Value slices;
};

}  // namespace

std::unique_ptr<SlotRules> MakePrizeWheelRules(const SlotMath&, const Core::Value& settings) {
  return std::make_unique<PrizeWheelRules>(settings);
}

}  // namespace Backend
