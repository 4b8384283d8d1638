#include "app/analytics/installer.h"

#include "app/analytics/lobby_signals.h"
#include "app/analytics/marketing_signals.h"

namespace Qor::Modules::Analytics {

void AnalyticsSignalsInstaller::InstallBindings(Core::Container& container) {
  container.DeclareSignal<DebugSuccessAnalyticSignal, DebugFailAnalyticSignal>();
  container.DeclareSignal<LobbyScreenShowSignal, GldnTriggerSignal, ShopTriggeredSignal, HostTriggeredSignal,
                          HostShownSignal, HostClosedSignal>();
  container.DeclareSignal<PurchaseCommandBeginSignal, PurchaseCommandCompleteSignal,
                          PurchaseCommandFailSignal, PurchaseCommandCancelledSignal>();
  container.DeclareSignal<SettingsScreenOpenSignal, SettingsButtonClickedSignal, SettingsScreenClosed,
                          CPRAPopUpOpenCloseSignal, AttRequestProcessedSignal>();
  container.DeclareSignal<RateUsTriggeredSignal, RateUsPopupOpenedSignal, RateUsPopupClosedSignal,
                          RateUsButtonClickedSignal>();
  container.DeclareSignal<ProfileScreenSignal, ProfileButtonClickSignal, ProfileInputFieldSignal,
                          ProfileSignUpSignal>();
  container.DeclareSignal<LevelUpSignal, LevelUpRewardSignal, LevelUpScreenShownSignal, LevelUpPlayGameSignal,
                          LevelUpPlayLaterSignal>();
  container.DeclareSignal<SwrvePopupTriggeredSignal, SwrvePopupShownSignal, SwrvePopupClosedSignal,
                          SwrvePopupUserClickSignal, SwrvePushOpenedSignal, SwrveStartupTimeoutSignal>();
  container
      .DeclareSignal<JumbotronTriggerSignal, JumbotronShowSignal, JumbotronSwipeSignal,
                     JumbotronButtonClickedSignal, JumbotronClosedSignal, AnnouncementConfigFailSignal>();
  container.DeclareSignal<PromotionAssetAvailableSignal>();
}

}  // namespace Qor::Modules::Analytics
