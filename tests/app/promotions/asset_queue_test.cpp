// The pop-up bundles download one at a time, and an entry that cannot be downloaded does not hold the rest.
#include <gmock/gmock.h>

#include "app/promotions/promotion_assets.h"
#include "plinth/screens/screen_model_mock.h"
#include "support/plinth/recorded_screens.h"
#include "support/runtime_test.h"

namespace Qor::Modules::Promotions {
namespace {

using Plinth::Promotions::PromotionDetails;
using Plinth::Promotions::PromotionType;

// Reports each pop-up download a frame after it was asked for, and keeps what it was asked.
class SlowLoader final : public Core::Object, public IPromotionAssetLoader {
 public:
  // The id is noted here because the download call carries none. DownloadWeftPopUpBundle answers
  // with the last id in asked, so the service has to initialise the loader for a promotion just
  // before it asks for that promotion's download.
  void InitialiseAssetLoader(const Core::Own<Promotion>& promotion) override {
    asked.push_back(promotion->Id);
  }
  void DownloadFeatureBundle(const std::string&, Core::Action<bool>) override {}
  void DownloadWeftPopUpBundle(AssetReadyCallback onReady) override {
    ++downloading;
    // The id is read now and passed by value, so the routine keeps its own copy even if another
    // promotion is pushed onto asked while it waits.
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
    // A second request made before the first was answered would have raised downloading to 2, and
    // the peak would keep that number after both had finished.
    mostAtOnce = std::max(mostAtOnce, downloading);
    co_await Core::NextFrame();
    // The count drops before the callback runs, because the callback may start the next download
    // at once. In the other order that download would be counted beside the finished one and the
    // peak would wrongly read 2.
    --downloading;
    onReady(true, id);
  }
};

// Registrations go through the real service to SlowLoader, and each answer is kept as one string
// in the order it arrives, so a single comparison checks result, id and order together.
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

  // Members are built in the order they are declared, and the service takes a reference to the
  // loader, so the loader has to stay above it.
  Core::Own<SlowLoader> loader = Core::Make<SlowLoader>();
  Core::Own<PromotionAssetService> service = Core::Make<PromotionAssetService>(*loader);
  std::vector<std::string> answers;
};

TEST_F(AssetQueue, OneDownloadAtATimeAndAnUnknownKindIsAnsweredAsNotReady) {
  Register(Make("first", PromotionType::PopUp));
  Register(Make("sale", PromotionType::Store));
  // The same id is registered a second time on purpose. The queue does not merge the two requests:
  // asked ends up holding "first" twice and both registrations get their own answer.
  Register(Make("first", PromotionType::PopUp));
  // SlowLoader answers a frame after it is asked, so nothing can be checked until time has been
  // stepped far enough for both pop-ups to finish one after the other.
  StepSeconds(0.5);
  // The Store entry reaches InitialiseAssetLoader too, so its id is listed here although no pop-up
  // bundle is downloaded for it.
  EXPECT_THAT(loader->asked, testing::ElementsAre("first", "sale", "first"));
  // The refused entry is answered with an empty id, hence the trailing space in "not ". Its place
  // in the middle shows that it waited its turn and that the queue went on after it.
  EXPECT_THAT(answers, testing::ElementsAre("ready first", "not ", "ready first"));
  // The peak starts at 0, so 1 proves both that downloads ran through the loader and that the two
  // pop-ups did not overlap.
  EXPECT_EQ(loader->mostAtOnce, 1);
  EXPECT_TRUE(TakeError("Cannot process promotion asset for unknown type"));
  EXPECT_TRUE(TakeError("Asset was not loaded for"));
}

// Downloads whatever it is asked for at once, and keeps the addresses.
class InstantBundles final : public Core::Object, public Plinth::AssetLoading::IAssetLoadingService {
 public:
  using Mode = Plinth::AssetLoading::BundleLoadingMode;
  using Error = Plinth::AssetLoading::ErrorCallback;
  using Progress = Plinth::AssetLoading::ProgressCallback;
  using Instance = Plinth::AssetLoading::InstanceCallback;

  // Of the download and load calls in this fake, DownloadBundleFromURL alone does any work. The
  // others drop their callbacks, so a loader that took one of them would leave the answer in
  // Download at "none".
  Mode CurrentLoadingMode() const override { return Mode::DownloadFromRemote; }
  void DownloadBundle(const std::string&, Core::Action<>, Error, Progress) override {}
  void LoadBundle(const std::string&, Core::Action<>, Error, Progress) override {}
  void LoadPrepackagedBundle(const std::string&, Core::Action<>, Error, Progress) override {}
  void LoadContentBundle(const std::string&, const std::string&, const std::string&, Core::Action<>, Error,
                         Progress) override {}
  void LoadPrepackagedBundle(const std::string&, const std::string&, const std::string&, Core::Action<>,
                             Error, Progress) override {}
  void UnloadBundle(const std::string&, bool) override {}
  void InstantiatePrefab(const std::string&, Engine::Node*, Instance, Instance) override {}
  void InstantiatePrefabInContext(Core::Container&, const std::string&, Engine::Node*, Instance,
                                  Instance) override {}
  Core::Handle InstantiatePrefabs(const std::vector<std::string>&, Engine::Node*,
                                  Core::Action<Plinth::AssetLoading::InstanceMap>, Instance) override {
    return {};
  }
  Core::Handle InstantiatePrefabs(const std::vector<std::string>&, const std::vector<Engine::Node*>&,
                                  Core::Action<Plinth::AssetLoading::InstanceMap>, Instance) override {
    return {};
  }
  void DestroyInstance(Engine::Node&) override {}
  bool AssetExists(const std::string&) const override { return false; }
  std::string GetPathToCachedFile(const std::string&) const override { return {}; }
  bool BundleIsLoaded(const std::string&) const override { return false; }
  void CleanBundleCache() override {}
  void LogLoadedBundles() const override {}
  void DownloadBundleFromURL(const std::string& url, Core::Action<std::string> complete, Error,
                             Progress) override {
    urls.push_back(url);
    // The result is the part after the last slash, handed over before this call returns. For an
    // address without a slash, rfind gives npos, adding 1 wraps to 0, and the whole address is
    // passed on.
    complete(url.substr(url.rfind('/') + 1));
  }
  void DeleteBundles(const std::vector<std::string>&) override {}
  bool IsBundleInCache(const std::string&, const std::string&) const override { return false; }

  std::vector<std::string> urls;

 private:
  void LoadAsset(const std::string&, const Core::TypeInfo&, AssetCallback) override {}
  // The signature demands a reference and the fake has no container to refer to, so a test that
  // gets here stops with an exception.
  Core::Container& AppContainer() const override { throw std::logic_error("no container"); }
};

class PopUpAddresses : public Testing::RuntimeTest {
 protected:
  // What the loader makes of a pop-up with these bundle addresses: ready or not, and the asset id.
  std::string Download(Core::Value urls) {
    PromotionDetails details{.Id = "p"};
    details.PromoType = PromotionType::PopUp;
    details.AssetBundleUrls = std::move(urls);
    // Held in the fixture and not in a local, so that a test can read the assetId and bundleId
    // that the loader writes to it. Each call replaces the previous promotion.
    promotion = Core::Make<Promotion>(std::move(details));
    loader->InitialiseAssetLoader(promotion);
    // This start value tells a callback that was never made from one that reported "not ".
    std::string answer = "none";
    // The lambda writes to a local through a reference, so the answer has to come before this
    // function returns. InstantBundles completes inside the call, which makes that hold.
    loader->DownloadWeftPopUpBundle(
        {&owner, [&](bool ready, const std::string& id) { answer = (ready ? "ready " : "not ") + id; }});
    return answer;
  }

  Core::Own<InstantBundles> bundles = Core::Make<InstantBundles>();
  Core::Own<Core::SignalBus> bus = Core::Make<Core::SignalBus>();
  Core::Own<Testing::RecordedScreens> screens = Core::Make<Testing::RecordedScreens>();
  Core::Own<Plinth::ScreenManagement::Mocks::ScreenModelMock> screenModel =
      Core::Make<Plinth::ScreenManagement::Mocks::ScreenModelMock>();
  Core::Own<PromotionAssetLoader> loader =
      Core::Make<PromotionAssetLoader>(*bundles, *screens, *screenModel, *bus);
  Core::Own<Promotion> promotion;
};

TEST_F(PopUpAddresses, TheFileNameOfFourPartsGivesTheAssetIdAndAnyOtherShapeGivesNone) {
  // Split at the dots, the file name has four parts: Sale_Popup, 32 hexadecimal digits, android
  // and bundle. The first part becomes the asset id, while the whole file name becomes the bundle
  // id.
  const std::string four = "http://host/content/Sale_Popup.0123456789abcdef0123456789abcdef.android.bundle";
  EXPECT_EQ(Download(Core::Value::Map({{"android", four}})), "ready Sale_Popup");
  EXPECT_EQ(promotion->assetId, "Sale_Popup");
  EXPECT_EQ(promotion->bundleId, "Sale_Popup.0123456789abcdef0123456789abcdef.android.bundle");
  // This name has three parts (Sale, the digits, zip). The download itself succeeds, so the answer
  // is ready, but the id stays empty.
  EXPECT_EQ(
      Download(Core::Value::Map({{"android", "http://host/Sale.0123456789abcdef0123456789abcdef.zip"}})),
      "ready ");
  // The address is the good one from above, filed under another platform's key. The loader looks
  // up android here and does not fall back to ios.
  EXPECT_EQ(Download(Core::Value::Map({{"ios", four}})), "not ");
  EXPECT_TRUE(TakeError("bundle for android does not exist"));
  EXPECT_EQ(Download(Core::Value::Map({{"android", ""}})), "not ");
  EXPECT_TRUE(TakeError("Asset bundle URL is empty"));
  // Four calls were made but two addresses requested: the last two calls were refused before any
  // download began.
  EXPECT_EQ(bundles->urls.size(), 2u);
}

}  // namespace
}  // namespace Qor::Modules::Promotions
