// The pop-up bundles download one at a time, and an entry that cannot be downloaded does not hold the rest.
#include <gmock/gmock.h>

#include "app/promotions/promotion_assets.h"
#include "support/runtime_test.h"

namespace Qor::Modules::Promotions {
namespace {

using Plinth::Promotions::PromotionDetails;
using Plinth::Promotions::PromotionType;

// Reports each pop-up download a frame after it was asked for, and keeps what it was asked.
class SlowLoader final : public Core::Object, public IPromotionAssetLoader {
 public:
  void InitialiseAssetLoader(const Core::Own<Promotion>& promotion) override {
    asked.push_back(promotion->Id);
  }
  void DownloadFeatureBundle(const std::string&, Core::Action<bool>) override {}
  void DownloadWeftPopUpBundle(AssetReadyCallback onReady) override {
    ++downloading;
    Core::StartRoutine(this, Answer(onReady, asked.back()));
  }
  void ShowWeftPopUp(const std::string&, const Core::Own<Promotion>&, const std::string&,
                     PopUpClosedCallback) override {}
  bool IsBundleLoaded(const std::string&) const override { return false; }
  bool IsBundleAvailable(const std::string&) const override { return false; }
  Plinth::AssetLoading::BundleLoadingMode CurrentLoadingMode() const override { return {}; }
  void UnloadAsset(const std::string&) override {}

  std::vector<std::string> asked;
  int downloading = 0;
  int mostAtOnce = 0;

 private:
  Core::Routine Answer(AssetReadyCallback onReady, std::string id) {
    mostAtOnce = std::max(mostAtOnce, downloading);
    co_await Core::NextFrame();
    --downloading;
    onReady(true, id);
  }
};

class AssetQueue : public Testing::RuntimeTest {
 protected:
  Core::Own<Promotion> Make(const std::string& id, PromotionType type) {
    PromotionDetails details{.Id = id};
    details.PromoType = type;
    return Core::Make<Promotion>(std::move(details));
  }
  void Register(const Core::Own<Promotion>& promotion) {
    service->RegisterPromotionForAssetDownload(promotion,
                                               {&owner, [this](bool ready, const std::string& id) {
                                                  answers.push_back((ready ? "ready " : "not ") + id);
                                                }});
  }

  Core::Own<SlowLoader> loader = Core::Make<SlowLoader>();
  Core::Own<PromotionAssetService> service = Core::Make<PromotionAssetService>(*loader);
  std::vector<std::string> answers;
};

TEST_F(AssetQueue, OneDownloadAtATimeAndAnUnknownKindIsAnsweredAsNotReady) {
  Register(Make("first", PromotionType::PopUp));
  Register(Make("sale", PromotionType::Store));
  Register(Make("first", PromotionType::PopUp));
  StepSeconds(0.5);
  EXPECT_THAT(loader->asked, testing::ElementsAre("first", "sale", "first"));
  EXPECT_THAT(answers, testing::ElementsAre("ready first", "not ", "ready first"));
  EXPECT_EQ(loader->mostAtOnce, 1);
  EXPECT_TRUE(TakeError("Cannot process promotion asset for unknown type"));
  EXPECT_TRUE(TakeError("Asset was not loaded for"));
}

}  // namespace
}  // namespace Qor::Modules::Promotions
