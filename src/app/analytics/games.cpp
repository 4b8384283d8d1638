/*
 * Turns signals from halls, slots, bingo and poker into analytics events. A request signal comes
 * first: it stores where the player came from and which event group applies, and for a game also
 * its name, session and tile. Later handlers lean on that stored state, so the order request,
 * enter, play, close matters. A handler usually takes a fresh copy of the joined data blocks, adds
 * its own keys and sends it under the stored group with a code and optional subcode. Two handlers,
 * the successful boost purchase and the host's bingo signal, also trigger in-app messages.
 */
#include "app/analytics/games.h"

#include "app/games/game_configuration.h"
#include "app/messaging/messaging_service.h"
#include "app/store/machine_product.h"
#include "core/text.h"

namespace Qor::Modules::Analytics {
namespace {

namespace Field = SlotGameDataField;
using AnalyticDataUtils::ConcatData;
using Games::BoostPurchase;

// Whole milliseconds since a request.
std::int32_t LoadTime(float requested) {
  // Both times are in seconds and the result is in milliseconds: a request at 12.5 read at 14.0
  // gives 1500.
  return MillisecondsSince(requested, RealSeconds());
}

}  // namespace

// The object only reacts to signals after this constructor has run, so a signal fired earlier on
// the bus is not reported. A new handler has to be registered here as well as declared in the
// class.
GamesAnalyticsAggregator::GamesAnalyticsAggregator(Core::SignalBus& bus,
                                                   GeneralDataAnalyticsAggregator& general,
                                                   Plinth::Analytics::IAnalyticsService& analyticsService,
                                                   Games::GameConfigurationHelper& configurations,
                                                   Messaging::IMessagingService& messaging,
                                                   EventsDataAnalyticsAggregator& events)
    : Aggregator(bus, general, analyticsService),
      configurations(configurations),
      messaging(messaging),
      events(events) {
  // Gives the general aggregator access to the current visit's block through
  // GetGamesCommonDatapoints, which is how the game's name, origin and session can be read from
  // outside this class.
  general.SetGamesAggregator(*this);
  Listen(&GamesAnalyticsAggregator::SublobbyRequested);
  // The signal type is spelled out because the handler takes no parameter, so there is nothing to
  // deduce it from. The same holds for the other registrations with an explicit type.
  Listen<Games::SublobbyEnteredSignal>(&GamesAnalyticsAggregator::SublobbyEntered);
  Listen(&GamesAnalyticsAggregator::SublobbyRewarded);
  Listen(&GamesAnalyticsAggregator::GameRequested);
  Listen<Games::GameEnteredSignal>(&GamesAnalyticsAggregator::GameEntered);
  Listen<Games::GameClosedSignal>(&GamesAnalyticsAggregator::GameClosed);
  Listen(&GamesAnalyticsAggregator::OutOfTokens);
  Listen(&GamesAnalyticsAggregator::BetConfiguration);
  Listen(&GamesAnalyticsAggregator::BetChanged);
  Listen(&GamesAnalyticsAggregator::SpinSessionCompleted);
  Listen(&GamesAnalyticsAggregator::AutoSpinsBegin);
  Listen(&GamesAnalyticsAggregator::AutoSpinsEnd);
  Listen(&GamesAnalyticsAggregator::AutoSpinsCancelled);
  Listen(&GamesAnalyticsAggregator::MinigameBegin);
  Listen(&GamesAnalyticsAggregator::MinigameEnded);
  Listen(&GamesAnalyticsAggregator::MinigameExtra);
  Listen(&GamesAnalyticsAggregator::MinigameReward);
  Listen(&GamesAnalyticsAggregator::SpinServiceError);
  Listen(&GamesAnalyticsAggregator::FirstSpinOfSession);
  Listen<Games::PaytableOpenedSignal>(&GamesAnalyticsAggregator::PaytableOpened);
  Listen(&GamesAnalyticsAggregator::PaytableClick);
  Listen<Games::PaytableClosedSignal>(&GamesAnalyticsAggregator::PaytableClosed);
  Listen(&GamesAnalyticsAggregator::BingoGameStarted);
  Listen(&GamesAnalyticsAggregator::BingoGamePlayed);
  Listen(&GamesAnalyticsAggregator::BingoPaused);
  Listen(&GamesAnalyticsAggregator::BingoSpeedChanged);
  Listen(&GamesAnalyticsAggregator::BingoJackpotWon);
  Listen(&GamesAnalyticsAggregator::HostAnalyticSignal);
  Listen(&GamesAnalyticsAggregator::BoostPurchaseBegin);
  Listen(&GamesAnalyticsAggregator::BoostPurchaseSuccess);
  Listen(&GamesAnalyticsAggregator::BoostPurchaseFail);
  Listen(&GamesAnalyticsAggregator::BoostPurchaseCancel);
  Listen(&GamesAnalyticsAggregator::PokerRoundStart);
  Listen(&GamesAnalyticsAggregator::PokerDouble);
  Listen(&GamesAnalyticsAggregator::PokerNoThanks);
  Listen(&GamesAnalyticsAggregator::PokerSpeedChanged);
  Listen(&GamesAnalyticsAggregator::PokerBetChanged);
  Listen(&GamesAnalyticsAggregator::PokerRoundOver);
}

// Blocks

DataPoints GamesAnalyticsAggregator::GetSublobbiesDataPoints() const {
  // Joins the hall's origin with the general block. Balance and location are not part of it,
  // unlike the block built for games.
  return ConcatData(_sublobbiesCommonData, general.GetGeneralDatapoints());
}

// Builds a new copy on each call, so handlers may add to or overwrite the result without touching
// the stored state. The visit's own block is not joined here by name; it is only searched for the
// game's name.
DataPoints GamesAnalyticsAggregator::GetGamesDatapoints() {
  const auto found = _gamesCommonData.find("game_name");
  // Between visits the block is empty and the id is nullopt, so the events block is asked for
  // without a game. During a visit the id limits it to an event whose achievement counts in that
  // game.
  const std::optional<std::string> gameId =
      found != _gamesCommonData.end() ? found->second.TryText() : std::nullopt;
  // Fetched in its own statement, so it is complete before the other blocks are asked for; the
  // order in which the arguments of the call below are evaluated is not fixed by the language.
  const DataPoints& location = general.GetAppLocationDataPoints();
  return ConcatData(location, general.GetGeneralDatapoints(), general.GetBalanceDatapoints(),
                    general.GetProgressionDatapoints(), events.GetCurrentEventsData(gameId));
}

void GamesAnalyticsAggregator::AddTile(DataPoints& data) const {
  // Uses the tile of the latest game request. After a close it is -1 until the next request, so
  // handlers that need the real tile must run before the reset.
  Add(data, TileNumberKey, _tileNumber);
}

void GamesAnalyticsAggregator::SendGameEvent(std::optional<std::string> code,
                                             std::optional<std::string> subcode, DataPoints data) const {
  // The group is empty until the first game is requested. Closing a game does not reset it, so an
  // event that arrives after the close still goes out under the last game's group.
  Send(_currentGameEventGroup.value_or(""), std::move(code), std::move(subcode), std::move(data));
}

// Halls and visits

void GamesAnalyticsAggregator::SublobbyRequested(const Games::SublobbyTriggeredSignal& signal) {
  // Taken before the event is built and sent, so that work counts towards the load time that
  // SublobbyEntered reports.
  _sublobbyRequestedTimeStamp = RealSeconds();
  // Replaces the previous hall's block in full; nothing else clears it, so the origin stays in use
  // until another hall is requested.
  _sublobbiesCommonData = {{"from_where", signal.FromWhere}};
  const std::string id = Core::ToLower(signal.SublobbyId);
  // The id is compared in lower case, so "Cards" and "cards" both give CARDS. An id that is
  // neither cards nor bingo falls to SLOT. Halls have no JBINGO group; that split is made per game
  // in GameRequested.
  _currentSublobbyEventGroup = id == "cards"   ? CardsEventGroup
                               : id == "bingo" ? VideoBingoEventGroup
                                               : SlotsEventGroup;
  Send(*_currentSublobbyEventGroup, LobbyEventCode, "TRIGGER",
       ConcatData(GetSublobbiesDataPoints(), general.GetGildedEngineJackpotDataPoints()));
}

void GamesAnalyticsAggregator::SublobbyEntered() {
  DataPoints data = GetSublobbiesDataPoints();
  // Relies on SublobbyRequested having stored the time and the group for this same hall.
  Add(data, "load_ms", LoadTime(_sublobbyRequestedTimeStamp));
  Send(_currentSublobbyEventGroup.value_or(""), LobbyEventCode, "ENTER", std::move(data));
}

// The game's name is set over the games block, which may still hold it.
void GamesAnalyticsAggregator::SublobbyRewarded(const Games::SublobbyRewardSignal& signal) {
  DataPoints data = ConcatData(GetGamesDatapoints(), general.GetGildedEngineJackpotDataPoints());
  Add(data, "ui_element", "gengine_collect");
  // Assigned by index rather than through Add, so the rewarded game replaces a name left by an
  // earlier visit.
  data["game_name"] = signal.GameId;
  Add(data, CoinsGainedKey, signal.CoinsGained);
  Add(data, "gengine_gained", signal.MedallionsGained);
  // The reward is added on top of the balances in this local copy only, so the event shows the
  // total with the reward included. A balance of 1000 with 250 gained is sent as 1250, and the
  // engine balance is treated the same way.
  data["coins_balance"] = data["coins_balance"].ToInt64() + signal.CoinsGained;
  data["gengine_balance"] = data["gengine_balance"].ToInt64() + signal.MedallionsGained;
  Send(_currentSublobbyEventGroup.value_or(""), LobbyEventCode, "REWARD", std::move(data));
}

void GamesAnalyticsAggregator::GameRequested(const Games::GameTriggeredSignal& signal) {
  // Start of the load time that GameEntered reports. It is separate from the hall's time, so
  // requesting a game does not disturb a hall measurement.
  _gameRequestedTimeStamp = RealSeconds();
  _tileNumber = signal.TileNumber;
  std::string sublobby;
  // Looks up the hall of the requested game among the configured machines. Null entries are
  // skipped and the first match ends the search. If no machine has this id, the hall stays empty
  // and the game is reported under SLOT.
  for (const Rewards::MachinePtr& machine : configurations.MachineConfigs()) {
    if (machine && machine->GameId() == signal.GameId) {
      sublobby = Core::ToLower(machine->Sublobby());
      break;
    }
  }
  // Must be filled before GetGamesDatapoints is called below, because that method takes the game's
  // name from here to choose the events block. Assigning the whole block drops the keys of the
  // previous visit.
  _gamesCommonData = {
      {"game_name", signal.GameId}, {"from_where", signal.FromWhere}, {"game_session", signal.SessionId}};
  if (sublobby == "cards") {
    _currentGameEventGroup = CardsEventGroup;
  } else if (sublobby == "bingo") {
    // The name test applies only inside the bingo hall and ignores case: a game called "Juniper_1"
    // there is sent under JBINGO, another bingo game under BINGO. The same name in the cards hall
    // would still give CARDS.
    _currentGameEventGroup = Core::Contains(Core::ToLower(signal.GameId), "juniper") ? JuniperBingoEventGroup
                                                                                     : VideoBingoEventGroup;
  } else {
    _currentGameEventGroup = SlotsEventGroup;
  }
  DataPoints data = GetGamesDatapoints();
  AddTile(data);
  SendGameEvent("TRIGGER", std::nullopt, std::move(data));
}

void GamesAnalyticsAggregator::GameEntered() {
  DataPoints data = GetGamesDatapoints();
  // Measured from the latest GameRequested, so a second request before the entry restarts the
  // count.
  Add(data, "load_ms", LoadTime(_gameRequestedTimeStamp));
  AddTile(data);
  SendGameEvent("ENTER", std::nullopt, std::move(data));
}

void GamesAnalyticsAggregator::GameClosed() {
  // The copy is taken before the visit block is cleared; the other way round the close event would
  // be built without knowing which game was left.
  DataPoints data = GetGamesDatapoints();
  _gamesCommonData.clear();
  AddTile(data);
  // Reset only after AddTile has put the old number into the event. The value -1 marks that no
  // game is open, while the group is kept because the send below still needs it.
  _tileNumber = -1;
  SendGameEvent("CLOSE", std::nullopt, std::move(data));
}

// Slots

void GamesAnalyticsAggregator::OutOfTokens(const Games::OutOfTokensSignal& signal) {
  DataPoints data = GetGamesDatapoints();
  // The bet the player could not cover is reported under the same key as a chosen bet, so the
  // event code tells the two apart.
  Add(data, Field::SelectedBet, signal.TotalBet);
  AddTile(data);
  SendGameEvent("OUTOFTOKENS", std::nullopt, std::move(data));
}

void GamesAnalyticsAggregator::BetConfiguration(const Games::BetConfigurationSignal& signal) {
  DataPoints data = GetGamesDatapoints();
  Add(data, Field::DefaultBet, signal.DefaultBet);
  Add(data, Field::MinBet, signal.MinBet);
  Add(data, Field::MaxBet, signal.MaxBet);
  AddTile(data);
  SendGameEvent("CONFIGURATION", std::nullopt, std::move(data));
}

void GamesAnalyticsAggregator::BetChanged(const Games::BetLevelChangedSignal& signal) {
  DataPoints data = GetGamesDatapoints();
  // Sends the new and the old total bet together, so a change from 100 to 250 can be read from one
  // event without looking up the one before it.
  Add(data, Field::SelectedBet, signal.Totalbet);
  Add(data, Field::PreviousBet, signal.PreviousBet);
  Add(data, Field::ActivePaylines, signal.ActivePaylines);
  AddTile(data);
  SendGameEvent("BET", "CHANGE", std::move(data));
}

// Shared by the ordinary and the first spin event, so a key added here reaches both. Optional
// parts are left out altogether when they do not apply, rather than sent as false or zero.
DataPoints GamesAnalyticsAggregator::ProcessSpinData(const SpinSessionData& spin) {
  DataPoints data = GetGamesDatapoints();
  // Line wins and feature winnings are reported separately by the spin and summed here: a win of
  // 300 with 200 from a minigame gives 500.
  Add(data, CoinsGainedKey, spin.win + spin.minigameTotalTokens);
  Add(data, CoinsUsedKey, spin.totalBet);
  Add(data, Field::SelectedBet, spin.totalBet);
  Add(data, Field::DefaultBet, spin.defaultBet);
  Add(data, Field::DefaultBetDelta, spin.defaultBetDelta);
  // AsFlag is applied to the tournament and jackpot qualification values, while big_win, slam_stop
  // and others below are added as they are. The two forms may look different to whoever reads the
  // events, so keep each key in its present form.
  Add(data, "tournament_live", AsFlag(spin.tournamentsIsLive));
  Add(data, "tournament_enabled", AsFlag(spin.tournamentsIsEnabled));
  Add(data, "jackpot_enabled", spin.jackpotEnabled);
  Add(data, "qualify_jackpot", AsFlag(spin.jackpotQualified));
  Add(data, "win_from_jackpot", spin.jackpotWinAmount);
  Add(data, "seed_value_of_jackpotwin", spin.jackpotSeedValue);
  // An empty type is sent as an explicit null, so the key is present for every spin, won jackpot
  // or not.
  Add(data, "jackpot_type_won",
      spin.jackpotType.empty() ? Core::Value::Null() : Core::Value(spin.jackpotType));
  AddTile(data);
  if (spin.bigWin) {
    Add(data, Field::IsBigWin, true);
    Add(data, Field::WinTierName, spin.winType);
  }
  // A non-empty minigame name is the sign that the spin had a feature. The times are only
  // formatted in that case, so they need to be valid only when the name is set.
  if (!spin.minigame.empty()) {
    Add(data, Field::Feature, true);
    Add(data, Field::FeatureId, spin.minigame);
    Add(data, Field::FeatureStartTime, UtcRoundTrip(spin.minigameStartTime));
    Add(data, Field::FeatureEndTime, UtcRoundTrip(spin.minigameEndtime));
    Add(data, Field::FeatureTotal, spin.minigameTotalTokens);
  }
  if (spin.autospin) {
    Add(data, Field::AutospinSelected, spin.autospinSelected);
    Add(data, Field::AutospinTotal, spin.autospinTotal);
    Add(data, Field::AutospinLeft, spin.autospinLeft);
  }
  // The flag decides, not the index, so a spin in zone 0 still reports betsize_tier as 0.
  if (spin.hasBetZones) Add(data, "betsize_tier", spin.betZoneIndex);
  Add(data, Field::IsSlamStop, spin.slamStop);
  Add(data, Field::SkipFanfare, spin.skipFanfare);
  Add(data, Field::IsFirstSessionSpin, spin.firstSpinInSession);
  return data;
}

void GamesAnalyticsAggregator::SpinSessionCompleted(const Games::SpinSessionCompletedSignal& signal) {
  SendGameEvent("SLOTSPIN", std::nullopt, ProcessSpinData(signal.SpinData));
}

void GamesAnalyticsAggregator::FirstSpinOfSession(const Games::FirstSpinOfSessionSignal& signal) {
  // Carries the same keys as a SLOTSPIN event. If a spin is announced through both signals, two
  // events are sent for it, so its coins should not be added up across the two codes.
  SendGameEvent("FIRSTSPIN", std::nullopt, ProcessSpinData(signal.SpinData));
}

void GamesAnalyticsAggregator::AutoSpinsBegin(const Games::AutoSpinsBeginSignal& signal) {
  DataPoints data = GetGamesDatapoints();
  // At the start nothing has been used, so total and left are equal. A request for 25 spins gives
  // total 25, left 25 and selected 0.
  Add(data, Field::AutospinTotal, signal.NumberOfSpinsRequested);
  Add(data, Field::AutospinLeft, signal.NumberOfSpinsRequested);
  Add(data, Field::AutospinSelected, 0);
  AddTile(data);
  SendGameEvent(SlotGameEventCode::AutoSpin, "BEGIN", std::move(data));
}

void GamesAnalyticsAggregator::AutoSpinsEnd(const Games::AutoSpinsEndSignal& signal) {
  DataPoints data = GetGamesDatapoints();
  // A finished run has used up its spins, so selected equals total and left is 0: 25, 25 and 0 for
  // a run of 25.
  Add(data, Field::AutospinSelected, signal.TotalAutoSpins);
  Add(data, Field::AutospinLeft, 0);
  Add(data, Field::AutospinTotal, signal.TotalAutoSpins);
  AddTile(data);
  SendGameEvent(SlotGameEventCode::AutoSpin, "END", std::move(data));
}

void GamesAnalyticsAggregator::AutoSpinsCancelled(const Games::AutoSpinsCancelledSignal& signal) {
  DataPoints data = GetGamesDatapoints();
  // All three numbers come from the signal and are not checked against each other. A run of 25
  // stopped after 10 would be expected to arrive as total 25, used 10 and left 15.
  Add(data, Field::AutospinTotal, signal.TotalAutoSpins);
  Add(data, Field::AutospinSelected, signal.AutospinsUsed);
  Add(data, Field::AutospinLeft, signal.AutospinsLeft);
  AddTile(data);
  SendGameEvent(SlotGameEventCode::AutoSpin, "CANCEL", std::move(data));
}

void GamesAnalyticsAggregator::MinigameBegin(const Games::MinigameBeginSignal& signal) {
  DataPoints data = GetGamesDatapoints();
  Add(data, Field::Feature, true);
  Add(data, Field::FeatureId, signal.FeatureId);
  Add(data, Field::FeatureStartTime, UtcRoundTrip(signal.StartTime));
  // The total is not sent here, since it is known only when the feature ends; MinigameEnded and
  // MinigameReward carry it.
  Add(data, Field::FeatureValue, signal.FeatureValue);
  AddTile(data);
  SendGameEvent(SlotGameEventCode::MiniGame, "BEGIN", std::move(data));
}

void GamesAnalyticsAggregator::MinigameEnded(const Games::MinigameEndedSignal& signal) {
  DataPoints data = GetGamesDatapoints();
  Add(data, Field::Feature, true);
  Add(data, Field::FeatureId, signal.FeatureId);
  Add(data, Field::FeatureStartTime, UtcRoundTrip(signal.StartTime));
  Add(data, Field::FeatureEndTime, UtcRoundTrip(signal.EndTime));
  Add(data, Field::FeatureValue, signal.FeatureValue);
  Add(data, Field::FeatureTotal, signal.FeatureTotal);
  AddTile(data);
  SendGameEvent(SlotGameEventCode::MiniGame, "END", std::move(data));
}

void GamesAnalyticsAggregator::MinigameExtra(const Games::MinigameExtraSignal& signal) {
  DataPoints data = GetGamesDatapoints();
  Add(data, Field::Feature, true);
  Add(data, Field::FeatureId, signal.FeatureId);
  // Neither a start nor an end time is sent for an extra, so it can be tied to its feature only
  // through the id and the visit's data.
  Add(data, Field::FeatureValue, signal.FeatureValue);
  AddTile(data);
  SendGameEvent(SlotGameEventCode::MiniGame, "EXTRA", std::move(data));
}

void GamesAnalyticsAggregator::MinigameReward(const Games::MinigameRewardSignal& signal) {
  DataPoints data = GetGamesDatapoints();
  Add(data, Field::Feature, true);
  Add(data, Field::FeatureId, signal.FeatureId);
  // The tokens gained are sent twice, as the feature's total here and as coins_gained below, so
  // the reward can be read with either feature or coin keys.
  Add(data, Field::FeatureTotal, signal.TokensGained);
  Add(data, Field::FeatureStartTime, UtcRoundTrip(signal.MinigameStarted));
  Add(data, Field::FeatureEndTime, UtcRoundTrip(signal.MinigameEnd));
  Add(data, CoinsGainedKey, signal.TokensGained);
  Add(data, CoinsUsedKey, signal.TokensUsed);
  AddTile(data);
  SendGameEvent(SlotGameEventCode::MiniGame, "REWARD", std::move(data));
}

void GamesAnalyticsAggregator::SpinServiceError(const Games::SpinServiceErrorSignal& signal) {
  DataPoints data = GetGamesDatapoints();
  Add(data, Field::ErrorCode, signal.StatusCode);
  Add(data, Field::ErrorDescription, signal.ErrorMsg);
  AddTile(data);
  SendGameEvent("SERVERERROR", std::nullopt, std::move(data));
}

void GamesAnalyticsAggregator::PaytableOpened() {
  DataPoints data = GetGamesDatapoints();
  AddTile(data);
  SendGameEvent(SlotGameEventCode::Paytable, "OPEN", std::move(data));
}

void GamesAnalyticsAggregator::PaytableClick(const Games::PaytableClickedSignal& signal) {
  DataPoints data = GetGamesDatapoints();
  AddTile(data);
  // Only the sign of the change matters: 1 and 3 both give right, while -1 and also 0 give left.
  Add(data, "ui_element", signal.Change > 0 ? "right" : "left");
  SendGameEvent(SlotGameEventCode::Paytable, "CLICK", std::move(data));
}

void GamesAnalyticsAggregator::PaytableClosed() {
  DataPoints data = GetGamesDatapoints();
  AddTile(data);
  SendGameEvent(SlotGameEventCode::Paytable, "CLOSE", std::move(data));
}

// Bingo

void GamesAnalyticsAggregator::BingoGameStarted(const Games::BingoGameStartedSignal& signal) {
  DataPoints data = GetGamesDatapoints();
  // The wager is reported when the round begins and again as coins_used when it ends, so adding up
  // both codes would count a round's cost twice.
  Add(data, CoinsUsedKey, signal.TokensWagered);
  Add(data, "number_cards", signal.BingoCardsPlayed);
  Add(data, "extra_patterns", signal.IsExtraPattern);
  Add(data, "bonus_patters", signal.IsBonusPattern);
  Add(data, "wild_balls", signal.IsWildBall);
  Add(data, "combo_pack", signal.IsCombo);
  Add(data, "bet_card", signal.BetsPerCard);
  AddTile(data);
  Add(data, SpeedLevelKey, signal.StartSpeed);
  SendGameEvent(BingoGameEventCode::BingoSessionBegins, std::nullopt, std::move(data));
}

void GamesAnalyticsAggregator::BingoGamePlayed(const Games::BingoGamePlayedSignal& signal) {
  DataPoints data = GetGamesDatapoints();
  Add(data, CoinsUsedKey, signal.TokensUsed);
  Add(data, CoinsGainedKey, signal.TokensWon);
  Add(data, "number_cards", signal.NumberCards);
  Add(data, "bet_card", signal.BetCard);
  Add(data, "single_bingo", signal.SingleBingo);
  Add(data, "double_bingo", signal.DoubleBingo);
  Add(data, "triple_bingo", signal.TripleBingo);
  Add(data, "mega_bingo", signal.MegaBingo);
  Add(data, "total_bingos", signal.TotalBingos);
  Add(data, SpeedLevelKey, signal.SpeedLevel);
  Add(data, "total_daubs", signal.TotalDaubs);
  Add(data, "missed_daubs", signal.MissedDaubs);
  AddTile(data);
  SendGameEvent(BingoGameEventCode::BingoSessionEnds, std::nullopt, std::move(data));
}

void GamesAnalyticsAggregator::BingoPaused(const Games::BingoPausedSignal& signal) {
  DataPoints data = GetGamesDatapoints();
  AddTile(data);
  // One signal covers both directions, and the flag picks the code: true sends PAUSE and false
  // sends RESTART.
  SendGameEvent(signal.Paused ? BingoGameEventCode::Pause : BingoGameEventCode::Restart, std::nullopt,
                std::move(data));
}

void GamesAnalyticsAggregator::BingoSpeedChanged(const Games::BingoSpeedChangedSignal& signal) {
  DataPoints data = GetGamesDatapoints();
  Add(data, SpeedLevelKey, signal.GameSpeed);
  Add(data, SpeedChangeKey, signal.Change);
  AddTile(data);
  SendGameEvent(BingoGameEventCode::Speed, "CHANGE", std::move(data));
}

void GamesAnalyticsAggregator::BingoJackpotWon(const Games::BingoJackpotSignal& signal) {
  DataPoints data = GetGamesDatapoints();
  Add(data, CoinsGainedKey, signal.CoinsGained);
  Add(data, "jackpot", signal.Tier);
  AddTile(data);
  SendGameEvent(BingoGameEventCode::Jackpot, "REWARD", std::move(data));
}

// Video bingo reports its own events, of which three kinds become events here.
void GamesAnalyticsAggregator::HostAnalyticSignal(const Services::Analytics::AnalyticSignal& signal) {
  using Kind = Services::Analytics::AnalyticSignal::SignalKind;
  // Looks a key up without adding it to the host's data. A missing key gives a default value, so
  // the callers below need no check of their own.
  const auto value = [&](const char* key) {
    const auto found = signal.Data.find(key);
    return found != signal.Data.end() ? found->second : Core::Value();
  };
  if (signal.Kind == Kind::CallerSpeed) {
    DataPoints data = GetGamesDatapoints();
    Add(data, SpeedLevelKey, value("speed_level"));
    // The host's key is "change", but the event uses speed_change, the same key as
    // BingoSpeedChanged sends.
    Add(data, SpeedChangeKey, value("change"));
    AddTile(data);
    SendGameEvent(BingoGameEventCode::Speed, "CHANGE", std::move(data));
  } else if (signal.Kind == Kind::CallerPause) {
    DataPoints data = GetGamesDatapoints();
    AddTile(data);
    // The host's own code is passed on unchanged, so unlike BingoPaused this path does not choose
    // between pause and restart itself.
    SendGameEvent(signal.EventCode, std::nullopt, std::move(data));
  } else if (signal.Kind == Kind::ButtonClick) {
    DataPoints data = GetGamesDatapoints();
    AddTile(data);
    // An element that is missing or not text gives nullopt, which equals neither name below. Such
    // a click, like one on another button, builds its data but sends no event.
    const std::optional<std::string> element = value("ui_element").TryText();
    if (element == "caller board") {
      SendGameEvent(BingoGameEventCode::Board, std::nullopt, std::move(data));
    } else if (element == "caller hide board") {
      SendGameEvent(BingoGameEventCode::Hide, std::nullopt, std::move(data));
    }
  }
  // Checked whatever the signal's kind, so it stands outside the chain above. It triggers an
  // in-app message only; the BINGOE analytics event comes from BingoGamePlayed.
  if (signal.EventCode == BingoGameEventCode::BingoSessionEnds) {
    if (const std::optional<std::int64_t> won = value("coins_gained").TryInt64()) {
      // A round that returned nothing counts as lost: 50 coins trigger the won message, 0 the lost
      // one. Without a readable number neither is triggered.
      messaging.TriggerInappEvent(*won > 0 ? Messaging::InAppTriggerEvents::BingoRoundWon
                                           : Messaging::InAppTriggerEvents::BingoRoundLost);
    }
  }
}

// Common to the begin, success and cancel events. The extra balls flag is not included, as it is
// read from the concrete signals and added by their handlers.
void GamesAnalyticsAggregator::AddBoostKeys(DataPoints& data, const BoostPurchase& boost) const {
  Add(data, IsExtraDaubKey, boost.IsExtraDaub);
  Add(data, IsSingleDaubKey, boost.IsSingleDaub);
  Add(data, "ui_element", boost.UIElement);
  AddTile(data);
}

void GamesAnalyticsAggregator::AddBoostProduct(DataPoints& data, const BoostPurchase& boost) const {
  // Without a product id neither the id nor the price is sent, so a missing usd_amount means that
  // no product was named, not that the price was zero.
  if (boost.ProductID.empty()) return;
  Add(data, "product_id", boost.ProductID);
  Add(data, "usd_amount", boost.UsdAmount);
}

void GamesAnalyticsAggregator::BoostPurchaseBegin(const Games::BoostPurchaseBeginSignal& signal) {
  // One time is kept for all boost purchases, so a second begin before the first has ended
  // replaces it, and the outcome is measured from the later one.
  _purchaseTimeStamp = RealSeconds();
  DataPoints data = GetGamesDatapoints();
  Add(data, IsExtraBalls, signal.IsExtraBalls);
  AddBoostKeys(data, signal);
  AddBoostProduct(data, signal);
  SendGameEvent(BingoGameEventCode::Purchase, "BEGIN", std::move(data));
}

void GamesAnalyticsAggregator::BoostPurchaseSuccess(const Games::BoostPurchaseSuccessSignal& signal) {
  DataPoints data = GetGamesDatapoints();
  Add(data, "load_ms", RealSeconds() - _purchaseTimeStamp);
  Add(data, IsExtraBalls, signal.IsExtraBalls);
  AddBoostKeys(data, signal);
  AddBoostProduct(data, signal);
  // Follows the same condition as the product keys, so a transaction id never appears without its
  // product.
  if (!signal.ProductID.empty()) Add(data, "transaction_id", signal.TransactionId);
  SendGameEvent(BingoGameEventCode::Purchase, GameEventSubcodes::Success, std::move(data));
  // Only a successful purchase triggers the in-app message; failure and cancellation end with
  // their analytics event.
  messaging.TriggerInappEvent(Messaging::InAppTriggerEvents::PurchaseCompleted);
}

void GamesAnalyticsAggregator::BoostPurchaseFail(const Games::BoostPurchaseFailSignal& signal) {
  DataPoints data = GetGamesDatapoints();
  Add(data, "load_ms", RealSeconds() - _purchaseTimeStamp);
  Add(data, IsExtraBalls, signal.IsExtraBalls);
  // Writes the keys of AddBoostKeys by hand, so a key added to that helper does not reach the
  // failure event unless it is added here too.
  Add(data, IsExtraDaubKey, signal.IsExtraDaub);
  Add(data, IsSingleDaubKey, signal.IsSingleDaub);
  Add(data, "ui_element", signal.UIElement);
  Add(data, Field::ErrorDescription, signal.Error);
  AddTile(data);
  AddBoostProduct(data, signal);
  SendGameEvent(BingoGameEventCode::Purchase, "FAIL", std::move(data));
}

void GamesAnalyticsAggregator::BoostPurchaseCancel(const Games::BoostPurchaseCancelSignal& signal) {
  DataPoints data = GetGamesDatapoints();
  Add(data, IsExtraBalls, signal.IsExtraBalls);
  Add(data, "load_ms", RealSeconds() - _purchaseTimeStamp);
  AddBoostKeys(data, signal);
  AddBoostProduct(data, signal);
  SendGameEvent(BingoGameEventCode::Purchase, "CANCEL", std::move(data));
}

// Poker

void GamesAnalyticsAggregator::PokerRoundStart(const Games::PokerRoundStartSignal& signal) {
  DataPoints data = GetGamesDatapoints();
  Add(data, CoinsUsedKey, signal.Bet);
  AddTile(data);
  SendGameEvent(CardGameEventCode::VPRound, GameEventSubcodes::Start, std::move(data));
}

void GamesAnalyticsAggregator::PokerDouble(const Games::PokerDoubleGameSignal& signal) {
  DataPoints data = GetGamesDatapoints();
  Add(data, CoinsUsedKey, signal.Bet);
  // Accepting and declining the double share one code and subcode, so ui_element is what tells
  // them apart: double_it here, no_thanks in PokerNoThanks.
  Add(data, "ui_element", "double_it");
  SendGameEvent("BUTTON", "CLICK", std::move(data));
}

void GamesAnalyticsAggregator::PokerNoThanks(const Games::PokerDoubleNoThanksSignal& signal) {
  DataPoints data = GetGamesDatapoints();
  Add(data, CoinsUsedKey, signal.Bet);
  Add(data, "ui_element", "no_thanks");
  SendGameEvent("BUTTON", "CLICK", std::move(data));
}

void GamesAnalyticsAggregator::PokerSpeedChanged(const Games::PokerSpeedChangedSignal& signal) {
  DataPoints data = GetGamesDatapoints();
  Add(data, SpeedLevelKey, signal.GameSpeed);
  Add(data, SpeedChangeKey, signal.Change);
  AddTile(data);
  SendGameEvent(CardGameEventCode::Speed, "CHANGE", std::move(data));
}

void GamesAnalyticsAggregator::PokerBetChanged(const Games::PokerBetChangedSignal& signal) {
  DataPoints data = GetGamesDatapoints();
  // Sends the same code, subcode and bet keys as a slot bet change. The group, normally CARDS
  // here, separates the two.
  Add(data, SelectedBetKey, signal.SelectedBet);
  Add(data, PreviousBetKey, signal.PreviousBet);
  AddTile(data);
  SendGameEvent("BET", "CHANGE", std::move(data));
}

void GamesAnalyticsAggregator::PokerRoundOver(const Games::PokerRoundOverSignal& signal) {
  DataPoints data = GetGamesDatapoints();
  // The bet was already reported by PokerRoundStart under the START subcode, so take coins_used
  // from only one of the two events when adding up a round.
  Add(data, CoinsUsedKey, signal.Bet);
  Add(data, CoinsGainedKey, signal.CoinsRewarded);
  Add(data, HandKey, signal.Hand);
  AddTile(data);
  SendGameEvent(CardGameEventCode::VPRound, GameEventSubcodes::Complete, std::move(data));
}

}  // namespace Qor::Modules::Analytics
