#include "backend/slots/play.h"
#include "backend/slots/rules/rule_book.h"

namespace Backend {
namespace {

constexpr int kPrizeSymbolsNeeded = 3;

std::vector<std::int64_t> Numbers(const Core::Value& list, const char* what) {
  std::vector<std::int64_t> numbers;
  for (const Core::Value& item : list.Items()) numbers.push_back(item.ToInt64());
  if (numbers.empty()) throw std::invalid_argument(std::string("The 3D wheel's ") + what + " are missing");
  return numbers;
}

// Three wheel symbols anywhere spin the money wheel, whose segments are multiples of the total bet; three
// envelope symbols open an envelope, which credits a multiple of the bet or, with `wildChance`, turns one
// authored reel wild before the spin is evaluated and pays nothing of its own. The symbols count as they
// landed. Both prizes are paid with the spin and credited by the game; the wheel symbols come as a win of
// their own that pays nothing.
class Zel3dPrizesRules final : public SlotRules {
 public:
  Zel3dPrizesRules(const SlotMath& math, const Core::Value& settings)
      : wheelSymbol(math.IdOf(settings["wheelSymbol"].Text())),
        envelopeSymbol(math.IdOf(settings["envelopeSymbol"].Text())),
        wild(math.IdOf(settings["wild"].Text())),
        wheelPrizes(Numbers(settings["wheelPrizes"], "wheel prizes")),
        envelopeMultipliers(Numbers(settings["envelopeMultipliers"], "envelope multipliers")),
        wildChance(settings["wildChance"].ToDouble()),
        wildReel(settings["wildReel"].ToInt32()) {
    if (wildReel < 0 || wildReel >= math.File().reels)
      throw std::invalid_argument("The wild reel is not a reel");
  }

  void ChangeGrid(SlotPlay& play, Spin& spin) const override {
    if (spin.landed.Find(envelopeSymbol).Count() < kPrizeSymbolsNeeded || !play.Chance(wildChance)) return;
    spin.grid.FillReel(wildReel, wild);
    spin.values.Set("envelope", Envelope(0, true, 0));
    play.Mark("envelopeWilds");
  }

  void AddFeatures(SlotPlay& play, Spin& spin) const override {
    const std::int64_t bet = play.session.bet.Total();
    const CellSet wheels = spin.landed.Find(wheelSymbol);
    if (wheels.Count() >= kPrizeSymbolsNeeded) {
      const std::size_t index = play.random.Index(wheelPrizes.size());
      const std::int64_t prize = wheelPrizes[index] * bet;
      spin.values.Set(
          "moneyWheel",
          Core::Value::Map(
              {{"result", Core::Value::Map({{"index", static_cast<std::int32_t>(index)}, {"prize", prize}})},
               {"payout", prize}}));
      spin.featureWin += prize;
      // The wheel symbols' own line, which pays nothing: the game shows the wheel's payout on it.
      spin.wins.push_back(
          {.kind = Win::Kind::Scatter, .symbol = wheelSymbol, .count = wheels.Count(), .cells = wheels});
      play.Mark("moneyWheel");
    }
    if (spin.values.Contains("envelope") || spin.landed.Find(envelopeSymbol).Count() < kPrizeSymbolsNeeded)
      return;
    const std::int64_t multiplier = envelopeMultipliers[play.random.Index(envelopeMultipliers.size())];
    spin.values.Set("envelope", Envelope(static_cast<std::int32_t>(multiplier), false, multiplier * bet));
    spin.featureWin += multiplier * bet;
    play.Mark("envelopeCredit");
  }

 private:
  static Core::Value Envelope(std::int32_t multiplier, bool wildBonus, std::int64_t payout) {
    return Core::Value::Map(
        {{"result", Core::Value::Map({{"multiplier", multiplier}, {"wildBonus", wildBonus}})},
         {"payout", payout}});
  }

  SymbolId wheelSymbol;
  SymbolId envelopeSymbol;
  SymbolId wild;
  std::vector<std::int64_t> wheelPrizes;
  std::vector<std::int64_t> envelopeMultipliers;
  double wildChance;
  std::int32_t wildReel;
};

}  // namespace

std::unique_ptr<SlotRules> MakeZel3dPrizesRules(const SlotMath& math, const Core::Value& settings) {
  return std::make_unique<Zel3dPrizesRules>(math, settings);
}

}  // namespace Backend
