// Turns what the games report into analytics events: halls, visits, slot spins, both bingo games and poker.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "app/analytics/events_data.h"
#include "app/analytics/general.h"
#include "host/analytic_signal.h"
#include "host/play_signals.h"

namespace Qor::Modules::Messaging {
// A declaration is enough here because the class below only keeps a reference; games.cpp includes
// the full header to make calls on it.
class IMessagingService;
}
namespace Qor::Modules::Games {
// Also held only by reference. It is used to find the hall of a requested game.
class GameConfigurationHelper;
}

namespace Qor::Modules::Analytics {

namespace SlotGameEventCode {
// Shared by the begin, end, extra and reward events of a feature, which differ in their subcode.
inline constexpr char MiniGame[] = "MINIGAME";
inline constexpr char SkipFanfare[] = "SKIPFANFARE";
inline constexpr char BigWin[] = "BIGWIN";
inline constexpr char SlamStop[] = "SLAMSTOP";
inline constexpr char BonusChoice[] = "BONUSCHOICE";
// Covers the whole life of an automatic run, with BEGIN, END or CANCEL as subcode.
inline constexpr char AutoSpin[] = "AUTOSPIN";
inline constexpr char Paytable[] = "PAYTABLE";
}  // namespace SlotGameEventCode

namespace GameEventSubcodes {
// Subcodes are plain text, so spelling and case are part of their value. Handlers also pass
// literals such as "CANCEL" and "BEGIN"; the mixed-case constants below are different strings and
// cannot replace those without changing what is sent.
inline constexpr char Start[] = "START";
inline constexpr char Complete[] = "COMPLETE";
inline constexpr char Cancel[] = "Cancel";
inline constexpr char Extra[] = "Extra";
inline constexpr char Success[] = "SUCCESS";
inline constexpr char Open[] = "Open";
inline constexpr char Close[] = "Close";
inline constexpr char Error[] = "Error";
}  // namespace GameEventSubcodes

namespace BingoGameEventCode {
inline constexpr char BingoSessionBegins[] = "BINGOB";
// Used in two ways: as the code sent when a round ends, and as the code HostAnalyticSignal looks
// for to trigger the won or lost message. A change here affects both.
inline constexpr char BingoSessionEnds[] = "BINGOE";
inline constexpr char Daubed[] = "DAUBED";
inline constexpr char BingoLine[] = "BINGOLINE";
// Sent both for the game's own speed signal and for the host's caller speed signal.
inline constexpr char Speed[] = "SPEED";
inline constexpr char Pause[] = "PAUSE";
inline constexpr char Restart[] = "RESTART";
inline constexpr char Hide[] = "HIDE";
inline constexpr char Board[] = "BOARD";
inline constexpr char Purchase[] = "PURCHASE";
inline constexpr char Jackpot[] = "JACKPOT";
}  // namespace BingoGameEventCode

namespace CardGameEventCode {
inline constexpr char VPRound[] = "VPROUND";
// The same text as the bingo speed code; the event group keeps the two apart.
inline constexpr char Speed[] = "SPEED";
}  // namespace CardGameEventCode

namespace SlotGameDataField {
// Sent as true next to the feature's id. Spins without a feature leave the key out instead of
// sending false.
inline constexpr char Feature[] = "game_feature";
inline constexpr char FeatureId[] = "game_feature_id";
inline constexpr char FeatureStartTime[] = "game_feature_start_time";
inline constexpr char FeatureEndTime[] = "game_feature_end_time";
inline constexpr char FeatureValue[] = "game_feature_value";
inline constexpr char FeatureTotal[] = "game_feature_total";
// Despite its name it carries the number of automatic spins already used: 0 at the start, the full
// count at the end.
inline constexpr char AutospinSelected[] = "autospin_selected";
inline constexpr char AutospinTotal[] = "autospin_total";
inline constexpr char AutospinLeft[] = "autospin_left";
inline constexpr char IsFirstSessionSpin[] = "first_spin_session";
inline constexpr char Bet[] = "bet";
inline constexpr char Win[] = "win";
inline constexpr char WinType[] = "win_type";
inline constexpr char IsSlamStop[] = "slam_stop";
inline constexpr char SkipFanfare[] = "skip_fanfare";
inline constexpr char IsBigWin[] = "big_win";
inline constexpr char IsHugeWin[] = "huge_win";
inline constexpr char HasScatterGame[] = "has_scatter";
inline constexpr char WinTierName[] = "big_win_string";
inline constexpr char BonusId[] = "bonus_id";
inline constexpr char BonusDescription[] = "bonus_description";
// The same text as SelectedBetKey in the class below, which poker uses. Change both together, or
// slots and poker will report their bets under different keys.
inline constexpr char SelectedBet[] = "selected_bet";
// Paired in the same way with PreviousBetKey below.
inline constexpr char PreviousBet[] = "previous_bet";
inline constexpr char ActivePaylines[] = "active_paylines";
inline constexpr char ErrorCode[] = "error_code";
inline constexpr char ErrorDescription[] = "error_description";
inline constexpr char DefaultBet[] = "default_bet";
inline constexpr char MinBet[] = "min_bet";
inline constexpr char MaxBet[] = "max_bet";
inline constexpr char DefaultBetDelta[] = "default_bet_delta";
inline constexpr char StartingBet[] = "starting_bet";
inline constexpr char DefaultBetReason[] = "default_bet_reason";
inline constexpr char SlotBetCategoryet[] = "slot_bet_category";
inline constexpr char ArtificialUserZone[] = "user_zone";
inline constexpr char MultipleFeatureInfo[] = "multiple_feature_id";
inline constexpr char MultipleFeatureId[] = "feature_id";
inline constexpr char MultipleFeatureEnabled[] = "is_multiFeature_enabled";
inline constexpr char MultipleFeatureAdditionalValue[] = "multi_feature_additional_value";
inline constexpr char MultipleFeatureAdditionalInfo[] = "multi_feature_additional_info";
inline constexpr char MultipleFeatureTotalValue[] = "multi_feature_total";
inline constexpr char GameType[] = "game_type";
inline constexpr char SpinType[] = "spin_type";
inline constexpr char BetAmount[] = "bet_amount";
inline constexpr char MapLevel[] = "map_level";
inline constexpr char MilestoneNumber[] = "milestone_number";
inline constexpr char CollectionsRequiredForMilestone[] = "emerald_Count_per_milestone";
inline constexpr char AverageBetForMilestone[] = "average_bet_for_milestone";
inline constexpr char AverageBetForCurrentLevel[] = "average_bet_for_current_map";
inline constexpr char WinMultiplier[] = "small_ms_win_multiplier";
inline constexpr char FreeSpinsAwarded[] = "freespin_count";
inline constexpr char TotalSpinsMadeToReachMileStone[] = "number_of_spins";
}  // namespace SlotGameDataField

// Remembers the current hall and game between signals, because most signals describe only what has
// just happened. The handlers are private and are reached through the bus, while the general
// aggregator gets at the visit's data through the interface.
class GamesAnalyticsAggregator final : public Aggregator, public IGamesAnalyticsAggregator {
 public:
  // The four groups are the top level of an event's name. Slots is also the fallback when a hall
  // is not recognised.
  static constexpr char SlotsEventGroup[] = "SLOT";
  static constexpr char CardsEventGroup[] = "CARDS";
  static constexpr char VideoBingoEventGroup[] = "BINGO";
  // Chosen only for a game in the bingo hall whose id contains "juniper" in any case.
  static constexpr char JuniperBingoEventGroup[] = "JBINGO";
  // Used with TRIGGER, ENTER and REWARD for halls. Game visits send those first two words as the
  // code itself, with no subcode.
  static constexpr char LobbyEventCode[] = "LOBBY";
  static constexpr char TileNumberKey[] = "tile_number";
  static constexpr char CoinsUsedKey[] = "coins_used";
  static constexpr char CoinsGainedKey[] = "coins_gained";
  static constexpr char SelectedBetKey[] = "selected_bet";
  static constexpr char PreviousBetKey[] = "previous_bet";
  static constexpr char SpeedLevelKey[] = "speed_level";
  static constexpr char SpeedChangeKey[] = "speed_change";
  static constexpr char HandKey[] = "hand";
  // These three keys are in camel case, unlike the other keys here. They are sent as written, so
  // bringing them into line would rename the data.
  static constexpr char IsSingleDaubKey[] = "isSingleDaub";
  static constexpr char IsExtraDaubKey[] = "isExtraDaub";
  static constexpr char IsExtraBalls[] = "isExtraBalls";

  // Keeps references to the services passed in, so they must outlive this object.
  GamesAnalyticsAggregator(Core::SignalBus& bus, GeneralDataAnalyticsAggregator& general,
                           Plinth::Analytics::IAnalyticsService& analyticsService,
                           Games::GameConfigurationHelper& configurations,
                           Messaging::IMessagingService& messaging, EventsDataAnalyticsAggregator& events);

  // Returns the live block, not a copy: a caller sees each later change and could also alter it.
  // It is replaced when a game is requested and empty after the game closes, so do not keep values
  // from it across visits.
  DataPoints& GetGamesCommonDatapoints() override { return _gamesCommonData; }

 private:
  using SpinSessionData = Games::SpinSessionCompletedSignal::SpinSessionData;

  // Halls and visits
  void SublobbyRequested(const Games::SublobbyTriggeredSignal& signal);
  // Needs nothing from its signal; the group, origin and start time were stored by
  // SublobbyRequested.
  void SublobbyEntered();
  void SublobbyRewarded(const Games::SublobbyRewardSignal& signal);
  void GameRequested(const Games::GameTriggeredSignal& signal);
  // Takes its data from the state GameRequested stored, so it is meaningful only after a request.
  void GameEntered();
  // Empties the visit's block and resets the tile, but leaves the event group in place.
  void GameClosed();

  // Slots
  void OutOfTokens(const Games::OutOfTokensSignal& signal);
  void BetConfiguration(const Games::BetConfigurationSignal& signal);
  void BetChanged(const Games::BetLevelChangedSignal& signal);
  void SpinSessionCompleted(const Games::SpinSessionCompletedSignal& signal);
  void FirstSpinOfSession(const Games::FirstSpinOfSessionSignal& signal);
  void AutoSpinsBegin(const Games::AutoSpinsBeginSignal& signal);
  void AutoSpinsEnd(const Games::AutoSpinsEndSignal& signal);
  void AutoSpinsCancelled(const Games::AutoSpinsCancelledSignal& signal);
  void MinigameBegin(const Games::MinigameBeginSignal& signal);
  void MinigameEnded(const Games::MinigameEndedSignal& signal);
  void MinigameExtra(const Games::MinigameExtraSignal& signal);
  void MinigameReward(const Games::MinigameRewardSignal& signal);
  void SpinServiceError(const Games::SpinServiceErrorSignal& signal);
  void PaytableOpened();
  void PaytableClick(const Games::PaytableClickedSignal& signal);
  void PaytableClosed();

  // Bingo and poker
  void BingoGameStarted(const Games::BingoGameStartedSignal& signal);
  void BingoGamePlayed(const Games::BingoGamePlayedSignal& signal);
  void BingoPaused(const Games::BingoPausedSignal& signal);
  void BingoSpeedChanged(const Games::BingoSpeedChangedSignal& signal);
  void BingoJackpotWon(const Games::BingoJackpotSignal& signal);
  // Handles signals in the host's own format, whose values are looked up by key and may be absent.
  void HostAnalyticSignal(const Services::Analytics::AnalyticSignal& signal);
  void BoostPurchaseBegin(const Games::BoostPurchaseBeginSignal& signal);
  void BoostPurchaseSuccess(const Games::BoostPurchaseSuccessSignal& signal);
  void BoostPurchaseFail(const Games::BoostPurchaseFailSignal& signal);
  void BoostPurchaseCancel(const Games::BoostPurchaseCancelSignal& signal);
  void PokerRoundStart(const Games::PokerRoundStartSignal& signal);
  void PokerDouble(const Games::PokerDoubleGameSignal& signal);
  void PokerNoThanks(const Games::PokerDoubleNoThanksSignal& signal);
  void PokerSpeedChanged(const Games::PokerSpeedChangedSignal& signal);
  void PokerBetChanged(const Games::PokerBetChangedSignal& signal);
  void PokerRoundOver(const Games::PokerRoundOverSignal& signal);

  DataPoints GetSublobbiesDataPoints() const;
  // The starting point for game events. It returns a copy, so what one handler adds does not leak
  // into the next event.
  DataPoints GetGamesDatapoints();
  DataPoints ProcessSpinData(const SpinSessionData& spin);
  void AddTile(DataPoints& data) const;
  // Sends under the current game's group. Hall events call Send directly, because they use the
  // hall's group instead.
  void SendGameEvent(std::optional<std::string> code, std::optional<std::string> subcode,
                     DataPoints data) const;
  void AddBoostKeys(DataPoints& data, const Games::BoostPurchase& boost) const;
  // Adds nothing when the purchase has no product id.
  void AddBoostProduct(DataPoints& data, const Games::BoostPurchase& boost) const;

  Games::GameConfigurationHelper& configurations;
  Messaging::IMessagingService& messaging;
  EventsDataAnalyticsAggregator& events;

  // Name, origin and session of the current visit. Its game_name also selects the running event's
  // data.
  DataPoints _gamesCommonData;
  DataPoints _sublobbiesCommonData;
  // Kept apart from the hall's group, since a game's group comes from its machine configuration
  // and not from the hall last requested.
  std::optional<std::string> _currentGameEventGroup;
  std::optional<std::string> _currentSublobbyEventGroup;
  // In seconds, as are the two times below. Each has its own field, so a hall load, a game load
  // and a purchase can overlap without disturbing one another.
  float _gameRequestedTimeStamp = 0;
  float _sublobbyRequestedTimeStamp = 0;
  float _purchaseTimeStamp = 0;
  // It is 0 before the first request and -1 after a close, so the two idle states differ.
  std::int32_t _tileNumber = 0;
};

}  // namespace Qor::Modules::Analytics
