// The choice of players in the United States not to have their personal information sold.
#pragma once

#include <cstdint>
#include <string>

#include "engine/input/pointer.h"
#include "engine/render/label.h"
#include "engine/scene/context.h"
#include "plinth/authentication/authentication_service.h"
#include "plinth/orchestration/task.h"
#include "plinth/screens/popup_view.h"
#include "plinth/views/presenter.h"

namespace Qor::Modules::Legal {

// The platform's permission prompt. This platform has none, so a request is never answered.
class AppTrackingTransparency {
 public:
  enum class AuthorizationStatus { NOT_APPLICABLE = -1, NOT_DETERMINED, RESTRICTED, DENIED, AUTHORIZED };

  AuthorizationStatus TrackingAuthorizationStatus() const { return AuthorizationStatus::NOT_APPLICABLE; }
  void RequestTrackingAuthorization() const;

  Core::Event<AuthorizationStatus> OnAuthorizationRequestDone;
};

class IAppTrackingTransparencyService {
 public:
  static constexpr std::int32_t DefaultDataTrackingStatus = 1;

  virtual ~IAppTrackingTransparencyService() = default;

  // This platform has no permission prompt, so none is ever required or pending.
  bool AttFlowRequired() const { return false; }
  void TryProcessPendingRequests(Core::Action<> onComplete) { onComplete(); }

  // Shows the permission prompt, and reports its answer.
  virtual void CallAttRequest(Core::Action<> onCompleted) = 0;

  virtual bool CPRADataTrackingAllowed() const = 0;
  virtual bool CPRADataTrackingUndetermined() const = 0;
  virtual bool CPRADataTrackingDenied() const = 0;
  virtual bool CPRAAdsFlowRequired() const = 0;
  virtual bool IsUserFromUSA() const = 0;
  // Opens the do-not-sell popup.
  virtual void ProcessCPRATrackingRequest() = 0;
  virtual void UpdateAppTrackingStatus(bool allowDataTracking, Core::Action<> success,
                                       Core::Action<> failure) = 0;

  Core::Event<> OnCPRADataTrackingUpdated;
};

// After a login, fills in the region and the choice where the profile lacks them. It does not wait for
// retries.
class EvaluateCPRARegionTask final : public Plinth::Orchestration::TimedAbstractTask {
 public:
  EvaluateCPRARegionTask(Plinth::Authentication::IAuthenticationService& authentication,
                         IAppTrackingTransparencyService& tracking,
                         Plinth::Authentication::IUserModel& userModel)
      : authentication(authentication), tracking(tracking), userModel(userModel) {}

  void Execute() override;

 private:
  void Update();
  void OnUpdated();
  void OnUpdateFailed();
  void CompleteOnce();

  Plinth::Authentication::IAuthenticationService& authentication;
  IAppTrackingTransparencyService& tracking;
  Plinth::Authentication::IUserModel& userModel;
  int counter = 0;
  bool isCompleted = false;
};

// Reports taps on the links of the label on its node.
class DynamicTextHyperlinkSupport final : public Engine::Component, public Engine::ITapHandler {
 public:
  void OnTap(const Engine::Pointer& pointer) override;

  Core::Event<std::string> HyperlinkClick;
};

class DontSellInfoPopupView final : public Plinth::ScreenManagement::PopupScreenView {
 public:
  static void Describe(Core::TypeTable<DontSellInfoPopupView>& type);

  // An empty text leaves the authored one.
  void InitViewContent(const std::string& body, const std::string& footer, bool optedOut);
  void UpdateConsentToggleText();

  Core::Event<bool> PIToggleValueChanged;
  Core::Event<std::string> UrlClicked;

 private:
  void Init(Core::Own<UI::Presenter<DontSellInfoPopupView>> made) { presenter = std::move(made); }
  void OnStart() override;

  Core::Ref<Engine::Toggle> trackingToggle;
  Core::Ref<DynamicTextHyperlinkSupport> dynamicTextHyperlinkSupport;
  Core::Ref<Engine::Label> consentValueText;
  Core::Ref<Engine::Label> bodyTextComp;
  Core::Ref<Engine::Label> footerTextComp;
  Core::Own<UI::Presenter<DontSellInfoPopupView>> presenter;
};

struct AppTrackingTransparencyPopupParams {
  Core::Action<bool> OnAcceptCallback;
  Core::Action<> OnCloseCallback;
  bool AllowTracking = false;
};

class AppTrackingTransparencyPopupView final : public Plinth::ScreenManagement::PopupScreenView {
 public:
  static void Describe(Core::TypeTable<AppTrackingTransparencyPopupView>& type);

  void SetParams(const std::any& paramsObject) override;
  void AcceptButtonPressed();
  void ClosePopup() override;

 private:
  Core::Ref<Engine::Toggle> acceptTrackingToggle;
  Core::Ref<Engine::Toggle> denyTrackingToggle;
  AppTrackingTransparencyPopupParams popupParams;
};

class LegalInstaller final : public Engine::InstallerComponent {
 public:
  void InstallBindings(Core::Container& container) override;
};

}  // namespace Qor::Modules::Legal
