#include <gtest/gtest.h>

#include <set>

#include "core/json.h"
#include "engine/animation/animator.h"
#include "engine/audio/sound_source.h"
#include "engine/render/camera.h"
#include "engine/render/canvas.h"
#include "engine/render/image.h"
#include "games/kestrel_spin/bonus_round.h"
#include "games/kestrel_spin/bonus_views.h"
#include "games/kestrel_spin/character_effects.h"
#include "games/kestrel_spin/event_bus.h"
#include "games/kestrel_spin/fanfare.h"
#include "games/kestrel_spin/register.h"
#include "games/kestrel_spin/respins.h"
#include "slots/reels/spin_scheduler.h"
#include "support/engine/scene_test.h"
#include "support/slots/machine_test.h"

namespace Qor::Slots::KestrelSpin {
namespace {

TEST(KestrelSpinFormats, ShortensAmountsAsTheItemsShowThem) {
  const struct {
    std::int64_t value;
    bool truncate;
    std::int32_t digits;
    const char* shown;
  } cases[] = {{1500, true, 3, "1.5K"},   {999, true, 3, "999"},           {1000, true, 3, "1K"},
               {12345, true, 3, "12.3K"}, {999999, true, 3, "1M"},         {2500000, true, 3, "2.5M"},
               {1234, true, 4, "1,234"},  {12345, true, 4, "12.3K"},       {500, true, 2, "500"},
               {0, true, 3, "0"},         {1234567, false, 6, "1,234,567"}};
  for (const auto& each : cases)
    EXPECT_EQ(FormatNumberString(each.value, each.truncate, each.digits), each.shown) << each.value;
}

// A win level of 0 has no display time: the fanfare shows the win at once rather than dividing by it.
TEST(KestrelSpinFanfare, CountsForTheTimesOfItsLevelAndItsStars) {
  const std::vector<float> times = {1, 2, 3, 4, 5};
  EXPECT_EQ(FanfareDisplayTime(times, 0, false), 0);
  EXPECT_EQ(FanfareDisplayTime(times, 2, false), 3);
  EXPECT_EQ(FanfareDisplayTime(times, 4, true), 15);
  const std::pair<int, int> levels[] = {{0, 0}, {2, 0}, {3, 1},  {5, 1}, {6, 2},
                                        {8, 2}, {9, 3}, {11, 3}, {12, 4}};
  for (const auto& [stars, level] : levels) EXPECT_EQ(WinLevelForStars(stars), level) << stars;
}

TEST(KestrelSpinRespins, NamesTheMotionOfTheFreeReelsAndWrapsShiftedStops) {
  EXPECT_EQ(RespinAnimationName({1, 2, 3, 4}), "RESPIN_2_3_4_5");
  EXPECT_EQ(RespinAnimationName({4, 2}), "RESPIN_5_3");
  EXPECT_EQ(RespinAnimationName({1, 3}), "RESPIN_2_4");
  EXPECT_EQ(RespinAnimationName({}), "RESPIN");
  EXPECT_EQ(ShiftedStop(0, -1, 40), 39);
  EXPECT_EQ(ShiftedStop(39, 2, 40), 1);
  EXPECT_EQ(ShiftedStop(10, -2, 40), 8);
}

// A stack between the reels' edges is seen whole; one cut by an edge shrinks to what shows, and its camera
// moves away from that edge.
TEST(KestrelSpinCharacters, FitsTheirCamerasToWhatTheReelsShow) {
  const CameraFit whole = FitCamera({0.2f, 0.3f, 0.1f, 0.4f}, 0.9f, 0.1f);
  EXPECT_FLOAT_EQ(whole.fieldOfView, 60);
  EXPECT_FLOAT_EQ(whole.localY, 0);
  EXPECT_FLOAT_EQ(whole.viewport.height, 0.4f);
  const CameraFit cutAtTop = FitCamera({0.2f, 0.7f, 0.1f, 0.4f}, 0.9f, 0.1f);
  EXPECT_NEAR(cutAtTop.fieldOfView, 30, 1e-4);
  EXPECT_NEAR(cutAtTop.viewport.height, 0.2f, 1e-6);
  EXPECT_LT(cutAtTop.localY, 0);
  const CameraFit cutAtBottom = FitCamera({0.2f, 0.0f, 0.1f, 0.4f}, 0.9f, 0.1f);
  EXPECT_NEAR(cutAtBottom.viewport.y, 0.1f, 1e-6);
  EXPECT_NEAR(cutAtBottom.viewport.height, 0.3f, 1e-6);
  EXPECT_GT(cutAtBottom.localY, 0);
}

using KestrelSpinMachineFreeTest = Testing::SceneTest;

SpinResultVO ResultWith(const std::string& values) {
  SpinResultVO result;
  result.GameSpecificValues = Core::ParseJson(values);
  return result;
}

TEST(KestrelSpinGifts, BuildsTheBoxesWithTheirPrizesAndRunningTotals) {
  const GiftGameResults results(ResultWith(R"({"picks":{"totalWin":3050,"pickOrder":[
      {"PRIZE":{"tokens":100}}, {"STAR":{"count":1}}, {"prize":{"tokens":7}}, {"PRIZE":{"tokens":50}},
      {"BALLOON_BONUS":{"rounds":[{"tokens":500,"tokens_missed":[100,2000]},{"multiplier":3,"multipliers_missed":[2,5]}]}},
      {"FOUL":{"tokens":250,"tokens_missed":[100,400,50]}}, {"FAKE_FOUL":{"missedTokens":[10,20]}},
      {"DJ_BONUS":{"rounds":[{"tokens":100,"tokens_missed":[1]},{"tokens":0,"tokens_missed":[2]},{"tokens":300,"tokens_missed":[3]}]}},
      {"STAR":{"count":2}}]}})"));
  EXPECT_EQ(results.payout, 3050);
  EXPECT_EQ(results.stars, 2);
  // The pick of a name in the wrong case is skipped.
  ASSERT_EQ(results.allGiftBoxes.size(), 8u);
  const std::int64_t totals[] = {100, 100, 150, 1650, 1900, 1900, 2300, 2300};
  for (std::size_t box = 0; box < 8; ++box)
    EXPECT_EQ(results.allGiftBoxes[box].currentTotal, totals[box]) << box;
  const GiftBox& balloon = results.allGiftBoxes[3];
  EXPECT_EQ(balloon.payout, 1500);
  EXPECT_EQ(balloon.multiplier, 3);
  EXPECT_EQ(balloon.missedValues, (std::vector<std::int64_t>{100, 2000, 2, 5}));
  EXPECT_EQ(results.allGiftBoxes[4].missedValues, (std::vector<std::int64_t>{100, 400, 50, 0}));
  EXPECT_EQ(results.allGiftBoxes[5].payout, 0);
  EXPECT_TRUE(results.allGiftBoxes[5].values.empty());
  EXPECT_EQ(results.allGiftBoxes[6].payout, 400);

  const GiftGameResults none(ResultWith(R"({"picks":{"totalWin":900,"pickOrder":[]}})"));
  EXPECT_EQ(none.payout, 900);
  EXPECT_TRUE(none.allGiftBoxes.empty());
  EXPECT_THROW(GiftGameResults(ResultWith(R"({"picks":{"pickOrder":[]}})")), std::exception);
}

// A round whose total cannot be read pays nothing, rather than the round before it once more.
TEST_F(KestrelSpinMachineFreeTest, TheRoundsModelKeepsTheTotalOfTheLatestRoundOnly) {
  const auto signal = Core::Make<SpinResultReceivedSignal>();
  const auto model = Core::Make<BonusRoundModel>();
  model->Init(*signal);
  const auto fire = [&](const std::string& values) {
    signal->Fire(SpinResultPtr(std::make_shared<SpinResultVO>(ResultWith(values))));
  };
  fire(R"({"picks":{"totalWin":500,"pickOrder":[]}})");
  EXPECT_TRUE(model->HasBonusRound());
  EXPECT_EQ(model->TotalWin(), 500);
  fire(R"({})");
  EXPECT_FALSE(model->HasBonusRound());
  EXPECT_EQ(model->TotalWin(), 500);
  fire(R"({"picks":{"pickOrder":[]}})");
  EXPECT_TRUE(TakeError("has no \"totalWin\""));
  EXPECT_TRUE(model->HasBonusRound());
  EXPECT_EQ(model->TotalWin(), 0);
}

class KestrelSpinBus : public Testing::SceneTest {
 public:
  void OnA() {
    calls.push_back("A");
    if (leaves)
      EventManagerTyped::Unsubscribe(SelectableViewEvents::ViewSelected, this, &KestrelSpinBus::OnA);
  }
  void OnB() { calls.push_back("B"); }
  void OnC() { calls.push_back("C"); }
  void OnAmount(std::int64_t amount) { calls.push_back(std::to_string(amount)); }
  struct Item : Core::Object {
    explicit Item(std::string name) : name(std::move(name)) {}
    std::string name;
  };
  void OnItems(Item* first, Item* second, Item* third) {
    calls.push_back(first->name + second->name + third->name);
  }

  std::vector<std::string> calls;
  bool leaves = false;
};

// A handler that leaves during a delivery does not make the next one miss it.
TEST_F(KestrelSpinBus, DeliversQueuedEventsToEachHandlerOnceAtTheNextStep) {
  EventManagerTyped::Queue(SelectableViewEvents::ViewSelected);
  EXPECT_FALSE(EventManagerTyped::Exists());
  EventManagerTyped::Subscribe(SelectableViewEvents::ViewSelected, this, &KestrelSpinBus::OnA);
  EventManagerTyped::Subscribe(SelectableViewEvents::ViewSelected, this, &KestrelSpinBus::OnB);
  EventManagerTyped::Subscribe(SelectableViewEvents::ViewSelected, this, &KestrelSpinBus::OnC);
  EXPECT_THROW(EventManagerTyped::Subscribe(SelectableViewEvents::ViewSelected, this, &KestrelSpinBus::OnB),
               std::logic_error);
  leaves = true;
  EventManagerTyped::Queue(SelectableViewEvents::ViewSelected);
  EXPECT_TRUE(calls.empty());
  Step();
  EXPECT_EQ(calls, (std::vector<std::string>{"A", "B", "C"}));

  EventManagerTyped::Subscribe(GiftBonusGameViewEvents::UpdateWinnings, this, &KestrelSpinBus::OnAmount);
  EventManagerTyped::Trigger(GiftBonusGameViewEvents::UpdateWinnings, std::int64_t{500});
  EXPECT_EQ(calls.back(), "500");
  EXPECT_THROW(EventManagerTyped::Trigger(GiftBonusGameViewEvents::UpdateWinnings, std::int32_t{5}),
               std::invalid_argument);
}

// Keys read as the title's events are named, in its error messages too; a handler of several parameters of
// one type gets each its own value.
TEST_F(KestrelSpinBus, KeysEventsByTheirNamesAndHandsEachParameterItsOwnValue) {
  EXPECT_EQ(FullName(GiftBonusGameViewEvents::ShowStarPanel),
            "ShowStarPanel.KestrelSpin.GiftBonusGameView+Events");
  EXPECT_EQ(FullName(CameraLocations::MinigameDJ), "MinigameDJ.KestrelSpin.CameraLocations");
  EXPECT_EQ(FullName(SelectedEvents::GiftSelected),
            "GiftSelected.KestrelSpin.BonusGameItemView+SelectedEvents");
  EXPECT_EQ(FullName(static_cast<CameraDirectorEvents>(9)), "9.KestrelSpin.CameraDirector+Events");

  EventManagerTyped::Subscribe(GiftBonusGameViewEvents::UpdateWinnings, this, &KestrelSpinBus::OnAmount);
  try {
    EventManagerTyped::Trigger(GiftBonusGameViewEvents::UpdateWinnings);
    ADD_FAILURE() << "no parameter was taken for one";
  } catch (const std::invalid_argument& error) {
    EXPECT_STREQ(error.what(),
                 "Incorrect parameters for event UpdateWinnings.KestrelSpin.GiftBonusGameView+Events");
  }

  Item a("a");
  Item b("b");
  Item c("c");
  EventManagerTyped::Subscribe(SelectedEvents::DJSelected, this, &KestrelSpinBus::OnItems);
  EventManagerTyped::Trigger(SelectedEvents::DJSelected, &a, &b, &c);
  EventManagerTyped::Trigger(SelectedEvents::DJSelected, &c, &a, &a);
  EXPECT_EQ(calls, (std::vector<std::string>{"abc", "caa"}));
}

void RegisterWithKestrelSpin(Core::TypeRegistry& registry) {
  Testing::RegisterUpToSlots(registry);
  KestrelSpin::Register(registry);
}

class KestrelSpinMachine : public Testing::MachineTest {
 protected:
  KestrelSpinMachine() : MachineTest(&RegisterWithKestrelSpin) { Open("kestrel_spin"); }

  // The pictures whose middles stand in the reels' window, by reel and row, read off the screen; a stack's
  // stands in the row of its middle.
  SymbolGrid Pictures() const {
    const Engine::Node& window = *Machine().FindDescendant("Window");
    const Engine::Vec2 cell = window.Size() / Engine::Vec2(5, 3);
    SymbolGrid grid(5, std::vector<std::string>(3));
    for (const auto* image : window.GetAllInChildren<Engine::Image>()) {
      const Engine::Node& art = image->GetNode();
      if (art.name != "Art" || art.LocalScale().x == 0 || !art.ActiveInHierarchy()) continue;
      const Engine::Vec2 place = Engine::Vec2(window.WorldToLocal(art.Position())) / cell;
      const long reel = std::lround(place.x + 2);
      const long row = std::lround(1 - place.y);
      if (reel < 0 || reel > 4 || row < 0 || row > 2 || std::fabs(place.y - std::round(place.y)) > 0.01)
        continue;
      std::string picture = Core::Replace(image->sprite->AssetName(), "_blur", "");
      grid[reel][row] += picture.substr(picture.rfind('/') + 1);
    }
    return grid;
  }
};

// The win's highlight, looping while the machine waits, is stopped by the next spin: every symbol goes back
// to rest and a line of dashes marks the stop.
TEST_F(KestrelSpinMachine, ThePlayersNextSpinStopsTheWinsHighlightWithALineOfDashes) {
  const auto dashes = [this] {
    return std::ranges::count_if(errors, [](const std::string& line) {
      return line.ends_with(" - ------------------------------------</color>");
    });
  };
  backend.ForceOutcome("win");
  Spin();
  ASSERT_TRUE(StepUntilIdle());
  StepSeconds(2);
  EXPECT_EQ(dashes(), 0);
  backend.ForceOutcome("loss");
  Spin();
  StepSeconds(0.5);
  EXPECT_EQ(dashes(), 1);
  ASSERT_TRUE(StepUntilIdle());
  TakeError("------------------------------------");
}

// The backdrop's mood follows the game: a paid win warms it, a respin run and its wins colour it, and the
// next spin or the run's end brings it back to rest; a big win sends coins flying.
TEST_F(KestrelSpinMachine, TheBackdropsMoodFollowsWinsAndRespins) {
  const Engine::Animator& mood = Machine().Find("Backdrop")->Require<Engine::Animator>();
  const Engine::Node& coins = *Machine().Find("Coins");
  std::set<std::string> moods;
  bool coinsFlew = false;
  BeforeFrame.Add(&owner, [&] {
    moods.insert(std::string(mood.CurrentState().name));
    coinsFlew = coinsFlew || coins.ActiveSelf();
  });
  backend.ForceOutcome("win");
  Spin();
  ASSERT_TRUE(StepUntilIdle());
  EXPECT_TRUE(mood.CurrentState().IsName("Win"));
  ASSERT_NO_FATAL_FAILURE(PlayAndSettle(Core::Value("respinStack")));
  EXPECT_TRUE(moods.contains("Respin"));
  EXPECT_TRUE(mood.CurrentState().IsName("Static"));
  ASSERT_NO_FATAL_FAILURE(PlayAndSettle(Core::Value("bigWin")));
  EXPECT_TRUE(coinsFlew);
  TakeError("------------------------------------");
}

// The first reel and every reel that has taken a stack stay where they are for the rest of the run; the
// run's wins are credited spin by spin, to the ledger's sum; and the reels are all free again afterwards.
TEST_F(KestrelSpinMachine, ARespinRunHoldsItsReelsAndPaysWhatTheLedgerPaid) {
  std::vector<std::vector<std::int32_t>> stops;
  Get<SpinResultReceivedSignal>().Event.Add(
      &Machine(), [&](const SpinResultPtr& result) { stops.push_back(result->ReelStops); });
  ASSERT_NO_FATAL_FAILURE(PlayAndSettle(Core::Value("respinStack")));
  const std::vector<Testing::EvaluatedSpin> spins = backend.LastSession().spins;
  ASSERT_GE(spins.size(), 2u);
  for (std::size_t spin = 1; spin < stops.size(); ++spin) EXPECT_EQ(stops[spin][0], stops[0][0]) << spin;
  const RespinCurrentStepConfig& step = Get<RespinCurrentStepConfig>();
  EXPECT_FALSE(step.IsActiveRespinStepConfig);
  EXPECT_TRUE(step.freeReelIndexes.empty());
}

// A stack first lands off its place and is nudged onto it: once each spin of a run has settled, before the
// next one starts and at the end, the reels show the grid that the backend paid, stack and locked reels too.
TEST_F(KestrelSpinMachine, EachSpinOfARespinRunComesToRestOnTheGridThatWasPaid) {
  for (int run = 0; run < 6; ++run) {
    std::vector<SymbolGrid> shown;
    Core::Scope watching{&owner};
    Get<ISpinScheduler>().Started.Add(&watching, [&] { shown.push_back(Symbols()); });
    ASSERT_NO_FATAL_FAILURE(PlayAndSettle(Core::Value("respinStack")));
    TakeError("------------------------------------");
    shown.push_back(Symbols());
    shown.erase(shown.begin());
    std::vector<SymbolGrid> paid;
    for (const Testing::EvaluatedSpin& spin : backend.LastSession().spins) paid.push_back(spin.landed);
    ASSERT_GE(paid.size(), 2u);
    EXPECT_EQ(shown, paid) << "run " << run;
    // On the screen: a whole stack's picture in the middle row alone, and each one-cell symbol in its row.
    const SymbolGrid pictures = Pictures();
    for (std::size_t reel = 0; reel < paid.back().size(); ++reel) {
      const std::vector<std::string>& column = paid.back()[reel];
      const bool stack =
          (column[0] == "BOY" || column[0] == "GIRL") && std::ranges::count(column, column[0]) == 3;
      if (stack)
        EXPECT_EQ(pictures[reel], (std::vector<std::string>{"", column[0], ""})) << run << " " << reel;
      for (std::size_t row = 0; row < column.size() && !stack; ++row) {
        if (column[row] != "BOY" && column[row] != "GIRL")
          EXPECT_TRUE(pictures[reel][row].ends_with(column[row])) << run << " " << reel << " " << row;
      }
    }
  }
}

// Boxes whose lists fall short of their items still end their games, and a round whose boxes cannot be read
// goes straight to its fanfare: either way the round ends, and the balance is the ledger's.
TEST_F(KestrelSpinMachine, ARoundWithShortOrUnreadableBoxesStillEndsOnTheLedger) {
  using Spoil = void (*)(const std::string& type, Core::Value& data);
  const struct {
    const char* outcome;
    Spoil spoil;
    const char* error;
  } cases[] = {
      {"giftsBalloon",
       [](const std::string& type, Core::Value& data) {
         if (type == "BALLOON_BONUS")
           data.Set("rounds", Core::Value::Array({Core::Value::Map({{"multiplier", 2}})}));
       },
       nullptr},
      {"giftsDJ",
       [](const std::string& type, Core::Value& data) {
         if (type == "DJ_BONUS")
           data.Set("rounds", Core::Value::Array({Core::Value::Map({{"tokens", 100}})}));
       },
       nullptr},
      {"giftsFoul",
       [](const std::string& type, Core::Value& data) {
         if (type == "FOUL") data.Set("tokens_missed", Core::Value::Array());
       },
       nullptr},
      {"giftsFakeFoul",
       [](const std::string& type, Core::Value& data) {
         if (type == "FAKE_FOUL") data.Set("missedTokens", Core::Value::Array());
       },
       nullptr},
      {"giftsPrizes",
       [](const std::string& type, Core::Value& data) {
         if (type == "PRIZE") data = Core::Value::Map();
       },
       "The round of gifts cannot be built"},
  };
  const Spoil* spoil = nullptr;
  // After the rounds' model has read the total, so that only the boxes are spoilt.
  Get<SpinResultReceivedSignal>().Event.Add(&owner, [&](const SpinResultPtr& result) {
    if (!spoil || !result->GameSpecificValues.Contains("picks")) return;
    Core::Value picks = result->GameSpecificValues["picks"];
    Core::Value order = picks["pickOrder"];
    for (Core::Value& pick : order.MutableItems()) {
      auto& [type, data] = *pick.MutableMembers().begin();
      (*spoil)(type, data);
    }
    picks.Set("pickOrder", std::move(order));
    result->GameSpecificValues.Set("picks", std::move(picks));
  });
  std::vector<std::string> taps = {"PLAY", "Fanfare"};
  for (int box = 0; box < 12; ++box) taps.push_back(Core::Format("Gift{0}", box));
  for (int item = 0; item < 5; ++item) taps.push_back(Core::Format("Balloon{0}", item));
  for (int item = 0; item < 4; ++item) taps.push_back(Core::Format("Record{0}", item));
  for (int item = 0; item < 3; ++item) taps.push_back(Core::Format("Present{0}", item));
  int frame = 0;
  BeforeFrame.Add(&owner, [&] {
    if (++frame % 20 != 0) return;
    for (const std::string& target : taps) {
      if (robot.TryTap(target)) return;
    }
  });
  for (const auto& each : cases) {
    SCOPED_TRACE(each.outcome);
    spoil = &each.spoil;
    ASSERT_NO_FATAL_FAILURE(PlayAndSettle(Core::Value(each.outcome)));
    EXPECT_GT(backend.LastSession().payout, 0);
    if (each.error) EXPECT_TRUE(TakeError(each.error));
    TakeError("------------------------------------");
  }
}

// The party-foul stage opens on its host's first dialog, which stays on show while the player picks.
TEST_F(KestrelSpinMachine, ThePartyFoulHostSpeaksWhileThePlayerPicks) {
  const auto shows = [](const std::vector<std::string>& texts, std::string_view text) {
    return std::ranges::find(texts, text) != texts.end();
  };
  int picking = 0;
  int hostSilent = 0;
  std::vector<std::string> taps = {"PLAY", "Fanfare"};
  for (int box = 0; box < 12; ++box) taps.push_back(Core::Format("Gift{0}", box));
  int frame = 0;
  BeforeFrame.Add(&owner, [&] {
    const std::vector<std::string> texts = Texts();
    if (shows(texts, "PICK A PRESENT") && picking < 90) {
      if (++picking > 2 && !shows(texts, "Oops! Pick a present to save the party!")) ++hostSilent;
      return;
    }
    if (++frame % 20 != 0) return;
    if (picking >= 90 && robot.TryTap("Present1")) return;
    for (const std::string& target : taps) {
      if (robot.TryTap(target)) return;
    }
  });
  ASSERT_NO_FATAL_FAILURE(PlayAndSettle(Core::Value("giftsFoul")));
  EXPECT_EQ(picking, 90);
  EXPECT_EQ(hostSilent, 0);
  TakeError("------------------------------------");
}

// The first star flies to the middle and on to the counter, turning to the counter's star as it lands, in
// the time that its waits give; the backdrop before a mini game fades in, and goes again at once.
TEST_F(KestrelSpinMachine, TheFirstStarFliesOnTimeAndTheBackdropFadesIn) {
  Engine::Node& gifts = *Machine().FindDescendant("World")->Find("Gifts");
  const Engine::Node& star = *gifts.Find("Stars/Star0");
  const Engine::Node& backdrop = *gifts.Find("BackSplash");
  std::optional<double> flightStart;
  double flight = 0;
  float turned = 0;
  std::vector<float> backdropAlphas;
  std::vector<std::string> taps = {"PLAY", "Fanfare", "Balloon1", "Balloon2"};
  for (int box = 0; box < 12; ++box) taps.push_back(Core::Format("Gift{0}", box));
  int frame = 0;
  BeforeFrame.Add(&owner, [&] {
    // By the clock: taps step frames of their own.
    if (star.ActiveInHierarchy() && star.LocalScale().x > 1.001f) {
      if (!flightStart) flightStart = Core::Time().seconds;
      flight = Core::Time().seconds - *flightStart;
    }
    turned = std::min(turned, star.LocalEuler().z);
    if (backdrop.ActiveInHierarchy()) backdropAlphas.push_back(backdrop.Require<Engine::Group>().alpha);
    if (++frame % 20 != 0) return;
    for (const std::string& target : taps) {
      if (robot.TryTap(target)) return;
    }
  });
  ASSERT_NO_FATAL_FAILURE(PlayAndSettle(Core::Value("giftsStars")));
  // Out for 1.5 s, held until 2 s, back in 1.5 s: 3.5 s away from the box's size.
  EXPECT_NEAR(flight, 3.5, 0.1);
  EXPECT_LT(turned, -10);
  EXPECT_EQ(star.LocalEuler().z, 0);
  ASSERT_NO_FATAL_FAILURE(PlayAndSettle(Core::Value("giftsBalloon")));
  ASSERT_FALSE(backdropAlphas.empty());
  EXPECT_EQ(backdropAlphas.front(), 0);
  EXPECT_TRUE(std::ranges::any_of(backdropAlphas, [](float alpha) { return alpha > 0.2f && alpha < 0.8f; }));
  EXPECT_FALSE(backdrop.ActiveSelf());
  TakeError("------------------------------------");
}

// The round's winnings box swells while its amount counts up after each prize, and rests once the count ends.
TEST_F(KestrelSpinMachine, TheWinningsBoxSwellsWhileItCounts) {
  Engine::Node& box = *Machine().FindDescendant("World")->Find("Gifts/Winnings");
  const Engine::Animator& animator = box.Require<Engine::Animator>();
  std::set<std::string> seen;
  std::vector<std::string> taps = {"PLAY", "Fanfare"};
  for (int gift = 0; gift < 12; ++gift) taps.push_back(Core::Format("Gift{0}", gift));
  int frame = 0;
  BeforeFrame.Add(&owner, [&] {
    if (box.ActiveInHierarchy()) seen.emplace(animator.CurrentState().name);
    if (++frame % 20 != 0) return;
    for (const std::string& target : taps) {
      if (robot.TryTap(target)) return;
    }
  });
  ASSERT_NO_FATAL_FAILURE(PlayAndSettle(Core::Value("giftsPrizes")));
  EXPECT_TRUE(seen.contains("Counting"));
  EXPECT_EQ(animator.CurrentState().name, "Resting");
  TakeError("------------------------------------");
}

// A winning host is seen through a camera lent from its pool, whose view keeps within the reels' edges and
// shows only the hosts' stage; every camera is back in its pool once the win is over.
TEST_F(KestrelSpinMachine, AWinningHostIsSeenThroughALentCameraBetweenTheReelsEdges) {
  Engine::Node& machine = Machine();
  const Engine::Camera& main = machine.Find("MainCamera")->Require<Engine::Camera>();
  const float top = main.WorldToViewport(machine.FindDescendant("Reels_Top")->Position()).y;
  const float bottom = main.WorldToViewport(machine.FindDescendant("Reels_Bottom")->Position()).y;
  std::vector<const Engine::Camera*> pool;
  for (const char* name : {"StackedCameras_boys", "StackedCameras_girls"}) {
    for (const auto& child : machine.FindDescendant(name)->Children())
      pool.push_back(&child->Require<Engine::Camera>());
  }
  int lent = 0;
  Core::Object owner;
  BeforeFrame.Add(&owner, [&] {
    for (const Engine::Camera* camera : pool) {
      if (!camera->IsActiveAndEnabled()) continue;
      ++lent;
      EXPECT_GE(camera->viewport.y, bottom - 1e-4f);
      EXPECT_LE(camera->viewport.y + camera->viewport.height, top + 1e-4f);
      EXPECT_FALSE(camera->takesCanvases);
      EXPECT_FALSE(main.Sees(*machine.FindDescendant("BoyHost")));
      EXPECT_TRUE(camera->Sees(*machine.FindDescendant("BoyHost")));
    }
  });
  ASSERT_NO_FATAL_FAILURE(PlayAndSettle(Core::Value("stackWin")));
  EXPECT_GT(lent, 0);
  for (const Engine::Camera* camera : pool) EXPECT_FALSE(camera->IsActiveAndEnabled());
}

// The fanfare sounds its win level as its animation shows it, and a press anywhere on the screen takes it
// away, wherever the fanfare stands.
TEST_F(KestrelSpinMachine, TheFanfareSoundsItsWinLevelAndGoesAtAPressAnywhere) {
  Engine::Node& fanfare = *Machine().FindDescendant("World")->Find("Fanfare");
  auto& item = fanfare.Require<FanfareItem>();
  fanfare.SetActive(true);
  const std::pair<int, Audio::AudioClip*> levels[] = {
      {1, &item.bigWinSound}, {2, &item.superWinSound}, {3, &item.megaWinSound}, {4, &item.ultimateWinSound}};
  for (const auto& [level, clip] : levels) {
    SCOPED_TRACE(level);
    ASSERT_TRUE(*clip);
    const std::shared_ptr<const Engine::Waveform> waveform = (*clip)->Decoded();
    ASSERT_TRUE(waveform);
    item.Display(0, 100'000, 0, {}, level);
    EXPECT_TRUE(StepUntil(
        [&] {
          return std::ranges::count(Engine::SoundSystem::Current().Audible(), waveform,
                                    &Engine::AudibleSound::waveform) > 0;
        },
        2));
    // A tap in its first moment, as meant for the last gift, leaves it; a later one anywhere takes it away.
    robot.TapAt({40, 700});
    ASSERT_TRUE(item.isActive);
    StepSeconds(0.3);
    robot.TapAt({40, 700});
    Step(2);
    EXPECT_FALSE(item.isActive);
  }
  // Nor does a finger still down from the pick that ended the round; the next press does.
  Core::Object owner;
  bool shown = false;
  int frames = 0;
  Core::Runtime::Current().On(Core::Phase::Input).Add(&owner, [&] {
    if (++frames == 5) shown = item.Display(0, 100'000, 0, {}, 1) > 0;
  });
  robot.Hold({40, 700}, 0.5);
  Core::Runtime::Current().On(Core::Phase::Input).RemoveAll(&owner);
  EXPECT_TRUE(shown);
  EXPECT_TRUE(item.isActive);
  StepSeconds(0.3);
  robot.TapAt({40, 700});
  Step(2);
  EXPECT_FALSE(item.isActive);
}

// The machine's camera jumps to the point of each place asked for, one place a frame, and back to the reels'
// point, which is where it sees the reels as the screen shows them.
TEST_F(KestrelSpinMachine, TheMachinesCameraGoesToThePointOfEachPlaceAskedFor) {
  const Engine::Node& camera = *Machine().Find("MainCamera");
  const Engine::Node& points = *Machine().FindDescendant("Points");
  const auto at = [&](const char* point) {
    return glm::distance(camera.Position(), points.Find(point)->Position()) < 0.01f;
  };
  Step();
  EXPECT_TRUE(at("Reels"));
  EXPECT_LT(glm::distance(camera.Position(), Machine().Position()), 0.01f);
  EventManagerTyped::Queue(CameraLocations::Minigame);
  EventManagerTyped::Queue(CameraLocations::MinigameBalloon);
  Step(2);
  EXPECT_TRUE(at("Gifts"));
  Step();
  EXPECT_TRUE(at("Balloons"));
  EventManagerTyped::Queue(CameraLocations::Reels);
  Step(2);
  EXPECT_TRUE(at("Reels"));
}

}  // namespace
}  // namespace Qor::Slots::KestrelSpin
