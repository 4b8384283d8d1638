/*
 * Turns the reports of a running game into bus signals and in-app messages. A paid spin opens a
 * spin session filled from the remembered bet, auto-spin, jackpot and mini game state; later
 * reports add to it, and the return to idle completes and sends it. While a game tumbles, each
 * spin report opens a session, and the end of the free spins completes it. In-app spin messages
 * are queued by SlotMessagingTriggers and sent at idle. FireGameRequested must come first, as it
 * sets the game id and the first-spin flag that later reports use.
 */
#include "app/games/analytics_service.h"

#include <algorithm>
#include <utility>

#include "app/messaging/non_analytic_signals.h"
#include "core/json.h"
#include "core/numbers.h"
#include "core/runtime.h"
#include "core/timer.h"
#include "host/game_signals.h"
#include "host/jackpots.h"
#include "host/purchases.h"

namespace Qor::Modules::Games {
namespace {

namespace InApp = Messaging::InAppTriggerEvents;
namespace PayloadKeys = Messaging::InappTriggerPayloadKeys;
namespace SlotMoments = NonAnalyticSignals::Slots;

// These machines are still showing the result when they report the round.
constexpr double kPokerMessageDelay = 2.7;

// Matches the whole id, so a variant under another id gets its message without delay.
bool DelaysPokerMessages(const std::string& gameId) {
  return gameId == "quarry_poker" || gameId == "deuces_wild";
}

// "true", or a list or map of which one entry is true.
bool IsQualified(const std::string& json) {
  const std::optional<Core::Value> value = Core::TryParseJson(json);
  // A text that does not parse counts as not qualified.
  if (!value) return false;
  if (value->IsBool()) return value->ToBool();
  // Only JSON booleans count: {"mini":false,"major":true} qualifies, [false,1] does not.
  const auto isTrue = [](const Core::Value& entry) { return entry.IsBool() && entry.ToBool(); };
  return std::ranges::any_of(value->Items(), isTrue) ||
         std::ranges::any_of(value->Members(), [&](const auto& member) { return isTrue(member.second); });
}

// A number, or the sum of those of a list or map.
std::int64_t SumOfAmounts(const std::string& json) {
  const std::optional<Core::Value> value = Core::TryParseJson(json);
  if (!value) return 0;
  if (value->IsNumber()) return value->TryInt64().value_or(0);
  std::int64_t sum = 0;
  // An entry without a 64-bit integer value adds 0 and does not spoil the rest:
  // {"mini":100,"major":250} gives 350. The saturating add holds a huge sum at the limit, where a
  // plain one would overflow.
  for (const Core::Value& item : value->Items()) sum = Core::SaturatingAdd(sum, item.TryInt64().value_or(0));
  for (const auto& [key, item] : value->Members())
    sum = Core::SaturatingAdd(sum, item.TryInt64().value_or(0));
  return sum;
}

// Used for both the start and the end of a feature, so that the two times are on the same clock
// and can be compared.
Core::DateTime DeviceTime() {
  return Core::UtcNow().ToLocalTime();
}

// Shared by the four extra-ball purchase reports, so that they describe a product alike. The price
// is narrowed to float, which can round it.
BoostPurchase ExtraBallsPurchase(const Purchases::BoostProduct& product) {
  return {.IsExtraBalls = true,
          .ProductID = product.Sku(),
          .UsdAmount = static_cast<float>(product.PriceAmount())};
}

}  // namespace

void SlotMessagingTriggers::CountSpin(const std::string& gameId, GameSpinType spinType, BigWinType winType) {
  // Free spins leave the counters and the last win type alone and only note that a free round was
  // played. A respin is counted like an ordinary spin.
  if (spinType == GameSpinType::Free) {
    hasPlayedFreeRound = true;
    return;
  }
  lastWinType = winType;
  // Without a game id the win type is still remembered, but no spin is counted or queued.
  if (gameId.empty()) return;
  // The counters are raised before they are written, so they include this spin: the third spin
  // overall and the first on this game sends "3" and "1".
  spinEvents.push_back({{PayloadKeys::SlotsSpinGameId, gameId},
                        {PayloadKeys::SlotsSpinTotalSpinsMade, std::to_string(++totalSpinsMade)},
                        {PayloadKeys::SlotsSpinGameSpecificSpinsMade, std::to_string(++spinsMade[gameId])}});
}

void SlotMessagingTriggers::Flush(const std::string& gameId) {
  // The queue is emptied before the first message goes out, so a spin that is reported while
  // messages are being sent lands in a new queue and does not disturb this loop.
  for (const Messaging::InAppPayload& payload : std::exchange(spinEvents, {})) {
    messaging.TriggerInappEvent(InApp::SlotsSpin, payload);
    bus.Fire<SlotMoments::SlotSpinCompletedSignal>();
  }
  // A big win is passed on only while the player cannot be asked for a rating. Of the win types,
  // HugeWin alone also triggers an in-app message; the others reach just the bus.
  if (lastWinType != BigWinType::None && !rateUs.CanAskForRating()) {
    if (lastWinType == BigWinType::HugeWin) {
      messaging.TriggerInappEvent(InApp::SlotsWinHugeWin, {{PayloadKeys::SlotsWinHugeWinGameId, gameId}});
    }
    bus.Fire(SlotMoments::SlotBigWinSignal{lastWinType});
  }
  // The flag is cleared as it is read, so a round of ten free spins gives one message and not ten.
  if (std::exchange(hasPlayedFreeRound, false)) {
    messaging.TriggerInappEvent(InApp::SlotsWinFreeRound);
    bus.Fire<SlotMoments::SlotFreeRoundOverSignal>();
  }
  if (std::exchange(hasWonJackpot, false)) {
    messaging.TriggerInappEvent(InApp::SlotsWinJackpot);
    bus.Fire<SlotMoments::SlotJackpotWonSignal>();
  }
}

GameAnalyticsService::GameAnalyticsService(Core::SignalBus& bus, Messaging::IMessagingService& messaging,
                                           RateUs::IRateUsService& rateUs)
    : bus(bus), messaging(messaging), triggers(bus, messaging, rateUs) {
  ListenToJackpots();
}

// Keeps the jackpot state up to date from bus signals. The values do not go into an open spin
// session; the next BeginSpinSession copies them.
void GameAnalyticsService::ListenToJackpots() {
  using namespace Qor::Services::ProgressiveJackpot;
  bus.Subscribe<ProgressiveJackpotEnabledSignal>(this, [this](const ProgressiveJackpotEnabledSignal& signal) {
    // This signal knows only on or off, so it is stored as category 1 or 0, and the type left by
    // an earlier report is dropped.
    jackpot.enabledCategory = signal.IsJackpotEnabled ? 1 : 0;
    jackpot.type.clear();
  });
  bus.Subscribe<ProgressiveJackpotQualifiedSignal>(this,
                                                   [this](const ProgressiveJackpotQualifiedSignal& signal) {
                                                     jackpot.isQualified = signal.IsQualifiedForJackpot;
                                                   });
  bus.Subscribe<ProgressiveJackpotWinSignal>(this, [this](const ProgressiveJackpotWinSignal& signal) {
    jackpot.winAmount = signal.JackpotAmountWin;
    triggers.NoteJackpot();
  });
  bus.Subscribe<ProgressiveJackpotNoWinSignal>(this, [this] {
    jackpot.winAmount = 0;
    jackpot.seedValue = 0;
  });
  bus.Subscribe<ProgressiveJackpotSeedValueSignal>(this,
                                                   [this](const ProgressiveJackpotSeedValueSignal& signal) {
                                                     jackpot.seedValue = signal.JackpotSeedValue;
                                                   });
}

void GameAnalyticsService::FireGameRequested(const std::string& gameId, const std::string& from,
                                             const std::string& sessionId, std::int32_t index) {
  activeGameId = gameId;
  // Set at the request and not at the start, so entering the game does not make a later spin the
  // first one again.
  isFirstSpinInSession = true;
  // Zones belong to one game. The bet levels stay until the new game's configuration replaces
  // them.
  betting.hasZones = false;
  betting.zoneIndex = 0;
  betting.anteBet = 0;
  bus.Fire(GameTriggeredSignal{gameId, from, sessionId, index});
}

void GameAnalyticsService::FireGameStarted() {
  autospin.isOn = false;
  // A session still open here is dropped without a SpinSessionCompletedSignal.
  session.reset();
  bus.Fire<GameEnteredSignal>();
}

void GameAnalyticsService::FireGameExited() {
  autospin.isOn = false;
  session.reset();
  bus.Fire<GameClosedSignal>();
}

// Spins

void GameAnalyticsService::FireSpinSuccess(std::int64_t totalBet, std::int64_t win, GameSpinType spinType,
                                           BigWinType winType, bool triggersFreespins, bool, bool,
                                           const std::string&, const std::string&, bool, std::int64_t,
                                           ExperienceType) {
  const bool isPaid = spinType != GameSpinType::Free && spinType != GameSpinType::ReSpins;
  // Has to run before the first-spin flag is cleared below, because the session copies that flag.
  // In a tumbling game even a free spin opens a session, but no bet is reported for it.
  if (isPaid || isGameTumbling) BeginSpinSession(totalBet, win, winType, triggersFreespins);
  if (isPaid && !isGameTumbling) FireBetPlaced(totalBet);
  triggers.CountSpin(activeGameId, spinType, winType);
  if (std::exchange(isFirstSpinInSession, false)) {
    // A first spin that is free has no session unless the game tumbles, so an empty one is sent in
    // its place.
    bus.Fire(FirstSpinOfSessionSignal{{session.value_or(SpinSessionData())}});
  }
  bus.Fire(SpinSuccessSignal{totalBet, win, spinType, winType, triggersFreespins});
}

void GameAnalyticsService::BeginSpinSession(std::int64_t totalBet, std::int64_t win, BigWinType winType,
                                            bool triggersFreespins) {
  const bool isBigWin = winType != BigWinType::None;
  // Taken and cleared together, so a mini game remembered from before is named by one session
  // only. If this spin triggers free spins, their id is used in its place.
  const std::string lastMinigame = std::exchange(minigame.id, {});
  session = SpinSessionData{.totalBet = totalBet,
                            .win = win,
                            .defaultBet = betting.defaultTotal,
                            .defaultBetDelta = BetIndexDelta(totalBet),
                            .bigWin = isBigWin,
                            .winType = isBigWin ? Core::EnumName(winType) : "",
                            .minigame = triggersFreespins ? FreespinsMinigameId : lastMinigame,
                            .autospin = autospin.isOn,
                            .firstSpinInSession = isFirstSpinInSession,
                            .jackpotEnabled = jackpot.enabledCategory,
                            .jackpotQualified = jackpot.isQualified,
                            .jackpotSeedValue = jackpot.seedValue,
                            .jackpotWinAmount = jackpot.winAmount,
                            .jackpotType = jackpot.type,
                            .betZoneIndex = betting.zoneIndex,
                            .hasBetZones = betting.hasZones,
                            .anteBet = betting.anteBet};
  // Spins made inside a mini game do not use up auto-spins. Otherwise, with 10 selected, the first
  // spin records 1 used, 10 in total and 9 left.
  if (autospin.isOn && !minigame.isActive) {
    session->autospinSelected = ++autospin.used;
    session->autospinTotal = autospin.selected;
    session->autospinLeft = autospin.selected - autospin.used;
  }
}

void GameAnalyticsService::CompleteSpinSession() {
  // Needs an open session, which both callers check. The exchange empties it before the signal is
  // fired, so a listener that reports back finds no session open.
  bus.Fire(SpinSessionCompletedSignal{*std::exchange(session, std::nullopt)});
}

void GameAnalyticsService::FireGameBackToIdle() {
  // A tumbling game keeps its session at this point, since more spins may follow.
  if (session && !isGameTumbling) {
    CompleteSpinSession();
    minigame.id.clear();
  }
  triggers.Flush(activeGameId);
  // Cleared after the check above, so this idle report leaves a tumbling session open, and the
  // next one completes it if nothing else has.
  isGameTumbling = false;
  bus.Fire<GameIdleSignal>();
}

void GameAnalyticsService::FireTumblingGameStatus() {
  isGameTumbling = true;
}

void GameAnalyticsService::FireAutoSpinStarted(std::int32_t numberOfSpinsRequested) {
  // Replaces the whole record, so the number of spins used in an earlier run does not carry over.
  autospin = {.isOn = true, .selected = numberOfSpinsRequested};
  bus.Fire(AutoSpinsBeginSignal{numberOfSpinsRequested});
}

void GameAnalyticsService::FireAutoSpinDepleted(std::int32_t totalAutoSpins) {
  // Only the flag is cleared. The selected and used numbers stay, because FireMinigameEnded may
  // still read them.
  autospin.isOn = false;
  bus.Fire(AutoSpinsEndSignal{totalAutoSpins});
}

// The auto-spin model reports the spins played before the cancel, not those left.
void GameAnalyticsService::FireAutoSpinCancelled(std::int32_t spinsUsed) {
  autospin.isOn = false;
  // With 20 selected and a cancel after 5, the signal carries 20, 5 and 15.
  bus.Fire(AutoSpinsCancelledSignal{autospin.selected, spinsUsed, autospin.selected - spinsUsed});
}

void GameAnalyticsService::FireFanfareSkipped() {
  if (session) session->skipFanfare = true;
  bus.Fire<BigWinSkippedSignal>();
}

void GameAnalyticsService::FireBigWinAwarded(std::int64_t, std::int64_t, const std::string& nameOfTier) {
  if (session) {
    // Overrides what BeginSpinSession derived from the win type, so the tier name given here is
    // what the session reports.
    session->bigWin = true;
    session->winType = nameOfTier;
  }
  bus.Fire<BigWinAwardedSignal>();
}

void GameAnalyticsService::FireSlamStopRequested() {
  if (session) session->slamStop = true;
  bus.Fire<SlamStopSignal>();
}

void GameAnalyticsService::FireSpinServiceFailed(std::int32_t statusCode, const std::string& errorMsg) {
  bus.Fire(SpinServiceErrorSignal{statusCode, errorMsg});
}

void GameAnalyticsService::FireDynamicMathModelSignal(const std::string& abTestName,
                                                      const std::string& testLegName) {
  bus.Fire(DynamicMathModelSignal(abTestName, testLegName));
}

void GameAnalyticsService::FireJackpotStatusUpdate(std::int32_t enabled, bool qualified,
                                                   const std::string& type, std::int64_t win,
                                                   std::int64_t seed) {
  if (!session) {
    // Between sessions the values are kept for the next one, and the category stays as already
    // known. The braces follow the order of the members, with the win before the seed.
    jackpot = {jackpot.enabledCategory, qualified, win, seed, type};
    return;
  }
  // During a session the report goes straight into it, and only the category is also kept for
  // later sessions.
  jackpot.enabledCategory = enabled;
  session->jackpotEnabled = enabled;
  session->jackpotQualified = qualified;
  session->jackpotWinAmount = win;
  session->jackpotType = type;
  session->jackpotSeedValue = seed;
}

// A title's own jackpots, of which the report names the categories and amounts as JSON texts.
void GameAnalyticsService::FirePersonalJackpotStatusSignal(std::int32_t enabledCategory,
                                                           const std::string& qualified,
                                                           const std::string& type, std::int64_t totalWin,
                                                           const std::string& seedValues,
                                                           const std::string& currentValues,
                                                           const std::string& qualifyingBets) {
  const bool isQualified = IsQualified(qualified);
  const std::int64_t seed = SumOfAmounts(seedValues);
  // Stored whether or not a session is open, so the next session starts from these values too.
  jackpot = {enabledCategory, isQualified, totalWin, seed, type};
  if (!session) return;
  session->jackpotEnabled = enabledCategory;
  session->jackpotQualified = isQualified;
  session->jackpotType = type;
  session->jackpotWinAmount = totalWin;
  session->jackpotSeedValue = seed;
  // These texts go unparsed into the open session and are not kept for later ones.
  session->currentJackpotValue = currentValues;
  session->qualifyingBetsForJackpots = qualifyingBets;
}

void GameAnalyticsService::FireSpecialAndMultiFeatureSignal(const std::string& featureId,
                                                            std::int64_t featureTotalCoinsGain,
                                                            bool isMultiFeature,
                                                            std::int64_t additionalFeatureValue,
                                                            const std::string& multipleFeatureInfo,
                                                            const std::string& additionalInfo) {
  // Feature details belong to a spin, so without an open session they are dropped.
  if (!session) return;
  session->MultiFeatureId = featureId;
  session->FeatureTotal = featureTotalCoinsGain;
  session->IsMultiFeature = isMultiFeature;
  session->AdditionalFeatureValue = additionalFeatureValue;
  session->MultiFeatureInfo = multipleFeatureInfo;
  session->MultiFeatureAdditionalInfo = additionalInfo;
}

// Bets

void GameAnalyticsService::FireBetConfigurationReceived(std::int64_t baseMinBet, std::int64_t baseDefaultBet,
                                                        std::int64_t baseMaxBet,
                                                        const std::vector<std::int32_t>& bets,
                                                        std::int64_t baseBetMultiplier, bool) {
  betting.base = baseBetMultiplier;
  betting.levels = bets;
  // Configured bets are per unit and are multiplied to give totals: a default of 5 with a
  // multiplier of 20 is a total bet of 100. BetIndexDelta divides by the same multiplier to get
  // back to a level.
  betting.defaultTotal = baseDefaultBet * baseBetMultiplier;
  betting.currentTotal = betting.defaultTotal;
  bus.Fire(BetConfigurationSignal{baseMinBet * baseBetMultiplier, betting.defaultTotal,
                                  baseMaxBet * baseBetMultiplier});
}

std::optional<std::int32_t> GameAnalyticsService::BetIndexDelta(std::int64_t totalBet) const {
  // Before a configuration arrives there may be no positive multiplier, and dividing by zero must
  // be avoided.
  if (betting.base <= 0) return std::nullopt;
  const auto chosen = std::ranges::find(betting.levels, totalBet / betting.base);
  const auto standard = std::ranges::find(betting.levels, betting.defaultTotal / betting.base);
  if (chosen == betting.levels.end() || standard == betting.levels.end()) return std::nullopt;
  // Counts steps between levels, not tokens. With levels 1, 2, 5, 10, a multiplier of 20 and a
  // default total of 100, a bet of 200 is level 10 and gives 1, and a bet of 40 is level 2 and
  // gives -1. A bet or default that is not among the levels gives no delta.
  return static_cast<std::int32_t>(chosen - standard);
}

void GameAnalyticsService::FireBetChanged(std::int64_t totalBet, std::int32_t activePaylines) {
  // Fired before the total is overwritten, since the signal carries both the new bet and the one
  // before it.
  bus.Fire(BetLevelChangedSignal{totalBet, betting.currentTotal, activePaylines});
  betting.currentTotal = totalBet;
}

void GameAnalyticsService::FireBetPlaced(std::int64_t totalBet) {
  bus.Fire(BetPlacedSignal{totalBet});
}

void GameAnalyticsService::FireBetZoneUpdated(std::int32_t zoneIndex) {
  betting.hasZones = true;
  // Remembered for the next session; an open one is left as it is, unlike in the overload with an
  // ante bet.
  betting.zoneIndex = zoneIndex;
}

// Also the extra cost of the zone over the first.
void GameAnalyticsService::FireBetZoneUpdated(std::int32_t zoneIndex, std::int32_t anteBet) {
  FireBetZoneUpdated(zoneIndex);
  betting.anteBet = anteBet;
  // The zone may change after the spin was reported, so an open session is corrected as well.
  if (session) {
    session->hasBetZones = true;
    session->betZoneIndex = zoneIndex;
    session->anteBet = anteBet;
  }
}

void GameAnalyticsService::FireOutOfTokens(std::int64_t totalBet, std::int64_t) {
  bus.Fire(OutOfTokensSignal{totalBet});
}

void GameAnalyticsService::FireStartingBetSignal(std::int64_t startingBet, std::int64_t coinsBalance,
                                                 std::int64_t gameDefaultBet,
                                                 const std::string& defaultBetReason,
                                                 const std::string& slotBetCategory) {
  bus.Fire(StartingBetSignal(startingBet, coinsBalance, gameDefaultBet, defaultBetReason, slotBetCategory));
}

// Free spins and mini games

void GameAnalyticsService::FireFreespinsBegin(std::int32_t freespinsCount) {
  // Unlike a mini game, free spins set neither minigame.id nor isActive, so they do not hold up
  // the auto-spin count in BeginSpinSession.
  BeginFeature(FreespinsMinigameId, freespinsCount);
}

void GameAnalyticsService::FireFreespinsExtra(std::int32_t numFreeSpinsExtra) {
  FireMinigameExtra(FreespinsMinigameId, numFreeSpinsExtra);
}

void GameAnalyticsService::FireFreespinsCompleted(std::int64_t totalWin, std::int64_t bet) {
  EndFeature(FreespinsMinigameId, totalWin, bet);
  // Comes after EndFeature, which writes the free spins' result into the session. This is where a
  // tumbling game's session is sent, because the idle report passes over it.
  if (session && isGameTumbling) CompleteSpinSession();
}

void GameAnalyticsService::FireMinigameBegin(const std::string& feature, std::int32_t value) {
  minigame.id = feature;
  BeginFeature(feature, value);
  // Keeps BeginSpinSession from counting auto-spins until FireMinigameEnded clears it.
  minigame.isActive = true;
}

void GameAnalyticsService::FireMinigameExtra(const std::string& feature, std::int32_t valueAdded) {
  // Extras add to the value given at the start, so 5 at the start and 3 extra are reported as 8 at
  // the end.
  minigame.value += valueAdded;
  bus.Fire(MinigameExtraSignal{feature, valueAdded});
}

void GameAnalyticsService::FireMinigameEnded(const std::string& feature, std::int64_t tokensWon,
                                             std::int64_t tokensUsed) {
  if (session) {
    // A session opened during the mini game has no auto-spin numbers yet, so they are filled in
    // here. With 20 selected and 5 used, 15 are left; the max keeps a negative number out of the
    // report.
    session->autospinLeft = std::max(0, autospin.selected - autospin.used);
    session->autospinSelected = std::max(0, autospin.used);
    session->autospinTotal = std::max(0, autospin.selected);
  }
  EndFeature(feature, tokensWon, tokensUsed);
  minigame.isActive = false;
}

void GameAnalyticsService::FireScatterWin(std::int64_t tokensWon) {
  // Shares its field with the feature total, so a feature that ends later in the same session
  // overwrites it.
  if (session) session->minigameTotalTokens = tokensWon;
}

void GameAnalyticsService::BeginFeature(const std::string& feature, std::int32_t value) {
  // There is one record for free spins and mini games alike, so a feature that begins inside
  // another replaces its start time and value.
  minigame.value = value;
  minigame.startTime = DeviceTime();
  bus.Fire(MinigameBeginSignal{feature, minigame.startTime, value});
}

void GameAnalyticsService::EndFeature(const std::string& feature, std::int64_t tokensWon,
                                      std::int64_t tokensUsed) {
  // Read once, so that the session and both signals below give the same end time.
  const Core::DateTime now = DeviceTime();
  if (session) {
    session->minigame = feature;
    session->minigameStartTime = minigame.startTime;
    session->minigameEndtime = now;
    session->minigameTotalTokens = tokensWon;
  }
  // The two signals order their amounts differently: this one has tokens used before tokens won,
  // the next one has the win right after the feature.
  bus.Fire(MinigameEndedSignal{feature, minigame.startTime, now, minigame.value, tokensUsed, tokensWon});
  bus.Fire(MinigameRewardSignal{feature, tokensWon, minigame.startTime, now, tokensUsed});
}

// Screens

void GameAnalyticsService::FirePaytableOpened() {
  bus.Fire<PaytableOpenedSignal>();
}

void GameAnalyticsService::FirePaytableClicked(std::int32_t change) {
  bus.Fire(PaytableClickedSignal{change});
}

void GameAnalyticsService::FirePaytableClosed() {
  bus.Fire<PaytableClosedSignal>();
}

void GameAnalyticsService::FireToggleWidgetBar(bool hidden) {
  bus.Fire(SideWidgetBarToggleSignal{hidden});
}

// Bingo

void GameAnalyticsService::FireBingoPaused(bool pause) {
  bus.Fire(BingoPausedSignal{pause});
}

void GameAnalyticsService::FireBingoSpeedChange(std::int32_t gameSpeed, std::int32_t change) {
  bus.Fire(BingoSpeedChangedSignal{gameSpeed, change});
}

void GameAnalyticsService::FireBingoExtraBallsPurchaseBegin(const Purchases::BoostProduct& product) {
  bus.Fire(BoostPurchaseBeginSignal{ExtraBallsPurchase(product)});
}

void GameAnalyticsService::FireBingoExtraBallsPurchaseSuccess(const Purchases::BoostProduct& product,
                                                              const std::string& transactionId) {
  bus.Fire(BoostPurchaseSuccessSignal{ExtraBallsPurchase(product), transactionId});
}

void GameAnalyticsService::FireBingoExtraBallsPurchaseFail(const Purchases::BoostProduct& product,
                                                           const std::string& error) {
  bus.Fire(BoostPurchaseFailSignal{ExtraBallsPurchase(product), error});
}

void GameAnalyticsService::FireBingoExtraBallsPurchaseCancel(const Purchases::BoostProduct& product) {
  bus.Fire(BoostPurchaseCancelSignal{ExtraBallsPurchase(product)});
}

void GameAnalyticsService::FireBingoSessionStarted(bool, std::uint64_t tokensWagered,
                                                   std::uint64_t betsPerCard, std::int32_t bingoCardsPlayed,
                                                   float startSpeed) {
  bus.Fire(BingoGameStartedSignal{.TokensWagered = tokensWagered,
                                  .BetsPerCard = betsPerCard,
                                  .BingoCardsPlayed = bingoCardsPlayed,
                                  .StartSpeed = startSpeed});
}

void GameAnalyticsService::FireBingoResult(std::int32_t bingoCount, std::int32_t megaBingoCount,
                                           std::uint64_t winnings, std::uint64_t bet,
                                           std::int32_t numberCards, std::int32_t bonusBalls,
                                           std::int32_t extraBalls, std::int32_t, std::int32_t completedDaubs,
                                           std::int32_t missedDaubs, std::int32_t, std::int32_t endSpeed) {
  // The bet per card is a whole-number division, 400 on 4 cards giving 100. With no cards it is 0,
  // which avoids dividing by zero.
  bus.Fire(BingoGamePlayedSignal{.TokensWon = winnings,
                                 .TokensUsed = bet,
                                 .BetCard = numberCards > 0 ? bet / numberCards : 0,
                                 .NumberCards = numberCards,
                                 .SingleBingo = bingoCount,
                                 .MegaBingo = megaBingoCount,
                                 .TotalBingos = bingoCount,
                                 .BonusBalls = bonusBalls,
                                 .ExtraDaubs = extraBalls,
                                 .SpeedLevel = endSpeed,
                                 .TotalDaubs = completedDaubs,
                                 .MissedDaubs = missedDaubs});
  // The message depends on winnings alone: any amount above 0 is a won round, even one smaller
  // than the bet.
  messaging.TriggerInappEvent(winnings > 0 ? InApp::BingoRoundWon : InApp::BingoRoundLost);
}

// Poker

void GameAnalyticsService::FirePokerRoundStarted(std::int64_t bet, const Core::Value&) {
  bus.Fire(PokerRoundStartSignal{bet});
}

void GameAnalyticsService::FirePokerRoundFinished(std::int64_t bet, std::int64_t coinsRewarded,
                                                  const std::string& hand, const Core::Value&) {
  bus.Fire(PokerRoundOverSignal{bet, coinsRewarded, hand});
  const char* event = coinsRewarded > 0 ? InApp::PokerRoundWon : InApp::PokerRoundLost;
  // Only the in-app message waits; the bus signal above has already gone out. The game id is
  // checked now, so leaving for another game during the delay does not change the choice.
  if (DelaysPokerMessages(activeGameId)) {
    Core::After(kPokerMessageDelay, {this, [this, event] { messaging.TriggerInappEvent(event); }});
  } else {
    messaging.TriggerInappEvent(event);
  }
}

void GameAnalyticsService::FirePokerDoubleNoThanks(std::int64_t bet, std::int64_t, const std::string&,
                                                   const Core::Value&) {
  bus.Fire(PokerDoubleNoThanksSignal{bet});
}

void GameAnalyticsService::FirePokerDoubled(std::int64_t bet, std::int64_t coinsRewarded, const std::string&,
                                            const std::string&, const Core::Value&) {
  bus.Fire(PokerDoubleGameSignal{bet, coinsRewarded});
}

void GameAnalyticsService::FirePokerSpeedChange(std::int32_t gameSpeed, std::int32_t change,
                                                const Core::Value&) {
  bus.Fire(PokerSpeedChangedSignal{gameSpeed, change});
}

void GameAnalyticsService::FirePokerBetChange(std::int64_t selectedBet, std::int64_t previousBet,
                                              const Core::Value&) {
  bus.Fire(PokerBetChangedSignal{selectedBet, previousBet});
}

// Reports of which the app makes no use.

void GameAnalyticsService::FireScreenOpenedSignal(const std::string&) {}

void GameAnalyticsService::FireScreenClosedSignal(const std::string&) {}

void GameAnalyticsService::FireSlotButtonClickedSignal(const std::string&, const std::string&) {}

}  // namespace Qor::Modules::Games
