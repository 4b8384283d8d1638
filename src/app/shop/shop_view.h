// The chip store: one row for each token bundle, and a promotion's header.
#pragma once

#include <any>
#include <optional>
#include <string>
#include <vector>

#include "app/promotions/promotion_view.h"
#include "app/shop/shop_service.h"
#include "app/shop/shop_signals.h"
#include "app/store/balance_products.h"
#include "app/users/brightwell_user.h"
#include "engine/animation/clip_player.h"
#include "engine/render/image.h"
#include "engine/render/label.h"
#include "engine/scene/context.h"
#include "plinth/screens/popup_view.h"
#include "plinth/ui/timer_view.h"
#include "plinth/views/presenter.h"

namespace Core {
// A forward declaration is enough, since Register takes the registry by reference.
class TypeRegistry;
}  // namespace Core

namespace Qor::Modules::Shop {

using BundlePtr = std::shared_ptr<Purchases::BundleProduct>;

// One bundle of the shop.
class BrightwellProductItemView final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<BrightwellProductItemView>& type);

  // sortIndex is the bundle's rank by price and only picks the coin clip; the position reported
  // with a tap is set separately through SetIndex.
  void SetProduct(const BundlePtr& product, bool showMultiplierIfPromo, bool showMedallions,
                  std::int32_t sortIndex);
  void ClearButtons();
  // Counts from zero in the order of the list given to PopulateProducts, not by price.
  std::int32_t Index() const { return index; }
  void SetIndex(std::int32_t value) { index = value; }
  // Both handlers report the same product and index; only the tap area tells them apart.
  void OnRowPressed() { Select("row"); }
  void OnButtonPressed() { Select("button"); }
  const BundlePtr& Product() const { return product; }

  // Raised by Select with TimeLeft still at its default of 0, because a row does not know the
  // promotion's countdown.
  Core::Event<Analytics::ShopElementSelectedSignal> purchaseRequested;

 private:
  using Self = BrightwellProductItemView;
  void Select(const std::string& tapArea);

  Core::Ref<Engine::Label> PriceText;
  Core::Ref<Engine::Label> AmountText;
  Core::Ref<Engine::Button> RowButton;
  Core::Ref<Engine::Button> PriceButton;
  // From here down the parts are optional, and SetProduct checks each for null before using it.
  Core::Ref<Engine::Label> oldValueText;
  Core::Ref<Engine::Node> oldValueStrike;
  Core::Ref<Engine::Node> multiplierContainer;
  Core::Ref<Engine::Label> multiplierText;
  Core::Ref<Engine::Node> medallionContainer;
  Core::Ref<Engine::Label> medallionText;
  Core::Ref<Engine::Node> infoBanner;
  Core::Ref<Engine::Label> infoBannerText;
  Core::Ref<Engine::Node> specialIcon;
  std::vector<Core::Ref<Engine::Node>> bestValueObjects;
  std::vector<Core::Ref<Engine::Node>> mostPopularObjects;
  Core::Ref<Engine::ClipPlayer> coinStack;

  std::int32_t index = 0;
  // Shared with the list that was passed in, so the bundle stays alive while the row shows it.
  // Null until the first SetProduct.
  BundlePtr product;
};

// The popup serves two presenters: one is typed on ShopView itself, the other sees it only as an
// IPromotionView and drives the header.
class ShopView final : public Plinth::ScreenManagement::PopupScreenView, public Promotions::IPromotionView {
 public:
  static void Describe(Core::TypeTable<ShopView>& type);

  void SetParams(const std::any& paramsObject) override;
  // Extends the base's cleanup to the two buttons of each row.
  void CleanButtons() override;
  void PopulateProducts(const std::vector<BundlePtr>& products, bool showMultiplierIfPromo,
                        bool showMedallions);
  // Passes a row's signal on unchanged, so listeners need only this view and not its separate
  // rows.
  void SelectProduct(const Analytics::ShopElementSelectedSignal& signal) { ProductSelected.Raise(signal); }
  // The time left on the promotion in milliseconds, for those who need the figure that a row's
  // signal does not carry.
  std::int64_t PromoMsLeft() const { return promoTimer.MsLeft; }
  // Includes rows that are hidden because there were fewer bundles than rows.
  const std::vector<Core::Ref<BrightwellProductItemView>>& Rows() const { return productsView; }

  void SetPromoView(const Plinth::Promotions::Promotion& promotion) override;
  void SetPromotionActive(bool active) override;
  void OnPromotionEnds() override { StartClosePopup(); }

  Core::Event<Analytics::ShopElementSelectedSignal> ProductSelected;

 private:
  // Takes over both presenters. The promotion's may be null, but the shop's may not, since OnStart
  // uses it unchecked.
  void Init(Core::Own<UI::Presenter<ShopView>> shopPresenter,
            Core::Own<UI::Presenter<Promotions::IPromotionView>> storePromotionPresenter,
            IShopService& service);
  void OnStart() override;
  void OnDestroy() override;
  void OnRetire() override;

  // Gets its values in SetPromoView; PromoMsLeft reads from it.
  UI::TimerView promoTimer;
  Core::Ref<Engine::Node> promoTimerContainer;
  Core::Ref<Engine::Node> headerImage;
  Core::Ref<Engine::Image> promoBanner;
  Core::Ref<Engine::Node> productsContainer;

  Core::Own<UI::Presenter<ShopView>> presenter;
  Core::Own<UI::Presenter<Promotions::IPromotionView>> promoPresenter;
  Core::Ref<IShopService> shopService;
  // In the order of the container's children at Init; PopulateProducts moves the nodes but leaves
  // this order alone.
  std::vector<Core::Ref<BrightwellProductItemView>> productsView;
  // Empty when the popup was opened with parameters of another type; OnDestroy then has no
  // callback to run.
  std::optional<ShopPopupParams> popupParams;
};

// On a button that leads to the shop: reports the tap.
class ShopTriggeredSignalProxy final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<ShopTriggeredSignalProxy>& type);

  void OnShopTriggerClicked();

 private:
  // Must run before the first tap, as OnShopTriggerClicked uses the bus without a check.
  void Init(Core::SignalBus& signalBus) { bus = signalBus; }

  std::string _trigger;
  Core::Ref<Core::SignalBus> bus;
};

// Opens the shop, from the top bar.
class OpenShopButton final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<OpenShopButton>& type);

  // Sends only the trigger and leaves the rest of the call to the interface's defaults.
  void OpenShop() { shop->OpenShop(trigger); }

 private:
  void Init(IShopService& service) { shop = service; }

  // Used when the layout gives no trigger of its own.
  std::string trigger = "topbar";
  Core::Ref<IShopService> shop;
};

// A field and a done button. Both of its buttons only close it.
class BonusCodeView final : public Plinth::ScreenManagement::PopupScreenView {
 public:
  static void Describe(Core::TypeTable<BonusCodeView>& type);

 private:
  void Init();
  void OnDestroy() override;
  // Shared by the close and done buttons, so nothing typed in the field is read on either path.
  void Close();

  Core::Ref<Engine::Button> doneButton;
};

// Shows itself only to a player signed in with the social network.
class DealView final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<DealView>& type);

 private:
  void Init(BrightwellUsers::IBrightwellUser& user);
};

class ShopUIModuleInstaller final : public Engine::InstallerComponent {
 public:
  static void Describe(Core::TypeTable<ShopUIModuleInstaller>& type);

  void InstallBindings(Core::Container& container) override;

 private:
  // A plain member and not a constant, so each installer holds its own popup name.
  std::string _shopPopupName = "Canvas_UI_Shop";
};

void Register(Core::TypeRegistry& registry);

}  // namespace Qor::Modules::Shop
