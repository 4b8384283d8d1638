#include <type_traits>

#include "engine/scene/scene.h"
#include "host/game_events.h"
#include "slots/standalone/debug_dialogues.h"
#include "slots/standalone/installer.h"

namespace Qor::Slots::Standalone {
namespace {

using namespace Modules::Games;

template <class T>
std::string ArgumentText(const T& argument) {
  if constexpr (std::is_enum_v<T>) {
    return Core::EnumName(argument);
  } else {
    return Core::ToText(argument);
  }
}

template <class... Arguments>
void LogReport(std::string_view format, const Arguments&... arguments) {
  Core::Log(Core::LogLevel::Debug, Core::Format(format, ArgumentText(arguments)...));
}

template <class... Delegates>
void BindIgnored(Core::Container& container) {
  (container.BindValue(Delegates(&container, [] {})), ...);
}

template <class Delegate>
void BindLogged(Core::Container& container, const char* format) {
  container.BindValue(
      Delegate(&container, [format](const auto&... arguments) { LogReport(format, arguments...); }));
}

void BindTopUp(Core::Container& container) {
  const auto topUp = [&container] { container.Resolve<Network::IBalanceModel>().AddToBalance(2000); };
  container.BindValue(PublishOutOfCoinsEvent(&container, [&container, topUp] {
    Engine::Node& dialog = Engine::Scene::Current().CreateNode("OutOfCoins");
    dialog.Add<DebugOutOfCoinsDialogue>().RetryPressed.Add(&container, topUp);
  }));
}

void BindSpinReports(Core::Container& container) {
  BindLogged<PublishBonusChoiceEvent>(container, "[Analytics] Bonus choice happend : {0} {1}");
  BindLogged<PublishSpinServiceErrorEvent>(container, "Http Error Status Code:{0} Message:{1}");
  BindLogged<PublishSpinEvent>(
      container,
      "[Analytics] Publish spin event: totalBet: {0} win: {1} spinType: {2} bigWinType: {3} "
      "triggersFreespins: {4} triggersReSpins {5} fiveOfKind {6} artificialBigWinType: {7} "
      "artificialWinType: {8}");
  container.BindValue(PublishPickSuccessSignal(&container, [](const SGPickSuccessSignal::SGPickerData& pick) {
    LogReport("[Analytics] Publish pick success event: SpinType {0}, WinAmount {1}", pick.SpinType,
              pick.WinAmount);
  }));
  BindLogged<PublishReelsResolvedEvent>(container,
                                        "[Analytics] Publish reels resolved event: reelsResolvedTime: {0} ");
  BindLogged<PublishDynamicMathModelSignal>(container,
                                            "[Analytics] Publish AB test : abTestName: {0} testLegName: {1}");
  BindLogged<PublishStartingBetSignal>(container,
                                       "[Analytics] startingBet: {0} coinsBalance: {1} defaultBet: {2} "
                                       "defaultBetReason: {3} slotBetCategory: {4}");
}

void BindFeatureReports(Core::Container& container) {
  BindLogged<PublishHitToWinSignal>(
      container, "[Analytics] hitToWinTotal: {0} hitToWinReelInfo: {1} hitToWinTokenMultiplier: {2}");
  BindLogged<PublishSlotButtonClickedSignal>(container,
                                             "[Analytics] Publish spin event: uiElement: {0} , trigger: {1}");
  BindLogged<PublishSpecialAndMultiFeatureSignal>(
      container,
      "[Analytics] Publish spin event: featureId: {0} featureTotalCoinsGain: {1} isMultiFeature: {2} "
      "additionalFeatureValue: {3} multipleFeatureInfo: {4} additionalInfo: {5}");
  BindLogged<PublishGameMileStoneCompletedSignal>(
      container,
      "[Analytics] Publish spin event: tokensWon: {0} currentLevel: {1} currentMileStone: {2} "
      "totalCollectionsForMilestone: {3} + averageBetForMilestone: {4} averageBetForCurrentLevel: {5}"
      "winMultiplier: {6} freeSpinsWon: {7} totalSpinsMadeToReachTheMileStone {8} timeBonus : {9} "
      "timeBonusReward : {10} timeAllocated {11} taskType : {12} reward : {13} balanceItem : {14}");

  const char* betUp = "[Analytics] Publish spin event: UIElement: {0} JackpotUIVersion: {1}";
  BindLogged<PublishBetUpScreenOpenedSignal>(container, betUp);
  BindLogged<PublishBetUpScreenClosedSignal>(container, betUp);
}

void BindGiftReports(Core::Container& container) {
  BindLogged<PublishGiftSpinPopUpShowSignal>(
      container,
      "[Analytics] Publish Gifted spin event: fromWhere: {0} trigger: {1}  numOfSpinGifted: {2} "
      "betStep : {3} giftKey: {4}");
  BindLogged<PublishGiftSpinPlayStartedSignal>(container,
                                               "[Analytics] Publish Gifted spin event: uiElement: {0} "
                                               "numOfSpinGifted: {1} betStep : {2} giftKey: {3}");
  BindLogged<PublishGiftSpinConcludedSignal>(
      container,
      "[Analytics] Publish Gifted spin event: coinsGained: {0} loyaltyTire: {1} numOfSpinGifted: {2} "
      "betStep: {3} giftKey: {4} completionMethod: {5}");
}

void RegisterCinderhallAnalyticsDelegates(Core::Container& container) {
  BindIgnored<PublishCinderhallRoundStartedSignal, PublishCinderhallMusicUpdatedSignal,
              PublishCinderhallBetUpdatedSignal, PublishCinderhallRoundCompletedSignal,
              PublishCinderhallUIButtonClickedSignal, PublishCinderhallScreenOpenedSignal,
              PublishCinderhallScreenClosedSignal>(container);
}

}  // namespace

void RegisterAnalyticsDelegates(Core::Container& container) {
  BindIgnored<GameIdleEvent, PublishMinigameBeginEvent, PublishMinigameEndedEvent, PublishJackpotStatusSignal,
              PublishPersonalJackpotStatusSignal, PublishBetConfiguration, PublishFreeSpinsStart,
              PublishFreeSpinsCompleted, PublishFreeSpinsExtra, PublishBetLevelChangedEvent,
              PublishAutoSpinsStartedEvent, PublishAutoSpinsDepletedEvent, PublishAutoSpinsCancelledEvent,
              PublishPaytableOpenedEvent, PublishPaytableClosedEvent, PublishPaytableClickedEvent,
              PublishBigWinSkippedEvent, PublishBigWinAwardedEvent, PublishSlamStopEvent,
              PublishFirstSpinOfSessionEvent, PublishToggleSideWidgetBar, PublishBetZoneUpdatedEvent,
              PublishBetLevelModifiedEvent, PublishScreenOpenSignal, PublishScreenClosedSignal,
              PublishScatterWinEvent, PublishMinigameExtraEvent, PublishRespinsCompleted>(container);
  RegisterCinderhallAnalyticsDelegates(container);
  BindTopUp(container);
  BindSpinReports(container);
  BindFeatureReports(container);
  BindGiftReports(container);
}

}  // namespace Qor::Slots::Standalone
