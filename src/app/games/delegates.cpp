// What the app does when a game calls one of its delegates.
#include "app/games/installer.h"
#include "core/format.h"
#include "core/runtime.h"
#include "host/game_analytics.h"
#include "host/play_signals.h"

namespace Qor::Modules::Games {
namespace {

// The service is resolved inside the lambda, from the container passed to it, so this function
// itself doesn't need the service. The delegate keeps a plain pointer to the service, which must
// therefore outlive it. Since that pointer is to the interface, the call reaches the override of
// whichever class is registered.
template <class Delegate, class Operation>
void MapMessageDelegate(Core::Container& container, Operation operation) {
  // `operation` is captured by value because the parameter is gone once this function returns.
  container.BindMethod<Delegate>([operation](Core::Container& self) {
    return Delegate(&self.Resolve<IGameAnalyticsService>(), operation);
  });
}

// Fires the signal that `makeSignal` makes of the arguments.
template <class Delegate, class Function>
void MapSignalDelegate(Core::Container& container, Function makeSignal) {
  // The lambda below copies this pointer and not the container reference, so the bus must live as
  // long as the delegate does.
  Core::SignalBus* bus = &container.Signals();
  // The type `makeSignal` returns decides which signal is fired, and so which subscribers hear it.
  // That is why each function passed in names its signal in the return statement.
  container.BindValue(Delegate(bus, [=](const auto&... arguments) { bus->Fire(makeSignal(arguments...)); }));
}

// Writes a debug line, whose placeholders are the arguments.
template <class Delegate>
void MapLogDelegate(Core::Container& container, const char* format) {
  // Only the pointer to the format is captured, not its text, so pass a string literal or
  // something else that lives as long as the delegate.
  container.BindValue(Delegate(&container, [format](const auto&... arguments) {
    Core::Log(Core::LogLevel::Debug, Core::Format(format, arguments...));
  }));
}

// Pairs each delegate with the method that takes its arguments, and the two signatures must agree.
// Names don't always match: PublishOutOfCoinsEvent leads to FireOutOfTokens. The requested,
// started and exited reports have no delegate in this list.
void BindReportDelegates(Core::Container& container) {
  using Service = IGameAnalyticsService;
  MapMessageDelegate<PublishAutoSpinsStartedEvent>(container, &Service::FireAutoSpinStarted);
  MapMessageDelegate<PublishAutoSpinsDepletedEvent>(container, &Service::FireAutoSpinDepleted);
  MapMessageDelegate<PublishAutoSpinsCancelledEvent>(container, &Service::FireAutoSpinCancelled);
  MapMessageDelegate<PublishFreeSpinsStart>(container, &Service::FireFreespinsBegin);
  MapMessageDelegate<PublishFreeSpinsCompleted>(container, &Service::FireFreespinsCompleted);
  MapMessageDelegate<PublishFreeSpinsExtra>(container, &Service::FireFreespinsExtra);
  MapMessageDelegate<PublishOutOfCoinsEvent>(container, &Service::FireOutOfTokens);
  MapMessageDelegate<PublishPaytableOpenedEvent>(container, &Service::FirePaytableOpened);
  MapMessageDelegate<PublishPaytableClickedEvent>(container, &Service::FirePaytableClicked);
  MapMessageDelegate<PublishPaytableClosedEvent>(container, &Service::FirePaytableClosed);
  MapMessageDelegate<PublishBetConfiguration>(container, &Service::FireBetConfigurationReceived);
  MapMessageDelegate<PublishBetLevelChangedEvent>(container, &Service::FireBetChanged);
  MapMessageDelegate<PublishSpinServiceErrorEvent>(container, &Service::FireSpinServiceFailed);
  MapMessageDelegate<PublishMinigameBeginEvent>(container, &Service::FireMinigameBegin);
  // FireBetZoneUpdated has two overloads, and the template can't deduce `Operation` from a bare
  // name that fits both. The cast picks the one that also takes the ante bet.
  MapMessageDelegate<PublishBetZoneUpdatedEvent>(
      container, static_cast<void (Service::*)(std::int32_t, std::int32_t)>(&Service::FireBetZoneUpdated));
  MapMessageDelegate<PublishMinigameEndedEvent>(container, &Service::FireMinigameEnded);
  MapMessageDelegate<PublishMinigameExtraEvent>(container, &Service::FireMinigameExtra);
  MapMessageDelegate<PublishScatterWinEvent>(container, &Service::FireScatterWin);
  MapMessageDelegate<PublishScreenOpenSignal>(container, &Service::FireScreenOpenedSignal);
  MapMessageDelegate<PublishScreenClosedSignal>(container, &Service::FireScreenClosedSignal);
  MapMessageDelegate<PublishSlotButtonClickedSignal>(container, &Service::FireSlotButtonClickedSignal);
  MapMessageDelegate<PublishSpecialAndMultiFeatureSignal>(container,
                                                          &Service::FireSpecialAndMultiFeatureSignal);
  MapMessageDelegate<PublishSpinEvent>(container, &Service::FireSpinSuccess);
  MapMessageDelegate<PublishBetPlacedEvent>(container, &Service::FireBetPlaced);
  MapMessageDelegate<GameIdleEvent>(container, &Service::FireGameBackToIdle);
  MapMessageDelegate<PublishBigWinSkippedEvent>(container, &Service::FireFanfareSkipped);
  MapMessageDelegate<PublishBigWinAwardedEvent>(container, &Service::FireBigWinAwarded);
  MapMessageDelegate<PublishSlamStopEvent>(container, &Service::FireSlamStopRequested);
  MapMessageDelegate<PublishGameTumblingStatusEvent>(container, &Service::FireTumblingGameStatus);
  MapMessageDelegate<PublishToggleSideWidgetBar>(container, &Service::FireToggleWidgetBar);
  MapMessageDelegate<PublishJackpotStatusSignal>(container, &Service::FireJackpotStatusUpdate);
  MapMessageDelegate<PublishPersonalJackpotStatusSignal>(container,
                                                         &Service::FirePersonalJackpotStatusSignal);
  MapMessageDelegate<PublishDynamicMathModelSignal>(container, &Service::FireDynamicMathModelSignal);
  MapMessageDelegate<PublishStartingBetSignal>(container, &Service::FireStartingBetSignal);
}

// These go straight to the signal bus and bypass IGameAnalyticsService, so nothing the service
// remembers is changed by them.
void BindSignalDelegates(Core::Container& container) {
  MapSignalDelegate<PublishBingoGameStartedSignal>(container, [](std::uint64_t wager, std::int32_t cards) {
    // The signal carries the wager per card: 1000 on 4 cards gives 250, and 1000 on 3 gives 333,
    // as the remainder is dropped. No cards gives 0 in place of a division by zero. The cast comes
    // before the division so that it is done in signed numbers.
    return BingoSessionStartedSignal{cards > 0 ? static_cast<std::int64_t>(wager) / cards : 0, cards};
  });
  // The second argument isn't passed on, but the lambda must still accept it because the delegate
  // supplies two.
  MapSignalDelegate<PublishBingoGamePlayedSignal>(container, [](std::uint64_t tokensWon, std::int32_t) {
    return BingoResultSignal{static_cast<std::int64_t>(tokensWon)};
  });
  MapSignalDelegate<PublishBonusChoiceEvent>(container, [](std::int32_t id, const std::string& description) {
    return BonusChoiceSignal{id, description};
  });
  MapSignalDelegate<PublishBonusBallSignal>(container,
                                            [](std::int32_t quantity) { return BonusBallSignal{quantity}; });
  // Both counts have the same type and are passed by position, so keep ordinary bingos first and
  // mega bingos second.
  MapSignalDelegate<PublishBingoSignal>(container, [](std::int32_t bingos, std::int32_t megaBingos) {
    return BingoSignal{bingos, megaBingos};
  });
  MapSignalDelegate<PublishNumberDaubedSignal>(
      container, [](std::int32_t quantity) { return NumberDaubedSignal{quantity}; });
}

// The delegate passes one struct, which MapLogDelegate would hand whole to the formatter. This
// function picks out two fields and turns the spin type into its name.
void LogPickSuccess(const SGPickSuccessSignal::SGPickerData& pick) {
  Core::Log(Core::LogLevel::Debug,
            Core::Format("[Analytics] Publish pick success event: SpinType {0}, WinAmount {1}",
                         Core::EnumName(pick.SpinType), pick.WinAmount));
}

// What these delegates report goes to the debug log and no further: no signal is fired and the
// service isn't called. Each placeholder number is the position of a delegate argument, so a
// change to a delegate's arguments means renumbering its text.
void BindLogDelegates(Core::Container& container) {
  // Takes nine arguments, {0} to {8}; the adjacent literals join into one format string.
  MapLogDelegate<PublishGameMileStoneCompletedSignal>(
      container,
      "[Analytics] Publish milestone event: tokensWon: {0} currentLevel: {1} currentMileStone: {2} "
      "totalCollectionsForMilestone: {3} averageBetForMilestone: {4} averageBetForCurrentLevel: {5} "
      "winMultiplier: {6} freeSpinsWon: {7} totalSpinsMadeToReachTheMileStone: {8}");
  MapLogDelegate<PublishReelsResolvedEvent>(
      container, "[Analytics] Publish reels resolved event: reelsResolvedTime: {0} ");
  MapLogDelegate<PublishGiftSpinPopUpShowSignal>(
      container,
      "[Analytics] Publish Gifted spin event: fromWhere: {0} trigger: {1}  numOfSpinGifted: {2} betStep : "
      "{3} giftKey: {4}");
  // The three gifted spin lines open with the same words, so the labels after them tell the events
  // apart. Positions differ too: the gift key is {3} here but {4} in the other two.
  MapLogDelegate<PublishGiftSpinPlayStartedSignal>(container,
                                                   "[Analytics] Publish Gifted spin event: uiElement: {0} "
                                                   "numOfSpinGifted: {1} betStep : {2} giftKey: {3}");
  MapLogDelegate<PublishGiftSpinConcludedSignal>(
      container,
      "[Analytics] Publish Gifted spin event: coinsGained: {0} loyaltyTire: {1} numOfSpinGifted : {2} "
      "betStep: {3} giftKey : {4} completionMethod: {5} ");
  // Bound directly, since MapLogDelegate takes a format and not a function. The container is
  // passed as the delegate's first argument, just as MapLogDelegate does.
  container.BindValue(PublishPickSuccessSignal(&container, &LogPickSuccess));
}

}  // namespace

// The entry point for the helpers above, which are private to this source file. No delegate type
// appears in more than one of the three groups, so their order doesn't decide which binding holds.
void RegisterAnalyticsDelegates(Core::Container& container) {
  BindReportDelegates(container);
  BindSignalDelegates(container);
  BindLogDelegates(container);
}

}  // namespace Qor::Modules::Games
