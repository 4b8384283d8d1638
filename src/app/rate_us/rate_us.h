// Asks a happy player to rate the app, and rewards a yes.
#pragma once

#include <string>

#include "app/rate_us/rate_us_service.h"
#include "app/users/brightwell_user.h"
#include "engine/device/device.h"
#include "engine/scene/context.h"
#include "plinth/feature_config/feature_config_model.h"
#include "plinth/progressions/progressions_model.h"
#include "plinth/screens/popup_view.h"
#include "plinth/views/presenter.h"

namespace Qor::Modules::RateUs {

// Asks after a good moment: once a run, from a level on, and not again for some days.
class RateUsService final : public Core::Object, public IRateUsService {
 public:
  // The last two arguments are names of settings, not the limits themselves. They come by value,
  // so the service can keep its own copies whatever happens to the caller's strings.
  RateUsService(Plinth::ScreenManagement::IPopupService& popups, BrightwellUsers::IBrightwellUser& user,
                Plinth::Progressions::IProgressionsModel& progressions, Core::SignalBus& bus,
                Plinth::FeatureConfig::IFeatureConfigModel& featureConfig, Engine::Device& device,
                std::string minimumPlayerLevelKey, std::string showPopupDaysIntervalKey);

  void RequestRateUsPopup() override;
  void OpenNativeRateUsPopup() override;
  void RegisterRatePopupShownDate() override;
  // Hands the answer to user as it is, false as well as true. The settings panel calls this with
  // true right after it has opened the store link.
  void RegisterRateAppResponse(bool appRated) override { user.SetHasRatedTheApp(appRated); }
  bool CanAskForRating() const override;
  // Can only raise the mark: it takes no argument, and the interface has no call that lowers it
  // again.
  void SetRatingPending() override { user.SetRatingPending(true); }

 private:
  std::int32_t Setting(const std::string& key, std::int32_t fallback) const;
  void LaunchReview(const std::string& requestError);

  // The reference members own nothing, so the objects behind them must outlive this service.
  Plinth::ScreenManagement::IPopupService& popups;
  BrightwellUsers::IBrightwellUser& user;
  Plinth::Progressions::IProgressionsModel& progressions;
  Core::SignalBus& bus;
  Plinth::FeatureConfig::IFeatureConfigModel& featureConfig;
  Engine::ReviewPrompt& reviewPrompt;
  std::string minimumPlayerLevelKey;
  std::string showPopupDaysIntervalKey;
};

class EnjoyingGamePopupView final : public Plinth::ScreenManagement::PopupScreenView {
 public:
  static void Describe(Core::TypeTable<EnjoyingGamePopupView>& type);

  // These three are for analytics.
  std::string popupName;
  std::string yesBtnName;
  std::string noBtnName;
  Core::Event<> OnYesClicked;
  Core::Event<> OnNoClicked;

 private:
  // The view takes ownership of its presenter here, so the presenter lives no longer than the
  // view.
  void Init(Core::Own<UI::Presenter<EnjoyingGamePopupView>> made) { presenter = std::move(made); }
  void OnStart() override;

  Core::Ref<Engine::Button> Yes;
  Core::Ref<Engine::Button> No;
  // Declared last on purpose of lifetime: members are destroyed in reverse order, so the presenter
  // goes while the events and buttons above still exist. Keep it last when adding members.
  Core::Own<UI::Presenter<EnjoyingGamePopupView>> presenter;
};

class RateUsRewardView final : public Plinth::ScreenManagement::PopupScreenView {
 public:
  static void Describe(Core::TypeTable<RateUsRewardView>& type);

  // Where the flying tokens start.
  Core::Ref<Engine::Node> tokenOrigin;
  Core::Event<> ThanksButtonClicked;

 private:
  void Init(Core::Own<UI::Presenter<RateUsRewardView>> made) { presenter = std::move(made); }
  void OnStart() override;

  Core::Ref<Engine::Button> thanksButton;
  // As in the other popup, the last member is the first destroyed, so tokenOrigin and
  // ThanksButtonClicked outlive the presenter.
  Core::Own<UI::Presenter<RateUsRewardView>> presenter;
};

class RateUsServiceInstaller final : public Engine::InstallerComponent {
 public:
  static void Describe(Core::TypeTable<RateUsServiceInstaller>& type);
  void InstallBindings(Core::Container& container) override;

  // Both strings are keys to look up in the configuration. To change the level or the number of
  // days, change the configured value, not these.
  std::string minimumLevelConfigKey = "rateApp.minimumLevel";
  std::string showPopupIntervalConfigKey = "rateApp.daysBetweenPopups";
};

}  // namespace Qor::Modules::RateUs
