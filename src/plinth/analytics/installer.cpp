/*
 * Declares the framework's signals on a container and binds the analytics service beside them.
 */
#include "plinth/analytics/installer.h"

#include "plinth/analytics/signals.h"
#include "plinth/analytics/weft_analytics_service.h"

namespace Plinth::Analytics {

// Covers the general AnalyticSignal too, but not the purchase or task signals of signals.h, which
// a container that carries them must declare separately.
void DeclareFrameworkSignals(Core::Container& container) {
  container.DeclareSignal<AnalyticSignal, AppStartedSignal, BundlesDownloadedSignal, StartupCompletesSignal,
                          PlayerSupportInitSignal>();
  container.DeclareSignal<GDPRPopupOpenedSignal, GDPRConsentAcceptedSignal, ToSPopupOpenedSignal,
                          ToSConsentAcceptedSignal, LegalValidationCompleteSignal, CPRAUserSignal>();
  container
      .DeclareSignal<LoginScreenOpenedSignal, LoginFacebookSelectedSignal, LoginAppleSelectedSignal,
                     LoginGuestSelectedSignal, LoginBeginsSignal, LoginSuccessSignal, LoginFailedSignal>();
  container.DeclareSignal<PrebootStrapBeginSignal, PrebootStrapFailSignal, PrebootStrapRetrySignal,
                          PrebootStrapSuccessSignal>();
  container
      .DeclareSignal<MultiusePopupShowSignal, MultiusePopupButtonClickedSignal, MultiusePopupClosedSignal>();
}

// The service is bound by its interface, so users depend on IAnalyticsService alone. Eager has it
// created without waiting for a first user.
void AnalyticsMonoInstaller::InstallBindings(Core::Container& container) {
  DeclareFrameworkSignals(container);
  container.Bind<WeftAnalyticsService>().As<IAnalyticsService>().Eager();
}

}  // namespace Plinth::Analytics
