/*
 * Keeps a registered view showing one enabled promotion tagged STORE, chosen again at each list
 * update and held in _mainPromo between updates. The end of that promotion clears it and is passed
 * to the view. Apart from this, a task builds a prefab, puts it in a queued dialog and completes
 * once the dialog is shown, or at once if none is due.
 */
#include "app/promotions/store_promotion.h"

#include "plinth/logger/qor_log.h"

namespace Qor::Modules::Promotions {

// The base call comes first because OnPromotionsUpdated returns at once without a view. Calling it
// directly after subscribing fills the view from the current list, without waiting for the next
// update.
void StorePromotionPresenter::RegisterView(IPromotionView& registered) {
  Presenter::RegisterView(registered);
  _promotionService.PromosUpdated.Add(this, &StorePromotionPresenter::OnPromotionsUpdated);
  _promotionService.PromoEnded.Add(this, &StorePromotionPresenter::OnPromotionEnds);
  OnPromotionsUpdated();
}

void StorePromotionPresenter::Dispose() {
  _promotionService.PromosUpdated.Remove(this, &StorePromotionPresenter::OnPromotionsUpdated);
  _promotionService.PromoEnded.Remove(this, &StorePromotionPresenter::OnPromotionEnds);
}

void StorePromotionPresenter::OnPromotionsUpdated() {
  if (!view) return;
  const Plinth::Promotions::PromotionList& promotions = _promotionService.Promotions();
  // Only a sale of the store shows there: a campaign's pop-up is no reason to show an empty banner.
  const auto enabled = std::ranges::count_if(
      promotions, [](const auto& each) { return each->Enabled && each->Tag == "STORE"; });
  view->SetPromotionActive(enabled > 0);
  if (enabled < 1) return;
  // One that has left the list, or been switched off, is no longer the store's.
  if (_mainPromo) {
    const auto listed = std::ranges::find_if(promotions, [this](const auto& each) {
      return each->Id == _mainPromo->Id && each->Enabled && each->Tag == "STORE";
    });
    // Takes the list's own entry for the same Id, so the comparison below uses its current value
    // and not that of an older object.
    _mainPromo = listed != promotions.end() ? *listed : nullptr;
  }
  for (const Core::Own<Plinth::Promotions::Promotion>& promotion : promotions) {
    if (promotion->Tag != "STORE" || !promotion->Enabled) continue;
    // Strictly greater, so a tie keeps the one already held: with none held and values 10, 30 and
    // 30, the first 30 is shown.
    if (!_mainPromo || promotion->Action.Value > _mainPromo->Action.Value) _mainPromo = promotion;
  }
  if (_mainPromo) view->SetPromoView(*_mainPromo);
}

void StorePromotionPresenter::OnPromotionEnds(const std::string& promotionId) {
  if (!_mainPromo || _mainPromo->Id != promotionId) return;
  _mainPromo = nullptr;
  if (view) view->OnPromotionEnds();
}

void LoadStorePromotionTask::Describe(Core::TypeTable<LoadStorePromotionTask>& type) {
  type.Base<TimedAbstractTask>().Inject(&LoadStorePromotionTask::Init);
}

void LoadStorePromotionTask::Init(Plinth::Promotions::IPromotionService& promotions,
                                  Plinth::ScreenManagement::IPopupService& popups,
                                  Plinth::AssetLoading::IAssetLoadingService& assets,
                                  Shop::IShopService& shop) {
  _networkPromotionService = promotions;
  _popupService = popups;
  _assets = assets;
  _shopService = shop;
}

void LoadStorePromotionTask::Execute() {
  try {
    TimedAbstractTask::Execute();
    Plinth::QorLog::LeaveBreadcrumbTrail();
    const auto& promotions = _networkPromotionService->Promotions();
    const bool anyEnabled = std::ranges::any_of(promotions, [](const auto& each) { return each->Enabled; });
    // The starting lastShownDate lies 1440 minutes back, so a first run is due. After a showing at
    // 09:00, a run at 08:59 the next day is not, and one at 09:00 is.
    const bool due = Core::UtcNow().ToLocalTime() - lastShownDate >=
                     Core::TimeSpan::FromMinutes(minimumShowIntervalMinutes);
    if (!anyEnabled || !due) return Complete();
    _assets->InstantiatePrefab(ContainedPromotionAssetName, {this, &LoadStorePromotionTask::ShowDialog});
  } catch (const std::exception&) {
    Complete();
  }
}

void LoadStorePromotionTask::ShowDialog(Engine::Node* content) {
  _popupService->ShowContainerDialog(
      "Get stoked!", "There's a Token deal for YOU live right now.", "STOCK UP", content,
      Plinth::ScreenManagement::ContainerDialogOptions{
          .OnGreenButtonClicked = {this, [this] { _shopService->OpenShop(ShopFromPromoPopupTrigger); }},
          .enqueue = true,
          .dialogShownCallback = {this, &LoadStorePromotionTask::PromotionLoaded},
          .showSpinner = true,
          .closeOnClick = true});
}

void LoadStorePromotionTask::PromotionLoaded() {
  // Stamped when the dialog appears, not when it is queued, so time spent waiting in the queue
  // does not count towards the interval.
  lastShownDate = Core::UtcNow().ToLocalTime();
  Complete();
}

}  // namespace Qor::Modules::Promotions
