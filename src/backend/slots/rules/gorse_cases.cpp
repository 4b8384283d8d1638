// Cases of tokens on the reels, and a game of opening cases against a banker's offers.
#include <algorithm>
#include <numeric>

#include "backend/slots/play.h"
#include "backend/slots/rules/rule_book.h"
#include "core/numbers.h"
#include "core/value_mapping.h"

namespace Backend {
namespace {

using Core::Value;

// Amounts are coins.
struct GorseCasesSettings {
  static void Describe(Core::TypeTable<GorseCasesSettings>& type) {
    using Self = GorseCasesSettings;
    type.Field("caseSymbol", &Self::caseSymbol)
        .Field("casesNeeded", &Self::casesNeeded)
        .Field("caseValues", &Self::caseValues)
        .Field("gameSymbol", &Self::gameSymbol)
        .Field("gameSymbolsNeeded", &Self::gameSymbolsNeeded)
        .Field("board", &Self::board)
        .Field("rounds", &Self::rounds)
        .Field("offerPercents", &Self::offerPercents);
  }

  std::string caseSymbol;
  std::int32_t casesNeeded = 3;
  std::vector<std::int32_t> caseValues;
  std::string gameSymbol;
  std::int32_t gameSymbolsNeeded = 3;
  // The values hidden in the game's cases, one entry per case; a repeated value stands for several
  // cases.
  std::vector<std::int32_t> board;
  // For each round: how many cases it opens, and its offer as a share of the average left.
  std::vector<std::int32_t> rounds;
  // Runs parallel to rounds and needs an entry for each, since a missing one makes the at() in
  // ScriptGame throw.
  std::vector<std::int32_t> offerPercents;
};

class GorseCasesRules final : public SlotRules {
 public:
  explicit GorseCasesRules(GorseCasesSettings settings) : settings(std::move(settings)) {}

  // The two features are checked separately, so one spin can both pay its cases and start the
  // game.
  void AddFeatures(SlotPlay& play, Spin& spin) const override {
    const int cases = CountOf(play, spin, settings.caseSymbol);
    if (cases >= settings.casesNeeded) FillCases(play, spin, cases);
    if (CountOf(play, spin, settings.gameSymbol) >= settings.gameSymbolsNeeded) ScriptGame(play, spin);
  }

 private:
  static int CountOf(const SlotPlay& play, const Spin& spin, const std::string& symbol) {
    return spin.grid.Find(play.math.IdOf(symbol)).Count();
  }

  // Draws a value for each landed case with replacement, so two cases can hold the same amount.
  // The sum goes to the feature win, apart from the line wins.
  void FillCases(SlotPlay& play, Spin& spin, int count) const {
    Value amounts;
    std::int64_t sum = 0;
    for (int left = count; left > 0; --left) {
      // A drawn value of 20 at a coin value of 5 gives 100.
      const std::int64_t amount = std::int64_t{play.session.bet.coinValue} *
                                  settings.caseValues.at(play.random.Index(settings.caseValues.size()));
      amounts.Add(amount);
      sum += amount;
    }
    spin.featureWin += sum;
    spin.values.Set("bonusCaseWinOrder", amounts);
    spin.values.Set("bonusCaseWin", sum);
    play.Mark("bonusCases");
  }

  // The player's case is the first of the shuffled board, and the others are opened from its end.
  void ScriptGame(SlotPlay& play, Spin& spin) const {
    const std::int64_t coinValue = play.session.bet.coinValue;
    // A copy, because the shuffle and the openings change it while the configured board must serve
    // later games.
    std::vector<std::int32_t> closed = settings.board;
    play.random.Shuffle(closed);
    Value phases;
    for (std::int32_t round = 0; round < Core::Count(settings.rounds); ++round) {
      Value opened;
      // Stops at one closed case, so the player's own case at the front is never opened and the
      // average below still has a case to count, however many openings the rounds ask for. This
      // takes a board that isn't empty.
      for (int left = settings.rounds[round]; left > 0 && closed.size() > 1; --left) {
        opened.Add(closed.back() * coinValue);
        closed.pop_back();
      }
      // The average includes the player's own case, as its value is still unknown to the player.
      // It is in coins, rounded down.
      const std::int64_t average = std::accumulate(closed.begin(), closed.end(), 0) / Core::Count(closed);
      phases.Add(
          Phase(play, round + 1, average * settings.offerPercents.at(round) / 100 * coinValue, opened));
    }
    const std::int64_t myCase = closed.at(0) * coinValue;
    // One phase more than there are rounds: it opens nothing and offers the value of the player's
    // own case, for a player who turned down each earlier offer.
    phases.Add(Phase(play, Core::Count(settings.rounds) + 1, myCase, Value::Array(Value::ItemList())));
    spin.values.Set("gorseGame", Value::Map({{"myCase", myCase}, {"phases", phases}}));
    play.Mark("gorseGame");
  }

  // Registers the offer with the play and puts the hash it gets back into the phase, next to the
  // same amount and id, so the two must stay in step.
  static Value Phase(SlotPlay& play, std::int32_t number, std::int64_t offer, const Value& opened) {
    const std::string id = "phase" + std::to_string(number);
    const std::string hash = play.MakeOffer(offer, Value::Map({{"offer", offer}, {"phaseId", id}}));
    return Value::Map(
        {{"offer", offer}, {"openCases", opened}, {"phaseId", id}, {"phaseNumber", number}, {"hash", hash}});
  }

  GorseCasesSettings settings;
};

}  // namespace

std::unique_ptr<SlotRules> MakeGorseCasesRules(const SlotMath&, const Core::Value& settings) {
  return std::make_unique<GorseCasesRules>(Core::FromValue<GorseCasesSettings>(settings));
}

}  // namespace Backend
