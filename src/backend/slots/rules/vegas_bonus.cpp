#include <algorithm>

#include "backend/slots/play.h"
#include "backend/slots/rules/rule_book.h"

namespace Backend {
namespace {

constexpr int kBonusSymbolsNeeded = 3;
// The second wheel's slices are labelled with their value times the total bet, divided by this.
constexpr std::int64_t kSecondWheelDivisor = 40;
constexpr int kMatchesToWin = 3;

std::vector<std::int64_t> Numbers(const Core::Value& list) {
  std::vector<std::int64_t> numbers;
  for (const Core::Value& item : list.Items()) numbers.push_back(item.ToInt64());
  if (numbers.empty()) throw std::invalid_argument("A list of the vegas bonus is empty");
  return numbers;
}

std::vector<std::int32_t> Weights(const Core::Value& list, std::size_t size) {
  std::vector<std::int32_t> weights;
  for (const Core::Value& item : list.Items()) weights.push_back(item.ToInt32());
  if (weights.size() != size) throw std::invalid_argument("The vegas bonus needs a weight for each value");
  return weights;
}

// Three bonus symbols anywhere award one of three features, each sent under its own key and paid with the
// spin's win, which the game splits into the feature's payout and the rest. The figures fit what the game
// shows: the double wheel pays its main slice's multiple of the second wheel's amount, the multi-pointer its
// covered slices' sum in total bets, and the envelopes one prize, the value revealed a third time.
class VegasBonusRules final : public SlotRules {
 public:
  VegasBonusRules(const SlotMath& math, const Core::Value& settings)
      : symbol(math.IdOf(settings["symbol"].Text())),
        features(Weights(settings["features"], 3)),
        zelWheelValues(Numbers(settings["zelWheelValues"])),
        multiplierWheelValues(Numbers(settings["multiplierWheelValues"])),
        wheelValues(Numbers(settings["wheelValues"])),
        pricesMultipliers(Numbers(settings["pricesMultipliers"])),
        prizeWeights(Weights(settings["prizeWeights"], pricesMultipliers.size())),
        envelopes(settings["envelopes"].ToInt32()) {
    if (2 * (pricesMultipliers.size() - 1) + kMatchesToWin > static_cast<std::size_t>(envelopes))
      throw std::invalid_argument("The envelope bonus has more prizes than envelopes");
  }

  void AddFeatures(SlotPlay& play, Spin& spin) const override {
    if (spin.IsFree() || spin.grid.Find(symbol).Count() < kBonusSymbolsNeeded) return;
    const std::int64_t bet = play.session.bet.Total();
    switch (play.Choose(features)) {
      case 0:
        return DoubleSpin(play, spin, bet);
      case 1:
        return MultiPointer(play, spin, bet);
      default:
        return PrizeEnvelopes(play, spin, bet);
    }
  }

 private:
  static void Pay(SlotPlay& play, Spin& spin, std::string_view key, Core::Value value, std::int64_t payout,
                  std::string_view feature) {
    spin.values.Set(key, std::move(value));
    spin.plainWin += payout;
    play.Mark(feature);
  }

  void DoubleSpin(SlotPlay& play, Spin& spin, std::int64_t bet) const {
    const std::size_t prize = play.random.Index(zelWheelValues.size());
    const std::size_t multiplier = play.random.Index(multiplierWheelValues.size());
    const std::int64_t amount = multiplierWheelValues[multiplier] * bet / kSecondWheelDivisor;
    const std::int64_t prizeValue = zelWheelValues[prize];
    const std::int64_t payout = prizeValue * amount;
    Pay(play, spin, "DOUBLE_SPIN",
        Core::Value::Map({{"payout", payout},
                          {"multiplierIndex", static_cast<std::int32_t>(multiplier)},
                          {"multiplierValue", amount},
                          {"prizeIndex", static_cast<std::int32_t>(prize)},
                          {"prizeValue", prizeValue}}),
        payout, "doubleSpin");
  }

  // The won slice and the count - 1 slices before it.
  void MultiPointer(SlotPlay& play, Spin& spin, std::int64_t bet) const {
    const auto slices = static_cast<std::int64_t>(wheelValues.size());
    const auto count = static_cast<std::int32_t>(2 + play.random.Index(4));
    const auto index = static_cast<std::int32_t>(play.random.Index(wheelValues.size()));
    std::int64_t covered = 0;
    for (std::int64_t i = 0; i < count; ++i) covered += wheelValues[((index - i) % slices + slices) % slices];
    const std::int64_t payout = covered * bet;
    Pay(play, spin, "MULTI_POINTER",
        Core::Value::Map({{"payout", payout}, {"count", count}, {"index", index}}), payout, "multiPointer");
  }

  // Every other value comes up at most twice before the winner's third.
  void PrizeEnvelopes(SlotPlay& play, Spin& spin, std::int64_t bet) const {
    const std::size_t winner = play.Choose(prizeWeights);
    std::vector<std::int64_t> prizes(kMatchesToWin - 1, pricesMultipliers[winner] * bet);
    for (std::size_t other = 0; other < pricesMultipliers.size(); ++other) {
      if (other == winner) continue;
      const std::size_t times = play.random.Index(kMatchesToWin);
      prizes.insert(prizes.end(), times, pricesMultipliers[other] * bet);
    }
    play.random.Shuffle(prizes);
    prizes.push_back(pricesMultipliers[winner] * bet);
    Core::Value list = Core::Value::Array();
    for (const std::int64_t prize : prizes) list.Add(prize);
    Pay(play, spin, "PRIZE_ENVELOPES", list, prizes.back(), "prizeEnvelopes");
  }

  SymbolId symbol;
  std::vector<std::int32_t> features;
  std::vector<std::int64_t> zelWheelValues;
  std::vector<std::int64_t> multiplierWheelValues;
  std::vector<std::int64_t> wheelValues;
  std::vector<std::int64_t> pricesMultipliers;
  std::vector<std::int32_t> prizeWeights;
  std::int32_t envelopes;
};

}  // namespace

std::unique_ptr<SlotRules> MakeVegasBonusRules(const SlotMath& math, const Core::Value& settings) {
  return std::make_unique<VegasBonusRules>(math, settings);
}

}  // namespace Backend
