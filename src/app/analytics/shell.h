// Reports the shell's own screens: rating the app, the settings, the profile and the generic dialog.
#pragma once

#include "app/analytics/general.h"
#include "app/analytics/lobby_signals.h"
#include "engine/scene/component.h"

namespace Qor::Modules::Analytics {

// Holds no state between signals; its handlers differ in codes and element and meet in SendRateUs.
class RateUsAnalyticsAggregator final : public Aggregator {
 public:
  static constexpr char RateUsEventGroup[] = "RATEUS";

  RateUsAnalyticsAggregator(Core::SignalBus& bus, GeneralDataAnalyticsAggregator& general,
                            Plinth::Analytics::IAnalyticsService& analyticsService);

 private:
  void RateUsTriggered();
  void ScreenOpened(const RateUsPopupOpenedSignal& signal);
  void ScreenClosed(const RateUsPopupClosedSignal& signal);
  void ButtonClicked(const RateUsButtonClickedSignal& signal);
  DataPoints GetRateUsDataPoints();
  // Either optional may be std::nullopt: the event then has no subcode, or lacks the ui_element
  // key.
  void SendRateUs(const char* code, std::optional<std::string> subcode, std::optional<std::string> uiElement);
};

// Reports the settings screen and its buttons, including clicks that
// SettingsAnalyticsButtonTrigger fires on the bus.
class SettingsAnalyticsAgregator final : public Aggregator {
 public:
  static constexpr char SettingsEventGroup[] = "SETTINGS";

  SettingsAnalyticsAgregator(Core::SignalBus& bus, GeneralDataAnalyticsAggregator& general,
                             Plinth::Analytics::IAnalyticsService& analyticsService);

 private:
  void ScreenOpened(const SettingsScreenOpenSignal& signal);
  void ButtonClicked(const SettingsButtonClickedSignal& signal);
  void ScreenClosed(const SettingsScreenClosed& signal);
  // One handler covers both directions, and IsOpen picks the subcode OPEN or CLOSE.
  void CPRAPopUpOpenedClosed(const CPRAPopUpOpenCloseSignal& signal);
  DataPoints GetSettingsDataPoints(const std::string& trigger);
};

// It is given its collaborators, and listens, only when the container calls its Init.
class ProfileAnalyticsAgregator final : public Core::Object {
 public:
  static constexpr char ProfileEventGroup[] = "PROFILE";

  static void Describe(Core::TypeTable<ProfileAnalyticsAgregator>& type);
  // Has to run before the handlers can, since it sets the pointers they use. The order of
  // parameters differs from the aggregators' constructors: service first, bus last.
  void Init(Plinth::Analytics::IAnalyticsService& analyticsService, GeneralDataAnalyticsAggregator& general,
            Core::SignalBus& signalBus);

 private:
  void OnProfileScreen(const ProfileScreenSignal& signal);
  void OnProfileInputField(const ProfileInputFieldSignal& signal);
  void OnProfileButtonClick(const ProfileButtonClickSignal& signal);
  // The one handler here whose event group comes from the signal instead of ProfileEventGroup.
  void OnProfileSignUp(const ProfileSignUpSignal& signal);
  DataPoints GetProfileDataPoints() const;
  void SendAnalytic(const std::string& eventCode, std::optional<std::string> eventSubcode,
                    DataPoints data) const;

  // Null until Init, and not owned: both collaborators have to outlive the subscriptions made
  // there.
  Plinth::Analytics::IAnalyticsService* analyticsService = nullptr;
  GeneralDataAnalyticsAggregator* general = nullptr;
};

class MultiusePopupAnalyticsAgregator final : public Aggregator {
 public:
  // The same text as the groups for marketing messages and promotion pop-ups; the popup_id of
  // popup_dialog marks this class's events.
  static constexpr char PopupEventGroup[] = "POPUP";

  MultiusePopupAnalyticsAgregator(Core::SignalBus& bus, GeneralDataAnalyticsAggregator& general,
                                  Plinth::Analytics::IAnalyticsService& analyticsService);

 private:
  void PopupShown(const Plinth::Analytics::MultiusePopupShowSignal& signal);
  void UserClick(const Plinth::Analytics::MultiusePopupButtonClickedSignal& signal);
  void PopupClosed(const Plinth::Analytics::MultiusePopupClosedSignal& signal);
  DataPoints GetDatapoints(const std::string& message);

  float _loadingTimeSeconds = 0;
};

// A button's report to the settings aggregator, with the element and trigger set on it.
class SettingsAnalyticsButtonTrigger final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<SettingsAnalyticsButtonTrigger>& type);
  void Init(Core::SignalBus& bus);

  void ButtonClicked();

  // These two become the ui_element and the trigger of the click's event; an empty trigger is
  // reported as null.
  std::string _analyticUiElement;
  std::string _analyticTrigger;

 private:
  // Empty until Init, which is why ButtonClicked tests it first.
  Core::Ref<Core::SignalBus> bus;
};

}  // namespace Qor::Modules::Analytics
