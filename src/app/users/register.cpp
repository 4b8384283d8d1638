/*
 * Adds the player's installers, views and components to a type registry. RegisterPlayerModules is
 * the one entry point, and it passes the same registry to a helper for each area and to the
 * profile module. Nothing is bound or created here: binding is left to the installers' own
 * InstallBindings.
 */
#include "app/users/register.h"

#include "app/app_commands/installer.h"
#include "app/censor/censor.h"
#include "app/connectivity/refresh_app.h"
#include "app/deep_links/deep_links.h"
#include "app/device/device_services.h"
#include "app/host_notifications/listeners.h"
#include "app/host_notifications/notification_service.h"
#include "app/host_notifications/notification_view.h"
#include "app/host_notifications/tip_placement.h"
#include "app/host_notifications/tutorial_tasks.h"
#include "app/host_service/host_service.h"
#include "app/legal/consent_popups.h"
#include "app/legal/tracking.h"
#include "app/levels/experience.h"
#include "app/login/account_linking.h"
#include "app/login/login_screen.h"
#include "app/preferences/remote_preferences.h"
#include "app/profile/installer.h"
#include "app/rate_us/rate_us.h"
#include "app/settings/settings_panel.h"
#include "app/upgrade/upgrade.h"
#include "app/users/user.h"
#include "core/type_registry.h"

namespace Qor::Modules {
namespace {

// The using directive stays inside the function, so the short names of one module cannot clash
// with those of another; the other helpers do the same where they need it.
void RegisterAccount(Core::TypeRegistry& registry) {
  using namespace BrightwellUsers;
  // The two user installers belong together: the service's Init takes an IBrightwellUser, which
  // the first one binds.
  registry.Add<BrightwellUserInstaller, BrightwellUserServiceInstaller, GamePlayedMarker, FBImageRenderer>()
      .Add<UI::LoginScreen::LoginScreenView, Brightwell::Login::LoginInstaller,
           Brightwell::Censor::CensorInstaller>()
      .Add<Progressions::BrightwellProgressionsInstaller, Progressions::GameExperienceContributor>()
      .Add<FBUpgrade::FBUpgradeView, FBUpgrade::FBUpgradeInstaller>()
      .Add<Services::RemotePreference::RemotePreferenceInstaller>();
}

void RegisterLegal(Core::TypeRegistry& registry) {
  using namespace Legal;
  registry.Add<LegalInstaller, GDPRPopupView, TermsOfServicePopupView, USATermsOfServicePopupView>()
      .Add<DontSellInfoPopupView, DynamicTextHyperlinkSupport, AppTrackingTransparencyPopupView>();
}

void RegisterHostCharacter(Core::TypeRegistry& registry) {
  using namespace HostNotifications;
  registry
      .Add<HostNotificationsInstaller, HostNotificationDictionary, HostNotificationView,
           HostNotificationSounds>()
      .Add<HostNotificationInGame, FTUESublobbiesTutorialController, HostKeepClear, HostTipPlacement>()
      .Add<HostService::HostServiceInstaller, HostService::Champagne>();
}

void RegisterShellServices(Core::TypeRegistry& registry) {
  // UIMonoInstaller has to come along with ForceUpgradePromptView, since it binds the presenter
  // that the view's Init is given. ForceUpgradeTask is absent because it is a task and not a
  // component.
  registry.Add<Services::AppCommands::AppCommandsInstaller, Services::DeepLinks::DeepLinkServiceInstaller>()
      .Add<RateUs::RateUsServiceInstaller, RateUs::EnjoyingGamePopupView, RateUs::RateUsRewardView>()
      .Add<PlayerSupport::PlayerSupportInstaller, RefreshAppService::RefreshAppServiceInstaller>()
      .Add<UI::UIMonoInstaller, ForceUpgrade::ForceUpgradePromptView>()
      .Add<Device::DeviceInstaller, DeviceOrientation::OrientationServiceInstaller>();
}

}  // namespace

void RegisterPlayerModules(Core::TypeRegistry& registry) {
  RegisterAccount(registry);
  // The profile module lists its types in a function of its own, so a new one is added there and
  // not in this file.
  Brightwell::Profile::Register(registry);
  registry.Add<Settings::SettingsPanelView>();
  RegisterLegal(registry);
  RegisterHostCharacter(registry);
  RegisterShellServices(registry);
}

}  // namespace Qor::Modules
