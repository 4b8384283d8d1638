// Joins a promotion pop-up's parts to the promotion's configuration: fills its labels from the store's
// products, gives its buttons their deep links, and reports clicks, dismissals and the pop-up's end.
#pragma once

#include <optional>
#include <string>

#include "app/deep_links/deep_links.h"
#include "app/promotions/in_app_data.h"
#include "app/promotions/in_app_popup.h"
#include "app/promotions/promotion_events.h"
#include "plinth/purchases/store_service.h"

namespace Qor::Modules::Promotions {

namespace PromotionHelperConstants {
// These type names must stay in lower case, because the configured type is lower-cased before it
// is compared with them.
inline constexpr char DEEP_LINK_ACTION_DISMISS[] = "dismiss";
inline constexpr char DEEP_LINK_ACTION_PURCHASE[] = "purchase";
inline constexpr char DEEP_LINK_ACTION_SKU[] = "sku";
inline constexpr char DEEP_LINK_PLAIN_TEXT[] = "plaintext";
// The two token macros cannot be mistaken for each other: one closes right after TOKENS, the other
// has "(F)" there, so neither contains the other.
inline constexpr char MACRO_TOKENS[] = "${TOKENS}";
inline constexpr char MACRO_TOKENS_FORMATTED[] = "${TOKENS(F)}";
inline constexpr char MACRO_MEDALLIONS[] = "${MEDALLIONS}";
inline constexpr char MACRO_PRICE[] = "${PRICE}";
inline constexpr char MACRO_PERCENTAGE[] = "${PERCENTAGE}";
}  // namespace PromotionHelperConstants

// Belongs on the same node as the pop-up component, which it looks up there, and serves one
// promotion: once populated, it ignores further calls to populate it.
class WeftPopUpInitializer final : public Engine::Component {
 public:
  // Looked for anywhere in a configured label id.
  static constexpr char STRIKE_TEXT_KEY[] = "Strikedout";
  // Compared exactly with the ids of the pop-up's images; the first match is hidden when the
  // percentage is below 1.
  static constexpr char PERCENTAGE_TAG[] = "IMG_PercentageTag";

  static void Describe(Core::TypeTable<WeftPopUpInitializer>& type);

  // Throws when the pop-up cannot be filled; the caller then closes it.
  void PopulateWeftPopupUIData(const std::string& featureName, const Core::Own<Promotion>& promotion,
                               Core::Action<> onDeeplinkExecuted,
                               Core::Action<std::string, Core::Own<Promotion>> onClosed);
  // Does nothing before the pop-up is populated, as the component is not known until then.
  void DismissPopUp(bool isImmediate);

  // Besides returning the text, this may show or hide the label's node, and for tokens its parent.
  // The label may be null, in which case no label node is switched.
  std::string FormatValueExpression(const std::string& expression,
                                    const Plinth::Purchases::IStoreProduct& product, bool strike,
                                    std::int32_t bonusPercentage, Refrain::InAppMessage::DynamicLabel* label);

  // Both switches are read at each click, so they can be changed while the pop-up is open.
  bool DismissPopUpOnButtonClicked = true;
  bool AllowButtonClick = true;
  // Carries the clicked button's id. Dismiss buttons and buttons without an action do not raise
  // it.
  Core::Event<std::string> OnButtonClicked;
  // Raised only for a button whose type is "dismiss", not when the pop-up is closed by
  // DismissPopUp.
  Core::Event<> OnDismissButtonClicked;

 private:
  void Init(Services::DeepLinks::IDeepLinkService& links, Plinth::Purchases::IStoreService& store);
  void PopulateButtonsData();
  void PopulateLabelsData();
  void UpdateTextMacro(const Plinth::Purchases::ProductList& products,
                       Refrain::InAppMessage::DynamicLabel& label,
                       const Refrain::InAppMessage::LabelInfo& labelInfo);
  bool ValidateButtonAction(const Refrain::InAppMessage::ButtonInfo& buttonInfo) const;
  void ExtractWeftPopUpUIData();
  static std::string GetMedallionsFromProduct(const Plinth::Purchases::IStoreProduct& product);
  static std::string GetPrice(const Plinth::Purchases::IStoreProduct& product);
  std::string GetFormattedTokenAmountFromProduct(const Plinth::Purchases::IStoreProduct& product, bool strike,
                                                 bool format, std::int32_t bonusPercentage,
                                                 Refrain::InAppMessage::DynamicLabel* label);
  std::string GetPercentage(const Plinth::Purchases::IStoreProduct& product, bool strike,
                            std::int32_t bonusPercentage, Refrain::InAppMessage::DynamicLabel* label);
  void RegisterForUIAction();
  // The closed callback's call, kept by the pop-up's component, which hides when its object goes: perhaps
  // after this initializer has gone.
  struct PopUpClosing {
    Core::Action<std::string, Core::Own<Promotion>> closed;
    std::string featureName;
    Core::Own<Promotion> promotion;
    // Compared by address only and never dereferenced.
    const Refrain::InAppMessage::InAppPopupComponent* component = nullptr;
  };
  void RegisterForClose();
  static void OnHidePopUp(const PopUpClosing& closing, Refrain::InAppMessage::InAppPopupComponent& component);
  void OnClick(const Refrain::InAppMessage::Deeplink& deeplink);

  Core::Ref<Services::DeepLinks::IDeepLinkService> deepLinkService;
  Core::Ref<Plinth::Purchases::IStoreService> storeService;
  Core::Ref<Refrain::InAppMessage::InAppPopupComponent> popupUIComponent;
  // OnClick reads this without a check. That holds because clicks are subscribed only after
  // populating has found the data present.
  std::optional<PromotionInAppData> popUpUIData;
  Core::Action<std::string, Core::Own<Promotion>> onWeftPopUpClosed;
  Core::Action<> onDeeplinkExecutedCallback;
  // Kept for the whole life of the pop-up, since each link takes the promotion's name from it.
  Core::Own<Promotion> currentDisplayPromotion;
  std::string featureName;
  bool isInitialized = false;
};

}  // namespace Qor::Modules::Promotions
