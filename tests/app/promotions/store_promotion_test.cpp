// The store's promotion on show: the one of the greatest value among the enabled sales still listed.
#include <gmock/gmock.h>

#include "app/promotions/store_promotion.h"
#include "support/plinth/promotion_fakes.h"
#include "support/runtime_test.h"

namespace Qor::Modules::Promotions {
namespace {

using Plinth::Promotions::PromotionDetails;

// Keeps an entry for each SetPromoView call, so showing the same promotion twice is visible as a
// repeated id.
class RecordedView final : public Core::Object, public IPromotionView {
 public:
  void SetPromoView(const Promotion& promotion) override { shown.push_back(promotion.Id); }
  void SetPromotionActive(bool isActive) override { active = isActive; }
  void OnPromotionEnds() override { ++ends; }

  std::vector<std::string> shown;
  bool active = false;
  int ends = 0;
};

class StorePromotion : public Testing::RuntimeTest {
 protected:
  // Changes the list alone. The presenter learns of it when a view is registered or Update is
  // called.
  void Add(const std::string& id, std::int32_t value, bool enabled = true, const std::string& tag = "STORE") {
    PromotionDetails details{.Id = id, .Enabled = enabled, .Action = {.Value = value}};
    details.Tag = tag;
    service->list.push_back(Core::Make<Promotion>(std::move(details)));
  }
  void Update() { service->PromosUpdated.Raise(); }
  // No search by sale name finds any of them.
  static Core::Own<Testing::ListedPromotions> MakeService() {
    auto service = Core::Make<Testing::ListedPromotions>();
    service->bySaleName.emplace();
    return service;
  }

  // The presenter takes the service by reference, so the service is declared first and destroyed
  // last.
  Core::Own<Testing::ListedPromotions> service = MakeService();
  Core::Own<RecordedView> view = Core::Make<RecordedView>();
  Core::Own<StorePromotionPresenter> presenter = Core::Make<StorePromotionPresenter>(*service);
};

TEST_F(StorePromotion, TheGreatestValueStaysUntilAGreaterOneComes) {
  Add("twenty", 20);
  Add("fifty", 50);
  presenter->RegisterView(*view);
  Add("thirty", 30);
  Update();
  Add("sixty", 60);
  Update();
  EXPECT_TRUE(view->active);
  // Registering shows fifty at once, ahead of twenty. The first update shows fifty again, since 30
  // is lower, and the second moves on to sixty.
  EXPECT_THAT(view->shown, testing::ElementsAre("fifty", "fifty", "sixty"));
}

TEST_F(StorePromotion, OnlyEnabledSalesThatAreStillListedShow) {
  Add("popup", 90, true, "");
  presenter->RegisterView(*view);
  EXPECT_FALSE(view->active);
  Add("big", 50);
  Update();
  // Index 0 holds popup, so this removes big. After that small wins with 10: popup has 90 but no
  // STORE tag, and off has 99 but is disabled.
  service->list.erase(service->list.begin() + 1);
  Add("small", 10);
  Add("off", 99, false);
  Update();
  EXPECT_THAT(view->shown, testing::ElementsAre("big", "small"));
}

TEST_F(StorePromotion, TheEndOfTheSaleOnShowTakesItAwayAndOthersAreIgnored) {
  Add("sale", 10);
  presenter->RegisterView(*view);
  service->PromoEnded.Raise("other");
  EXPECT_EQ(view->ends, 0);
  service->PromoEnded.Raise("sale");
  EXPECT_EQ(view->ends, 1);
  presenter->Dispose();
  Update();
  // The one entry comes from the registration. Neither the end of the sale nor the update after
  // Dispose adds another.
  EXPECT_EQ(view->shown.size(), 1u);
}

}  // namespace
}  // namespace Qor::Modules::Promotions
