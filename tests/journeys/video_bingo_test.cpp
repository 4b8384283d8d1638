// Video bingo's start in the real app, and its door to the app's services.
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "engine/device/device.h"
#include "engine/scene/scene.h"
#include "games/video_bingo/audio/audio_controller.h"
#include "games/video_bingo/boosts/boost_purchase.h"
#include "games/video_bingo/injection/view_mediator.h"
#include "games/video_bingo/installers/installers.h"
#include "games/video_bingo/round/signals.h"
#include "games/video_bingo/screens/hopper.h"
#include "games/video_bingo/services/container_manager.h"
#include "games/video_bingo/views/references.h"
#include "host/play_signals.h"
#include "host/presentation_services.h"
#include "plinth/balance/balance_model.h"
#include "plinth/screens/screen_model.h"
#include "support/journeys/app_test.h"

namespace com::qorgames::videobingo {
namespace {

using testing::Contains;
using testing::HasSubstr;

class VideoBingoInTheApp : public Testing::AppTest {
 protected:
  void SetUp() override {
    // A fatal failure inside Follow ends only Follow; the macro stops SetUp from tapping on in the
    // wrong place.
    ASSERT_NO_FATAL_FAILURE(Follow("first-lobby"));
    // Each until keeps turning pages, or tapping the tile, until its text shows, so the path does
    // not depend on which page holds the hall or the machine.
    Run(R"(until "BINGO HALL" tap "NextPage"
tap "BINGO HALL"
wait-state SUBLOBBY
until "LOADING..." tap "NextPage" "machine_video_bingo"
wait-state GAME
wait 3)");
  }

  Engine::Scene& Scene() { return driver.GetGame().App().GetScene(); }
  // The common game's container, once the cohort's template is in.
  Core::Container& Common() {
    // Inactive nodes count too, so the template is found even while it is switched off. The count
    // check does not stop the helper: with no match, at(0) throws instead of reading past the end.
    const auto refs = Scene().FindAll<CommonGameObjectRefs>(Engine::Inactive::Include);
    EXPECT_EQ(refs.size(), 1u);
    return refs.at(0)->GetNode().Require<injection::VBGameObjectContext>().GetContainer();
  }
  IContainerManager& Door() { return Common().Resolve<IContainerManager>(); }
  std::vector<std::string> Requests() { return driver.backendScript.RequestPaths(); }
};

TEST_F(VideoBingoInTheApp, TheTileLoadsTheCohortsBundleTheEngineConfigurationAndTheBoard) {
  const std::vector<std::string> requests = Requests();
  EXPECT_THAT(requests, Contains(HasSubstr("/bundles/3.0.0/Android/video_bingo_jan19_tlc_tablet")));
  EXPECT_THAT(requests, Contains("GET /local/videobingo/engineconfig"));
  EXPECT_EQ(Scene().FindAll<GameObjectRefs>(Engine::Inactive::Include).size(), 1u);
  EXPECT_EQ(Door().GetGameTriggerInfo().lastLocation.empty(), false);
  EXPECT_FALSE(Door().IsPhone());  // a desktop's screen tells no density

  // The board stands behind the loading view until its screens take over.
  Common().Resolve<ToggleLoadingScreenSignal>().Dispatch(false);
  Run("wait 0.5\nshot shots/video-bingo-board.png");
}

// The next ball is called as the last one reaches the row, while the ball leaving the row still rolls out; a
// pool too small for the tablet's four places hands out that ball, which then never leaves the row.
TEST_F(VideoBingoInTheApp, TheTabletsRowOfFourTakesNoBallFromThePoolThatIsStillRollingOut) {
  const auto hoppers = Scene().FindAll<BallHopperView>(Engine::Inactive::Include);
  ASSERT_EQ(hoppers.size(), 1u);
  const BallHopperView& hopper = *hoppers[0];
  Run(R"(wait-text "Your first round is on us"
tap "PLAY"
wait-text "tap it to daub it"
tap "GOT IT"
wait-text "for a BINGO"
tap "GOT IT")");
  ASSERT_EQ(hopper.RowPositions().size(), 4u);
  std::size_t largest = 0;
  // Up to 400 waits of 0.1, 40 in all, for the row to fill, ending early at four balls. If it
  // never fills, the loop gives up and the check of the four places fails.
  for (int step = 0; step < 400 && hopper.RowNumbers().size() < 4; ++step) Run("wait 0.1");
  // The row is then sampled 200 times over a wait of 20. The largest count is kept because a ball
  // too many may show in only some of the samples.
  for (int step = 0; step < 200; ++step) {
    largest = std::max(largest, hopper.RowNumbers().size());
    Run("wait 0.1");
  }
  EXPECT_GE(hopper.RowNumbers().size(), 4u) << "the row fills its four places";
  // RowNumbers also counts the ball that is rolling out, so 4 + 1 = 5 is the most that may be
  // seen; a sixth would mean a ball that did not leave.
  EXPECT_LE(largest, 5u) << "four in the row and one rolling out";
}

TEST_F(VideoBingoInTheApp, OnlyTokenChangesReachTheTokenDisplaysSignalOnceEach) {
  std::vector<std::int64_t> heard;
  Common().Resolve<QorTokenBalanceChangedSignal>().AddListener(
      &Get<Engine::Device>(), [&](std::int64_t balance) { heard.push_back(balance); });
  Door().SetupCallbacks(Common().Resolve<QorAppStateModalSignal>(),
                        Common().Resolve<QorAppStateActiveSignal>());
  auto& balances = Get<Plinth::Balance::IBalanceModel>();
  // A change in another currency comes first: were it passed on, heard would hold three figures
  // instead of two.
  balances.AdjustBalance(5, "medallion");
  const std::int64_t tokens = Door().GetTokenBalance();
  Door().AdjustForWager(-250);
  Door().AdjustForWinnings(100);
  // From 1,000 tokens, say, the wager gives 750 and the winnings 850: each change is heard once,
  // as the new balance and not as the difference.
  EXPECT_EQ(heard, (std::vector<std::int64_t>{tokens - 250, tokens - 150}));
  EXPECT_EQ(Door().GetCreditBalance(), 0);
  // With no credit, a wager of 0 is still covered, while 1 is already too much.
  EXPECT_TRUE(Door().UserCanWager(0, BalanceType::credit));
  EXPECT_FALSE(Door().UserCanWager(1, BalanceType::credit));
  Door().AdjustForWinnings(150);
}

TEST_F(VideoBingoInTheApp, TheAppsModalStateBecomesTheGamesSignals) {
  std::vector<std::string> heard;
  Common().Resolve<QorAppStateModalSignal>().AddListener(&Get<Engine::Device>(),
                                                         [&] { heard.push_back("modal"); });
  Common().Resolve<QorAppStateActiveSignal>().AddListener(&Get<Engine::Device>(),
                                                          [&] { heard.push_back("active"); });
  auto& screens = Get<Qor::Services::ScreenManagerService::IScreenModel>();
  screens.ModalStateChanged.Raise(true);
  screens.ModalStateChanged.Raise(false);
  EXPECT_EQ(heard, (std::vector<std::string>{"modal", "active"}));
}

TEST_F(VideoBingoInTheApp, AnUnknownSkuFailsWithTheSkuAndHidesTheSpinner) {
  std::optional<std::string> failure;
  // Starts as true, so that false at the end can only come from the callback having run without a
  // product.
  bool hadProduct = true;
  driver.AllowError("There is no such product");
  driver.AllowError("Store get product by sku failed");
  Door().PurchaseItem("vb_nothing_1", "T", "M", nullptr, "F", "S", true, {},
                      PurchaseFailCallback::Unowned(
                          [&](const std::optional<PurchaseProductInfo>& info, const std::string& error) {
                            hadProduct = info.has_value();
                            failure = error;
                          }),
                      {});
  Run("wait 2");
  // The error handed over is the sku itself, not a message. Had the callback not run, failure
  // would be empty and this check would fail.
  EXPECT_EQ(failure, "vb_nothing_1");
  EXPECT_FALSE(hadProduct);
  EXPECT_FALSE(Get<Plinth::ScreenManagement::IScreenModel>().SpinnerActive());
}

// A round's play started in the second between the player's "YES" to leaving and the game's end puts up the
// loading indicator, and its answer comes after the game has gone. The hall must not be left under it.
TEST_F(VideoBingoInTheApp, LeftWithItsLoadingIndicatorUpTheGameTakesItDown) {
  Run(R"(back
tap "YES")");
  // Called straight after the tap, with no wait between, so that the game is still there to put
  // the indicator up. Nothing in the test takes it down again: the game's end has to.
  Door().ToggleActivityIndicator(true, "LOADING...");
  Run(R"(wait-state SUBLOBBY
wait 2)");
  EXPECT_FALSE(Get<Plinth::ScreenManagement::IScreenModel>().SpinnerActive());
  Run(R"(tap "LOBBY"
wait-state DASHBOARD)");
}

TEST_F(VideoBingoInTheApp, GameEventsReachTheAppsBusWithTheirFlags) {
  std::vector<Qor::Modules::Games::BingoSignal> bingos;
  std::vector<Qor::Modules::Games::BoostPurchaseFailSignal> fails;
  Bus().Subscribe<Qor::Modules::Games::BingoSignal>(&Get<Engine::Device>(),
                                                    [&](const auto& s) { bingos.push_back(s); });
  Bus().Subscribe<Qor::Modules::Games::BoostPurchaseFailSignal>(&Get<Engine::Device>(),
                                                                [&](const auto& s) { fails.push_back(s); });
  Door().SendBingoEvent(2, 1, 5);
  Door().SendExtraBallsBoostPurchaseFailEvent("declined");
  ASSERT_EQ(bingos.size(), 1u);
  EXPECT_EQ(bingos[0].Bingos, 2);
  EXPECT_EQ(bingos[0].MegaBingos, 1);
  ASSERT_EQ(fails.size(), 1u);
  EXPECT_TRUE(fails[0].IsExtraBalls);
  // A failure sent with only its error text carries the flag of the boost it concerns, an empty
  // product and an amount of 0.
  EXPECT_FALSE(fails[0].IsSingleDaub);
  EXPECT_EQ(fails[0].ProductID, "");
  EXPECT_EQ(fails[0].UsdAmount, 0);
  EXPECT_EQ(fails[0].Error, "declined");
}

TEST_F(VideoBingoInTheApp, AWagerScreenPurchaseWithNothingPickedEndsInItsCallback) {
  // Empty until the callback runs, so a callback that never comes is told apart from one that
  // reports false.
  std::optional<bool> outcome;
  driver.AllowError("No purchase ID returned for Wager Screen purchase!");
  Common().Resolve<IBingoBoostPurchaseService>().QueryForWagerScreenPurchase(
      BoostPurchaseCallback::Unowned(
          [&](bool result, const std::optional<PurchaseProductInfo>&) { outcome = result; }),
      {});
  Run("wait 0.5");
  EXPECT_EQ(outcome, false);
}

TEST_F(VideoBingoInTheApp, ThreeEffectsPlayAtOnceAndADuckingClipLowersTheOthersForItsLength) {
  VBAudioController& audio = *Common().Resolve<CommonGameObjectRefs>().GetAudioController();
  auto list = Core::Make<VBAudioList>();
  AudioAsset bingo(Engine::SoundClip::Silent("bingo", 88200), 1.0f);
  // A name the game's own list does not hold, so that the ducking clip is the one played.
  bingo.clipName = "DuckingBingo";
  bingo.ducking = true;
  list->sfxAudioAssets = {bingo};
  // The list is cached before anything plays, since PlaySound is given only a name and has to find
  // the clip by it.
  Common().Resolve<AssetManager>().CacheAudioFromList(*list);
  audio.PauseSound(false);
  for (int i = 0; i < 4; ++i) audio.PlaySound("Click");
  EXPECT_EQ(audio.Pool().size(), 3u);
  audio.PlaySound("DuckingBingo");
  EXPECT_TRUE(audio.IsDucking());
  EXPECT_FLOAT_EQ(audio.Pool()[0]->volume, audio.min_Sfx_Volume);
  // The wait has to outlast the clip, as the ducking ends with it.
  Run("wait 2.2");
  EXPECT_FALSE(audio.IsDucking());
  driver.AllowError("Clip Not Found NoSuchClip");
  audio.PlaySound("NoSuchClip");
}

TEST_F(VideoBingoInTheApp, ACreditBoostWithoutAPriceEndsInItsCallback) {
  const auto services = Scene().FindAll<VBCreditBoostPurchaseService>(Engine::Inactive::Include);
  ASSERT_EQ(services.size(), 1u);
  std::optional<bool> outcome;
  driver.AllowError("Exception in Extra Balls Purchase");
  driver.AllowError("HandlePurchaseResult");
  // No wait follows, so the callback has to run before the call returns, even though the purchase
  // fails with logged errors.
  services[0]->QueryForExtraBallsPurchase(
      BoostPurchaseCallback::Unowned(
          [&](bool result, const std::optional<PurchaseProductInfo>&) { outcome = result; }),
      {});
  EXPECT_EQ(outcome, false);
}

TEST_F(VideoBingoInTheApp, AGameTypeThatNamesNoMemberIsPlayedAsTheDefault) {
  const auto initialisers = Scene().FindAll<MainGameInitialiser>(Engine::Inactive::Include);
  ASSERT_EQ(initialisers.size(), 1u);
  GameModel& game = Common().Resolve<GameModel>();
  // The name is matched without regard to case: pathfinder finds PathFinder. Choosing it first
  // also lets the next step show that an unknown name sets DEFAULT rather than leaving the type as
  // it was.
  initialisers[0]->InitializeGameType("pathfinder");
  EXPECT_EQ(game.mainGameType, E_MAIN_GAME_TYPE::PathFinder);
  driver.AllowError("unknown game type Spiral");
  initialisers[0]->InitializeGameType("Spiral");
  EXPECT_EQ(game.mainGameType, E_MAIN_GAME_TYPE::DEFAULT);
}

// These tests enter the game by themselves, because the cohort or the device kind has to be set
// before the tile is tapped.
class VideoBingoCohort : public Testing::AppTest {};

TEST_F(VideoBingoCohort, AnUnreadableCohortFallsBackToTheFirstOneAndLoadingGoesOn) {
  ASSERT_NO_FATAL_FAILURE(Follow("first-lobby"));
  // The configured value is well-formed JSON but has no tlc entry. The relaunch makes the app
  // start with it, and the script stops at the loading text, by when the bundle's request must
  // have gone out.
  Run(R"(configure videobingo "{\"season\": \"spring\"}"
relaunch
tap "PLAY AS GUEST"
wait-state DASHBOARD
allow-error "[VideoBingoLoader]: ReadCohort: Error"
until "BINGO HALL" tap "NextPage"
tap "BINGO HALL"
wait-state SUBLOBBY
until "LOADING..." tap "NextPage" "machine_video_bingo")");
  EXPECT_THAT(driver.backendScript.RequestPaths(),
              Contains(HasSubstr("/bundles/3.0.0/Android/video_bingo_jan19_tlc_tablet")));
}

TEST_F(VideoBingoCohort, TheCohortNamesTheBundleThatIsAskedFor) {
  ASSERT_NO_FATAL_FAILURE(Follow("first-lobby"));
  // Loading this bundle ends in an error, hence the two allowed lines and the snag popup, whose
  // CANCEL leads to the dashboard. What counts is the name in the request: feb20_tlc becomes
  // video_bingo_feb20_tlc_tablet.
  Run(R"(configure videobingo "{\"tlc\": \"feb20_tlc\"}"
relaunch
tap "PLAY AS GUEST"
wait-state DASHBOARD
allow-error "video_bingo_feb20_tlc_tablet"
allow-error "video bingo TLC bundle"
until "BINGO HALL" tap "NextPage"
tap "BINGO HALL"
wait-state SUBLOBBY
until "We hit a snag!" tap "NextPage" "machine_video_bingo"
tap "CANCEL"
wait-state DASHBOARD)");
  EXPECT_THAT(driver.backendScript.RequestPaths(),
              Contains(HasSubstr("/bundles/3.0.0/Android/video_bingo_feb20_tlc_tablet")));
}

TEST_F(VideoBingoCohort, APhoneGetsThePhonesBundleAndTemplates) {
  ASSERT_NO_FATAL_FAILURE(Follow("first-lobby"));
  // Bound before the tile is tapped, so that the bundle's name and the templates both follow the
  // phone; without it the app asks for the tablet's bundle, as in the tests above.
  driver.GetGame().Services().BindValue(std::string("phone")).Id("DeviceKind");
  Run(R"(until "BINGO HALL" tap "NextPage"
tap "BINGO HALL"
wait-state SUBLOBBY
until "LOADING..." tap "NextPage" "machine_video_bingo"
wait-state GAME
wait 3)");
  EXPECT_THAT(driver.backendScript.RequestPaths(),
              Contains(HasSubstr("/bundles/3.0.0/Android/video_bingo_jan19_tlc_phone")));
  EXPECT_EQ(CurrentDeviceType(), ENUM_DEVICE_TYPE::Phone);
  EXPECT_EQ(driver.GetGame().App().GetScene().FindAll<GameObjectRefs>(Engine::Inactive::Include).size(), 1u);
}

}  // namespace
}  // namespace com::qorgames::videobingo
