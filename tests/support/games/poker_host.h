// A host for card games in tests: game analytics that keep what poker reports, and a balance service that
// books every adjustment on the device at once and keeps it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/object.h"
#include "core/value.h"
#include "host/game_analytics.h"
#include "host/network_services.h"
#include "support/slots/machine_test.h"

namespace Testing {

// Turns each poker call, and running out of tokens, into one report. The slot and bingo calls have
// empty bodies and leave no trace, so a test that wants to see one of them has to give it a body
// that adds a report, like those at the top.
class PokerAnalytics final : public Core::Object, public Qor::Modules::Games::IGameAnalyticsService {
 public:
  using GameSpinType = Qor::Modules::Games::GameSpinType;
  using BigWinType = Qor::Modules::Games::BigWinType;
  using ExperienceType = Qor::Modules::Games::ExperienceType;
  // One shape serves all calls, so what the two numbers and the text mean depends on the name.
  struct Report {
    // The method's name without "Fire" and "Poker": FirePokerBetChange becomes "BetChange", and
    // FireOutOfTokens becomes "OutOfTokens".
    std::string name;
    // The bet of the round, except that "SpeedChange" puts the game speed here and "BetChange" the
    // newly selected bet.
    std::int64_t bet = 0;
    // The coins rewarded, but the change of speed for "SpeedChange", the previous bet for
    // "BetChange" and the user's balance for "OutOfTokens". It is 0 for "RoundStarted", which has
    // no second number.
    std::int64_t tokens = 0;
    // The hand, or the two cards for "Doubled". It is empty for the reports that have neither.
    std::string hand;
    // A default value for "OutOfTokens", the one report whose call brings no stats.
    Core::Value stats;
  };

  // The stats are cloned here and in the calls below, so that a report holds a value of its own
  // and not the caller's.
  void FirePokerRoundStarted(std::int64_t bet, const Core::Value& stats) override {
    reports.push_back({"RoundStarted", bet, 0, "", stats.Clone()});
  }
  void FirePokerRoundFinished(std::int64_t bet, std::int64_t coinsRewarded, const std::string& hand,
                              const Core::Value& stats) override {
    reports.push_back({"RoundFinished", bet, coinsRewarded, hand, stats.Clone()});
  }
  // Has the same layout as a finished round, so a test must look at the name to tell the two
  // apart.
  void FirePokerDoubleNoThanks(std::int64_t bet, std::int64_t coinsRewarded, const std::string& hand,
                               const Core::Value& stats) override {
    reports.push_back({"DoubleNoThanks", bet, coinsRewarded, hand, stats.Clone()});
  }
  // The shown card comes first: "a" shown and "b" selected are kept as "a/b".
  void FirePokerDoubled(std::int64_t bet, std::int64_t coinsRewarded, const std::string& cardShown,
                        const std::string& cardSelected, const Core::Value& stats) override {
    reports.push_back({"Doubled", bet, coinsRewarded, cardShown + "/" + cardSelected, stats.Clone()});
  }
  // Both numbers are widened to 64 bits with their sign, so a change of -1 is still -1 in the
  // report.
  void FirePokerSpeedChange(std::int32_t gameSpeed, std::int32_t change, const Core::Value& stats) override {
    reports.push_back({"SpeedChange", gameSpeed, change, "", stats.Clone()});
  }
  // The new bet comes before the old one: going from 100 to 250 reports a bet of 250 and tokens of
  // 100.
  void FirePokerBetChange(std::int64_t selectedBet, std::int64_t previousBet,
                          const Core::Value& stats) override {
    reports.push_back({"BetChange", selectedBet, previousBet, "", stats.Clone()});
  }
  void FireOutOfTokens(std::int64_t totalBet, std::int64_t userTokenBalance) override {
    reports.push_back({"OutOfTokens", totalBet, userTokenBalance, "", {}});
  }

  // The rest is not poker's.
  void FireGameRequested(const std::string& gameId, const std::string& from, const std::string& sessionId,
                         std::int32_t index) override {}
  void FireGameStarted() override {}
  void FireGameExited() override {}
  void FireAutoSpinStarted(std::int32_t numberOfSpinsRequested) override {}
  void FireAutoSpinDepleted(std::int32_t totalAutoSpins) override {}
  void FireAutoSpinCancelled(std::int32_t spinsUsed) override {}
  void FireFreespinsBegin(std::int32_t freespinsCount) override {}
  void FireFreespinsCompleted(std::int64_t totalWin, std::int64_t bet) override {}
  void FireFreespinsExtra(std::int32_t numFreeSpinsExtra) override {}
  void FirePaytableOpened() override {}
  void FirePaytableClicked(std::int32_t change) override {}
  void FirePaytableClosed() override {}
  void FireBetConfigurationReceived(std::int64_t baseMinBet, std::int64_t baseDefaultBet,
                                    std::int64_t baseMaxBet, const std::vector<std::int32_t>& bets,
                                    std::int64_t baseBetMultiplier, bool hasBetUp) override {}
  // Not the poker call of nearly the same name, so this adds no "BetChange" report.
  void FireBetChanged(std::int64_t totalBet, std::int32_t activePaylines) override {}
  void FireSpinSuccess(std::int64_t totalBet, std::int64_t win, GameSpinType spinType, BigWinType winType,
                       bool triggersFreespins, bool triggersRespins, bool has5OAK,
                       const std::string& bigWinTierName, const std::string& artificialWinType,
                       bool giftedSpins, std::int64_t spinResponseTimeMs,
                       ExperienceType experienceType) override {}
  void FireBetPlaced(std::int64_t totalBet) override {}
  void FireGameBackToIdle() override {}
  void FireFanfareSkipped() override {}
  void FireBigWinAwarded(std::int64_t bet, std::int64_t win, const std::string& nameOfTier) override {}
  void FireSlamStopRequested() override {}
  void FireSpinServiceFailed(std::int32_t statusCode, const std::string& errorMsg) override {}
  void FireMinigameBegin(const std::string& feature, std::int32_t value) override {}
  void FireMinigameEnded(const std::string& feature, std::int64_t tokensWon,
                         std::int64_t tokensUsed) override {}
  void FireMinigameExtra(const std::string& feature, std::int32_t valueAdded) override {}
  void FireScatterWin(std::int64_t tokensWon) override {}
  void FireScreenOpenedSignal(const std::string& uiElement) override {}
  void FireScreenClosedSignal(const std::string& uiElement) override {}
  void FireSlotButtonClickedSignal(const std::string& uiElement, const std::string& trigger) override {}
  void FireBetZoneUpdated(std::int32_t zoneIndex) override {}
  void FireBetZoneUpdated(std::int32_t zoneIndex, std::int32_t anteBet) override {}
  void FireTumblingGameStatus() override {}
  void FireJackpotStatusUpdate(std::int32_t enabled, bool qualified, const std::string& type,
                               std::int64_t win, std::int64_t seed) override {}
  void FirePersonalJackpotStatusSignal(std::int32_t enabledCategory, const std::string& qualified,
                                       const std::string& type, std::int64_t totalWin,
                                       const std::string& seedValues, const std::string& currentValues,
                                       const std::string& qualifyingBets) override {}
  void FireToggleWidgetBar(bool hidden) override {}
  void FireDynamicMathModelSignal(const std::string& abTestName, const std::string& testLegName) override {}
  void FireStartingBetSignal(std::int64_t startingBet, std::int64_t coinsBalance, std::int64_t gameDefaultBet,
                             const std::string& defaultBetReason,
                             const std::string& slotBetCategory) override {}
  void FireSpecialAndMultiFeatureSignal(const std::string& featureId, std::int64_t featureTotalCoinsGain,
                                        bool isMultiFeature, std::int64_t additionalFeatureValue,
                                        const std::string& multipleFeatureInfo,
                                        const std::string& additionalInfo) override {}
  void FireBingoPaused(bool pause) override {}
  // Takes the same two numbers as the poker speed change, but leaves no "SpeedChange" report.
  void FireBingoSpeedChange(std::int32_t gameSpeed, std::int32_t change) override {}
  void FireBingoExtraBallsPurchaseBegin(const Qor::Modules::Purchases::BoostProduct& product) override {}
  void FireBingoExtraBallsPurchaseSuccess(const Qor::Modules::Purchases::BoostProduct& product,
                                          const std::string& transactionId) override {}
  void FireBingoExtraBallsPurchaseFail(const Qor::Modules::Purchases::BoostProduct& product,
                                       const std::string& error) override {}
  void FireBingoExtraBallsPurchaseCancel(const Qor::Modules::Purchases::BoostProduct& product) override {}
  void FireBingoSessionStarted(bool ftue, std::uint64_t tokensWagered, std::uint64_t betsPerCard,
                               std::int32_t bingoCardsPlayed, float startSpeed) override {}
  void FireBingoResult(std::int32_t bingoCount, std::int32_t megaBingoCount, std::uint64_t winnings,
                       std::uint64_t bet, std::int32_t numberCards, std::int32_t bonusBalls,
                       std::int32_t extraBalls, std::int32_t extraBallsPurchases, std::int32_t completedDaubs,
                       std::int32_t missedDaubs, std::int32_t startSpeed, std::int32_t endSpeed) override {}

  // In the order of the calls. Nothing here empties it, so a test that cares about one round alone
  // has to clear it or count from where that round began.
  std::vector<Report> reports;
};

// Books each adjustment at once, and writes the booked balance into the device's, as the app's service does
// with the backend's answer. The booking starts from the device's balance at the first adjustment.
class BookingBalanceService final : public Core::Object,
                                    public Qor::Services::NetworkServices::IBalanceService {
 public:
  using BalanceType = Qor::Services::NetworkServices::BalanceType;

  explicit BookingBalanceService(Qor::Services::NetworkServices::IBalanceModel& model) : model(model) {}

  // One call of UpdateBalanceAsync, kept as the game made it.
  struct Adjustment {
    // Signed: a negative amount takes from the balance.
    std::int64_t amount;
    std::string source;
  };

  // The callback is not called, so code that waits for a loaded balance goes on waiting.
  void LoadBalanceAsync(Core::Action<std::int64_t, std::string>, BalanceType) override {}
  // Everything happens before this returns: the adjustment is kept, the request signal raised, the
  // balance set and the answer signal raised. The callback is left out, so a game learns of the
  // answer from the signal or the model.
  void UpdateBalanceAsync(std::int64_t increment, const std::string& source,
                          Core::Action<std::int64_t, BalanceType>, BalanceType type) override;
  // Holds because an update is over by the time UpdateBalanceAsync returns. A listener that asks
  // during one of its signals is told false as well.
  bool IsBalanceUpdateInProgress() const override { return false; }

  // The net of the adjustments, not the balance: -100 and 250 give 150, and no adjustments give 0.
  // The types of balance are not told apart.
  std::int64_t Total() const;

  // Clearing this also restarts the booking, since the next adjustment finds it empty and reads
  // the model's balance anew.
  std::vector<Adjustment> adjustments;
  // The balance after the latest adjustment. Until the first one it is 0, whatever the device's
  // balance is. Between adjustments it does not follow the model, so a balance set there by other
  // code is overwritten by the next booking.
  std::int64_t ledger = 0;

 private:
  // Held by reference, so the model has to outlive this service.
  Qor::Services::NetworkServices::IBalanceModel& model;
};

// A card table in the mock host, with the two services above in a container of its own.
class CardTableTest : public MachineTest {
 protected:
  // A plain function pointer, so a lambda passed here must capture nothing.
  explicit CardTableTest(void (*registerTypes)(Core::TypeRegistry&));

  // Packs the folder GAME_ID_game and instantiates its template of that name.
  void OpenTable(const std::string& gameId);
  // Needs an open table, as the machine is used without a check. It destroys the machine and steps
  // one frame; the table's container and its bindings stay.
  void CloseTable();

  // The cast in this and in Ledger relies on the bindings made in the constructor. A test that
  // binds another service in their place must not use them.
  PokerAnalytics& Reports() const;
  BookingBalanceService& Ledger() const;
  // The amounts in the order of booking. It also expects each adjustment so far to have this
  // source.
  std::vector<std::int64_t> Amounts(const std::string& source) const;

  // Made once for each test, not for each table, so a reopened game gets the same container.
  Core::Own<Core::Container> table;
  // Empty until OpenTable has instantiated the template.
  Core::Ref<Engine::Node> machine;
  // The id last given to OpenTable. Closing the table does not clear it.
  std::string openGame;
};

}  // namespace Testing
