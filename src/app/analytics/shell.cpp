/*
 * Turns signals from the rating popup, the settings, the profile and the generic dialog into
 * analytics events that carry general and app location data. Three of the aggregators subscribe in
 * their constructors and report through Send; the profile's gets its collaborators and subscribes
 * in Init, then calls the analytics service itself. A settings button component feeds the settings
 * aggregator over the bus: its click fires a SettingsButtonClickedSignal, which comes back as a
 * BUTTON event with the subcode CLICK. The rating, settings and profile handlers work from the
 * current signal alone, not from earlier ones.
 */
#include "app/analytics/shell.h"

#include "app/analytics/lobby_signals.h"
#include "core/runtime.h"
#include "core/text.h"

namespace Qor::Modules::Analytics {
namespace {

using namespace Plinth::Analytics;

using AnalyticDataUtils::ConcatData;

// Turns an empty text into no value, so "" becomes null in the event while "hud" stays as it is.
std::optional<std::string> TextOrNull(const std::string& text) {
  return text.empty() ? std::nullopt : std::optional(text);
}

}  // namespace

// Rating the app

RateUsAnalyticsAggregator::RateUsAnalyticsAggregator(Core::SignalBus& bus,
                                                     GeneralDataAnalyticsAggregator& general,
                                                     Plinth::Analytics::IAnalyticsService& analyticsService)
    : Aggregator(bus, general, analyticsService) {
  // RateUsTriggered has no parameter from which the signal could be deduced, so the type is named
  // here.
  Listen<RateUsTriggeredSignal>(&RateUsAnalyticsAggregator::RateUsTriggered);
  Listen(&RateUsAnalyticsAggregator::ScreenOpened);
  Listen(&RateUsAnalyticsAggregator::ScreenClosed);
  Listen(&RateUsAnalyticsAggregator::ButtonClicked);
}

void RateUsAnalyticsAggregator::RateUsTriggered() {
  SendRateUs("TRIGGER", std::nullopt, std::nullopt);
}

void RateUsAnalyticsAggregator::ScreenOpened(const RateUsPopupOpenedSignal& signal) {
  SendRateUs("SCREEN", "OPEN", signal.popupName);
}

void RateUsAnalyticsAggregator::ScreenClosed(const RateUsPopupClosedSignal& signal) {
  SendRateUs("SCREEN", "CLOSE", signal.popupName);
}

void RateUsAnalyticsAggregator::ButtonClicked(const RateUsButtonClickedSignal& signal) {
  SendRateUs("BUTTON", "CLICK", signal.buttonName);
}

void RateUsAnalyticsAggregator::SendRateUs(const char* code, std::optional<std::string> subcode,
                                           std::optional<std::string> uiElement) {
  DataPoints data = GetRateUsDataPoints();
  // Without an element, as for the trigger, the key is left out altogether rather than sent as
  // null.
  if (uiElement) Add(data, "ui_element", *uiElement);
  // Taken from RunningMilliseconds and not from a stored start time, so it does not measure how
  // long the popup took to open.
  Add(data, "load_ms", RunningMilliseconds());
  Send(RateUsEventGroup, code, std::move(subcode), std::move(data));
}

DataPoints RateUsAnalyticsAggregator::GetRateUsDataPoints() {
  return ConcatData(DataPoints(), general.GetGeneralDatapoints(), general.GetAppLocationDataPoints());
}

// Settings

SettingsAnalyticsAgregator::SettingsAnalyticsAgregator(Core::SignalBus& bus,
                                                       GeneralDataAnalyticsAggregator& general,
                                                       Plinth::Analytics::IAnalyticsService& analyticsService)
    : Aggregator(bus, general, analyticsService) {
  Listen(&SettingsAnalyticsAgregator::ScreenOpened);
  Listen(&SettingsAnalyticsAgregator::ButtonClicked);
  Listen(&SettingsAnalyticsAgregator::ScreenClosed);
  Listen(&SettingsAnalyticsAgregator::CPRAPopUpOpenedClosed);
}

void SettingsAnalyticsAgregator::ScreenOpened(const SettingsScreenOpenSignal& signal) {
  DataPoints data = GetSettingsDataPoints(signal.Trigger);
  Add(data, "ui_element", signal.ScreenID);
  Add(data, "load_ms", RunningMilliseconds());
  Send(SettingsEventGroup, "SCREEN", "OPEN", std::move(data));
}

void SettingsAnalyticsAgregator::ButtonClicked(const SettingsButtonClickedSignal& signal) {
  DataPoints data = GetSettingsDataPoints(signal.Trigger);
  Add(data, "ui_element", signal.ButtonID);
  Add(data, "load_ms", RunningMilliseconds());
  Send(SettingsEventGroup, "BUTTON", "CLICK", std::move(data));
}

void SettingsAnalyticsAgregator::ScreenClosed(const SettingsScreenClosed& signal) {
  DataPoints data = GetSettingsDataPoints(signal.Trigger);
  Add(data, "load_ms", RunningMilliseconds());
  // The closing goes out as the code CLOSE with no subcode and no screen id, while the opening is
  // SCREEN with OPEN.
  Send(SettingsEventGroup, "CLOSE", std::nullopt, std::move(data));
}

void SettingsAnalyticsAgregator::CPRAPopUpOpenedClosed(const CPRAPopUpOpenCloseSignal& signal) {
  // Built without GetSettingsDataPoints, so these events do not get its trigger field.
  DataPoints data =
      ConcatData(this->general.GetGeneralDatapoints(), this->general.GetAppLocationDataPoints());
  Add(data, "ui_element", signal.ScreenID);
  Add(data, "load_ms", RunningMilliseconds());
  // An opening has the same codes as ScreenOpened, so ui_element is what tells the two apart; a
  // closing goes out as SCREEN with CLOSE, unlike the settings screen's own.
  Send(SettingsEventGroup, "SCREEN", signal.IsOpen ? "OPEN" : "CLOSE", std::move(data));
}

// A button without a trigger reports it as null.
DataPoints SettingsAnalyticsAgregator::GetSettingsDataPoints(const std::string& trigger) {
  const DataPoints own = {{"trigger", TextOrNull(trigger)}};
  return ConcatData(own, general.GetGeneralDatapoints(), general.GetAppLocationDataPoints());
}

// The profile

void ProfileAnalyticsAgregator::Describe(Core::TypeTable<ProfileAnalyticsAgregator>& type) {
  type.Inject(&ProfileAnalyticsAgregator::Init);
}

void ProfileAnalyticsAgregator::Init(Plinth::Analytics::IAnalyticsService& service,
                                     GeneralDataAnalyticsAggregator& generalData,
                                     Core::SignalBus& signalBus) {
  // Both pointers are set before subscribing because the handlers use them without a null check.
  analyticsService = &service;
  general = &generalData;
  signalBus.Subscribe<ProfileScreenSignal>(this, &ProfileAnalyticsAgregator::OnProfileScreen);
  signalBus.Subscribe<ProfileInputFieldSignal>(this, &ProfileAnalyticsAgregator::OnProfileInputField);
  signalBus.Subscribe<ProfileButtonClickSignal>(this, &ProfileAnalyticsAgregator::OnProfileButtonClick);
  signalBus.Subscribe<ProfileSignUpSignal>(this, &ProfileAnalyticsAgregator::OnProfileSignUp);
}

void ProfileAnalyticsAgregator::OnProfileScreen(const ProfileScreenSignal& signal) {
  // The signal brings the event code itself, so one handler serves the different screen events.
  SendAnalytic(signal.EventCode, std::nullopt, GetProfileDataPoints());
}

void ProfileAnalyticsAgregator::OnProfileInputField(const ProfileInputFieldSignal& signal) {
  DataPoints data = GetProfileDataPoints();
  // Written after the shared data, so this value replaces a ui_element already there.
  data["ui_element"] = signal.UiElement;
  SendAnalytic("INPUT", signal.EventSubcode, std::move(data));
}

void ProfileAnalyticsAgregator::OnProfileButtonClick(const ProfileButtonClickSignal& signal) {
  DataPoints data = GetProfileDataPoints();
  data["ui_element"] = signal.UiElement;
  SendAnalytic("BUTTON", "CLICK", std::move(data));
}

// Only links from the profile, the settings and the HUD are reported.
void ProfileAnalyticsAgregator::OnProfileSignUp(const ProfileSignUpSignal& signal) {
  // The comparison is exact: "settings" passes, while "Settings" or an empty trigger is logged and
  // dropped.
  if (signal.Trigger != "profile" && signal.Trigger != "settings" && signal.Trigger != "hud") {
    Core::LogError("Not implemented profile sign up trigger type: " + signal.Trigger);
    return;
  }
  DataPoints data = GetProfileDataPoints();
  data["ui_element"] = signal.UiElement;
  // Sent straight to the service because SendAnalytic fixes the group to PROFILE, and here the
  // trigger chooses it: "hud" is reported under HUD and "settings" under SETTINGS, the group of
  // the settings aggregator.
  analyticsService->ProcessAnalyticSignal({.EventGroup = Core::ToUpper(signal.Trigger),
                                           .EventCode = "SIGN UP",
                                           .EventSubcode = signal.EventSubcode,
                                           .Data = std::move(data)});
}

DataPoints ProfileAnalyticsAgregator::GetProfileDataPoints() const {
  return ConcatData(general->GetGeneralDatapoints(), general->GetAppLocationDataPoints());
}

void ProfileAnalyticsAgregator::SendAnalytic(const std::string& eventCode,
                                             std::optional<std::string> eventSubcode, DataPoints data) const {
  // The subcode and data are taken by value and moved on, so callers hand over a set they no
  // longer need.
  analyticsService->ProcessAnalyticSignal({.EventGroup = ProfileEventGroup,
                                           .EventCode = eventCode,
                                           .EventSubcode = std::move(eventSubcode),
                                           .Data = std::move(data)});
}

// The generic dialog

MultiusePopupAnalyticsAgregator::MultiusePopupAnalyticsAgregator(
    Core::SignalBus& bus, GeneralDataAnalyticsAggregator& general,
    Plinth::Analytics::IAnalyticsService& analyticsService)
    : Aggregator(bus, general, analyticsService) {
  using namespace Plinth::Analytics;
  Listen(&MultiusePopupAnalyticsAgregator::PopupShown);
  Listen(&MultiusePopupAnalyticsAgregator::UserClick);
  Listen(&MultiusePopupAnalyticsAgregator::PopupClosed);
}

void MultiusePopupAnalyticsAgregator::PopupShown(const MultiusePopupShowSignal& signal) {
  DataPoints data = GetDatapoints(signal.message);
  const float mark = std::exchange(_loadingTimeSeconds, 0.0f);
  Add(data, "load_ms", MillisecondsSince(mark, RealSeconds()));
  Send(PopupEventGroup, "SHOW", std::nullopt, std::move(data));
}

void MultiusePopupAnalyticsAgregator::UserClick(const MultiusePopupButtonClickedSignal& signal) {
  DataPoints data = GetDatapoints(signal.message);
  Add(data, "ui_element", signal.buttonName);
  Send(PopupEventGroup, "BUTTON", "CLICK", std::move(data));
}

void MultiusePopupAnalyticsAgregator::PopupClosed(const MultiusePopupClosedSignal& signal) {
  // CLOSE serves as both code and subcode, whereas SHOW goes out without a subcode.
  Send(PopupEventGroup, "CLOSE", "CLOSE", GetDatapoints(signal.message));
}

DataPoints MultiusePopupAnalyticsAgregator::GetDatapoints(const std::string& message) {
  // popup_id and trigger are the same for each dialog, so the message is what tells one dialog's
  // events from another's.
  const DataPoints own = {{"popup_id", "popup_dialog"}, {"trigger", "internal_call"}, {"message", message}};
  return ConcatData(own, general.GetAppLocationDataPoints(), general.GetGeneralDatapoints(),
                    general.GetBalanceDatapoints(), general.GetProgressionDatapoints());
}

// The settings button trigger

void SettingsAnalyticsButtonTrigger::Describe(Core::TypeTable<SettingsAnalyticsButtonTrigger>& type) {
  // The fields and the method are registered under text names; renaming a member in C++ leaves
  // those texts unchanged, so anything that looks them up by name depends on the strings.
  type.Base<Component>()
      .Inject(&SettingsAnalyticsButtonTrigger::Init)
      .Field("_analyticUiElement", &SettingsAnalyticsButtonTrigger::_analyticUiElement)
      .Field("_analyticTrigger", &SettingsAnalyticsButtonTrigger::_analyticTrigger)
      .Method("ButtonClicked", &SettingsAnalyticsButtonTrigger::ButtonClicked);
}

void SettingsAnalyticsButtonTrigger::Init(Core::SignalBus& signalBus) {
  bus = signalBus;
}

void SettingsAnalyticsButtonTrigger::ButtonClicked() {
  // A click before Init does nothing, as no bus is set yet. The braces fill the signal by
  // position, element first and trigger second; both are strings, so swapping them would still
  // compile.
  if (bus) bus->Fire(SettingsButtonClickedSignal{_analyticUiElement, _analyticTrigger});
}

}  // namespace Qor::Modules::Analytics
