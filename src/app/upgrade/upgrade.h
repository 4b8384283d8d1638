// Sends the player to a newer version of the app, or to a linked account.
#pragma once

#include "engine/scene/context.h"
#include "plinth/device/device_info.h"
#include "plinth/feature_config/feature_config_model.h"
#include "plinth/orchestration/task.h"
#include "plinth/screens/popup_view.h"
#include "plinth/views/presenter.h"

namespace Qor::Modules::ForceUpgrade {

// Never completes for an app that is older than the backend's minimum. When a version cannot be read, it
// aborts the sequence that it was given, if any, and completes.
class ForceUpgradeTask final : public Plinth::Orchestration::TimedAbstractTask,
                               public Plinth::Orchestration::IAbortable {
 public:
  ForceUpgradeTask(Plinth::Orchestration::IAbortable* abortOnFailure,
                   Plinth::FeatureConfig::IFeatureConfigModel& featureConfig,
                   Plinth::Device::IDeviceInfoService& deviceInfo,
                   Plinth::ScreenManagement::IPopupService& popups)
      : abortOnFailure(abortOnFailure),
        featureConfig(featureConfig),
        deviceInfo(deviceInfo),
        popups(popups) {}

  void Execute() override;
  void Abort() override { Complete(); }

 private:
  Core::Ref<Plinth::Orchestration::IAbortable> abortOnFailure;
  Plinth::FeatureConfig::IFeatureConfigModel& featureConfig;
  Plinth::Device::IDeviceInfoService& deviceInfo;
  Plinth::ScreenManagement::IPopupService& popups;
};

class ForceUpgradePromptView final : public Plinth::ScreenManagement::PopupScreenView {
 public:
  static void Describe(Core::TypeTable<ForceUpgradePromptView>& type);

  Core::Event<> OpenStoreClicked;

 private:
  void Init(Core::Own<UI::Presenter<ForceUpgradePromptView>> made);

  Core::Ref<Engine::Button> openStoreButton;
  Core::Own<UI::Presenter<ForceUpgradePromptView>> presenter;
};

}  // namespace Qor::Modules::ForceUpgrade

namespace Qor::Modules::UI {

class UIMonoInstaller final : public Engine::InstallerComponent {
 public:
  void InstallBindings(Core::Container& container) override;
};

}  // namespace Qor::Modules::UI

namespace Qor::Modules::FBUpgrade {

// A button that links a guest's account to the social network.
class FBUpgradeView final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<FBUpgradeView>& type);

  void OnButtonClicked() { ButtonClicked.Raise(); }

  Core::Event<> ButtonClicked;

 private:
  void Init(UI::Presenter<FBUpgradeView>& presenter) { presenter.RegisterView(*this); }
};

class FBUpgradeInstaller final : public Engine::InstallerComponent {
 public:
  void InstallBindings(Core::Container& container) override;
};

}  // namespace Qor::Modules::FBUpgrade
