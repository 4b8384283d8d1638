/*
 * Defines the calls through which games report what happens in them to the app's analytics. They
 * run from the request for a game to its exit, through spins, bets and bonus features, and on to
 * groups for bingo and poker. The calls return nothing, so a game cannot tell from them whether a
 * report was sent. The interface holds no state, and the values of a report travel as arguments.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/value.h"
#include "host/game_events.h"

namespace Qor::Modules::Purchases {
// A forward declaration is enough because the product is only passed by reference here; code that
// reads its members needs the full type.
class BoostProduct;
}

namespace Qor::Modules::Games {

// Receives everything that a running game reports. Slot games reach it through the delegates of
// host/game_events.h; bingo and poker call it directly.
class IGameAnalyticsService {
 public:
  // Virtual, so that an implementation can be destroyed through a pointer to this interface.
  virtual ~IGameAnalyticsService() = default;

  // The start and exit calls carry no game id, so an implementation that needs one there must keep
  // it from here or get it elsewhere.
  virtual void FireGameRequested(const std::string& gameId, const std::string& from,
                                 const std::string& sessionId, std::int32_t index) = 0;
  virtual void FireGameStarted() = 0;
  virtual void FireGameExited() = 0;

  // A run of 20 spins that is cancelled after 7 reports 20 here and 7 in FireAutoSpinCancelled.
  virtual void FireAutoSpinStarted(std::int32_t numberOfSpinsRequested) = 0;
  virtual void FireAutoSpinDepleted(std::int32_t totalAutoSpins) = 0;
  virtual void FireAutoSpinCancelled(std::int32_t spinsUsed) = 0;
  virtual void FireFreespinsBegin(std::int32_t freespinsCount) = 0;
  virtual void FireFreespinsCompleted(std::int64_t totalWin, std::int64_t bet) = 0;
  virtual void FireFreespinsExtra(std::int32_t numFreeSpinsExtra) = 0;
  // The bet comes before the balance. Both have the same type, so swapped arguments would still
  // compile.
  virtual void FireOutOfTokens(std::int64_t totalBet, std::int64_t userTokenBalance) = 0;
  virtual void FirePaytableOpened() = 0;
  virtual void FirePaytableClicked(std::int32_t change) = 0;
  virtual void FirePaytableClosed() = 0;

  // The bets are multiplied by `baseBetMultiplier` to give total bets.
  virtual void FireBetConfigurationReceived(std::int64_t baseMinBet, std::int64_t baseDefaultBet,
                                            std::int64_t baseMaxBet, const std::vector<std::int32_t>& bets,
                                            std::int64_t baseBetMultiplier, bool hasBetUp) = 0;
  // Takes a total bet, already multiplied, unlike the base bets above: a base bet of 5 with a
  // multiplier of 20 is 100 here.
  virtual void FireBetChanged(std::int64_t totalBet, std::int32_t activePaylines) = 0;
  // Three flags stand side by side, as do two strings, so a wrong order compiles and mislabels the
  // spin. Check the order at the call sites and in the delegates when changing this list.
  virtual void FireSpinSuccess(std::int64_t totalBet, std::int64_t win, GameSpinType spinType,
                               BigWinType winType, bool triggersFreespins, bool triggersRespins, bool has5OAK,
                               const std::string& bigWinTierName, const std::string& artificialWinType,
                               bool giftedSpins, std::int64_t spinResponseTimeMs,
                               ExperienceType experienceType) = 0;
  virtual void FireBetPlaced(std::int64_t totalBet) = 0;
  virtual void FireGameBackToIdle() = 0;
  virtual void FireFanfareSkipped() = 0;
  virtual void FireBigWinAwarded(std::int64_t bet, std::int64_t win, const std::string& nameOfTier) = 0;
  virtual void FireSlamStopRequested() = 0;
  virtual void FireSpinServiceFailed(std::int32_t statusCode, const std::string& errorMsg) = 0;

  // The feature's name is the only link between the begin, extra and end reports of a minigame, so
  // pass the same text to all three.
  virtual void FireMinigameBegin(const std::string& feature, std::int32_t value) = 0;
  virtual void FireMinigameEnded(const std::string& feature, std::int64_t tokensWon,
                                 std::int64_t tokensUsed) = 0;
  virtual void FireMinigameExtra(const std::string& feature, std::int32_t valueAdded) = 0;
  virtual void FireScatterWin(std::int64_t tokensWon) = 0;
  virtual void FireScreenOpenedSignal(const std::string& uiElement) = 0;
  virtual void FireScreenClosedSignal(const std::string& uiElement) = 0;
  virtual void FireSlotButtonClickedSignal(const std::string& uiElement, const std::string& trigger) = 0;
  virtual void FireBetZoneUpdated(std::int32_t zoneIndex) = 0;
  // A separate virtual function, so a concrete implementation must override both overloads. The
  // shorter one says nothing about an ante bet; it does not mean an ante bet of 0.
  virtual void FireBetZoneUpdated(std::int32_t zoneIndex, std::int32_t anteBet) = 0;
  virtual void FireTumblingGameStatus() = 0;
  // `qualified` is a bool here but text in FirePersonalJackpotStatusSignal. A string literal
  // passed here would silently convert to true.
  virtual void FireJackpotStatusUpdate(std::int32_t enabled, bool qualified, const std::string& type,
                                       std::int64_t win, std::int64_t seed) = 0;
  // Seeds, current values and qualifying bets are each a single string, so the caller has to put
  // several values into one text.
  virtual void FirePersonalJackpotStatusSignal(std::int32_t enabledCategory, const std::string& qualified,
                                               const std::string& type, std::int64_t totalWin,
                                               const std::string& seedValues,
                                               const std::string& currentValues,
                                               const std::string& qualifyingBets) = 0;
  // True means that the bar is hidden, not that it is shown.
  virtual void FireToggleWidgetBar(bool hidden) = 0;
  virtual void FireDynamicMathModelSignal(const std::string& abTestName, const std::string& testLegName) = 0;
  // The starting bet, the balance and the game's default bet are neighbours of one type; keep them
  // in this order.
  virtual void FireStartingBetSignal(std::int64_t startingBet, std::int64_t coinsBalance,
                                     std::int64_t gameDefaultBet, const std::string& defaultBetReason,
                                     const std::string& slotBetCategory) = 0;
  virtual void FireSpecialAndMultiFeatureSignal(const std::string& featureId,
                                                std::int64_t featureTotalCoinsGain, bool isMultiFeature,
                                                std::int64_t additionalFeatureValue,
                                                const std::string& multipleFeatureInfo,
                                                const std::string& additionalInfo) = 0;

  // One call serves both directions: true for a pause, false for its end.
  virtual void FireBingoPaused(bool pause) = 0;
  virtual void FireBingoSpeedChange(std::int32_t gameSpeed, std::int32_t change) = 0;
  // The product is borrowed for the call; an implementation that needs it until the purchase's
  // outcome should keep a copy.
  virtual void FireBingoExtraBallsPurchaseBegin(const Purchases::BoostProduct& product) = 0;
  virtual void FireBingoExtraBallsPurchaseSuccess(const Purchases::BoostProduct& product,
                                                  const std::string& transactionId) = 0;
  virtual void FireBingoExtraBallsPurchaseFail(const Purchases::BoostProduct& product,
                                               const std::string& error) = 0;
  virtual void FireBingoExtraBallsPurchaseCancel(const Purchases::BoostProduct& product) = 0;
  // The amounts are unsigned, unlike the signed ones of the slot calls, so a negative value would
  // wrap: -1 becomes 18446744073709551615.
  virtual void FireBingoSessionStarted(bool ftue, std::uint64_t tokensWagered, std::uint64_t betsPerCard,
                                       std::int32_t bingoCardsPlayed, float startSpeed) = 0;
  // The speeds are whole numbers here, while FireBingoSessionStarted takes a float, so a start
  // speed of 1.5 would arrive as 1.
  virtual void FireBingoResult(std::int32_t bingoCount, std::int32_t megaBingoCount, std::uint64_t winnings,
                               std::uint64_t bet, std::int32_t numberCards, std::int32_t bonusBalls,
                               std::int32_t extraBalls, std::int32_t extraBallsPurchases,
                               std::int32_t completedDaubs, std::int32_t missedDaubs, std::int32_t startSpeed,
                               std::int32_t endSpeed) = 0;

  // `stats` is a map.
  virtual void FirePokerRoundStarted(std::int64_t bet, const Core::Value& stats) = 0;
  virtual void FirePokerRoundFinished(std::int64_t bet, std::int64_t coinsRewarded, const std::string& hand,
                                      const Core::Value& stats) = 0;
  virtual void FirePokerDoubleNoThanks(std::int64_t bet, std::int64_t coinsRewarded, const std::string& hand,
                                       const Core::Value& stats) = 0;
  // The card shown comes before the card that was selected; both are plain strings, so the
  // compiler cannot catch a swap.
  virtual void FirePokerDoubled(std::int64_t bet, std::int64_t coinsRewarded, const std::string& cardShown,
                                const std::string& cardSelected, const Core::Value& stats) = 0;
  virtual void FirePokerSpeedChange(std::int32_t gameSpeed, std::int32_t change,
                                    const Core::Value& stats) = 0;
  // The new bet comes first: a change from 100 to 250 is passed as 250, 100.
  virtual void FirePokerBetChange(std::int64_t selectedBet, std::int64_t previousBet,
                                  const Core::Value& stats) = 0;
};

}  // namespace Qor::Modules::Games
