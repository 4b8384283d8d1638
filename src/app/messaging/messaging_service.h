/*
 * Sets out how the app reports its events to the marketing messages, with the names shared for
 * events, payload entries and screens. A caller gives TriggerInappEvent an event name, a payload,
 * and options that limit where and how often the event may act, and can learn the outcome through
 * onComplete. Setup returns nothing and its progress is told through the service's events, so
 * listeners should subscribe before calling it.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/enum.h"
#include "core/event.h"
#include "core/ordered_map.h"

namespace Qor::Modules::Messaging {

// How often an event may act: always, for its first so many calls, or after them.
CORE_ENUM(TriggerEventExecution, Always, TriggerXTimes, SkipXTimes);
// The outcomes onComplete can report; the values other than Success keep the different reasons
// apart, so a caller can tell a disabled feature from a prohibited location.
CORE_ENUM(InAppCompleteStatus, NotInitialised, Success, NoActiveCampaigns, FeatureDisabled,
          EventExecutionProhibited, ProhibitedLocation, RuntimeError);

namespace MessagingAppLocations {
inline constexpr char AnyLocation[] = "AnyLocation";
inline constexpr char Dashboard[] = "Dashboard_screen";
inline constexpr char Sublobby[] = "Sublobby_screen";
}  // namespace MessagingAppLocations

namespace InappTriggerPayloadKeys {
// Several names below share the text GameID. As payload keys they address the same entry, so one
// payload cannot hold separate values under two of them.
inline constexpr char StoreClosedLobbyLocation[] = "LobbyID";
inline constexpr char StoreClosedGameLocation[] = "GameID";
inline constexpr char SlotsSpinGameId[] = "GameID";
inline constexpr char SlotsWinHugeWinGameId[] = "GameID";
inline constexpr char SlotsSpinGameSpecificSpinsMade[] = "GameSpecificSpinNumber";
inline constexpr char SlotsSpinTotalSpinsMade[] = "SpinNumber";
}  // namespace InappTriggerPayloadKeys

namespace InAppTriggerEvents {
// These are character arrays, so == between two of them compares addresses; compare through
// std::string instead. The texts differ by case and prefix too: "spin" and "Slots.Spin" are two
// separate events.
inline constexpr char MainLobbyEnter[] = "Lobby.MainLobby.Enter";
inline constexpr char MainLobbyReached1[] = "Lobby.MainLobby.Reach.1";
inline constexpr char MainLobbyReached2[] = "Lobby.MainLobby.Reach.2";
inline constexpr char MainLobbyReached3[] = "Lobby.MainLobby.Reach.3";
inline constexpr char MainLobbyReturn[] = "Lobby.MainLobby.Return";
inline constexpr char SubLobbyEnter[] = "Lobby.SubLobby.Enter";
inline constexpr char DailyBonusClaimed[] = "Bonus.DailyBonus.Claimed";
inline constexpr char HourlyBonusClaimed[] = "Bonus.HourlyBonus.Claimed";
inline constexpr char StoreClosedFromLobby[] = "Store.Closed.FromLobby";
inline constexpr char StoreClosedFromGame[] = "Store.Closed.FromGame";
inline constexpr char AnnouncementsClosed[] = "Lobby.Announcements.Closed";
inline constexpr char Spin[] = "spin";
inline constexpr char SlotsSpin[] = "Slots.Spin";
inline constexpr char SlotsWinHugeWin[] = "Slots.Win.HugeWin";
inline constexpr char PlayerTokensLow[] = "Player.Tokens.Low";
inline constexpr char OutOfTokens[] = "spin.outoftokens";
inline constexpr char LevelUp[] = "Player.LevelUp";
inline constexpr char PurchaseCompleted[] = "Player.PurchaseCompleted";
inline constexpr char SlotsWinFreeRound[] = "Slots.Win.FreeRound";
inline constexpr char SlotsWinJackpot[] = "Slots.Win.Jackpot";
inline constexpr char BingoRoundWon[] = "Bingo.RoundWon";
inline constexpr char BingoRoundLost[] = "Bingo.RoundLost";
inline constexpr char PokerRoundWon[] = "Poker.RoundWon";
inline constexpr char PokerRoundLost[] = "Poker.RoundLost";
inline constexpr char GldnBuyClicked[] = "Buy.Medallions.Clicked";
inline constexpr char GldnDropClickedNoBalance[] = "Out.Of.Medallions";
inline constexpr char GldnLowOnMedallions[] = "Player.Medallions.Low";
}  // namespace InAppTriggerEvents

using InAppPayload = Core::OrderedMap<std::string, std::string>;

// Left at its defaults, an event goes to the head of the queue, may act on any screen and at each
// call, and reports to nobody.
struct InAppEventOptions {
  // Goes to the head of the queue.
  bool immediate = true;
  // The screens on which the event may act.
  std::vector<std::string> locations{MessagingAppLocations::AnyLocation};
  TriggerEventExecution execution = TriggerEventExecution::Always;
  // The count for the two counted modes. With 3, TriggerXTimes lets the first three calls act, and
  // SkipXTimes those from the fourth on; Always has no use for it.
  std::int32_t executionValue = 0;
  // Told once how the event ended.
  Core::Action<InAppCompleteStatus> onComplete;
};

// Marketing messages, which campaigns attach to events of the app.
class IMessagingService {
 public:
  virtual ~IMessagingService() = default;

  virtual void Setup(const std::string& userID) = 0;
  virtual void AbortSetup() = 0;
  virtual void InvalidateSession() = 0;
  // The service's own switch.
  virtual bool IsActive() const = 0;
  virtual bool IsIamActive() const = 0;
  virtual bool IsPushActive() const = 0;
  // The default payload and options are temporaries that end with the calling statement, so an
  // implementation that queues the event has to copy them. Default arguments follow the static
  // type of the object, so an override that declares other defaults would behave differently when
  // called through this interface.
  virtual void TriggerInappEvent(const std::string& eventName, const InAppPayload& payload = {},
                                 const InAppEventOptions& options = {}) = 0;

  // Also raised when there was nothing to set up.
  Core::Event<> SetupCompleted;
  // Not necessarily the end of the matter, as DelayedCampaignsCompleted may still follow; a
  // listener that gives up waiting here can pick the campaigns up there.
  Core::Event<> SetupTimeOut;
  // The campaigns became ready after the time-out.
  Core::Event<> DelayedCampaignsCompleted;
  Core::Event<> SessionInvalidated;
};

}  // namespace Qor::Modules::Messaging
