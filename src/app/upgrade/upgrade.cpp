/*
 * Holds two ways of moving a player on: an app that is too old goes to its store page, and an
 * account without Facebook goes to linking. The version check runs as a task that compares the
 * installed version with a configured minimum and shows its own dialog. The prompt view and the
 * Facebook view work differently: each only raises an event on a click, and a presenter that
 * subscribed in RegisterView decides what to do. The installers bind those presenters to their
 * views.
 */
#include "app/upgrade/upgrade.h"

#include "engine/device/device.h"
#include "plinth/authentication/user.h"
#include "plinth/authentication/user_service.h"
#include "plinth/logger/qor_log.h"

namespace Qor::Modules::ForceUpgrade {
namespace {

// Used only when the config has no minVersion value. A value that is there but cannot be parsed
// does not fall back on it and takes the failure path in Execute.
constexpr char kDefaultMinVersion[] = "3.0.0";
constexpr Plinth::QorLog::Flow kForceUpgradeFlow{"FORCE_UPGRADE"};

class ForceUpgradeVersionException : public std::runtime_error {
 public:
  explicit ForceUpgradeVersionException(const std::string& version)
      : runtime_error(Core::Format("Invalid version number - {0}", version)) {}
};

void OpenStorePage() {
  Engine::Device::Current().OpenUrl("market://details?id=com.qor.brightwell");
}

class ForceUpgradePromptPresenter final : public UI::Presenter<ForceUpgradePromptView> {
 public:
  void RegisterView(ForceUpgradePromptView& registered) override {
    // The base call goes first, since the next line already uses view.
    Presenter::RegisterView(registered);
    view->OpenStoreClicked.Add(this, &ForceUpgradePromptPresenter::OnOpenStoreClicked);
    // The flow runs from the view's registration to the click on the store button.
    Plinth::QorLog::BeginUserFlow(kForceUpgradeFlow);
  }

 private:
  void OnOpenStoreClicked() {
    Plinth::QorLog::EndUserFlow(kForceUpgradeFlow);
    OpenStorePage();
  }
};

}  // namespace

// With a minimum of 3.1.0, an installed 3.1.0 completes at once, while 3.0.9 gets the dialog and
// returns without Complete, which holds up whatever waits for this task.
void ForceUpgradeTask::Execute() {
  TimedAbstractTask::Execute();
  Plinth::QorLog::LeaveBreadcrumbTrail();
  std::string minimumText;
  if (!featureConfig.TryGetConfigValueAsString("minVersion", minimumText)) minimumText = kDefaultMinVersion;
  const std::optional<Core::Version> minimum = Core::Version::TryParse(minimumText);
  const std::optional<Core::Version> installed =
      Core::Version::TryParse(deviceInfo.GetDeviceInfo().AppVersion);
  if (!minimum || !installed) {
    // The exception is built only to be logged and is never thrown, so the task goes on to the
    // abort and the completion below.
    Plinth::QorLog::LogHandledException(ForceUpgradeVersionException(minimumText));
    if (abortOnFailure) abortOnFailure->Abort();
    return Complete();
  }
  if (*installed >= *minimum) return Complete();
  // The dialog stays open after a click, so a player who comes back from the store without
  // updating still finds it there.
  popups.ShowMessageDialog("New Version!",
                           "A new version of Brightwell Hall is available. Click OK to download it!",
                           {.onClick = {this, [] { OpenStorePage(); }}, .closeOnClick = false});
}

void ForceUpgradePromptView::Describe(Core::TypeTable<ForceUpgradePromptView>& type) {
  type.Base<PopupScreenView>()
      .Inject(&ForceUpgradePromptView::Init)
      .Field("openStoreButton", &ForceUpgradePromptView::openStoreButton);
}

void ForceUpgradePromptView::Init(Core::Own<UI::Presenter<ForceUpgradePromptView>> made) {
  presenter = std::move(made);
  // The button is optional: without one the view still registers, and OpenStoreClicked is simply
  // not raised from here.
  if (openStoreButton) openStoreButton->onClick.Add(this, [this] { OpenStoreClicked.Raise(); });
  presenter->RegisterView(*this);
}

}  // namespace Qor::Modules::ForceUpgrade

namespace Qor::Modules::UI {

// The binding has to be made in this .cpp, because the presenter's class is in an unnamed
// namespace and cannot be named elsewhere.
void UIMonoInstaller::InstallBindings(Core::Container& container) {
  BindViewToPresenter<ForceUpgrade::ForceUpgradePromptView, ForceUpgrade::ForceUpgradePromptPresenter>(
      container);
}

}  // namespace Qor::Modules::UI

namespace Qor::Modules::FBUpgrade {
namespace {

class FBUpgradePresenter final : public UI::Presenter<FBUpgradeView> {
 public:
  FBUpgradePresenter(Plinth::ScreenManagement::IPopupService& popups,
                     Plinth::Authentication::IUserService& users)
      : popups(popups), users(users) {}

  void RegisterView(FBUpgradeView& registered) override {
    Presenter::RegisterView(registered);
    view->ButtonClicked.Add(this, &FBUpgradePresenter::OnButtonClicked);
  }

 private:
  void OnButtonClicked() {
    // Only Facebook is tested, so an account linked to Apple alone goes on to linking as well.
    if (!users.UserModel().User().HasFacebook()) return users.LinkGuestToFacebook();
    popups.ShowMessageDialog("Facebook Upgrade", "This account is already linked to facebook");
  }

  Plinth::ScreenManagement::IPopupService& popups;
  Plinth::Authentication::IUserService& users;
};

}  // namespace

void FBUpgradeView::Describe(Core::TypeTable<FBUpgradeView>& type) {
  // The view has no button field; clicks come in through the method that is exposed by name here.
  type.Base<Component>()
      .Inject(&FBUpgradeView::Init)
      .Method("OnButtonClicked", &FBUpgradeView::OnButtonClicked);
}

void FBUpgradeInstaller::InstallBindings(Core::Container& container) {
  container.Bind<FBUpgradePresenter>().As<UI::Presenter<FBUpgradeView>>();
}

}  // namespace Qor::Modules::FBUpgrade
