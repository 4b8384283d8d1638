#include "backend/slots/play.h"
#include "backend/slots/rules/rule_book.h"
#include "core/value_mapping.h"

namespace Backend {
namespace {

struct FiveOfAKindPrizeSettings {
  static void Describe(Core::TypeTable<FiveOfAKindPrizeSettings>& type) {
    type.Field("excludeSymbol", &FiveOfAKindPrizeSettings::excludeSymbol)
        .Field("coinTimesBet", &FiveOfAKindPrizeSettings::coinTimesBet)
        .Field("freeSpins", &FiveOfAKindPrizeSettings::freeSpins);
  }

  std::string excludeSymbol;
  // One of each list is drawn for each prize.
  std::vector<std::int32_t> coinTimesBet;
  std::vector<std::int32_t> freeSpins;
};

// The bet of the spin whose offers the player may claim.
constexpr char kOfferBet[] = "fiveOfAKindBet";

// A paid spin that wins five of a kind, of any symbol but the excluded one, offers a choice of two prizes
// under "options": a number of free spins or coins, each claimed once by its hash. The free spins that a
// claim owes start with the player's next paid spin, and pay at the bet that won them, as the coins do.
class FiveOfAKindPrizeRules final : public SlotRules {
 public:
  FiveOfAKindPrizeRules(const SlotMath& math, const Core::Value& settings)
      : settings(Core::FromValue<FiveOfAKindPrizeSettings>(settings)), reels(math.File().reels) {
    if (this->settings.coinTimesBet.empty() || this->settings.freeSpins.empty())
      throw std::invalid_argument("The five-of-a-kind prize needs coins and free spins to offer");
    if (!this->settings.excludeSymbol.empty()) excluded = math.IdOf(this->settings.excludeSymbol);
  }

  void AddFeatures(SlotPlay& play, Spin& spin) const override {
    if (spin.IsFree()) return;
    StartOwedFreeSpins(play, spin);
    const bool fiveOfAKind = std::ranges::any_of(spin.wins, [this](const Win& win) {
      return win.kind == Win::Kind::Line && win.count >= reels && win.symbol != excluded;
    });
    if (!fiveOfAKind) return;
    const std::int64_t coins = Pick(play, settings.coinTimesBet) * play.session.bet.Total();
    const std::int32_t spins = Pick(play, settings.freeSpins);
    const Core::Value coinTerms = Core::Value::Map({{"offer", coins}, {"id", "coinPrize"}});
    const Core::Value spinTerms = Core::Value::Map({{"offer", spins}, {"id", "freespinPrize"}});
    Core::Value coinPrize = coinTerms;
    coinPrize.Set("hash", play.MakeOffer(coins, coinTerms));
    Core::Value spinPrize = spinTerms;
    spinPrize.Set("hash", play.MakeOffer(0, spinTerms, spins));
    spin.values.Set("options", Core::Value::Map({{"freespinPrize", spinPrize}, {"coinPrize", coinPrize}}));
    const Bet& bet = play.session.bet;
    play.session.saved.Set(kOfferBet,
                           Core::Value::Map({{"baseBet", bet.baseBet}, {"coinValue", bet.coinValue}}));
    play.Mark("fiveOfAKindPrize");
  }

 private:
  static std::int32_t Pick(SlotPlay& play, const std::vector<std::int32_t>& choices) {
    return choices.at(play.Choose(std::vector<std::int32_t>(choices.size(), 1)));
  }

  static void StartOwedFreeSpins(SlotPlay& play, Spin& spin) {
    const std::int32_t owed = play.session.saved[kFreeSpinsOwed].TryInt32().value_or(0);
    if (owed <= 0) return;
    spin.freeSpinsWon += owed;
    play.session.saved.Set(kFreeSpinsOwed, 0);
    const Core::Value& won = play.session.saved[kOfferBet];
    const std::int32_t baseBet = won["baseBet"].TryInt32().value_or(0);
    const std::int32_t coinValue = won["coinValue"].TryInt32().value_or(0);
    if (baseBet > 0 && coinValue > 0) play.PayFreeSpinsAt({.baseBet = baseBet, .coinValue = coinValue}, owed);
    play.Mark("claimedFreeSpins");
  }

  FiveOfAKindPrizeSettings settings;
  int reels = 5;
  SymbolId excluded = -1;
};

}  // namespace

std::unique_ptr<SlotRules> MakeFiveOfAKindPrizeRules(const SlotMath& math, const Core::Value& settings) {
  return std::make_unique<FiveOfAKindPrizeRules>(math, settings);
}

}  // namespace Backend
