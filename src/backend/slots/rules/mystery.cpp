// Mystery symbols: the strips hold the placeholders rand1 to rand5, and each spin draws the symbol that every
// placeholder stands for. The init reply lists where the placeholders lie, so that the game can cover them.
#include <algorithm>

#include "backend/slots/play.h"
#include "backend/slots/rules/rule_book.h"
#include "core/numbers.h"
#include "core/value_mapping.h"

namespace Backend {
namespace {

using Core::Value;

constexpr int kMostPlaceholders = 5;

struct MysterySettings {
  static void Describe(Core::TypeTable<MysterySettings>& type) {
    type.Field("symbols", &MysterySettings::symbols)
        .Field("symbolsOf", &MysterySettings::symbolsOf)
        .Field("multipliers", &MysterySettings::multipliers)
        .Field("multiplierChance", &MysterySettings::multiplierChance);
  }

  // What a placeholder may become, with its weight.
  Core::OrderedMap<std::string, std::int32_t> symbols;
  // The same for one placeholder, in place of `symbols`: a tall symbol of its own, say.
  Core::OrderedMap<std::string, Core::OrderedMap<std::string, std::int32_t>> symbolsOf;
  // Drawn for a paid spin that shows a placeholder on the first reel, and multiplying its wins.
  std::vector<std::int32_t> multipliers;
  double multiplierChance = 0;
};

class MysteryRules final : public SlotRules {
 public:
  MysteryRules(const SlotMath& math, const MysterySettings& settings) : math(math), settings(settings) {
    for (int number = 1; number <= kMostPlaceholders; ++number) {
      const std::string name = "rand" + std::to_string(number);
      if (std::ranges::count(math.SymbolNames(), name) == 0) continue;
      placeholders.push_back(math.IdOf(name));
      const auto own = settings.symbolsOf.find(name);
      draws.push_back(DrawOf(math, own != settings.symbolsOf.end() ? own->second : settings.symbols));
      if (draws.back().choices.empty())
        throw std::invalid_argument("The mystery symbol " + name + " needs some symbols to become");
    }
  }

  void ExtendInit(Value& data, const Value&) const override {
    data.Set("mystery_basegame", PositionsOn(math.Strips(kBaseGame)));
    data.Set("mystery_freegames", PositionsOn(math.Strips(kFreeSpins)));
  }

  void ChangeGrid(SlotPlay& play, Spin& spin) const override {
    bool isShown = false;
    for (std::size_t i = 0; i < placeholders.size(); ++i) {
      const SymbolId drawn = draws[i].choices[play.Choose(draws[i].weights)];
      spin.values.Set("Rand" + math.NameOf(placeholders[i]).substr(4), math.NameOf(drawn));
      for (int reel = 0; reel < spin.grid.reels; ++reel) {
        for (int row = 0; row < spin.grid.rows[reel]; ++row) {
          if (spin.grid.at[reel][row] != placeholders[i]) continue;
          spin.grid.at[reel][row] = static_cast<std::uint8_t>(drawn);
          isShown = true;
        }
      }
    }
    if (isShown) play.Mark("mystery");
  }

  void AddFeatures(SlotPlay& play, Spin& spin) const override {
    if (spin.IsFree() || spin.freeSpinsWon > 0 || settings.multipliers.empty() || !IsOnFirstReel(spin))
      return;
    if (!play.Chance(settings.multiplierChance)) return;
    const std::int32_t factor = settings.multipliers.at(play.random.Index(settings.multipliers.size()));
    for (Win& win : spin.wins) win.amount *= factor;
    spin.values.Set("multiplier", factor);
    if (factor >= 2) play.Mark("mysteryMultiplier");
  }

 private:
  bool IsOnFirstReel(const Spin& spin) const {
    return std::ranges::any_of(
        placeholders, [&](SymbolId placeholder) { return spin.landed.Find(placeholder).CountOn(0) > 0; });
  }

  // By reel, the places of the strips that hold a placeholder.
  Value PositionsOn(const StripSet& strips) const {
    Value byReel = Value::Map();
    for (int reel = 0; reel < Core::Count(strips.reels); ++reel) {
      Value indexes = Value::Array();
      const Strip& strip = strips.reels[reel];
      for (int index = 0; index < Core::Count(strip); ++index) {
        if (std::ranges::count(placeholders, strip[index]) > 0) indexes.Add(index);
      }
      byReel.Set("reel" + std::to_string(reel + 1), indexes);
    }
    return byReel;
  }

  struct Draw {
    std::vector<SymbolId> choices;
    std::vector<std::int32_t> weights;
  };

  static Draw DrawOf(const SlotMath& math, const Core::OrderedMap<std::string, std::int32_t>& symbols) {
    Draw draw;
    for (const auto& [name, weight] : symbols) {
      draw.choices.push_back(math.IdOf(name));
      draw.weights.push_back(weight);
    }
    return draw;
  }

  const SlotMath& math;
  MysterySettings settings;
  std::vector<SymbolId> placeholders;
  // By placeholder.
  std::vector<Draw> draws;
};

}  // namespace

std::unique_ptr<SlotRules> MakeMysteryRules(const SlotMath& math, const Core::Value& settings) {
  return std::make_unique<MysteryRules>(math, Core::FromValue<MysterySettings>(settings));
}

}  // namespace Backend
