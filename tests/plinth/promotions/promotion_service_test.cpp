#include "core/text.h"
#include "core/timer.h"
#include "engine/device/device.h"
#include "plinth/promotions/promotion_service_mock.h"
#include "support/plinth/account_test.h"

namespace Plinth::Promotions {
namespace {

using Core::Value;

// Answers a frame later, with a blank picture for each address.
class LatePictures final : public Core::Object, public AssetLoading::IImageLoadingService {
 public:
  void DownloadImages(const std::vector<std::string>& urls, const std::string&,
                      Core::Action<AssetLoading::ImageMap> callback, bool) override {
    AssetLoading::ImageMap images;
    for (const std::string& url : urls) {
      // An address that is empty gets no entry in the map.
      if (!url.empty()) images[url] = Core::Make<Engine::Sprite>();
    }
    // The lambda holds copies of the callback and the images, because this call has returned by
    // the time it runs.
    Core::After(0, {this, [callback, images] { callback(images); }});
  }
  void DownloadImage(const std::string&, const std::string&, AssetLoading::ImageCallback, bool) override {}
  void CleanCache() override {}
};

// Joins the ids in list order, so one comparison checks both content and order.
std::string IdsOf(const PromotionList& promotions) {
  std::vector<std::string> ids;
  for (const Core::Own<Promotion>& promotion : promotions) ids.push_back(promotion->Id);
  return Core::Join(ids, " ");
}

class PromotionServiceTest : public Testing::AccountTest {
 protected:
  // Only the promotions that a test offers, none of the authored ones.
  PromotionServiceTest() {
    container.Bind<LatePictures>().As<AssetLoading::IImageLoadingService>();
    // Clears the authored promotions before a test signs in, which keeps the expected lists exact.
    backend.EditData([](Backend::GameData& data) { data.promotions = Value::Array(); });
  }

  // The start lies a day back, so the promotion is already running, and secondsLeft sets its end.
  // The common fields are written last and replace any that the given record has under the same
  // names.
  void Offer(const char* id, const char* type, double secondsLeft, Value record = Value::Map()) {
    record.Set("_id", id);
    record.Set("type", type);
    record.Set("enabled", true);
    record.Set("from", Core::UtcNow().AddDays(-1).ToString("o"));
    record.Set("to", Core::UtcNow().AddSeconds(secondsLeft).ToString("o"));
    backend.EditData([record](Backend::GameData& data) { data.promotions.Add(record); });
  }
  void Listen(IPromotionService& service) {
    service.PromosUpdated.Add(&owner, [this] { events += "updated "; });
    service.PromoEnded.Add(&owner, [this](const std::string& id) { events += id + " ended "; });
  }
  PromotionList Fetch(IPromotionService& service) {
    return AwaitResult<PromotionList>([&](auto done) { service.GetTodayPromotionsAsync(done); }).value();
  }
  IPromotionService& Service() { return Get<IPromotionService>(); }
  std::string TakeEvents() { return std::exchange(events, ""); }

  std::string events;
};

TEST_F(PromotionServiceTest, RecordsKeepTheirOrderAndAreFetchedOncePerSession) {
  // Type names are read whatever their case, as Store and POPUP show. The unknown banner is logged
  // and left out without disturbing its neighbours.
  Offer("sale", "Store", 600,
        Value::Map({{"images", Value::Map({{"SHOP", "shop.png"}})},
                    {"action", Value::Map({{"type", "BONUS"}, {"value", 50}})}}));
  Offer("odd", "banner", 600);
  Offer("spring", "POPUP", 600,
        Value::Map({{"meta", Value::Map({{"customSale", "Spring_2"}, {"level", 4}})}}));
  SignIn();
  const PromotionList list = Fetch(Service());
  ASSERT_EQ(IdsOf(list), "sale spring");
  EXPECT_TRUE(TakeError("Promotion type not recognised"));
  EXPECT_EQ(list[0]->Action.Type, ActionType::BONUS);
  // The record has a picture for SHOP alone, yet TILE has an entry too, holding null. Without that
  // entry at() would throw.
  EXPECT_TRUE(list[0]->Images.at(ImageType::SHOP) && !list[0]->Images.at(ImageType::TILE));
  EXPECT_EQ(list[1]->GetUserLevel(), 4);
  // Spring finds the sale named Spring_2, but the match depends on case, and the promotion type
  // has to fit as well.
  EXPECT_EQ(IdsOf(Service().GetAllPromotionsOfTypeBySaleName({PromotionType::PopUp}, "Spring")), "spring");
  EXPECT_EQ(IdsOf(Service().GetAllPromotionsOfTypeBySaleName({PromotionType::PopUp}, "spring")), "");
  EXPECT_EQ(IdsOf(Service().GetAllPromotionsOfTypeBySaleName({PromotionType::Store}, "Spring")), "");

  // The second fetch is answered from the cache, so the backend still counts one request.
  Fetch(Service());
  EXPECT_EQ(backend.Requests("promotions/current").size(), 1u);
  // Cleaning the cache makes the next fetch ask again but does not throw the list away. A reply
  // without a model therefore falls back on the old promotions, whereas an empty array really
  // replaces them.
  Service().CleanCache();
  backend.Garble("promotions/current", "", 1, 204);
  EXPECT_EQ(IdsOf(Fetch(Service())), "sale spring");
  EXPECT_TRUE(TakeError("model was null"));
  Service().CleanCache();
  backend.Garble("promotions/current", "[]");
  EXPECT_EQ(IdsOf(Fetch(Service())), "");
  errors.clear();
}

TEST_F(PromotionServiceTest, ALookUpAlwaysAnswers) {
  Offer("spring", "popup", 600);
  SignIn();
  const auto found =
      AwaitResult<Core::Own<Promotion>>([&](auto done) { Service().GetPromotionByIdAsync("spring", done); });
  EXPECT_EQ((*found)->PromoType, PromotionType::PopUp);

  // Both an unknown id and a 204 without a promotion end in the failure callback, so a caller is
  // not left waiting.
  Await([&](auto failed) { Service().GetPromotionByIdAsync("none", {}, failed); });
  backend.Garble("promotions/spring", "", 1, 204);
  Await([&](auto failed) { Service().GetPromotionByIdAsync("spring", {}, failed); });
  EXPECT_TRUE(TakeError("Get promotion by id succeeded"));
  errors.clear();
}

TEST_F(PromotionServiceTest, PromotionsEndOnTimeButNotWhileTheAppIsAway) {
  constexpr double kDay = 24 * 3600;
  Offer("long", "popup", 40 * kDay);
  Offer("a", "popup", 300);
  Offer("b", "popup", 300);
  Offer("c", "popup", 900);
  SignIn();
  Listen(Service());
  Fetch(Service());
  runtime.Step(290);
  EXPECT_EQ(TakeEvents(), "updated ");
  // At 301 seconds both promotions of 300 seconds are over. They end one after the other, followed
  // by a single update.
  runtime.Step(11);
  EXPECT_EQ(TakeEvents(), "a ended b ended updated ");

  // An hour passes without focus, well beyond the 900 seconds of c. Its end is held back and
  // reported as soon as focus returns.
  Get<Engine::Device>().SetFocus(false);
  runtime.Step(3600);
  EXPECT_EQ(TakeEvents(), "");
  Get<Engine::Device>().SetFocus(true);
  EXPECT_EQ(TakeEvents(), "c ended updated ");

  // The promotion of 40 days has about ten left after this step, so it must not be reported as
  // ended.
  runtime.Step(30 * kDay + 1);
  EXPECT_EQ(TakeEvents(), "updated ");
  Await([&](auto done) { Get<Authentication::IUserService>().Logout(false, "", "", done); });
  // These ten days carry the clock past the end of the long promotion. After the logout that end
  // is no longer announced.
  runtime.Step(10 * kDay);
  EXPECT_EQ(TakeEvents(), "");
}

TEST_F(PromotionServiceTest, TheMockMakesUpTwoPromotionsThatExpire) {
  const auto mock = container.Create<Mock::PromotionServiceMock>("pictures");
  Listen(*mock);
  EXPECT_EQ(IdsOf(Fetch(*mock)), "id1 id2");
  // Both made-up promotions run out within 26 seconds, and no update follows the end of the
  // second.
  StepSeconds(26);
  EXPECT_EQ(TakeEvents(), "updated id1 ended updated id2 ended ");
  Await([&](auto failed) { mock->GetPromotionByIdAsync("id3", {}, failed); });
}

}  // namespace
}  // namespace Plinth::Promotions
