/*
 * Takes asset bundles through their whole life: version request, download, cache check, loading,
 * counted use, unloading and deletion. The fixture publishes to a fake backend and keeps one data
 * folder, so Relaunch, which makes a new service over the same files, plays the next start of the
 * app. A service asks for a bundle's version once in a run, which is why a newly published bundle
 * shows only after Relaunch. Load steps frames until an answer comes, and counted requests tell a
 * cached file from a download. Tasks, the record of uses and the picture service are tested on the
 * same footing.
 */
#include <gmock/gmock.h>

#include "core/json.h"
#include "engine/device/device.h"
#include "engine/device/files.h"
#include "engine/net/network.h"
#include "engine/render/graphics_device.h"
#include "engine/render/image.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"
#include "engine/scene/scene.h"
#include "plinth/assets/asset_loader.h"
#include "plinth/assets/bundle_tasks.h"
#include "plinth/assets/bundle_urls.h"
#include "plinth/assets/image_loading_service.h"
#include "support/engine/http_server.h"
#include "support/plinth/screens_test.h"

namespace {

using namespace Plinth::AssetLoading;
using ::testing::HasSubstr;
namespace fs = std::filesystem;

class BundleTest : public Testing::ScreensTest {
 protected:
  BundleTest() {
    StartScreens();
    PublishPrices(1);
    Relaunch();
  }

  void PublishPrices(int price) {
    // Only the price differs between two versions, so Price() can tell which of them is in use.
    Publish("shop", "Stall: {use: GreenButton}\ndata: {prices: {small: " + std::to_string(price) + "}}");
  }
  // A new service over the same data folder, as at the next start of the app.
  void Relaunch(AssetLoadingOptions options = {}) {
    service = container.Create<AssetLoadingService>(options);
  }

  // "ok", or the error.
  std::string Load(const std::string& bundleId = "shop") {
    // Success and failure both end in the same callback, so a test can compare one string; "no
    // answer" means that neither came.
    return AwaitResult<std::string>([&](ErrorCallback done) {
             service->LoadBundle(bundleId, {&owner, [done] { done("ok"); }}, done);
           })
        .value_or("no answer");
  }
  int Price() {
    // Reads the file taken out of the bundle, so the bundle must have been loaded first: a missing
    // file is not handled here.
    return Core::ParseJson(*Engine::ReadFile(service->GetPathToCachedFile("prices.json")))["small"].ToInt32();
  }
  // The closing "$" keeps requests for "shop.hash" out of the count.
  std::size_t Downloads() { return backend.Requests("GET /bundles/1.0.0/Android/shop$").size(); }
  static std::vector<fs::path> FilesIn(const fs::path& folder) {
    return {fs::directory_iterator(folder), {}};
  }
  std::string Published() { return *Engine::ReadFile(backend.BundleFolder() / "shop"); }

  const fs::path cacheFolder = dataFolder / "AssetBundles/shop";
  // Holds the part of a download that has arrived, until the file is whole and moves to the cache
  // folder.
  const fs::path partialFolder = dataFolder / "AssetBundles/__Temp/shop";
  Core::Own<AssetLoadingService> service;
};

TEST_F(BundleTest, LoadsShareOneDownloadAndAreCounted) {
  // Not awaited on purpose: the next load joins the running download, and the bundle is then held
  // twice.
  service->LoadBundle("shop", {});
  EXPECT_EQ(Load(), "ok");
  EXPECT_EQ(Downloads(), 1u);
  Core::Own<Engine::Template> stall;
  service->Instantiate<Engine::Template>(
      "STALL", {&owner, [&](const Core::Own<Engine::Template>& asset) { stall = asset; }});
  Step(2);

  // The count falls from two to one here, so bundle and asset stay. The second unload brings it to
  // zero and ends the asset too, although `stall` still refers to it.
  service->UnloadBundle("shop", true);
  EXPECT_TRUE(service->BundleIsLoaded("shop") && stall->IsAlive());
  service->UnloadBundle("shop", false);
  EXPECT_FALSE(service->BundleIsLoaded("shop") || stall->IsAlive());
  EXPECT_TRUE(service->AssetExists("Stall") && service->IsBundleInCache("shop"));
  // The name is still known and the file still cached, but an instance needs the bundle loaded,
  // and the error is thrown at once instead of going to a callback.
  EXPECT_THROW(service->InstantiatePrefab("Stall", InstanceCallback()), Engine::BundleError);

  Relaunch();
  EXPECT_EQ(Load(), "ok");
  EXPECT_EQ(Downloads(), 1u);
}

TEST_F(BundleTest, ADownloadCutInTheMiddleResumes) {
  backend.BreakOff("GET /bundles/1.0.0/Android/shop$");
  EXPECT_EQ(Load(), "Failed to download data of assetbundle shop");
  const auto kept = file_size(FilesIn(partialFolder).at(0));
  EXPECT_GT(kept, 0u);
  // The body of a refusal must not be added to the kept part, or the resumed file would be
  // damaged.
  backend.Refuse("GET /bundles/1.0.0/Android/shop$", 503);
  EXPECT_NE(Load(), "ok");
  EXPECT_EQ(file_size(FilesIn(partialFolder).at(0)), kept);
  EXPECT_TRUE(TakeError("Failed to download data from assetbundle 'shop'"));

  Relaunch();
  std::string range;
  // Used only to look at the headers; returning false lets each request through.
  Engine::Network::Current().ShouldDrop = {&owner, [&](const Engine::WebRequest& request) {
                                             for (const auto& [name, value] : request.Headers()) {
                                               if (name == "Range") range = value;
                                             }
                                             return false;
                                           }};
  EXPECT_EQ(Load(), "ok");
  // The range starts at the first byte not yet held: with 500 bytes kept, numbers 0 to 499 are
  // there and it starts at 500.
  EXPECT_EQ(range, fmt::format("bytes={}-{}", kept, Published().size()));
  EXPECT_EQ(Engine::ReadFile(FilesIn(cacheFolder).at(0)), Published());
  EXPECT_FALSE(exists(partialFolder));
}

TEST_F(BundleTest, AWholeFileInAnswerToARangeStartsAfresh) {
  backend.BreakOff("GET /bundles/1.0.0/Android/shop$");
  Load();
  TakeError("Failed to download data");
  // The server now sends the file from its beginning although a range was asked for. Adding that
  // to the kept part would give a file too long and wrong in the middle, so the part has to be
  // dropped.
  backend.Garble("GET /bundles/1.0.0/Android/shop$", Published());
  EXPECT_EQ(Load(), "ok");
}

TEST_F(BundleTest, AChangedHashReplacesTheBundleAtTheNextStart) {
  Load();
  const fs::path oldPrices = service->GetPathToCachedFile("prices.json");
  PublishPrices(2);
  service->UnloadBundle("shop");
  Load();
  // Still the old price, even after unloading: the version was settled by the first load of this
  // run.
  EXPECT_EQ(Price(), 1);
  Relaunch();
  Load();
  EXPECT_EQ(Price(), 2);
  // Replacing a bundle also removes the old version, both its file and the folder of files taken
  // out of it.
  EXPECT_EQ(FilesIn(cacheFolder).size(), 1u);
  EXPECT_FALSE(exists(oldPrices.parent_path()));
}

TEST_F(BundleTest, ADamagedCacheHealsItself) {
  Load();
  const fs::path file = FilesIn(cacheFolder).at(0);
  std::string flipped = Published();
  flipped[flipped.size() / 2] ^= 0x55;
  // An empty file, one cut to 100 bytes and one of the right length with a single changed byte.
  // The last is found only by checking the content, not the size.
  for (const std::string& damaged : {std::string(), Published().substr(0, 100), flipped}) {
    Engine::WriteFileAtomically(file, damaged);
    Relaunch();
    EXPECT_EQ(Load(), "ok");
    EXPECT_EQ(Engine::ReadFile(file), Published());
  }
}

// Damage that only reading every byte finds, in the plain file, which was taken out at the first load.
TEST_F(BundleTest, AFileFoundWholeIsNotReadAgainInTheSameRunUnlessItChanges) {
  Load();
  service->UnloadBundle("shop");
  const fs::path file = FilesIn(cacheFolder).at(0);
  std::string damaged = Published();
  const std::size_t price = damaged.find("\"small\"");
  ASSERT_NE(price, std::string::npos);
  // One letter of the key changes its case, so the length stays the same; the +1 steps over the
  // opening quote.
  damaged[price + 1] = 'S';
  const fs::file_time_type written = last_write_time(file);
  Engine::WriteFileAtomically(file, damaged);
  // With the old time put back, size and time both match what the service saw, so the file passes
  // for unchanged.
  last_write_time(file, written);

  const auto downloaded = [&] {
    return Await([&](Core::Action<> done) { service->DownloadBundle("shop", done); });
  };
  const auto lastUse = [&] {
    const std::vector<BundleMetaData> uses = Get<DownloadedBundlesData>().GetLoadedBundlesMetaData();
    return std::ranges::find(uses, "shop", &BundleMetaData::bundleId)->lastUsedDateTime;
  };
  const Core::DateTime firstUse = lastUse();
  // Moves the clock on, so that the second use gets a later time than the first.
  StepSeconds(2);
  EXPECT_TRUE(downloaded());
  EXPECT_FALSE(service->BundleIsLoaded("shop"));
  EXPECT_GT(lastUse(), firstUse);
  EXPECT_EQ(Load(), "ok");
  service->UnloadBundle("shop");
  // Loading succeeded on the damaged file without repairing it, which proves that it was not read
  // through again.
  EXPECT_EQ(Engine::ReadFile(file), damaged);

  // The bytes are the same as before, but the write time is new. That alone makes the service read
  // the file again, find the damage and fetch the bundle a second time.
  Engine::WriteFileAtomically(file, damaged);
  EXPECT_TRUE(downloaded());
  EXPECT_EQ(Engine::ReadFile(file), Published());
  EXPECT_EQ(Downloads(), 2u);
}

// A cached file is read and parsed while frames go on. A service that ends at any frame of that answers
// nobody and leaves the file whole for the next.
TEST_F(BundleTest, AServiceThatEndsWhileItsBundleOpensLeavesTheFileToTheNext) {
  Load();
  int framesToOpen = -1;
  // Each round lets the service live one frame longer before it is retired, so every stage of
  // opening is cut off once; the loop ends at the first count that is enough to finish.
  for (int frames = 0; frames < 8; ++frames) {
    Relaunch();
    bool answered = false;
    service->LoadBundle("shop", {&owner, [&] { answered = true; }});
    Step(frames);
    if (service->BundleIsLoaded("shop")) {
      framesToOpen = frames;
      break;
    }
    service->Retire();
    Step(3);
    EXPECT_FALSE(answered) << frames;
    Relaunch();
    EXPECT_EQ(Load(), "ok") << frames;
    EXPECT_EQ(Engine::ReadFile(FilesIn(cacheFolder).at(0)), Published());
  }
  // Fails both when the bundle never opened within the 7 frames tried, leaving -1, and when it
  // opened in no time, which would mean that no round had cut anything off.
  EXPECT_GT(framesToOpen, 0);
  EXPECT_EQ(Downloads(), 1u);
}

// Prepared bundles are loaded one after another, each finding its version asked for and its file opened;
// still one version request each in a run, and a damaged file is still found before it is used.
TEST_F(BundleTest, PreparedBundlesFindTheirVersionsAndFilesReadyAndAreStillChecked) {
  Publish("stand", "Stand: {use: GreenButton}");
  Load("stand");
  Load();
  const fs::path standFile = FilesIn(dataFolder / "AssetBundles/stand").at(0);
  std::string damaged = *Engine::ReadFile(standFile);
  damaged[damaged.size() / 2] ^= 0x55;
  const auto versionRequests = [&](const std::string& id) {
    return backend.Requests("GET /bundles/1.0.0/Android/" + id + ".hash$").size();
  };
  const auto loadedInOneFrame = [&](const std::string& id) {
    service->LoadBundle(id, {});
    Step(1);
    return service->BundleIsLoaded(id);
  };

  Relaunch();
  // The comparison case: unprepared, one frame is not enough, so the two successes below are owed
  // to PrepareBundles.
  EXPECT_FALSE(loadedInOneFrame("shop"));
  Relaunch();
  // "shop" is named twice but must cause one version request.
  service->PrepareBundles({"shop", "stand", "shop"});
  Step(1);
  EXPECT_TRUE(loadedInOneFrame("shop"));
  EXPECT_TRUE(loadedInOneFrame("stand"));
  // One request for the first load, one for the unprepared start and one for the prepared start;
  // "stand" was not asked for in the middle one, hence 2.
  EXPECT_EQ(versionRequests("shop"), 3u);
  EXPECT_EQ(versionRequests("stand"), 2u);

  Relaunch();
  // Damaged after the new service is made but before it prepares the bundle, so the check has to
  // happen in this run.
  Engine::WriteFileAtomically(standFile, damaged);
  backend.Refuse("GET /bundles/1.0.0/Android/shop.hash$", 503);
  service->PrepareBundles({"stand", "shop"});
  Step(1);
  // Reports the failure of the request made while preparing. The next load asks again, which takes
  // the count from 3 to 5: one refused, one answered.
  EXPECT_EQ(Load("shop"), "Failed to download hash file of assetbundle shop");
  EXPECT_TRUE(TakeError("Failed to download hash file for bundle 'shop'"));
  EXPECT_EQ(Load("shop"), "ok");
  EXPECT_EQ(Load("stand"), "ok");
  EXPECT_NE(Engine::ReadFile(standFile), damaged);
  EXPECT_EQ(versionRequests("shop"), 5u);
  EXPECT_EQ(versionRequests("stand"), 3u);
}

// Pictures large enough to have pages of their own, decoded on another thread: those of nodes that are shown
// are decoded before any instance is made, and those of hidden nodes are left until drawn.
TEST_F(BundleTest, PreparedPicturesOfShownNodesAreDecodedBeforeAnInstanceIsMade) {
  Publish("stage", R"(
pictures:
  $key: {repeat: {shown: "#c33", hidden: "#33c", other: "#3c3"}, size: [1000, 720], svg: '<rect width="1000" height="720" fill="$item"/>'}
Stage:
  children:
    Shown: {Image: {sprite: shown}}
    Off: {active: false, children: {Inner: {Image: {sprite: hidden}}}}
Other: {Image: {sprite: other}}
)");
  EXPECT_EQ(Load("stage"), "ok");
  // The first drawing opens the window.
  app.GetRenderer().Draw();
  // Follows the prefab's nodes: the picture under "Shown" is decoded, the one under the inactive
  // "Off" is not.
  service->PreparePictures("Stage");
  const auto bitmap = [&](const std::string& id) {
    const auto sprite = AwaitResult<Core::Own<Engine::Sprite>>(
        [&](auto done) { service->Instantiate<Engine::Sprite>(id, done); });
    return sprite.value()->GetBitmap();
  };
  Engine::Bitmap* shown = bitmap("shown");
  Engine::Bitmap* hidden = bitmap("hidden");
  Engine::GraphicsDevice& device = app.GetRenderer().GetWindow()->Device();
  EXPECT_FALSE(device.Awaits(*shown));
  // Fetching a sprite does not decode it, so the hidden picture still waits although its bitmap is
  // at hand.
  EXPECT_TRUE(device.Awaits(*hidden));

  service->PreparePictures("Other");
  Engine::Node* other = nullptr;
  // Asked for right after preparing, with no frame between. The instance must hold back until its
  // picture is decoded, which the check on Awaits confirms.
  service->InstantiatePrefab("Other", {&owner, [&](Engine::Node* made) { other = made; }});
  ASSERT_TRUE(StepUntil([&] { return other != nullptr; }));
  EXPECT_FALSE(device.Awaits(*other->Get<Engine::Image>()->sprite->GetBitmap()));
  other->Destroy();
}

// A caller that lets go of its callbacks, as an aborted task does, is given nothing, and nothing is left
// behind for it; an instance already handed to its hook belongs to the caller and stays.
TEST_F(BundleTest, AnInstanceIsMadeAndKeptOnlyWhileItsCallerWaitsForIt) {
  EXPECT_EQ(Load(), "ok");
  struct Case {
    const char* name;
    // Also the number of children expected at that moment: none after 0 frames, one after 1 frame.
    int framesBeforeLettingGo;
    bool withHook;
    int childrenLeft;
  };
  for (const Case& test : {Case{"let go before it is made", 0, false, 0},
                           Case{"let go once made, before it is handed over", 1, false, 0},
                           Case{"let go once handed to its hook", 1, true, 1}}) {
    SCOPED_TRACE(test.name);
    Engine::Node& parent = Engine::Scene::Current().CreateNode("Parent");
    Core::Scope attempt;
    int calls = 0;
    const InstanceCallback call(&attempt, [&](Engine::Node*) { ++calls; });
    // The last argument is the hook, which receives the instance before the completion callback
    // does. Both are the same counter here, so one call in total means that the completion never
    // came.
    service->InstantiatePrefab("Stall", &parent, call, test.withHook ? call : InstanceCallback());
    Step(test.framesBeforeLettingGo);
    EXPECT_EQ(parent.ChildCount(), test.framesBeforeLettingGo);
    // Ends the scope to which the callbacks are bound, which is how a caller lets go. An instance
    // made but not yet handed over is destroyed with it.
    attempt.Clear();
    Step(3);
    EXPECT_EQ(parent.ChildCount(), test.childrenLeft);
    EXPECT_EQ(calls, test.withHook ? 1 : 0);
    parent.DestroyNow();
  }

  Engine::Node& parent = Engine::Scene::Current().CreateNode("Parent");
  Engine::Node* given = nullptr;
  service->InstantiatePrefab("Stall", &parent, {&owner, [&](Engine::Node* made) { given = made; }});
  ASSERT_TRUE(StepUntil([&] { return given != nullptr; }));
  EXPECT_EQ(parent.ChildCount(), 1);
  parent.DestroyNow();
}

TEST_F(BundleTest, NamesCannotLeaveTheCache) {
  Engine::WriteFileAtomically(dataFolder / "kept/file", "x");
  // A way up, the parent itself, a nested path and the loader's own folder for unfinished
  // downloads: each would reach files that are not a bundle's.
  for (const char* id : {"../kept", "..", "a/b", "__Temp"}) {
    EXPECT_THAT(Load(id), HasSubstr("Invalid bundle id"));
    // Deleting by such a name must pass over it. "kept" lies beside the AssetBundles folder, just
    // where "../kept" would lead.
    service->DeleteBundles({id});
  }
  // The counterpart: a valid name does delete its whole folder, including a file the service did
  // not put there.
  Engine::WriteFileAtomically(cacheFolder / "kept", "x");
  service->DeleteBundles({"shop"});
  EXPECT_TRUE(exists(dataFolder / "kept/file"));
  EXPECT_FALSE(exists(cacheFolder));
}

TEST_F(BundleTest, AServerThatStallsOrOffersNoRangesFailsTheLoad) {
  Testing::HttpServer server;
  Relaunch({.downloadTimeoutInSeconds = 1});
  const auto load = [&] {
    return AwaitResult<std::string>(
        [&](ErrorCallback done) { service->LoadBundle("shop", server.Url("/"), {}, done); });
  };
  // Replies are given out in order, so the first answers the version request and the second the
  // download, whose header refuses ranges.
  server.Enqueue({.body = "hash"});
  server.Enqueue({.body = "data", .headers = {{"Accept-Ranges", "none"}}});
  EXPECT_THAT(*load(), HasSubstr("does not accept ranged downloads"));
  Relaunch({.downloadTimeoutInSeconds = 1});
  server.Enqueue({.body = "hash", .delivery = Testing::HttpReply::Delivery::Stall});
  // Frames have to go on while the answer hangs, so that the limit of one second can run out.
  app.stepsWaitForRequests = false;
  EXPECT_EQ(load(), "Timeout");
  EXPECT_TRUE(TakeError("AssetDownload"));
}

TEST_F(BundleTest, TheCatalogChoosesVariantsInThePackageFolder) {
  Engine::WriteFileAtomically(PackageFolder() / "catalog.json",
                              R"({"AssetCatalogEntries":[{"Name":"shop","Variants":["hd","sd"]}]})");
  Engine::WriteFileAtomically(PackageFolder() / "shop.sd", Published());
  Engine::WriteFileAtomically(PackageFolder() / "shop.sd.hash", "1");
  // The order of this list decides, not that of the catalog. Spaces are ignored, "xx" is not
  // offered for "shop", so "sd" is taken before "hd"; only its file exists in the folder.
  Get<Plinth::FeatureConfig::FeatureConfigModel>().Update(Core::Value::Map({{"variants", " xx,sd,hd "}}));
  const auto urls = container.Create<StreamingAssetsBundleURLProvider>();
  service =
      container.Create<AssetLoadingService>(AssetLoadingOptions{60, true, "catalog.json", "variants"}, urls);
  EXPECT_EQ(Load(), "ok");
  EXPECT_EQ(Price(), 1);
  service->UnloadBundle("shop");
  // The caller uses the plain name throughout, and unloading by it must release the variant that
  // was really loaded.
  EXPECT_FALSE(service->BundleIsLoaded("shop.sd"));
}

TEST_F(BundleTest, AnAbortedTaskGivesItsBundleBackAndCanRunAgain) {
  const auto task = container.Create<LoadBundleWithRetryTask>("shop");
  Await([&](Core::Action<> done) {
    task->Completed.Add(&owner, [done] { done(); });
    task->Execute();
    // Comes in the same frame as Execute, while the load is still under way; its hold on the
    // bundle must not outlast the task.
    task->Abort();
  });
  EXPECT_FALSE(Assets().BundleIsLoaded("shop"));
  Run(task);
  EXPECT_TRUE(Assets().BundleIsLoaded("shop"));
}

TEST_F(BundleTest, FailedTasksRetryOrGoOn) {
  // Two refusals, one for each task. The feature task finishes without its bundle; the other shows
  // "RETRY", and its next attempt is the third request, which succeeds.
  backend.Refuse("shop.hash", 404, 2);
  Run(container.Create<LoadFeatureBundleTask>(
      "shop", Plinth::FeatureConfig::FeatureConfig{"backgroundDownloads.isEnabled"}));
  const auto task = container.Create<LoadBundleWithRetryTask>("shop");
  task->Execute();
  Tap("RETRY");
  StepUntil([&] { return Assets().BundleIsLoaded("shop"); });
  EXPECT_TRUE(TakeError("shop"));
}

TEST_F(BundleTest, BundlesUnusedForTooLongAreDeleted) {
  Get<Plinth::FeatureConfig::FeatureConfigModel>().Update(
      Core::Value::Map({{"assetBundles.config", R"({"expireDelayInMinutes":60})"}}));
  Await([&](Core::Action<> done) { Assets().DownloadBundle("shop", done); });
  // The minutes add up: 59 is below the limit of 60, then 2 more make 61. The clean-up in between
  // must not count as a use, or the bundle would survive the second round.
  for (const auto& [minutes, isKept] : {std::pair(59, true), std::pair(2, false)}) {
    app.Step(minutes * 60);
    Run(container.Create<CleanLegacyBundlesTask>());
    EXPECT_EQ(exists(cacheFolder), isKept);
    // The record has to agree with the disk, or a deleted bundle would still be reported as
    // available.
    EXPECT_EQ(Get<DownloadedBundlesData>().IsBundleAvailable("shop"), isKept);
  }
  EXPECT_TRUE(Assets().IsBundleInCache("coreuiassets"));
}

// Uses that come together reach the file in one write a second later, and at once when the app goes to the
// background or the record ends, so that the next start finds them all.
TEST_F(BundleTest, UsesThatComeTogetherAreWrittenTogetherAndNoneIsLeftUnwritten) {
  const fs::path file = dataFolder / "DownloadedBundles.json";
  // A second record over the same file sees only what has been written, as the next start would.
  const auto nextStartFinds = [&](const std::string& bundleId) {
    return container.Create<DownloadedBundlesData>()->IsBundleAvailable(bundleId);
  };
  DownloadedBundlesData& uses = Get<DownloadedBundlesData>();
  // Lets writes still pending from the set-up finish, so that `before` does not change by itself.
  StepSeconds(2);
  const std::string before = Engine::ReadFile(file).value_or("");
  uses.AddBundle("first");
  uses.AddBundle("second");
  uses.RemoveBundles({"first"});
  StepSeconds(0.5);
  EXPECT_EQ(Engine::ReadFile(file).value_or(""), before);
  // Now 1.1 seconds after the uses, just past the delay. "first" was added and removed within it,
  // so only "second" is found.
  StepSeconds(0.6);
  EXPECT_FALSE(nextStartFinds("first"));
  EXPECT_TRUE(nextStartFinds("second"));
  const std::string together = *Engine::ReadFile(file);
  StepSeconds(2);
  EXPECT_EQ(*Engine::ReadFile(file), together);

  uses.AddBundle("third");
  Engine::Device::Current().SetPaused(true);
  EXPECT_TRUE(nextStartFinds("third"));
  Engine::Device::Current().SetPaused(false);
  // This record is a temporary that ends with the statement, long before the delay is over, so its
  // end must do the writing.
  container.Create<DownloadedBundlesData>()->AddBundle("fourth");
  EXPECT_TRUE(nextStartFinds("fourth"));
  EXPECT_TRUE(Core::ParseJson(*Engine::ReadFile(file)).IsMap());
}

TEST_F(BundleTest, ACacheClearingAskedForInThePreferencesHappensAtTheNextStart) {
  Load();
  const fs::path packageCache = dataFolder / "PackageBundles";
  Engine::WriteFileAtomically(packageCache / "shop/1", "stale");
  Engine::Preferences& preferences = Engine::Device::Current().preferences;
  // The mark is acted on when the next service is made, and is removed then so that the clearing
  // happens once.
  preferences.SetInt("CLEAR__BUNDLE_CACHE", 1);
  preferences.Save();
  Relaunch();
  EXPECT_FALSE(exists(packageCache));
  EXPECT_FALSE(preferences.HasKey("CLEAR__BUNDLE_CACHE"));
  EXPECT_EQ(Load(), "ok");
  // Only the PackageBundles folder is cleared; the downloaded bundle is still there and is not
  // fetched again.
  EXPECT_EQ(Downloads(), 1u);
}

TEST_F(BundleTest, ABundleNamedByItsAddressIsKeptUnderTheVersionInItsName) {
  // The part after the underscore has 32 hexadecimal digits and serves as the version, so no
  // ".hash" file is asked for.
  const std::string name = "shop_0123456789abcdef0123456789abcdef";
  Publish(name, "Stall: {use: GreenButton}");
  const std::string url = Get<IBundleURLProvider>().GetBundleURL() + name;
  const auto download = [&] {
    return AwaitResult<std::string>(
        [&](Core::Action<std::string> done) { service->DownloadBundleFromURL(url, done, done); });
  };
  EXPECT_EQ(download(), name);
  EXPECT_FALSE(service->BundleIsLoaded(name));
  EXPECT_TRUE(service->IsBundleInCache(name));
  EXPECT_TRUE(backend.Requests(name + ".hash").empty());
  // One digit short, the name holds no version. This is a mistake of the caller and is thrown at
  // once, not reported through a callback.
  EXPECT_THROW(service->DownloadBundleFromURL(url.substr(0, url.size() - 1), {}), std::invalid_argument);
}

using ImageLoadingTest = Testing::SceneTest;

TEST_F(ImageLoadingTest, AFolderCachesItsLatestRequest) {
  // A screenshot serves as a genuine picture file for the server to send.
  const std::string picture = *Engine::ReadFile(Shot("downloaded_image"));
  Testing::HttpServer server;
  server.Handle([&](const Testing::HttpRequest& request) {
    return Testing::HttpReply{.body = request.target == "/bad" ? "text" : picture};
  });
  const auto images = container.Create<ImageLoadingService>();
  const auto countPictures = [&](std::vector<std::string> urls) {
    for (std::string& url : urls) url = server.Url(url);
    // Marks that no answer has come, as 0 would be a valid count.
    std::ptrdiff_t count = -1;
    images->DownloadImages(urls, "news", {&owner, [&](const ImageMap& map) {
                                            count = std::ranges::count_if(
                                                map, [](auto& item) { return !!item.second; });
                                          }});
    StepUntil([&] { return count >= 0; });
    return count;
  };
  EXPECT_EQ(countPictures({"/a", "/a", "/b"}), 2);
  // The same addresses in another order are the same request, so both pictures come from the
  // folder: still 2 requests, the repeated "/a" above having cost none.
  EXPECT_EQ(countPictures({"/b", "/a"}), 2);
  EXPECT_EQ(server.Requests().size(), 2u);
  // A different set replaces what the folder held, so "/a" is fetched again along with "/bad": 2 +
  // 2 = 4 requests. The text cannot be decoded and leaves an empty entry that is not counted.
  EXPECT_EQ(countPictures({"/a", "/bad"}), 1);
  EXPECT_EQ(server.Requests().size(), 4u);

  const auto loadOne = [&] {
    // Empty until the callback runs, which keeps "no answer yet" apart from an answer without a
    // picture.
    std::optional<bool> loaded;
    images->DownloadImage(server.Url("/a"), "news",
                          {&owner, [&](const Core::Own<Engine::Sprite>& image) { loaded = !!image; }});
    StepUntil([&] { return loaded.has_value(); });
    return *loaded;
  };
  EXPECT_TRUE(loadOne());
  EXPECT_EQ(server.Requests().size(), 4u);
  // With the folder emptied, the same address costs a fifth request.
  images->CleanCache();
  EXPECT_TRUE(loadOne());
  EXPECT_EQ(server.Requests().size(), 5u);
}

}  // namespace
