/*
 * Keeps the player's choice about data tracking in the user profile and lets the player see and
 * change it. The service reads the status from the profile at each question and holds no copy, so
 * a changed profile shows at once. EvaluateCPRARegionTask fills in a missing region or status, and
 * the presenter ties the switch of the personal information popup to the service. That switch is
 * on when the player has opted out, while the service takes whether tracking is allowed, so the
 * presenter negates the value on the way.
 */
#include "app/legal/tracking.h"

#include "app/analytics/lobby_signals.h"
#include "app/legal/legal_links.h"
#include "core/timer.h"
#include "engine/device/device.h"
#include "engine/input/input.h"
#include "engine/render/renderer.h"
#include "plinth/analytics/signals.h"
#include "plinth/authentication/user.h"
#include "plinth/feature_config/feature_config_model.h"
#include "plinth/legal/legal_service.h"
#include "plinth/logger/qor_log.h"
#include "plinth/screens/screen_manager.h"

namespace Qor::Modules::Legal {
namespace {

// Reading and writing the status share this key. With two spellings a saved choice would still
// look undetermined.
constexpr char kTrackingStatusKey[] = "dataTrackingStatus";
constexpr char kFromUSAKey[] = "isFromUSA";

// Takes whether tracking is allowed, not whether the player opts out: a switch turned on passes
// false here and gives "dnsp_opt_out".
const char* TrackingChoiceName(bool allowsTracking) {
  return allowsTracking ? "dnsp_opt_in" : "dnsp_opt_out";
}

class AppTrackingTransparencyService final : public Core::Object, public IAppTrackingTransparencyService {
 public:
  AppTrackingTransparencyService(Plinth::ScreenManagement::IPopupService& popups,
                                 Plinth::Authentication::IAuthenticationService& authentication,
                                 Plinth::FeatureConfig::IFeatureConfigModel& featureConfig,
                                 Plinth::Authentication::IUserModel& userModel,
                                 Plinth::Legal::ILegalService& legal, Core::SignalBus& bus)
      : popups(popups),
        authentication(authentication),
        featureConfig(featureConfig),
        userModel(userModel),
        legal(legal),
        bus(bus) {}

  void CallAttRequest(Core::Action<> onCompleted) override {
    // Subscribed before the request, so an answer that comes at once is not missed.
    prompt.OnAuthorizationRequestDone.Add(this, [this, onCompleted](PromptStatus status) {
      // The zero delay moves the handling out of the prompt's own callback. It runs after that
      // callback has returned, which is why the status and the action are captured by copy.
      Core::After(0, {this, [=, this] { OnAuthorizationRequestDoneMainThread(status, onCompleted); }});
    });
    prompt.RequestTrackingAuthorization();
  }

  // The three questions are not opposites. With no status saved, tracking is both allowed and
  // undetermined but not denied. A saved 0 is undetermined and denied, 1 is allowed alone and 2 is
  // denied alone.
  bool CPRADataTrackingAllowed() const override { return Status().value_or(kAllowed) == kAllowed; }
  bool CPRADataTrackingUndetermined() const override {
    return Status().value_or(kUndetermined) == kUndetermined;
  }
  // An empty status equals neither value, so a missing one does not count as denied.
  bool CPRADataTrackingDenied() const override { return Status() == kUndetermined || Status() == kDenied; }

  bool CPRAAdsFlowRequired() const override {
    // Stays false when the key is missing, so the flow is not required unless the configuration
    // asks for it.
    bool isEnabled = false;
    featureConfig.TryGetConfigValueAsBool("legal.ccpa.dataTracking.enabled", isEnabled);
    return isEnabled && IsUserFromUSA();
  }

  bool IsUserFromUSA() const override {
    const Core::Value profile = userModel.User().Profile();
    // A saved isFromUSA decides alone, even when it is false. Without it, either a true
    // isFromCalifornia or the legal service's own answer is enough: no isFromUSA, a false
    // isFromCalifornia and IsUSA() true give true.
    return profile[kFromUSAKey].TryBool().value_or(profile["isFromCalifornia"].TryBool().value_or(false) ||
                                                   legal.IsUSA());
  }

  void ProcessCPRATrackingRequest() override { popups.ShowModalScreen("DSI_popup", {.enqueue = false}); }

  void UpdateAppTrackingStatus(bool allowDataTracking, Core::Action<> success,
                               Core::Action<> failure) override {
    // The caller's success action runs before the event, so it is done by the time other listeners
    // hear of the change. A failure raises no event.
    const Core::Action<> done(this, [this, success] {
      success();
      OnCPRADataTrackingUpdated.Raise();
    });
    authentication.UpdateProfile(
        userModel, Core::Value::Map({{kTrackingStatusKey, allowDataTracking ? kAllowed : kDenied}}), done,
        failure);
  }

 private:
  using PromptStatus = AppTrackingTransparency::AuthorizationStatus;

  // These numbers are saved in profiles, so changing them would give a new meaning to choices
  // already made.
  static constexpr std::int32_t kUndetermined = 0;
  static constexpr std::int32_t kAllowed = 1;
  static constexpr std::int32_t kDenied = 2;

  void OnAuthorizationRequestDoneMainThread(PromptStatus status, const Core::Action<>& onCompleted) {
    constexpr const char* kNames[] = {"NOT_APPLICABLE", "NOT_DETERMINED", "RESTRICTED", "DENIED",
                                      "AUTHORIZED"};
    // The shift by one puts a status of -1 at the first name and 3 at the last. The names must
    // follow the order of the enum, and a status outside that range has no entry.
    Core::LogError(
        Core::Format("OnAuthorizationRequest completed: status={0}", kNames[static_cast<int>(status) + 1]));
    // Any status other than AUTHORIZED is sent as false, an undetermined one included.
    bus.Fire(Analytics::AttRequestProcessedSignal{status == PromptStatus::AUTHORIZED});
    onCompleted();
  }

  // Empty when the profile has no such entry or it cannot be read as a number. Each question above
  // chooses what that means.
  std::optional<std::int32_t> Status() const {
    return userModel.User().Profile()[kTrackingStatusKey].TryInt32();
  }

  Plinth::ScreenManagement::IPopupService& popups;
  Plinth::Authentication::IAuthenticationService& authentication;
  Plinth::FeatureConfig::IFeatureConfigModel& featureConfig;
  Plinth::Authentication::IUserModel& userModel;
  Plinth::Legal::ILegalService& legal;
  Core::SignalBus& bus;
  AppTrackingTransparency prompt;
};

// The quoted names are the JSON keys. Texts that the configuration does not give stay empty, and
// the view then keeps those of its template.
struct DontSellInfoPopUpContent {
  static void Describe(Core::TypeTable<DontSellInfoPopUpContent>& type) {
    type.Field("Body", &DontSellInfoPopUpContent::consentBody)
        .Field("Footer", &DontSellInfoPopUpContent::consentFooter);
  }

  std::string consentBody;
  std::string consentFooter;
};

class DontSellInfoPopUpPresenter final : public UI::Presenter<DontSellInfoPopupView> {
 public:
  DontSellInfoPopUpPresenter(Core::SignalBus& bus, IAppTrackingTransparencyService& tracking,
                             Plinth::FeatureConfig::IFeatureConfigModel& featureConfig,
                             Plinth::ScreenManagement::IScreenManager& screens, Engine::Device& device)
      : bus(bus), tracking(tracking), featureConfig(featureConfig), screens(screens), device(device) {}

  void RegisterView(DontSellInfoPopupView& registered) override {
    // Must come first, since it sets the view used below.
    Presenter::RegisterView(registered);
    Plinth::QorLog::LogDebug("Initializing the PI View");
    DontSellInfoPopUpContent content;
    featureConfig.TryGetConfigValueAsType("personalInfo.consentKey", content);
    // The content is set before the presenter listens to the switch, so the starting position is
    // not taken for a choice by the player.
    view->InitViewContent(content.consentBody, content.consentFooter, tracking.CPRADataTrackingDenied());
    view->PIToggleValueChanged.Add(this, &DontSellInfoPopUpPresenter::OnToggled);
    view->UrlClicked.Add(this, [this](const std::string& url) {
      Plinth::QorLog::LogDebug("Opening Url " + url);
      device.OpenUrl(url);
    });
    view->PopupClosed.Add(this, [this] { bus.Fire(Analytics::CPRAPopUpOpenCloseSignal{"dnsp", false}); });
    bus.Fire(Analytics::CPRAPopUpOpenCloseSignal{"dnsp", true});
  }

 private:
  void OnToggled(bool optsOut) {
    Plinth::QorLog::LogDebug("Personal Information Toggle Clicked. Value Set to {0}", optsOut);
    screens.ShowSpinner("UPDATING");
    // The action holds a strong reference to the presenter, so the presenter lasts until the reply
    // even if the popup closes first. The view may be gone by then, hence the check. The spinner
    // is hidden either way.
    const Core::Action<> settle(Core::Own(this), [this] {
      screens.HideSpinner();
      // After a failure this puts the switch back.
      if (view) view->InitViewContent("", "", tracking.CPRADataTrackingDenied());
    });
    // The same action serves success and failure because it reads the status again: after a
    // success that is the new value, after a failure the old one.
    tracking.UpdateAppTrackingStatus(!optsOut, settle, settle);
    // Changes the wording next to the switch at once, without waiting for the reply.
    view->UpdateConsentToggleText();
    bus.Fire(Analytics::SettingsButtonClickedSignal{TrackingChoiceName(!optsOut), "cpra_panel"});
  }

  Core::SignalBus& bus;
  IAppTrackingTransparencyService& tracking;
  Plinth::FeatureConfig::IFeatureConfigModel& featureConfig;
  Plinth::ScreenManagement::IScreenManager& screens;
  Engine::Device& device;
};

}  // namespace

void AppTrackingTransparency::RequestTrackingAuthorization() const {
  Core::Log(Core::LogLevel::Debug, Core::Format("Platform '{0}' not supported", "Android"));
}

void EvaluateCPRARegionTask::Execute() {
  TimedAbstractTask::Execute();
  // Both are reset so that the task can be executed again.
  counter = 0;
  isCompleted = false;
  Update();
}

// Sends just what the profile lacks. A profile with isFromUSA false and a status of 1 needs
// nothing, and the task completes without a request.
void EvaluateCPRARegionTask::Update() {
  Core::Value changes = Core::Value::Map();
  // Tests for the entry and not its value, so a saved false is left alone.
  if (!userModel.User().Profile().Contains(kFromUSAKey)) changes.Set(kFromUSAKey, tracking.IsUserFromUSA());
  // True for a missing status and for a saved 0, so either is replaced by the default.
  if (tracking.CPRADataTrackingUndetermined())
    changes.Set(kTrackingStatusKey, tracking.DefaultDataTrackingStatus);
  if (changes.Size() == 0) return CompleteOnce();
  Plinth::QorLog::LogDebug(
      counter == 0 ? "Trying for Region and profile update" : "Retry {0} for Region and profile update",
      counter);
  authentication.UpdateProfile(userModel, changes, {this, &EvaluateCPRARegionTask::OnUpdated},
                               {this, &EvaluateCPRARegionTask::OnUpdateFailed});
}

void EvaluateCPRARegionTask::OnUpdated() {
  // The choice is reported for players from the USA alone; for others the task just completes.
  if (tracking.IsUserFromUSA()) {
    Bus().Fire(Plinth::Analytics::CPRAUserSignal{TrackingChoiceName(tracking.CPRADataTrackingAllowed())});
  }
  CompleteOnce();
}

// Completes the task on the first failure, so nothing waits for the retries, which go on by timer.
// The first failure makes counter 1 and leads to retry 1. The fourth makes it 4, and ten seconds
// later the final message is logged, so at most four requests are made.
void EvaluateCPRARegionTask::OnUpdateFailed() {
  constexpr int kMaxRetryCount = 3;
  constexpr double kRetrySeconds = 10;
  ++counter;
  Core::After(kRetrySeconds, {this, [this] {
                                counter <= kMaxRetryCount
                                    ? Update()
                                    : Plinth::QorLog::LogDebug("Couldn't update CPRA profile");
                              }});
  CompleteOnce();
}

// A retry can succeed after the first failure has already completed the task, and this keeps
// Complete from running twice.
void EvaluateCPRARegionTask::CompleteOnce() {
  if (!std::exchange(isCompleted, true)) Complete();
}

// Turns the screen position into the label's own coordinates and looks for a link there. A tap
// that cannot be converted or hits no link is ignored. The node must carry a Label.
void DynamicTextHyperlinkSupport::OnTap(const Engine::Pointer& pointer) {
  const auto local = Engine::Input::Current().GetRenderer().ScreenToLocal(GetNode(), pointer.position);
  const auto link = local ? GetNode().Require<Engine::Label>().LinkAt(*local) : std::nullopt;
  // The id is what listeners get, and the personal information popup passes it on as the address
  // to open, so the ids in its text must be addresses.
  if (link) HyperlinkClick.Raise(link->id);
}

void DontSellInfoPopupView::Describe(Core::TypeTable<DontSellInfoPopupView>& type) {
  type.Base<PopupScreenView>()
      .Inject(&DontSellInfoPopupView::Init)
      .Field("trackingToggle", &DontSellInfoPopupView::trackingToggle)
      .Field("dynamicTextHyperlinkSupport", &DontSellInfoPopupView::dynamicTextHyperlinkSupport)
      .Field("consentValueText", &DontSellInfoPopupView::consentValueText)
      .Field("bodyTextComp", &DontSellInfoPopupView::bodyTextComp)
      .Field("footerTextComp", &DontSellInfoPopupView::footerTextComp);
}

void DontSellInfoPopupView::OnStart() {
  PopupScreenView::OnStart();
  // The presenter subscribes to the view's events and fills the content in this call. Connecting
  // the controls afterwards means that their first event already has a listener.
  presenter->RegisterView(*this);
  dynamicTextHyperlinkSupport->HyperlinkClick.Add(this,
                                                  [this](const std::string& url) { UrlClicked.Raise(url); });
  trackingToggle->onValueChanged.Add(this, [this](bool isOn) { PIToggleValueChanged.Raise(isOn); });
}

void DontSellInfoPopupView::InitViewContent(const std::string& body, const std::string& footer,
                                            bool optedOut) {
  // An empty text keeps what is shown, which lets the presenter refresh the switch alone by
  // passing two empty ones.
  if (!body.empty()) bodyTextComp->text = body;
  if (!footer.empty()) footerTextComp->text = footer;
  // Set silently because a normal change would raise PIToggleValueChanged and start another
  // profile update.
  trackingToggle->SetOnSilently(optedOut);
  UpdateConsentToggleText();
}

void DontSellInfoPopupView::UpdateConsentToggleText() {
  consentValueText->text = trackingToggle->IsOn() ? "Opted Out" : "Opted In";
}

void AppTrackingTransparencyPopupView::Describe(Core::TypeTable<AppTrackingTransparencyPopupView>& type) {
  type.Base<PopupScreenView>()
      .Field("acceptTrackingToggle", &AppTrackingTransparencyPopupView::acceptTrackingToggle)
      .Field("denyTrackingToggle", &AppTrackingTransparencyPopupView::denyTrackingToggle)
      .Method("AcceptButtonPressed", &AppTrackingTransparencyPopupView::AcceptButtonPressed);
}

void AppTrackingTransparencyPopupView::SetParams(const std::any& paramsObject) {
  // Parameters of another type are ignored, and the toggles stay as the template has them.
  const auto* given = std::any_cast<AppTrackingTransparencyPopupParams>(&paramsObject);
  if (given == nullptr) return;
  popupParams = *given;
  (popupParams.AllowTracking ? acceptTrackingToggle : denyTrackingToggle)->SetOn(true);
}

void AppTrackingTransparencyPopupView::AcceptButtonPressed() {
  // The accept toggle alone decides the answer, and it is reported before closing starts.
  popupParams.OnAcceptCallback(acceptTrackingToggle->IsOn());
  StartClosePopup();
}

// Runs OnCloseCallback whether or not the player accepted, before the base closes the popup.
void AppTrackingTransparencyPopupView::ClosePopup() {
  popupParams.OnCloseCallback();
  PopupScreenView::ClosePopup();
}

// The service and the presenter are local to this file, so other code reaches them through these
// bindings and not by type.
void LegalInstaller::InstallBindings(Core::Container& container) {
  container.Bind<LegalLinksModel>().As<ILegalLinksModel>();
  container.Bind<AppTrackingTransparencyService>().As<IAppTrackingTransparencyService>();
  UI::BindViewToPresenter<DontSellInfoPopupView, DontSellInfoPopUpPresenter>(container);
}

}  // namespace Qor::Modules::Legal
