/*
 * Declares the service that games report their play to, and a small collector it owns that holds
 * back what messaging and promotions are to hear. Reports arrive one call at a time through the
 * Fire methods, many of them by way of delegates bound to IGameAnalyticsService. Most calls carry
 * only their own event, so the fields hold what must last from one to the next: the active game,
 * the open spin session, and the autospin, minigame, bet and jackpot state. The collector takes
 * spins as they happen and gives them up at a flush.
 */
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/messaging/messaging_service.h"
#include "app/rate_us/rate_us_service.h"
#include "core/signal_bus.h"
#include "host/game_analytics.h"
#include "host/play_signals.h"

namespace Qor::Modules::Games {

// Collects what a slot game's spins did, and tells messaging and promotions once the game is idle, so that
// no popup interrupts a spin.
class SlotMessagingTriggers {
 public:
  // Keeps references only, so the bus and both services must outlive this object.
  SlotMessagingTriggers(Core::SignalBus& bus, Messaging::IMessagingService& messaging,
                        RateUs::IRateUsService& rateUs)
      : bus(bus), messaging(messaging), rateUs(rateUs) {}

  void CountSpin(const std::string& gameId, GameSpinType spinType, BigWinType winType);
  // Only raises a flag, so two jackpots noted before a flush look the same as one.
  void NoteJackpot() { hasWonJackpot = true; }
  void Flush(const std::string& gameId);

 private:
  Core::SignalBus& bus;
  Messaging::IMessagingService& messaging;
  RateUs::IRateUsService& rateUs;

  // Counts are per game id. Indexing with `[]` starts a new game at 0 but also adds it to the map,
  // so use `find` where a lookup must not leave an entry.
  std::map<std::string, std::int32_t> spinsMade;
  // One figure for the whole object, not split by game as `spinsMade` is.
  std::int32_t totalSpinsMade = 0;
  // Payloads are held by value, so they can wait here after the call that made them has returned.
  std::vector<Messaging::InAppPayload> spinEvents;
  // Has room for one win type, so a later assignment replaces the earlier one; None stands for no
  // win noted.
  BigWinType lastWinType = BigWinType::None;
  bool hasPlayedFreeRound = false;
  bool hasWonJackpot = false;
};

// Turns the games' reports into signals, and keeps a record of all that each paid spin leads to.
class GameAnalyticsService final : public Core::Object, public IGameAnalyticsService {
 public:
  // Has the same form as the `feature` strings of the minigame calls, which lets free spins share
  // BeginFeature, EndFeature and the single `minigame` record.
  static constexpr char FreespinsMinigameId[] = "freespins";

  // The class has no field for `rateUs`; the member that needs it is `triggers`.
  GameAnalyticsService(Core::SignalBus& bus, Messaging::IMessagingService& messaging,
                       RateUs::IRateUsService& rateUs);

  // The one report that names the game. The others carry no game id, so code that needs one has to
  // take it from `activeGameId`.
  void FireGameRequested(const std::string& gameId, const std::string& from, const std::string& sessionId,
                         std::int32_t index) override;
  void FireGameStarted() override;
  void FireGameExited() override;
  // The three autospin reports carry different counts: the spins requested at the start, the total
  // when they run out, and those used when the player cancels.
  void FireAutoSpinStarted(std::int32_t numberOfSpinsRequested) override;
  void FireAutoSpinDepleted(std::int32_t totalAutoSpins) override;
  void FireAutoSpinCancelled(std::int32_t spinsUsed) override;
  void FireFreespinsBegin(std::int32_t freespinsCount) override;
  // The win comes before the bet here, while FireBigWinAwarded takes the bet first. Both are
  // 64-bit integers, so swapped arguments still compile.
  void FireFreespinsCompleted(std::int64_t totalWin, std::int64_t bet) override;
  void FireFreespinsExtra(std::int32_t numFreeSpinsExtra) override;
  void FireOutOfTokens(std::int64_t totalBet, std::int64_t userTokenBalance) override;
  void FirePaytableOpened() override;
  void FirePaytableClicked(std::int32_t change) override;
  void FirePaytableClosed() override;
  void FireBetConfigurationReceived(std::int64_t baseMinBet, std::int64_t baseDefaultBet,
                                    std::int64_t baseMaxBet, const std::vector<std::int32_t>& bets,
                                    std::int64_t baseBetMultiplier, bool hasBetUp) override;
  void FireBetChanged(std::int64_t totalBet, std::int32_t activePaylines) override;
  // The signature has to stay in step with PublishSpinEvent, which is bound to this method by
  // member pointer. Three flags stand side by side, so check their order at a call.
  // BeginSpinSession needs just four of these values: bet, win, win type and whether free spins
  // follow.
  void FireSpinSuccess(std::int64_t totalBet, std::int64_t win, GameSpinType spinType, BigWinType winType,
                       bool triggersFreespins, bool triggersRespins, bool has5OAK,
                       const std::string& bigWinTierName, const std::string& artificialWinType,
                       bool giftedSpins, std::int64_t spinResponseTimeMs,
                       ExperienceType experienceType) override;
  void FireBetPlaced(std::int64_t totalBet) override;
  void FireGameBackToIdle() override;
  void FireFanfareSkipped() override;
  void FireBigWinAwarded(std::int64_t bet, std::int64_t win, const std::string& nameOfTier) override;
  void FireSlamStopRequested() override;
  void FireSpinServiceFailed(std::int32_t statusCode, const std::string& errorMsg) override;
  void FireMinigameBegin(const std::string& feature, std::int32_t value) override;
  void FireMinigameEnded(const std::string& feature, std::int64_t tokensWon,
                         std::int64_t tokensUsed) override;
  void FireMinigameExtra(const std::string& feature, std::int32_t valueAdded) override;
  void FireScatterWin(std::int64_t tokensWon) override;
  void FireScreenOpenedSignal(const std::string& uiElement) override;
  void FireScreenClosedSignal(const std::string& uiElement) override;
  void FireSlotButtonClickedSignal(const std::string& uiElement, const std::string& trigger) override;
  void FireBetZoneUpdated(std::int32_t zoneIndex) override;
  // A separate overload and not a default argument, because the interface declares both as virtual
  // methods. Code that takes the address of FireBetZoneUpdated must therefore cast to the overload
  // it wants.
  void FireBetZoneUpdated(std::int32_t zoneIndex, std::int32_t anteBet) override;
  void FireTumblingGameStatus() override;
  void FireJackpotStatusUpdate(std::int32_t enabled, bool qualified, const std::string& type,
                               std::int64_t win, std::int64_t seed) override;
  // Unlike FireJackpotStatusUpdate, this takes `qualified` and the seed as text, so neither can be
  // assigned directly to `jackpot.isQualified` or `jackpot.seedValue`.
  void FirePersonalJackpotStatusSignal(std::int32_t enabledCategory, const std::string& qualified,
                                       const std::string& type, std::int64_t totalWin,
                                       const std::string& seedValues, const std::string& currentValues,
                                       const std::string& qualifyingBets) override;
  void FireToggleWidgetBar(bool hidden) override;
  void FireDynamicMathModelSignal(const std::string& abTestName, const std::string& testLegName) override;
  void FireStartingBetSignal(std::int64_t startingBet, std::int64_t coinsBalance, std::int64_t gameDefaultBet,
                             const std::string& defaultBetReason,
                             const std::string& slotBetCategory) override;
  void FireSpecialAndMultiFeatureSignal(const std::string& featureId, std::int64_t featureTotalCoinsGain,
                                        bool isMultiFeature, std::int64_t additionalFeatureValue,
                                        const std::string& multipleFeatureInfo,
                                        const std::string& additionalInfo) override;
  void FireBingoPaused(bool pause) override;
  void FireBingoSpeedChange(std::int32_t gameSpeed, std::int32_t change) override;
  // A purchase opens with this report and ends in success, failure or cancellation. Only success
  // brings a transaction id, and only failure an error text.
  void FireBingoExtraBallsPurchaseBegin(const Purchases::BoostProduct& product) override;
  void FireBingoExtraBallsPurchaseSuccess(const Purchases::BoostProduct& product,
                                          const std::string& transactionId) override;
  void FireBingoExtraBallsPurchaseFail(const Purchases::BoostProduct& product,
                                       const std::string& error) override;
  void FireBingoExtraBallsPurchaseCancel(const Purchases::BoostProduct& product) override;
  // Bingo amounts are unsigned, while slot and poker amounts are signed, so convert before mixing
  // or subtracting them.
  void FireBingoSessionStarted(bool ftue, std::uint64_t tokensWagered, std::uint64_t betsPerCard,
                               std::int32_t bingoCardsPlayed, float startSpeed) override;
  // Ten of the twelve arguments are plain 32-bit counts or speeds, so the compiler can't catch a
  // wrong order. The speeds are whole numbers here, though FireBingoSessionStarted takes a float.
  void FireBingoResult(std::int32_t bingoCount, std::int32_t megaBingoCount, std::uint64_t winnings,
                       std::uint64_t bet, std::int32_t numberCards, std::int32_t bonusBalls,
                       std::int32_t extraBalls, std::int32_t extraBallsPurchases, std::int32_t completedDaubs,
                       std::int32_t missedDaubs, std::int32_t startSpeed, std::int32_t endSpeed) override;
  void FirePokerRoundStarted(std::int64_t bet, const Core::Value& stats) override;
  void FirePokerRoundFinished(std::int64_t bet, std::int64_t coinsRewarded, const std::string& hand,
                              const Core::Value& stats) override;
  void FirePokerDoubleNoThanks(std::int64_t bet, std::int64_t coinsRewarded, const std::string& hand,
                               const Core::Value& stats) override;
  void FirePokerDoubled(std::int64_t bet, std::int64_t coinsRewarded, const std::string& cardShown,
                        const std::string& cardSelected, const Core::Value& stats) override;
  void FirePokerSpeedChange(std::int32_t gameSpeed, std::int32_t change, const Core::Value& stats) override;
  void FirePokerBetChange(std::int64_t selectedBet, std::int64_t previousBet,
                          const Core::Value& stats) override;

 private:
  using SpinSessionData = SpinSessionCompletedSignal::SpinSessionData;

  void ListenToJackpots();
  void BeginSpinSession(std::int64_t totalBet, std::int64_t win, BigWinType winType, bool triggersFreespins);
  void CompleteSpinSession();
  // Leaves `betting` unchanged, being const. An empty result means there is no difference to give,
  // which is not the same as 0, so callers must test for a value first.
  std::optional<std::int32_t> BetIndexDelta(std::int64_t totalBet) const;
  // There is one `minigame` record, so two features can't be tracked side by side.
  void BeginFeature(const std::string& feature, std::int32_t value);
  void EndFeature(const std::string& feature, std::int64_t tokensWon, std::int64_t tokensUsed);

  Core::SignalBus& bus;
  Messaging::IMessagingService& messaging;
  // Must stay below `bus` and `messaging`: members are built in the order of declaration.
  SlotMessagingTriggers triggers;

  std::string activeGameId;
  bool isFirstSpinInSession = false;
  bool isGameTumbling = false;
  // Empty while no session is open, so check it before reading. The type is the one
  // SpinSessionCompletedSignal defines, so the record can go into that signal as it is.
  std::optional<SpinSessionData> session;

  struct {
    bool isOn = false;
    std::int32_t selected = 0;
    std::int32_t used = 0;
  } autospin;

  // `startTime` and the rest describe a running feature only while `isActive` is true.
  struct {
    std::string id;
    std::int32_t value = 0;
    Core::DateTime startTime;
    bool isActive = false;
  } minigame;

  struct {
    std::int64_t base = 0;
    std::int64_t defaultTotal = 0;
    std::int64_t currentTotal = 0;
    std::vector<std::int32_t> levels;
    // Zone 0 is also the initial value, so read `hasZones` to tell a reported zone 0 from no
    // report.
    std::int32_t zoneIndex = 0;
    std::int64_t anteBet = 0;
    // From the game's first report of its zone until the next game.
    bool hasZones = false;
  } betting;

  struct {
    std::int32_t enabledCategory = 0;
    bool isQualified = false;
    std::int64_t winAmount = 0;
    std::int64_t seedValue = 0;
    std::string type;
  } jackpot;
};

}  // namespace Qor::Modules::Games
