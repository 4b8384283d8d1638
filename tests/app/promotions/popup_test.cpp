// What a promotion pop-up's configuration says, and how its texts are filled from the store's products.
#include <gmock/gmock.h>

#include "app/promotions/in_app_data.h"
#include "app/promotions/popup_initializer.h"
#include "app/promotions/promotion_analytics.h"
#include "app/store/balance_products.h"
#include "support/runtime_test.h"

namespace Qor::Modules::Promotions {
namespace {

using Core::Value;

// A negative before, the default, means no promotion, so neither promoData nor originalData is
// set. Zero counts as a real earlier amount: Bundle(2'000'000, 1, 0) carries both, which is how
// the division-by-zero case below is reached.
std::shared_ptr<Purchases::BundleProduct> Bundle(std::int64_t tokens, double dollars,
                                                 std::int64_t before = -1) {
  Plinth::Purchases::ProductDetails details{.sku = "bag", .name = "Bag"};
  details.prices.push_back({.currencyCode = "USD", .amount = dollars});
  details.attributes =
      Value::Map({{"balanceType", "token"}, {"balanceAmount", tokens}, {"medallionsAmount", 3}});
  if (before >= 0) {
    details.promoData = std::make_shared<Plinth::Promotions::PromoData>(std::vector<std::string>{"sale"});
    details.originalData = std::make_shared<Plinth::Purchases::VirtualCurrencyOriginalData>(before);
  }
  return std::make_shared<Purchases::BundleProduct>(std::move(details));
}

class PopUpTexts : public Testing::RuntimeTest {
 protected:
  std::string Fill(const std::string& expression, const Plinth::Purchases::IStoreProduct& product) {
    return initializer->FormatValueExpression(expression, product, false, 0, nullptr);
  }

  Core::Own<WeftPopUpInitializer> initializer = Core::Make<WeftPopUpInitializer>();
};

// Replacement stops after one macro, so a text with two keeps the second as written: the price
// stays ${PRICE} after the tokens are filled in. A text without a macro comes back unchanged.
TEST_F(PopUpTexts, OnlyTheFirstMacroOfTheListIsFilled) {
  const auto bag = Bundle(2'500'000, 9.99);
  EXPECT_EQ(Fill("${TOKENS} for ${PRICE}", *bag), "2,500,000 for ${PRICE}");
  // The (F) form shortens the amount: 2,500,000 becomes 2.5M, where the plain form writes every
  // digit with separators.
  EXPECT_EQ(Fill("${TOKENS(F)} tokens", *bag), "2.5M tokens");
  EXPECT_EQ(Fill("only ${PRICE}", *bag), "only $9.99");
  EXPECT_EQ(Fill("${MEDALLIONS} medallions", *bag), "3 medallions");
  EXPECT_EQ(Fill("no macro", *bag), "no macro");
}

TEST_F(PopUpTexts, ThePercentageComparesTheAmountWithTheOneBeforeThePromotion) {
  // The result is the whole ratio, not the increase: 2,000,000 / 1,000,000 = 2, written as 200%.
  // Without original data there is nothing to compare with and the text is 0%.
  EXPECT_EQ(Fill("${PERCENTAGE}", *Bundle(2'000'000, 1, 1'000'000)), "200%");
  EXPECT_EQ(Fill("${PERCENTAGE}", *Bundle(2'000'000, 1)), "0%");
  // An amount of nothing before the promotion gives no percentage, rather than a division by zero.
  EXPECT_EQ(Fill("${PERCENTAGE}", *Bundle(2'000'000, 1, 0)), "0%");
}

TEST(PromotionUtils, AConfigurationStoredAsAnEscapedStringIsReadAsTheObject) {
  using PromotionUtils::ValidateAndTrimAssetMetaData;
  // The outer quotes belong to the input, which is a JSON string whose content is the object.
  // Reading it drops those quotes and the backslashes; an empty text stays empty instead of
  // failing.
  EXPECT_EQ(ValidateAndTrimAssetMetaData(R"("{\"Layout\":\"single\"}")"), R"({"Layout":"single"})");
  EXPECT_EQ(ValidateAndTrimAssetMetaData(""), "");
}

class PromotionData : public Testing::RuntimeTest {
 protected:
  // Returns no value when the asset text cannot be read, so callers must check the optional first.
  // The name is set to "p" because the error expected below ends with it.
  std::optional<PromotionInAppData> Read(const std::string& assetValue) {
    Plinth::Promotions::PromotionDetails details{.Id = "p"};
    details.Name = "p";
    details.AssetValue = assetValue;
    return PromotionUtils::GetPromotionInAppData(Plinth::Promotions::Promotion(details));
  }
};

TEST_F(PromotionData, MissingListsReadAsEmptyAndUnreadableTextAsNone) {
  const std::optional<PromotionInAppData> empty = Read(R"({"Layout": "single"})");
  ASSERT_TRUE(empty);
  EXPECT_TRUE(empty->InAppMeta.Labels.empty() && empty->InAppMeta.Buttons.empty() &&
              empty->InAppMeta.Images.empty());
  // This configuration is in the escaped string form, so the read has to unwrap it before the
  // button's nested action can be found.
  const std::optional<PromotionInAppData> buttons = Read(
      R"("{\"Buttons\": [{\"id\": \"Buy\", \"action\": {\"Value\": \"bag\"}}], \"Layout\": \"single\"}")");
  ASSERT_TRUE(buttons);
  EXPECT_EQ(buttons->InAppMeta.Buttons.at(0).action["Value"], Value("bag"));
  EXPECT_FALSE(Read("{not json"));
  // Each failed read logs its own error, so the same message is taken again after the empty text.
  EXPECT_TRUE(TakeError("Asset value could not be determined for p"));
  EXPECT_FALSE(Read(""));
  EXPECT_TRUE(TakeError("Asset value could not be determined for p"));
}

TEST(PromotionAnalytics, AClickCarriesTheExtraDataFirstAndMayNotRepeatAKey) {
  PromotionAssetContext context{.uiElement = "Campaign", .trigger = "LobbyMainLobbyEnter", .coinsBalance = 7};
  context.additionalData.insert_or_assign("campaign", "spring");
  const PromotionAssetClickSignal click(context, "Buy");
  std::vector<std::string> keys;
  for (const auto& [key, value] : click.Data) keys.push_back(key);
  // The order is part of the check: campaign, from the additional data, stands ahead of the fields
  // that the signal writes itself.
  EXPECT_THAT(keys, testing::ElementsAre("campaign", "ui_element", "from_where", "trigger", "coins_balance",
                                         "notification_type", "notification_service", "button_id"));
  EXPECT_EQ(click.GetUniqueId(), "NOTIFICATION-INAPP-CLICK");
  // The signal already writes a trigger field of its own, so this extra entry would give the key
  // twice. The constructor throws instead of letting one value replace the other.
  context.additionalData.insert_or_assign("trigger", "again");
  EXPECT_THROW(PromotionAssetShownSignal{context}, std::invalid_argument);
}

}  // namespace
}  // namespace Qor::Modules::Promotions
