/*
 * Plays whole rounds of a test machine to check two features: awards of tokens or a multiplier,
 * and gifted spins that run by themselves. Small fake services take the place of the host's
 * configuration, asset and gift services, and the fixtures bind them in their constructors, before
 * a game opens. The tests then force an outcome on the backend, step frames until a state or idle
 * is reached, and compare balance, analytics data and shown texts with what the backend paid. The
 * gift fixture runs the game twice, first to record winning spins and then to replay them as a
 * gift.
 */
#include "core/json.h"
#include "host/game_events.h"
#include "host/game_signals.h"
#include "host/presentation_services.h"
#include "round_fixture.h"
#include "slots/autoplay/autoplay.h"
#include "slots/coin_pixie/models.h"
#include "slots/coin_pixie/token_award.h"
#include "slots/gifted_spins/button.h"
#include "slots/keypad/whole_keypad.h"
#include "slots/keypad/win_box.h"
#include "support/engine/content.h"

namespace Qor::Slots {
namespace {

using namespace Features::CoinPixie;
using Core::Value;
using Qor::Services::Analytics::AnalyticSignal;
using Qor::Services::Assets::IAssetLoadingService;
using Qor::Services::NetworkServices::INetworkFeatureConfig;

struct FreeTokensSwitch final : Core::Object, INetworkFeatureConfig {
  std::string GetConfigValueString(std::string_view key) const override {
    return key == CoinPixieConfigModel::CPX_CONFIG_KEY ? configuration : "";
  }
  bool TryGetConfigValueAsBool(std::string_view key, bool& value) const override {
    // The assignment is also the return value: the enabling key gives true in both places, and
    // another key returns false and sets value to false as well.
    return value = key == CoinPixieConfigModel::CPX_ENABLED_KEY;
  }
  bool TryGetConfigValueAsString(std::string_view, std::string&) const override { return false; }

  std::string configuration = R"([{"cpxType": "TokenAndMultiplier", "games": ["test_video"]}])";
};

// Packs a bundle when it is asked for.
struct PackedAssets final : Core::Object, IAssetLoadingService {
  explicit PackedAssets(Core::TypeRegistry& types) : types(types) {}
  // Calls back before it returns, so a load needs no frames. Offline, it leaves before touching
  // bundle, which stays null if nothing was loaded earlier, and AssetExists then reports false.
  // One bundle is held at a time, so a second load replaces the first.
  void LoadBundle(const std::string& id, Core::Action<> loaded, Core::Action<> failed) override {
    if (isOffline) return failed();
    bundle = Testing::PackFolder(id, types);
    loaded();
  }
  void InstantiatePrefabInContext(Core::Container& container, const std::string& id, Engine::Node* parent,
                                  InstanceCallback done, InstanceCallback) override {
    // Dereferences bundle, so a LoadBundle must have succeeded before this call. The instance is
    // handed over during the call.
    done(&bundle->Load<Engine::Template>(id)->Instantiate(parent, &container));
  }
  bool AssetExists(const std::string&) const override { return static_cast<bool>(bundle); }
  void UnloadBundle(const std::string&, bool) override {}
  void InstantiatePrefab(const std::string&, Engine::Node*, InstanceCallback, InstanceCallback) override {}
  void DestroyInstance(Engine::Node&) override {}
  std::string GetPathToCachedFile(const std::string&) const override { return {}; }
  void LoadAsset(const std::string&, AssetCallback) override {}

  Core::TypeRegistry& types;
  Core::Own<Engine::Bundle> bundle;
  bool isOffline = false;
};

// Opens no game itself, which leaves a test free to change the configuration or go offline before
// it calls Open.
class FreeTokensTest : public RoundTest {
 protected:
  FreeTokensTest() {
    Host().Unbind<INetworkFeatureConfig>();
    Host().Unbind<IAssetLoadingService>();
    Host().Bind<FreeTokensSwitch>().As<INetworkFeatureConfig>();
    Host().Bind<PackedAssets>().As<IAssetLoadingService>();
    Host().DeclareSignal<AnalyticSignal>();
    // Each signal overwrites the data of the one before, so a test that waits for a second award
    // has to look for a value that differs from the first.
    Host().Signals().Subscribe<AnalyticSignal>(
        &owner, [this](const AnalyticSignal& signal) { reported = Value::Map(signal.Data); });
    backend.SetConfiguration(CoinPixieConfigModel::CPX_ENABLED_KEY, true);
    // The backend gets the parsed form of the text that the switch serves, so both sides start
    // from one configuration. Changing the switch later does not change the backend's copy.
    backend.SetConfiguration(CoinPixieConfigModel::CPX_CONFIG_KEY,
                             Core::ParseJson(Host().Resolve<FreeTokensSwitch>().configuration));
  }

  // Presents the amounts, and lists the reveals with the amount on show and the meter.
  std::string Reveals(std::vector<std::int64_t> amounts) {
    bool isOver = false;
    const Core::Scope listening;
    // Subscribed before the signal is fired, so that a completion during Fire is not missed. The
    // scope is declared after isOver and is therefore destroyed before the flag that the handler
    // writes.
    Get<CoinPixieTokenAwardController>().OnTokenAwardComplete.Add(&listening, [&] { isOver = true; });
    Game().Signals().Fire(CoinPixieAwardTokenSignal{std::move(amounts)});

    const Engine::Node& tokens = *Machine().FindDescendant("Tokens");
    const auto textOf = [&](const char* name) {
      return tokens.FindDescendant(name)->Require<Engine::Label>().text;
    };
    std::string reveals;
    std::string last;
    StepUntil([&] {
      const std::string state(tokens.Require<Engine::Animator>().CurrentState().name);
      // Writes only when the state's name changes, so a state that lasts twenty frames is listed
      // once. The same state entered twice with no other state seen in between would also be
      // listed once.
      if (std::exchange(last, state) == state) return isOver;
      if (state == "FakeOut") reveals += "none ";
      if (state == "SmallTwo" || state == "Medium" || state == "Big")
        reveals += state + ":" + textOf("Amount") + " ";
      // The equals sign marks that Exit was entered, even when the total's text is empty. A run
      // that never gets there leaves it out.
      if (state == "Exit") reveals += "= " + textOf("Total");
      return isOver;
    });
    return reveals;
  }

  Value reported;
};

TEST_F(FreeTokensTest, PresentsAndPaysBothKindsOfAward) {
  Open("test_video");
  backend.ForceOutcome("tokenAward");
  Spin();
  StepUntilState("CPX_STATE");
  ShootAfter(1.8, "free_tokens");
  StepUntilIdle();
  EXPECT_EQ(Balance(), LedgerBalance());
  EXPECT_EQ(reported["metaType"], Value(2));
  EXPECT_EQ(reported["coins_balance"], Value(Balance()));

  backend.ForceOutcome("multiplierAward");
  Spin();
  // The token round left type 2 in reported, so waiting for type 1 makes sure that the multiplier
  // round's own data has arrived before it is read.
  StepUntil([&] { return reported["metaType"] == Value(1); });
  ShootAfter(1.1, "free_tokens_multiplier");
  EXPECT_TRUE(robot.ShowsText(reported["meta1_multValue"].ToText() + "x"));
  StepUntilIdle();
  EXPECT_EQ(Balance(), LedgerBalance());
  EXPECT_EQ(reported["coins_gained"], Value(backend.LastSession().payout));

  // Plays thirty rounds, ten passes over three outcomes, with stop and skip pressed before each
  // frame, so the input meets the rounds in many states. The handler is added only now because it
  // would disturb the timed shots above.
  frameSeconds = 0.1;
  BeforeFrame.Add(&owner, [this] { PressStopAndSkip(); });
  for (int i = 0; i < 10; ++i) {
    for (const char* outcome : {"tokenAward", "multiplierAward", "win"}) PlayAndSettle(outcome);
  }
}

TEST_F(FreeTokensTest, TheKeypadWaitsForTheTokensAndTheSlamShowsTheMultipliedWin) {
  Open("test_video");
  std::vector<std::string> seen;
  // Amounts are stored as bare numbers and the other events as state plus words, which lets the
  // second half of the test pick out the amounts by parsing.
  Get<Keypad::IWinBoxPM>().OnShowWinAmount.Add(
      &owner, [&](std::int64_t amount) { seen.push_back(Core::ToText(amount)); });
  Get<Keypad::IWinBoxPM>().OnHideGoodLuckImage.Add(&owner, [&] { seen.push_back(State() + " no luck"); });
  Get<Keypad::IFreeSpinsKeypadPM>().UpdateSpinButtonEnabled.Add(
      &owner, [&](bool enabled) { seen.push_back(State() + (enabled ? " spin on" : " spin off")); });
  PlayAndSettle("tokenAward");
  // Order and further entries do not matter here, only that these three events came while the game
  // was in CPX_STATE.
  EXPECT_THAT(seen,
              ::testing::IsSupersetOf({"CPX_STATE no luck", "CPX_STATE spin off", "CPX_STATE spin on"}));

  seen.clear();
  PlayAndSettle(Value::Map({{"outcome", "multiplierAward"}, {"minWins", 1}}));
  const std::int64_t factor = reported["meta1_multValue"].ToInt64();
  const std::int64_t paid = backend.LastSession().payout;
  std::erase_if(seen, [](const std::string& each) { return !Core::TryParseInt64(each); });
  ASSERT_FALSE(seen.empty());
  // The win before multiplication has to appear at some point, and the paid win has to come last.
  // With a payout of 600 and a factor of 3, the list must contain 200 and end with 600.
  EXPECT_THAT(seen, ::testing::Contains(Core::ToText(paid / factor)));
  EXPECT_EQ(seen.back(), Core::ToText(paid));
}

TEST_F(FreeTokensTest, AMultiplierThatThisGameDoesNotPresentIsPaidAsItStands) {
  // Set before Open so that the game starts with it. The list names another game, so the feature
  // is off for test_video while the backend still awards a multiplier, and the total win must
  // equal the payout without the presentation.
  Host().Resolve<FreeTokensSwitch>().configuration = R"([{"cpxType": "TokenAndMultiplier", "games": ["x"]}])";
  Open("test_video");
  ASSERT_FALSE(Get<ICoinPixieConfigModel>().IsCoinPixieEnabled());
  PlayAndSettle("multiplierAward");
  EXPECT_EQ(Get<IWinDataProvider>().TotalWin(), backend.LastSession().payout);
}

TEST_F(FreeTokensTest, OrdersAndSizesTheReveals) {
  Open("test_video");
  Get<IBetModel>().SetCurrentCoinValue(100);
  // The sizes expected below depend on this total bet, so a changed bet stops the test here
  // instead of failing in the reveals.
  ASSERT_EQ(TotalBet(), 2000);
  Get<ICoinPixieConfigModel>().PopulateFakeOutData({{"1", {100}}, {"2", {100}}});
  // 10,000 is five times the bet of 2,000 and shows as Medium, while 9,999 falls just short and
  // shows as SmallTwo. The largest amount is given first but revealed last, and the total is
  // 90,000 + 10,000 + 9,999 = 109,999.
  EXPECT_EQ(Reveals({90'000, 10'000, 9'999}), "Medium:10,000 SmallTwo:9,999 Big:90,000 = 109,999");
  // With entries for 1 and 2, an award of two amounts gets an empty reveal between them, and a
  // single amount gets one after it. The three amounts above have no entry and got none.
  EXPECT_EQ(Reveals({2'000, 4'000}), "SmallTwo:2,000 none SmallTwo:4,000 = 6,000");
  EXPECT_EQ(Reveals({2'000}), "SmallTwo:2,000 none = 2,000");

  Get<ICoinPixieConfigModel>().PopulateFakeOutData({});
  // One below the total bet, so the amount fits no size, whereas 2,000 was still SmallTwo. Exit is
  // reached, but with no reveal and no total text.
  EXPECT_EQ(Reveals({1'999}), "= ");
  EXPECT_TRUE(TakeError("WinType Unknown"));
  EXPECT_EQ(Reveals({}), "");
  EXPECT_TRUE(TakeError("no amounts"));
}

TEST_F(FreeTokensTest, SurvivesBadData) {
  // Has to come before Open, so that the bundle never loads and both kinds of award must settle
  // without their assets.
  Host().Resolve<PackedAssets>().isOffline = true;
  Open("test_video");
  PlayAndSettle("tokenAward");
  PlayAndSettle("multiplierAward");

  // Edits the award of the last round, so the multiplier round has to be the one played last.
  Value award = Get<ISpinDataProvider>().CurrentSpinResult()->GameSpecificValues["cpx"];
  award.Set("multiplier", "many");
  EXPECT_TRUE(Get<ICoinPixieAwardModel>().IsCPXMultiplierAwardAvailable());
  // Text in place of a number falls back to 1, which leaves a win unchanged when multiplied, while
  // the award still counts as available.
  EXPECT_EQ(Get<ICoinPixieAwardModel>().MultiplierValue(), 1);

  auto& config = Get<ICoinPixieConfigModel>();
  config.PopulateRewardsWinCategroy(Value::Map());
  // With no reward categories, the request to enable is refused and an error is logged.
  config.CoinPixieEnabled(true);
  EXPECT_FALSE(config.IsCoinPixieEnabled());
  EXPECT_TRUE(TakeError("reward categories"));

  // A configuration that is not there is no fault.
  Get<FreeTokensSwitch>().configuration.clear();
  // A new model is created because the game's own one was set up with the earlier configuration.
  EXPECT_FALSE(Game().Create<CoinPixieConfigModel>()->IsCoinPixieEnabled());
  EXPECT_FALSE(TakeError("Error Deserializing CPX Feature Config"));

  // The first text has an entry without games, which spoils the list even though a valid entry for
  // test_video follows. The others are an empty list and JSON that breaks off.
  for (const char* text :
       {R"([{"cpxType": "TokenAndMultiplier"}, {"cpxType": "TokenAndMultiplier", "games": ["test_video"]}])",
        "[]", "[{"}) {
    Get<FreeTokensSwitch>().configuration = text;
    EXPECT_FALSE(Game().Create<CoinPixieConfigModel>()->IsCoinPixieEnabled()) << text;
  }
  EXPECT_TRUE(TakeError("Error Deserializing CPX Feature Config"));
}

namespace Gifts = Modules::GiftedSpins;

// Answers a data request during the call with whatever reply holds, so the reply must be filled in
// before a game asks for it. It starts disabled, which lets a fixture play ordinary spins first.
struct ReadyGift final : Core::Object, Gifts::IGiftedSpinsService {
  explicit ReadyGift(Gifts::IGiftedSpinDataModel& data) : data(data) {}
  void RequestGiftedSpinData(Qor::GameIntegration::GameProvider, const Gifts::RemoteConfigVO&, std::int32_t,
                             std::int32_t, Modules::Games::DocumentCallback done) override {
    done(reply);
  }
  bool IsGiftedSpinEnabled(const std::string&) const override { return enabled; }
  void SetGiftedSpinsEnabled(const std::string&, bool value) override { enabled = value; }
  void PopulateGiftedSpinData(const GameSessionVO&, std::int32_t spinWon) override {
    data.SetTotalSpinsWon(spinWon);
  }
  void FetchGiftDetails(const std::string&, Gifts::GiftCallback, Gifts::TriggerSource, const Value&,
                        bool) override {}
  void ProceedWithPreFetchedGiftResult(const Value&, Gifts::TriggerSource, Gifts::GiftCallback) override {}
  void ProcessGiftedSpin(const Weft::SDK::gift::Model::GiftV1Model&) override {}
  std::string GetFromWhereGiftedSpinTrigger() const override { return {}; }
  std::string GetTriggerPointGiftedSpinTrigger() const override { return {}; }

  Gifts::IGiftedSpinDataModel& data;
  Value reply;
  bool enabled = false;
};

// Starts the machine with a gift of three winning spins, which the backend has played beforehand.
class GiftedSpinsTest : public RoundTest {
 protected:
  GiftedSpinsTest() {
    using Concluded = Modules::Games::PublishGiftSpinConcludedSignal;
    Host().Unbind<Gifts::IGiftedSpinsService>();
    Host().Unbind<Concluded>();
    Host().Bind<ReadyGift>().As<Gifts::IGiftedSpinsService>();
    // Methods are appended rather than assigned, so comparing with a single word also proves that
    // the signal came only once.
    Host().BindValue(Concluded(
        &owner, [this](auto, auto, auto, auto, auto, const std::string& method) { conclusions += method; }));
    OpenYaml(R"(
Game:
  extends: test_video/test_video_game
  flow: slots/GiftedSpinsFlow
  MasterInstaller: {General: {HasGiftedSpins: true}}
  children: {Gift: {use: slots/GiftedSpinsButton}})");
    // The order matters: the spins are recorded in an ordinary game, that game is left, and the
    // same template is launched again now that the gift is enabled. The reply survives because its
    // service is bound in the host. The popup signals wait for GIFT_INTRO, the state they are
    // meant to move on from.
    PrepareGift();
    Leave();
    Launch(*bundle->Load<Engine::Template>("Game"), "test_video");
    StepUntilState("GIFT_INTRO");
    Game().Signals().Fire<Modules::Games::GiftedSpinsPopupOpenedSignal>();
    Game().Signals().Fire<Modules::Games::GiftedSpinsPopupClosedSignal>();
  }

  void PrepareGift() {
    Value session;
    Value results;
    // Keeps a clone of each spin's raw data, so session ends up as the data of the third spin.
    Get<ISpinService>().PublishRawSpinData = {&owner, [&](const Value& data) { session = data.Clone(); }};
    for (int spin = 0; spin < 3; ++spin) {
      PlayAndSettle("win");
      results.Add(session["results"][0]);
      giftWin += backend.LastSession().payout;
    }
    // The last spin's data becomes the envelope for all three results. Payouts of 100, 200 and 300
    // would give three results and a giftWin of 600.
    session.Set("results", results);
    Get<ReadyGift>().reply =
        Value::Map({{"SpinData", session}, {"MetaData", Value::Map({{"giftedSpinsWon", 3}})}});
    // Enabled only after the three spins, so that they are played and paid for as ordinary ones.
    Get<ReadyGift>().enabled = true;
  }

  std::int64_t giftWin = 0;
  std::string conclusions;
};

TEST_F(GiftedSpinsTest, PlayByThemselvesAndCostNothing) {
  // Read after the recorded spins were paid for, so the later difference comes from the gift
  // alone.
  const std::int64_t before = Balance();
  ASSERT_TRUE(AwaitText("2/3"));
  ShootAfter(0.5, "gifted_spins");
  Tap("GIFTED SPINS");
  EXPECT_TRUE(Get<ISpinScheduler>().IsQuickStopRequested());
  StepUntilIdle();

  // A bet taken for a gifted spin would leave the balance below this sum.
  EXPECT_EQ(Balance(), before + giftWin);
  EXPECT_EQ(conclusions, "Completed");
  EXPECT_FALSE(Get<ReadyGift>().enabled);
  EXPECT_FALSE(robot.ShowsText("GIFTED SPINS"));
}

// The keypad shows the bet at which the gifted spins are played, and without a session keeps its own.
TEST_F(RoundTest, GiftedSpinsAreShownAtTheBetOfTheirSession) {
  Open("test_video");
  IBetModel& bet = Get<IBetModel>();
  ISpinService& spins = Get<ISpinService>();
  const std::int32_t baseBet = bet.CurrentBaseBet();
  const std::int32_t coinValue = bet.CurrentCoinValue();
  const std::int32_t otherCoinValue = bet.AvailableCoinValues().front();
  // Without a different coin value, the last run could not show that the session's value was taken
  // over.
  ASSERT_NE(otherCoinValue, coinValue);
  int completions = 0;
  const auto run = [&](ISpinService* service) {
    // The task lives only as long as this call, so it has to complete within Execute to be
    // counted.
    GameFeatures::Autoplay::GiftSpinSetIncomingBet task(bet, service);
    task.Completed.Add(&owner, [&](auto&) { ++completions; });
    task.Execute();
  };

  // Neither a missing session nor a missing service may change the bet, yet the task must still
  // complete in both cases, which is why three completions are expected at the end.
  spins.SetGameSession(nullptr);
  run(&spins);
  run(nullptr);
  EXPECT_EQ(bet.CurrentBaseBet(), baseBet);
  EXPECT_EQ(bet.CurrentCoinValue(), coinValue);

  spins.SetGameSession(
      std::make_shared<GameSessionVO>(GameSessionVO{.BaseBet = baseBet * 2, .CoinValue = otherCoinValue}));
  run(&spins);
  EXPECT_EQ(bet.CurrentBaseBet(), baseBet * 2);
  EXPECT_EQ(bet.CurrentCoinValue(), otherCoinValue);
  EXPECT_EQ(completions, 3);
}

// The constructor has already started the gift, so leaving now interrupts it: it must be reported
// once as aborted and be switched off.
TEST_F(GiftedSpinsTest, LeavingAbortsThem) {
  Get<Modules::Games::IGameActivationService>().UpdateGameActivateState(
      Modules::Games::GameActivationState::NotRequested);
  EXPECT_EQ(conclusions, "Aborted");
  EXPECT_FALSE(Get<ReadyGift>().enabled);
}

}  // namespace
}  // namespace Qor::Slots
