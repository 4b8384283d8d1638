// Fenwick Crown. A spin that lands scatters lists their win first, since the game flies the symbols of its
// first win line to the middle of the reels. Three doors or more open the door game: each door
// hides a multiplier of the total bet, times an extra multiplier that grows with each door past the third.
// The game only shows the doors, so the prize is part of the spin's own win, which the game credits as any
// other.
#include <algorithm>

#include "backend/slots/play.h"
#include "backend/slots/rules/rule_book.h"
#include "core/value_mapping.h"

namespace Backend {
namespace {

using Core::Value;

struct FenwickCrownSettings {
  static void Describe(Core::TypeTable<FenwickCrownSettings>& type) {
    using Self = FenwickCrownSettings;
    type.Field("doorSymbol", &Self::doorSymbol)
        .Field("doorsNeeded", &Self::doorsNeeded)
        .Field("doors", &Self::doors)
        .Field("doorValues", &Self::doorValues);
  }

  std::string doorSymbol;
  std::int32_t doorsNeeded = 3;
  // How many doors the game shows.
  std::int32_t doors = 5;
  // Multiples of the total bet, of which each door shows a different one.
  std::vector<std::int32_t> doorValues;
};

class FenwickCrownRules final : public SlotRules {
 public:
  FenwickCrownRules(const SlotMath& math, FenwickCrownSettings settings)
      : settings(std::move(settings)), door(math.IdOf(this->settings.doorSymbol)) {
    if (this->settings.doors < 1 || Core::Count(this->settings.doorValues) < this->settings.doors)
      throw std::invalid_argument("fenwickCrown needs a value for each door");
  }

  void AddFeatures(SlotPlay& play, Spin& spin) const override {
    std::ranges::stable_partition(spin.wins, [](const Win& win) { return win.kind == Win::Kind::Scatter; });
    if (!spin.wins.empty() && spin.wins.front().kind == Win::Kind::Scatter && spin.freeSpinsWon > 0)
      play.Mark("scatterReveal");
    const int doors = spin.landed.Find(door).Count();
    if (!spin.IsFree() && doors >= settings.doorsNeeded) PlayDoors(play, spin, doors);
  }

 private:
  void PlayDoors(SlotPlay& play, Spin& spin, int doors) const {
    std::vector<std::int32_t> values = settings.doorValues;
    play.random.Shuffle(values);
    values.resize(static_cast<std::size_t>(settings.doors));
    const std::int32_t extra = doors - settings.doorsNeeded + 1;
    Value remaining = Value::Array();
    for (std::size_t index = 1; index < values.size(); ++index) remaining.Add(values[index] * extra);
    const std::int32_t pick = values.front() * extra;
    const std::int64_t totalWin = std::int64_t{pick} * play.session.bet.Total() * spin.multiplier;
    spin.plainWin += totalWin;
    spin.values.Set(
        "bonus",
        Value::Map(
            {{"totalWin", totalWin}, {"pick", pick}, {"extraMultiplier", extra}, {"remaining", remaining}}));
    play.Mark("doorGame");
    if (extra > 1) play.Mark("doorMultiplier");
  }

  FenwickCrownSettings settings;
  SymbolId door;
};

}  // namespace

std::unique_ptr<SlotRules> MakeFenwickCrownRules(const SlotMath& math, const Core::Value& settings) {
  return std::make_unique<FenwickCrownRules>(math, Core::FromValue<FenwickCrownSettings>(settings));
}

}  // namespace Backend
