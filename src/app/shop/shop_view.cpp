/*
 * Fills the chip store popup with bundle rows and a promotion header, and turns taps on a row into
 * events. Init collects the rows already present in the layout, OnStart registers the view with
 * its presenters, and PopulateProducts hands a bundle to each row through SetProduct. A tap runs
 * from the row's Select through purchaseRequested to ShopView::SelectProduct, which raises
 * ProductSelected. Closing starts from the close button, the service's CloseShopEvent or the end
 * of the promotion, and OnDestroy disposes the presenters. The small components at the end report
 * or open the shop, close a bonus popup and hide a deal.
 */
#include "app/shop/shop_view.h"

#include <algorithm>

#include "core/format.h"
#include "core/numbers.h"
#include "core/type_registry.h"
#include "plinth/logger/qor_log.h"
#include "plinth/screens/popup_service.h"

namespace Qor::Modules::Shop {
namespace {

using Plinth::QorLog;

// Null entries are skipped, so a layout may leave slots in these lists unfilled.
void ShowAll(const std::vector<Core::Ref<Engine::Node>>& nodes, bool shown) {
  for (const Core::Ref<Engine::Node>& node : nodes) {
    if (node) node->SetActive(shown);
  }
}

void Show(const Core::Ref<Engine::Node>& node, bool shown) {
  if (node) node->SetActive(shown);
}

}  // namespace

// A row

void BrightwellProductItemView::Describe(Core::TypeTable<BrightwellProductItemView>& type) {
  using Self = BrightwellProductItemView;
  // Each string is registered apart from the member it points to, so renaming a member in C++ does
  // not change the registered name.
  type.Base<Component>()
      .Field("PriceText", &Self::PriceText)
      .Field("AmountText", &Self::AmountText)
      .Field("RowButton", &Self::RowButton)
      .Field("PriceButton", &Self::PriceButton)
      .Field("oldValueText", &Self::oldValueText)
      .Field("oldValueStrike", &Self::oldValueStrike)
      .Field("multiplierContainer", &Self::multiplierContainer)
      .Field("multiplierText", &Self::multiplierText)
      .Field("medallionContainer", &Self::medallionContainer)
      .Field("medallionText", &Self::medallionText)
      .Field("infoBanner", &Self::infoBanner)
      .Field("infoBannerText", &Self::infoBannerText)
      .Field("specialIcon", &Self::specialIcon)
      .Field("bestValueObjects", &Self::bestValueObjects)
      .Field("mostPopularObjects", &Self::mostPopularObjects)
      .Field("coinStack", &Self::coinStack);
}

// Sets each optional part to shown or hidden explicitly, so a row can be refilled with another
// bundle. The bundle, PriceText, AmountText and both buttons must be set, as they are used without
// a null check; the other parts may be missing.
void BrightwellProductItemView::SetProduct(const BundlePtr& bundle, bool showMultiplierIfPromo,
                                           bool showMedallions, std::int32_t sortIndex) {
  product = bundle;
  const Plinth::Purchases::ProductPrice* price = bundle->Price();
  PriceText->text = "$" + Core::FormatNumber(price != nullptr ? price->amount : 0, "n2");
  AmountText->text = Core::FormatNumber(bundle->BalanceAmount(), "n0");

  // Removing first keeps a refilled row at one handler per button; otherwise one tap would raise
  // purchaseRequested twice.
  ClearButtons();
  RowButton->onClick.Add(this, &Self::OnRowPressed);
  PriceButton->onClick.Add(this, &Self::OnButtonPressed);

  // A promoted bundle shows its old amount and its multiplier only when the backend sent the old amount.
  const Plinth::Purchases::VirtualCurrencyOriginalData* original = bundle->OriginalData();
  const bool hasPromo = bundle->HasPromo();
  // Requiring an amount above zero also protects the division for the multiplier below.
  const bool hasOldAmount = hasPromo && original != nullptr && original->TokensAmount > 0;
  if (hasOldAmount) oldValueText->text = Core::FormatNumber(original->TokensAmount, "n0");
  Show(oldValueText ? Core::Ref<Engine::Node>(&oldValueText->GetNode()) : nullptr, hasOldAmount);
  Show(oldValueStrike, hasOldAmount);
  Show(multiplierContainer, showMultiplierIfPromo && hasOldAmount);
  if (hasOldAmount && multiplierText) {
    // Both sides become doubles to keep the fraction: 3000 tokens against an old 2000 give 1.5,
    // where integer division would give 1.
    const double multiplier =
        static_cast<double>(bundle->BalanceAmount()) / static_cast<double>(original->TokensAmount);
    multiplierText->text = Core::FormatNumber(multiplier) + "x";
  }

  Show(medallionContainer, showMedallions && bundle->Medallions() > 0);
  if (medallionText) medallionText->text = Core::FormatNumber(bundle->Medallions(), "n0");

  // showMultiplierIfPromo turns off both badges for the whole call, even on a bundle that has no
  // promotion of its own.
  const bool bestValue = bundle->IsBestValue() && !showMultiplierIfPromo;
  const bool mostPopular = bundle->IsMostPopular() && !showMultiplierIfPromo;
  ShowAll(bestValueObjects, bestValue);
  ShowAll(mostPopularObjects, mostPopular);
  Show(specialIcon, bestValue || mostPopular);

  if (infoBannerText) infoBannerText->text = Core::Format("+{0}% MORE!", bundle->PercentageIncrease());
  // The text is written in either case, but the banner appears only without a promotion and above
  // zero: 25 reads "+25% MORE!", 0 hides it.
  Show(infoBanner, !hasPromo && bundle->PercentageIncrease() > 0);

  // Clip names count from one, so sortIndex 0, the cheapest bundle, plays "coins_1".
  if (coinStack) coinStack->Play(Core::Format("coins_{0}", sortIndex + 1));
}

void BrightwellProductItemView::ClearButtons() {
  if (RowButton) RowButton->onClick.Remove(this, &Self::OnRowPressed);
  if (PriceButton) PriceButton->onClick.Remove(this, &Self::OnButtonPressed);
}

void BrightwellProductItemView::Select(const std::string& tapArea) {
  // Without a listener the tap is dropped; ShopView adds one in PopulateProducts.
  if (purchaseRequested.Count() == 0) return;
  purchaseRequested.Raise({.RowNumber = index, .Product = product, .TapArea = tapArea});
}

// The shop

void ShopView::Describe(Core::TypeTable<ShopView>& type) {
  type.Base<PopupScreenView>()
      .Inject(&ShopView::Init)
      .Field("promoTimer", &ShopView::promoTimer)
      .Field("promoTimerContainer", &ShopView::promoTimerContainer)
      .Field("headerImage", &ShopView::headerImage)
      .Field("promoBanner", &ShopView::promoBanner)
      .Field("productsContainer", &ShopView::productsContainer);
}

// The rows are fixed here: only direct children of productsContainer that carry the row component
// count, and PopulateProducts never creates more.
void ShopView::Init(Core::Own<UI::Presenter<ShopView>> shopPresenter,
                    Core::Own<UI::Presenter<Promotions::IPromotionView>> storePromotionPresenter,
                    IShopService& service) {
  presenter = std::move(shopPresenter);
  promoPresenter = std::move(storePromotionPresenter);
  shopService = service;
  for (const Core::Own<Engine::Node>& child : productsContainer->Children()) {
    if (auto* row = child->Get<BrightwellProductItemView>()) productsView.emplace_back(row);
  }
  // ShopService::CloseShop raises this event, which is how the service closes the popup without
  // holding a pointer to it. OnDestroy takes the handler off again.
  service.CloseShopEvent.Add(this, &ShopView::StartClosePopup);
  if (promoBanner) promoBanner->GetNode().SetActive(false);
}

void ShopView::SetParams(const std::any& paramsObject) {
  // The pointer form of any_cast gives null for another type instead of throwing, so foreign or
  // empty parameters simply leave popupParams unset.
  const auto* params = std::any_cast<ShopPopupParams>(&paramsObject);
  popupParams = params != nullptr ? std::optional(*params) : std::nullopt;
  PopupScreenView::SetParams(paramsObject);
}

void ShopView::OnStart() {
  PopupScreenView::OnStart();
  // The header first: the catalogue that the shop's presenter asks for may come at once.
  if (promoPresenter) promoPresenter->RegisterView(*this);
  presenter->RegisterView(*this);
  if (CloseButton) {
    CloseButton->onClick.Add(this, [this] {
      // The rows lose their handlers before closing starts, so a late tap on one cannot begin a
      // purchase.
      CleanButtons();
      StartClosePopup();
    });
  }
}

void ShopView::CleanButtons() {
  PopupScreenView::CleanButtons();
  for (const Core::Ref<BrightwellProductItemView>& row : productsView) {
    if (row) row->ClearButtons();
  }
}

void ShopView::OnDestroy() {
  // The opener's callback runs first, while the presenters are not yet disposed by this method.
  if (popupParams && popupParams->OnPopupClose) popupParams->OnPopupClose();
  PopupScreenView::OnDestroy();
  if (presenter) presenter->Dispose();
  if (promoPresenter) promoPresenter->Dispose();
  if (shopService) shopService->CloseShopEvent.Remove(this, &ShopView::StartClosePopup);
}

// OnDestroy only disposes the presenters; the view gives up its ownership of them here.
void ShopView::OnRetire() {
  presenter.Reset();
  promoPresenter.Reset();
}

// Rows are filled by ascending price, but each takes its index from the order of the list passed
// in. For prices 10, 5, 20 the first row gets the 5 with "coins_1" and index 1, and the second
// gets the 10 with "coins_2" and index 0.
void ShopView::PopulateProducts(const std::vector<BundlePtr>& products, bool showMultiplierIfPromo,
                                bool showMedallions) {
  QorLog::LeaveBreadcrumbTrail("List of products to populate is null: {0}", false);
  QorLog::LeaveBreadcrumbTrail("ShopView gameobject is null: {0}", !HasNode());
  if (productsView.empty()) QorLog::LogDebug("Products view is null: {0}", true);
  std::vector<BundlePtr> byPrice = products;
  // Being stable, the sort keeps bundles of equal price in their given order; one without a price
  // counts as 0 and comes first.
  std::ranges::stable_sort(byPrice, [](const BundlePtr& left, const BundlePtr& right) {
    const auto amount = [](const BundlePtr& product) {
      return product->Price() ? product->Price()->amount : 0;
    };
    return amount(left) < amount(right);
  });
  for (std::size_t i = 0; i < productsView.size(); ++i) {
    BrightwellProductItemView& row = *productsView[i];
    QorLog::LeaveBreadcrumbTrail("Setting product view element: {0}", i);
    QorLog::LeaveBreadcrumbTrail("Product {0}. Gameobject is null: {1}", i, !row.HasNode());
    // Spare rows are hidden. If there are more bundles than rows, the loop ends with the rows and
    // the dearest bundles are not shown.
    if (i >= byPrice.size()) {
      QorLog::LeaveBreadcrumbTrail("Deactivating product view element: {0}", i);
      row.GetNode().SetActive(false);
      continue;
    }
    QorLog::LeaveBreadcrumbTrail("Setting Bundle product for element {0}", i);
    row.GetNode().SetActive(true);
    row.SetProduct(byPrice[i], showMultiplierIfPromo, showMedallions, Core::Saturate<std::int32_t>(i));
    // The search compares pointers, not contents, and always finds a match because byPrice is a
    // copy of the same list.
    const auto position = std::ranges::find(products, byPrice[i]) - products.begin();
    row.SetIndex(Core::Saturate<std::int32_t>(position));
    row.purchaseRequested.Add(this, &ShopView::SelectProduct);
    row.GetNode().SetSiblingIndex(row.Index());
  }
}

void ShopView::SetPromoView(const Plinth::Promotions::Promotion& promotion) {
  // Without a banner in the layout the timer is left untouched as well.
  if (!promoBanner) return;
  const auto image = promotion.Images.find(Plinth::Promotions::ImageType::SHOP);
  if (image != promotion.Images.end() && image->second) {
    Show(headerImage, false);
    promoBanner->sprite = image->second;
    promoBanner->GetNode().SetActive(true);
    // The banner keeps its width and takes the picture's proportions.
    const Engine::Vec2 picture = image->second->Size();
    Engine::Node& banner = promoBanner->GetNode();
    // A banner 600 wide with a 1200 by 400 picture becomes 200 high. The check avoids dividing by
    // a zero width.
    if (picture.x > 0) banner.SetSize({banner.Size().x, banner.Size().x * picture.y / picture.x});
  } else {
    promoBanner->GetNode().SetActive(false);
  }
  Show(promoTimerContainer, true);
  // All three times go to the timer in milliseconds, so its start, end and present moment share
  // one unit.
  const auto ms = [](Core::DateTime time) { return time.Ticks() / Core::kTicksPerMillisecond; };
  promoTimer.UpdateValues(ms(promotion.From), ms(promotion.To), ms(Core::UtcNow()));
}

// The ordinary header is shown exactly when the promotion's banner and timer are not.
void ShopView::SetPromotionActive(bool active) {
  if (promoBanner) promoBanner->GetNode().SetActive(active);
  Show(promoTimerContainer, active);
  Show(headerImage, !active);
}

// Small parts

void ShopTriggeredSignalProxy::Describe(Core::TypeTable<ShopTriggeredSignalProxy>& type) {
  type.Base<Component>()
      .Inject(&ShopTriggeredSignalProxy::Init)
      .Field("trigger", &ShopTriggeredSignalProxy::_trigger)
      .Method("OnShopTriggerClicked", &ShopTriggeredSignalProxy::OnShopTriggerClicked);
}

// Only fires the signal with the configured trigger; it does not open the shop itself.
void ShopTriggeredSignalProxy::OnShopTriggerClicked() {
  bus->Fire(Analytics::ShopTriggeredSignal{_trigger});
}

void OpenShopButton::Describe(Core::TypeTable<OpenShopButton>& type) {
  type.Base<Component>()
      .Inject(&OpenShopButton::Init)
      .Field("trigger", &OpenShopButton::trigger)
      .Method("OpenShop", &OpenShopButton::OpenShop);
}

void BonusCodeView::Describe(Core::TypeTable<BonusCodeView>& type) {
  type.Base<PopupScreenView>().Inject(&BonusCodeView::Init).Field("doneButton", &BonusCodeView::doneButton);
}

void BonusCodeView::Init() {
  if (CloseButton) CloseButton->onClick.Add(this, &BonusCodeView::Close);
  if (doneButton) doneButton->onClick.Add(this, &BonusCodeView::Close);
}

void BonusCodeView::Close() {
  // Handlers come off before the popup closes, so a second tap does not call Close again.
  CleanButtons();
  ClosePopup();
}

void BonusCodeView::OnDestroy() {
  // doneButton belongs to this class, so its listeners are removed here before the base does its
  // own teardown.
  RemoveClickListeners(doneButton);
  PopupScreenView::OnDestroy();
}

void DealView::Describe(Core::TypeTable<DealView>& type) {
  type.Base<Component>().Inject(&DealView::Init);
}

void DealView::Init(BrightwellUsers::IBrightwellUser& user) {
  // Read once, at injection; nothing in this class follows a later change of the account.
  GetNode().SetActive(user.HasFacebook());
}

}  // namespace Qor::Modules::Shop
