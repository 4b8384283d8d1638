/*
 * Fills a promotion pop-up from the promotion's data and the store's products, then handles its
 * clicks and its end. PopulateWeftPopupUIData drives the work in order: read the data, find the
 * pop-up component, set up buttons and labels, then subscribe to clicks and closing. Clicks return
 * through OnClick, which either finishes at once or passes a link to the deep link service. The
 * injected services must be in place before the pop-up is populated, since both buttons and labels
 * look up products.
 */
#include "app/promotions/popup_initializer.h"

#include <cmath>
#include <limits>

#include "app/store/balance_products.h"
#include "core/format.h"
#include "core/json.h"
#include "core/numbers.h"
#include "core/text.h"
#include "host/common.h"
#include "plinth/utils/formatting_tools.h"

namespace Qor::Modules::Promotions {
namespace {

using Common::Logger::QorLog;
using Common::Logger::QorLogChannel;
using Refrain::InAppMessage::ButtonInfo;
using Refrain::InAppMessage::Deeplink;
using Refrain::InAppMessage::DynamicLabel;
using Refrain::InAppMessage::LabelInfo;
namespace Constants = PromotionHelperConstants;

// A metadata entry as text: empty when absent, none when present but not text.
std::optional<std::string> TextEntry(const Core::Value& map, const char* key) {
  const Core::Value& value = map[key];
  if (!value.HasValue()) return std::string();
  if (!value.IsText()) return std::nullopt;
  return value.Text();
}

std::string Grouped(std::int64_t amount) {
  return Core::FormatNumber(amount, "n0");
}

// Accepts a null label, which callers pass when no node is to be switched. With withParent the
// parent node is switched too, and with it whatever else sits under that parent.
void ShowNode(DynamicLabel* label, bool shown, bool withParent) {
  if (label == nullptr || !label->label) return;
  Engine::Node& node = label->label->GetNode();
  node.SetActive(shown);
  if (withParent && node.Parent() != nullptr) node.Parent()->SetActive(shown);
}

}  // namespace

void WeftPopUpInitializer::Describe(Core::TypeTable<WeftPopUpInitializer>& type) {
  // Registers Init for injection, which is how the deep link and store services arrive.
  type.Base<Component>().Inject(&WeftPopUpInitializer::Init);
}

void WeftPopUpInitializer::Init(Services::DeepLinks::IDeepLinkService& links,
                                Plinth::Purchases::IStoreService& store) {
  deepLinkService = links;
  storeService = store;
}

void WeftPopUpInitializer::PopulateWeftPopupUIData(const std::string& feature,
                                                   const Core::Own<Promotion>& promotion,
                                                   Core::Action<> onDeeplinkExecuted,
                                                   Core::Action<std::string, Core::Own<Promotion>> onClosed) {
  // A second call changes nothing, and its promotion and callbacks are dropped. The flag is set
  // only at the very end, so a call that throws leaves it false, though buttons handled before the
  // throw keep the links they were given.
  if (isInitialized) {
    QorLog::LogDebug(QorLogChannel::Promotions(), "PopUp Already Initialized");
    return;
  }
  currentDisplayPromotion = promotion;
  featureName = feature;
  onDeeplinkExecutedCallback = onDeeplinkExecuted;
  onWeftPopUpClosed = onClosed;
  ExtractWeftPopUpUIData();
  // Empty when there is no promotion, when it is not of the pop-up type, or when its asset value
  // could not be read.
  if (!popUpUIData)
    throw std::runtime_error("WeftPopUpInitializer :: Promotion Data cannot be read from the promotion ");
  // Each later step returns early without this component, so nothing is then filled and no click
  // or close is reported.
  popupUIComponent = GetNode().Get<Refrain::InAppMessage::InAppPopupComponent>();
  PopulateButtonsData();
  PopulateLabelsData();
  RegisterForUIAction();
  RegisterForClose();
  isInitialized = true;
}

void WeftPopUpInitializer::DismissPopUp(bool isImmediate) {
  if (popupUIComponent) popupUIComponent->Dismiss(isImmediate);
}

void WeftPopUpInitializer::PopulateButtonsData() {
  if (!popupUIComponent) return;
  const Plinth::Purchases::ProductList products = storeService->Products();
  for (const ButtonInfo& entry : popUpUIData->InAppMeta.Buttons) {
    auto& buttons = popupUIComponent->Buttons();
    const auto button = std::ranges::find_if(
        buttons, [&](const auto& each) { return Core::EqualsIgnoreCase(each.id, entry.id); });
    // Entries for buttons the pop-up does not have are skipped, so one configuration may name more
    // buttons than a layout offers.
    if (button == buttons.end()) continue;
    // Checked before the link is attached, so a button never gets a purchase of a product the
    // store does not list.
    if (!ValidateButtonAction(entry))
      throw std::runtime_error("Dynamic Button's invalid action- " + Core::ToJson(entry.action));
    // An absent action is attached as well: the click then carries no map, and OnClick only runs
    // the completion callback.
    button->SetDeepLink(entry.action);
    if (entry.label) UpdateTextMacro(products, button->label, *entry.label);
    if (!entry.action.HasValue()) {
      QorLog::LogDebug(QorLogChannel::Promotions(),
                       "WeftPopUpInitializer: ShowLuckyReelImage: LabelInfo metadata is null");
    } else if (entry.action["Value"].IsText()) {
      QorLog::LogDebug(
          QorLogChannel::Promotions(),
          "WeftPopUpInitializer: ShowLuckyReelImage: DeepLinkValue: " + entry.action["Value"].Text());
    }
  }
}

void WeftPopUpInitializer::PopulateLabelsData() {
  if (!popupUIComponent) return;
  const Plinth::Purchases::ProductList products = storeService->Products();
  // Labels() returns a const reference, but the component's vector is not itself const, so writing
  // the label text through the cast is well defined.
  auto& labels = const_cast<std::vector<DynamicLabel>&>(popupUIComponent->Labels());
  for (const LabelInfo& entry : popUpUIData->InAppMeta.Labels) {
    const auto label = std::ranges::find_if(
        labels, [&](const auto& each) { return Core::EqualsIgnoreCase(each.id, entry.id); });
    // A label without metadata keeps the text it already has.
    if (label != labels.end() && entry.metadata.HasValue()) UpdateTextMacro(products, *label, entry);
  }
}

void WeftPopUpInitializer::UpdateTextMacro(const Plinth::Purchases::ProductList& products,
                                           DynamicLabel& label, const LabelInfo& labelInfo) {
  if (!labelInfo.metadata.IsMap()) return;
  const std::optional<std::string> type = TextEntry(labelInfo.metadata, "Type");
  // A Type that is present but not text stops the whole fill. An absent Type is read as empty and
  // only reaches the warning below.
  if (!type)
    throw std::runtime_error("WeftPopUpInitializer: the label type of " + labelInfo.id + " is not text");
  // A Value that is not text counts as empty here instead of throwing.
  const std::string value = TextEntry(labelInfo.metadata, "Value").value_or("");
  // Decided by the configured id, with case respected: "Price_Strikedout" is struck out,
  // "Price_strikedout" is not.
  const bool strike = labelInfo.id.find(STRIKE_TEXT_KEY) != std::string::npos;
  // The type ignores case, so "SKU" and "sku" are the same, but the product's sku must match
  // exactly.
  const std::string kind = Core::ToLower(*type);
  if (kind == Constants::DEEP_LINK_ACTION_SKU) {
    const auto product =
        std::ranges::find_if(products, [&](const auto& each) { return each->Sku() == value; });
    if (product == products.end()) throw std::runtime_error("Product " + value + " not found!");
    // The text is built from the authored expression, not from the current text, so the macro is
    // still there on another fill. The bonus is 0 on this path, which hides a struck-out token
    // label together with its parent. Only struck-out labels are passed on, so no other label's
    // node is switched.
    label.SetLabelText(
        FormatValueExpression(label.expression, **product, strike, 0, strike ? &label : nullptr));
  } else if (kind == Constants::DEEP_LINK_PLAIN_TEXT) {
    label.SetLabelText(value);
  } else {
    QorLog::LogWarning(
        QorLogChannel::Promotions(),
        "WeftPopUpInitializer: RegisterForUIAction - Failed to process unknown label meta data type:" +
            *type);
  }
}

std::string WeftPopUpInitializer::FormatValueExpression(const std::string& expression,
                                                        const Plinth::Purchases::IStoreProduct& product,
                                                        bool strike, std::int32_t bonus,
                                                        DynamicLabel* label) {
  const auto replace = [&](const char* macro, const std::string& value) {
    return Core::Replace(expression, macro, value);
  };
  // Only the first kind of macro found, in the order tested, is replaced. "${TOKENS} for ${PRICE}"
  // gets its token amount and keeps "${PRICE}" as written. The node switching done by the token
  // and percentage helpers happens only when their macro is present.
  if (expression.find(Constants::MACRO_TOKENS) != std::string::npos)
    return replace(Constants::MACRO_TOKENS,
                   GetFormattedTokenAmountFromProduct(product, strike, false, bonus, label));
  if (expression.find(Constants::MACRO_TOKENS_FORMATTED) != std::string::npos)
    return replace(Constants::MACRO_TOKENS_FORMATTED,
                   GetFormattedTokenAmountFromProduct(product, strike, true, bonus, label));
  if (expression.find(Constants::MACRO_MEDALLIONS) != std::string::npos)
    return replace(Constants::MACRO_MEDALLIONS, GetMedallionsFromProduct(product));
  if (expression.find(Constants::MACRO_PRICE) != std::string::npos)
    return replace(Constants::MACRO_PRICE, GetPrice(product));
  if (expression.find(Constants::MACRO_PERCENTAGE) != std::string::npos)
    return replace(Constants::MACRO_PERCENTAGE, GetPercentage(product, strike, bonus, label));
  return expression;
}

void WeftPopUpInitializer::ExtractWeftPopUpUIData() {
  // For other promotion types the data stays empty, and the caller turns that into an exception.
  if (currentDisplayPromotion &&
      currentDisplayPromotion->PromoType == Plinth::Promotions::PromotionType::PopUp)
    popUpUIData = PromotionUtils::GetPromotionInAppData(*currentDisplayPromotion);
}

std::string WeftPopUpInitializer::GetMedallionsFromProduct(const Plinth::Purchases::IStoreProduct& product) {
  // Only bundles carry medallions; the cast gives null for other products, which then show 0.
  const auto* bundle = dynamic_cast<const Purchases::BundleProduct*>(&product);
  return Grouped(bundle != nullptr ? bundle->Medallions() : 0);
}

std::string WeftPopUpInitializer::GetPrice(const Plinth::Purchases::IStoreProduct& product) {
  const Plinth::Purchases::ProductPrice* price = product.Price();
  // The dollar sign is a constant prefix, and a product without a price is formatted as an amount
  // of 0.
  return "$" + Core::FormatNumber(price != nullptr ? price->amount : 0.0);
}

std::string WeftPopUpInitializer::GetFormattedTokenAmountFromProduct(
    const Plinth::Purchases::IStoreProduct& product, bool strike, bool format, std::int32_t bonus,
    DynamicLabel* label) {
  // The struck-out text is the amount before the promotion, always in the grouped form, whatever
  // format says. The label and its parent are visible only when there is a bonus.
  if (strike) {
    ShowNode(label, bonus > 0, true);
    // A null or different kind of original data makes the cast give null, and the amount falls
    // back to 0.
    const auto* original =
        dynamic_cast<const Plinth::Purchases::VirtualCurrencyOriginalData*>(product.OriginalData());
    return Grouped(original != nullptr ? original->TokensAmount : 0);
  }
  // Bundles and balance rewards have a balance; any other product keeps the 0 set here.
  std::int64_t amount = 0;
  if (const auto* bundle = dynamic_cast<const Purchases::BundleProduct*>(&product)) {
    amount = bundle->BalanceAmount();
  } else if (const auto* reward = dynamic_cast<const Rewards::BrightwellBalanceRewardProduct*>(&product)) {
    amount = reward->BalanceAmount();
  }
  if (!format) return Grouped(amount);
  return Plinth::Utils::FormattingTools::FormatBMKC(amount, Plinth::Utils::DecimalAmount::Single, 1);
}

std::string WeftPopUpInitializer::GetPercentage(const Plinth::Purchases::IStoreProduct& product, bool strike,
                                                std::int32_t bonus, DynamicLabel* label) {
  std::int32_t promo = 0;
  const auto* bundle = dynamic_cast<const Purchases::BundleProduct*>(&product);
  const auto* original = bundle != nullptr ? bundle->OriginalData() : nullptr;
  // An amount before the promotion of 0 gives no percentage rather than a division by zero.
  if (product.HasPromo() && original != nullptr && original->TokensAmount > 0) {
    // The present amount as a percentage of the original, not the gain over it: 1500 against 1000
    // gives 150. The null test on original also covers bundle, since original is set only when the
    // product is a bundle.
    const double ratio =
        static_cast<double>(bundle->BalanceAmount()) / static_cast<double>(original->TokensAmount) * 100;
    // Drops the fraction, so 199.9 becomes 199, and clamps to the 32-bit range, because a plain
    // cast of a larger double would be undefined.
    promo = Core::Saturate<std::int32_t>(std::trunc(ratio));
  }
  const std::int32_t total = bonus + promo;
  QorLog::LogDebug(
      QorLogChannel::Promotions(),
      "WeftPopUpInitializer: TotalPercentage = {0}, PromotionPercentage = {1} BonusPercentage = {2}", total,
      promo, bonus);
  // With promo 150 and bonus 20, a plain label shows the sum, "170%", and a struck-out one shows
  // "150%". With only one of the two at 1 or more there is nothing to compare, so that one is
  // shown and a struck-out label is hidden.
  std::int32_t result = total;
  if (total < 1) {
    // Below 1 percent the tag image is hidden and the text becomes "0%". The loop runs over a copy
    // of the image list, empty without a component, but the copies refer to the same images.
    for (const auto& image :
         popupUIComponent ? popupUIComponent->Images() : std::vector<Refrain::InAppMessage::DynamicImage>{}) {
      if (image.id == PERCENTAGE_TAG) {
        if (image.image) image.image->GetNode().SetActive(false);
        break;
      }
    }
    result = 0;
  } else if ((promo >= 1) != (bonus >= 1)) {
    if (strike) ShowNode(label, false, false);
    result = promo >= 1 ? promo : bonus;
  } else if (strike) {
    result = promo;
    ShowNode(label, true, false);
  }
  QorLog::LogDebug(QorLogChannel::Promotions(), "WeftPopUpInitializer: ApplyPercentage {0}", result);
  return Core::ToText(result) + "%";
}

bool WeftPopUpInitializer::ValidateButtonAction(const ButtonInfo& entry) const {
  // Only purchases are checked; a missing type or any other type passes. A purchase needs a Value
  // whose text equals the sku of a listed product, so one without a Value is refused.
  const Core::Value& type = entry.action["Type"];
  if (!entry.action.IsMap() || !type.HasValue() ||
      Core::ToLower(type.ToText()) != Constants::DEEP_LINK_ACTION_PURCHASE)
    return true;
  const Core::Value& value = entry.action["Value"];
  if (!value.HasValue()) return false;
  const std::string sku = value.ToText();
  return std::ranges::any_of(storeService->Products(), [&](const auto& each) { return each->Sku() == sku; });
}

void WeftPopUpInitializer::RegisterForUIAction() {
  if (!popupUIComponent) return;
  popupUIComponent->RegisterForDeepLinkAction({this, &WeftPopUpInitializer::OnClick});
}

void WeftPopUpInitializer::OnClick(const Deeplink& deeplink) {
  // While clicks are not allowed the click is dropped whole, so even the dismissal at the end does
  // not happen.
  if (!AllowButtonClick) return;
  if (!deeplink.Action.IsMap()) {
    onDeeplinkExecutedCallback();
  } else {
    const std::string json = Core::ToJson(deeplink.Action);
    QorLog::LogDebug(QorLogChannel::Promotions(),
                     "WeftPopUpInitializer: RegisterForUIAction - Deep link executing: " + json);
    const Core::Value& type = deeplink.Action["Type"];
    // A dismiss button opens no link: it raises its own event, then reports completion at once.
    if (type.HasValue() && Core::ToLower(type.ToText()) == Constants::DEEP_LINK_ACTION_DISMISS) {
      OnDismissButtonClicked.Raise();
      onDeeplinkExecutedCallback();
    } else {
      Services::DeepLinks::LinkData data;
      for (const auto& [key, value] : deeplink.Action.Members()) data.insert_or_assign(key, value.ToText());
      // Written after the action's own members, so these two entries replace any members with the
      // same keys.
      data.insert_or_assign("InAppCampaignId", popUpUIData->CmpId);
      data.insert_or_assign("PromoName",
                            currentDisplayPromotion ? currentDisplayPromotion->Name : std::string());
      QorLog::LogDebug(
          QorLogChannel::Promotions(),
          "WeftPopUpInitializer: RegisterForUIAction - Calculating buttonID for Inapp click! DeeplinkID: " +
              deeplink.Id);
      const auto& buttons = popUpUIData->InAppMeta.Buttons;
      const bool matched =
          std::ranges::any_of(buttons, [&](const ButtonInfo& each) { return each.id == deeplink.Id; });
      const std::string buttonId = matched ? deeplink.Id : std::string();
      if (!matched) {
        QorLog::LogError(
            QorLogChannel::Promotions(),
            "WeftPopUpInitializer: RegisterForUIAction - Failed to calculate buttonID for Inapp click before "
            "OnClick! Deeplink Button_ID: " +
                deeplink.Id + ", Deeplink Action: " + json);
      }
      // Raised before the link is handed over, so listeners learn of the click without waiting for
      // the link. The id is empty when no configured button matches exactly.
      OnButtonClicked.Raise(buttonId);
      // The link may complete after the pop-up has gone, so its completion belongs to the pop-up's owner.
      const auto completed =
          Core::Action<>::Unowned([executed = onDeeplinkExecutedCallback, matched, id = deeplink.Id, json] {
            if (!matched) {
              QorLog::LogError(
                  QorLogChannel::Promotions(),
                  "WeftPopUpInitializer: RegisterForUIAction - Failed to calculate buttonID for Inapp click "
                  "before Execute-Invoke! Deeplink Button_ID: " +
                      id + ", Deeplink Action: " + json);
            }
            executed();
          });
      // On this path the completion callback is not called here; it runs when the service calls
      // completed.
      deepLinkService->ExecuteDeepLink(data, completed, Services::DeepLinks::DeepLinkSource::PromoPopup, "",
                                       0);
    }
  }
  // Reached by the dismiss, link and no-action cases alike. The delayed form is used, so the hide
  // trigger can play.
  if (DismissPopUpOnButtonClicked && popupUIComponent) popupUIComponent->Dismiss(false);
}

void WeftPopUpInitializer::RegisterForClose() {
  if (!popupUIComponent) return;
  // Owned by the component, which raises its hide event from its own end, when this one may have gone first.
  const PopUpClosing closing{onWeftPopUpClosed, featureName, currentDisplayPromotion, popupUIComponent.Get()};
  popupUIComponent->OnHide.Add(
      popupUIComponent.Get(),
      [closing](Refrain::InAppMessage::InAppPopupComponent& component) { OnHidePopUp(closing, component); });
}

// Static and fed by the closing record alone, so it needs nothing from an initializer that may
// already be gone.
void WeftPopUpInitializer::OnHidePopUp(const PopUpClosing& closing,
                                       Refrain::InAppMessage::InAppPopupComponent& component) {
  if (&component != closing.component) return;
  component.OnHide.RemoveAll(&component);
  // The closed callback is optional; an empty one is skipped.
  if (closing.closed) closing.closed(closing.featureName, closing.promotion);
}

}  // namespace Qor::Modules::Promotions
