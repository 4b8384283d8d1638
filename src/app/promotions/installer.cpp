/*
 * Registers the promotions module with the application. InstallBindings declares the signals and
 * binds the view, analytics and services in the container, while RegisterPromotions makes the
 * installer, the pop-up components and the store promotion task known to the type registry.
 */
#include "app/promotions/installer.h"

#include "app/messaging/campaigns.h"
#include "app/promotions/in_app_popup.h"
#include "app/promotions/popup_initializer.h"
#include "app/promotions/promotion_analytics.h"
#include "app/promotions/promotions_feature_service.h"
#include "app/promotions/store_promotion.h"
#include "app/promotions/trigger_subscriptions.h"
#include "plinth/orchestration/registry.h"

namespace Qor::Modules::Promotions {
namespace {

// Each feature service has an organiser of its own; the rest is shared.
void BindWeftPromotionService(Core::Container& container) {
  container.Bind<PromotionsFeatureService>().As<IPromotionsFeatureService>().Transient();
  container.Bind<PromotionsOrganiser>().As<IPromotionsOrganiser>().Transient();
  container.Bind<DynamicTriggerEvaluator>().As<IDynamicTriggerEvaluator>();
  // One object stands behind both interfaces, so whoever listens to the promotion events hears the
  // same instance that keeps the subscriptions. Eager builds it without waiting for a first
  // request.
  container.Bind<PromotionTriggerSubscriptions>()
      .As<IPromotionTriggerSubscriptions, IPromotionEvents>()
      .Eager();
  container.Bind<PromotionAssetService>().As<IPromotionAssetService>();
  container.Bind<PromotionAssetLoader>().As<IPromotionAssetLoader>();
}

// The campaigns' promotions feature, which the announcements also read.
void BindCampaignsService(Core::Container& container) {
  container.Bind<Campaigns::CampaignService>().As<Campaigns::ICampaignService>().Eager();
}

}  // namespace

void PromotionsInstaller::InstallBindings(Core::Container& container) {
  UI::BindViewToPresenter<IPromotionView, StorePromotionPresenter>(container);
  container
      .DeclareSignal<OnTriggerProcessedSignal, PromoDeeplinkCompletedSignal, OnPromoFailedToShowSignal>();
  // Shown, Click and Close signals are also declared below without the Analytics qualifier, so
  // check which one a sender or listener names before changing either.
  container.DeclareSignal<Analytics::PromotionAssetLoadedSignal, Analytics::PromotionAssetShownSignal,
                          Analytics::PromotionAssetClickSignal, Analytics::PromotionAssetCloseSignal>();
  container
      .DeclareSignal<PromotionAssetAvailableAnalytic, PromotionAssetLoadedAnalytic, PromotionAssetShownSignal,
                     PromotionAssetCloseSignal, PromotionAssetClickSignal, PromotionAssetSignal>();
  container.Bind<PromotionAssetLoaderAnalytics>().As<IPromotionAssetLoaderAnalytics>().Transient();
  BindWeftPromotionService(container);
  BindCampaignsService(container);
}

}  // namespace Qor::Modules::Promotions

namespace Qor::Modules {

void RegisterPromotions(Core::TypeRegistry& registry) {
  using namespace Promotions;
  registry.Add<PromotionsInstaller, Refrain::InAppMessage::InAppPopupComponent, WeftPopUpInitializer>();
  // The name and module are given as strings apart from the C++ type, so renaming the class does
  // not change what the task is registered under.
  Plinth::Orchestration::Serializable::Task<LoadStorePromotionTask>(registry, "LoadStorePromotionTask",
                                                                    "Qor.Modules.Promotions");
}

}  // namespace Qor::Modules
