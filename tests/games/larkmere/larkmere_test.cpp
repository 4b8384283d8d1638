#include <map>

#include "core/json.h"
#include "engine/render/canvas.h"
#include "games/larkmere/collection.h"
#include "games/larkmere/data.h"
#include "games/larkmere/jackpot.h"
#include "games/larkmere/map.h"
#include "games/larkmere/notifications.h"
#include "games/larkmere/picker.h"
#include "games/larkmere/register.h"
#include "games/larkmere/register_parts.h"
#include "host/game_services.h"
#include "host/vfx_service.h"
#include "plinth/flow/registry.h"
#include "plinth/networking/weft_tools.h"
#include "slots/bets/bet_model.h"
#include "slots/reels/spin_scheduler.h"
#include "slots/sequences/registry.h"
#include "slots/sequences/task.h"
#include "slots/spin/signals.h"
#include "slots/utils/formatting_tools.h"
#include "support/slots/machine_test.h"

namespace Qor::Slots::Larkmere {
namespace {

void RegisterWithLarkmere(Core::TypeRegistry& registry) {
  Testing::RegisterUpToSlots(registry);
  Larkmere::Register(registry);
}

class LarkmereTest : public Testing::MachineTest {
 protected:
  LarkmereTest() : MachineTest(&RegisterWithLarkmere) { Open("larkmere"); }

  bool PlayThrough() {
    Spin();
    return StepUntilState("SPINNING") && StepUntilIdle();
  }

  ProgressionDataVO& Progress() const { return *Get<ILMCollectionModel>().CurrentProgressionStatus(); }
  LMPickerView& Picker() const { return Machine().FindDescendant("Picker")->Require<LMPickerView>(); }
  std::int64_t Cost() const {
    const ProgressionDataVo step = Get<ILMDynamicDataModel>().GetProgressionDataForStep(Progress().Step);
    return step.Size ? step.Size->at(static_cast<std::size_t>(Progress().Level)) : 0;
  }

  // Starts a task of the title's flow by its name. The result counts its completions.
  template <class... Parameters>
  std::shared_ptr<int> Run(std::string_view name, Parameters... parameters) {
    const auto& declaration =
        Get<Core::TypeRegistry>().Catalog<GameStates::SerializableConfig::KitFlowNames>().tasks.GetTaskType(
            name);
    EXPECT_EQ(declaration.Parameters.size(), sizeof...(Parameters)) << name;
    const auto task =
        Game().Create(declaration.Recipe, {Core::Argument(parameters)...}).template As<Sequences::ITask>();
    Game().Keep(task.template As<Core::Object>());
    auto completions = std::make_shared<int>(0);
    task->Completed.Add(&owner, [completions] { ++*completions; });
    task->Execute();
    return completions;
  }

  // Opens the picker, opens the first chest of the step that is still shut, and closes it again; a chest that
  // ends the step closes the picker by itself and plays the super free spins.
  bool PickAChest() {
    Picker().TogglePopupState(true);
    if (!StepUntilState("PICKER")) return false;
    std::int32_t chest = 0;
    for (const ChestDataVo& opened :
         Get<ILMPickerModel>().GetChestDataForStep(Core::Saturate<std::int32_t>(Progress().Step)))
      if (opened.Index == chest) ++chest;
    Picker().RevealChest(chest);
    StepSeconds(3.5);
    if (Picker().IsPickerOpen()) Picker().TogglePopupState(false);
    return StepUntilIdle();
  }
};

// How opaque a graphic is drawn, with the groups above it.
float DrawnOpacity(const Engine::Graphic& graphic) {
  if (!graphic.GetNode().ActiveInHierarchy()) return 0;
  float opacity = graphic.Opacity();
  for (const Engine::Node* node = &graphic.GetNode(); node != nullptr; node = node->Parent())
    if (const auto* group = node->Get<Engine::Group>()) opacity *= group->alpha;
  return opacity;
}

TEST(LarkmereFormatter, ShortensTokenAmounts) {
  const std::pair<std::int64_t, const char*> cases[] = {
      {9999, "9999"},        {10000, "10K"},      {12345, "12.3K"},      {99999, "99.9K"},
      {999999, "999.9K"},    {1000000, "1M"},     {1234567, "1.23M"},    {12345678, "12.34M"},
      {123456789, "123.4M"}, {100050000, "100M"}, {999999999, "999.9M"}, {1000000000, "1B"},
      {2500000000, "2.5B"}};
  for (const auto& [tokens, text] : cases) EXPECT_EQ(LMFormatter::FormatBMKC(tokens), text) << tokens;
}

// Grid row i of a reel stopped at s shows strip index (i + s - 1) modulo the strip's length.
TEST(LarkmereReels, MapsAGridRowToItsStripIndex) {
  EXPECT_EQ(StripIndexOf(0, 0, 30, -1), 29);
  EXPECT_EQ(StripIndexOf(1, 0, 30, -1), 0);
  EXPECT_EQ(StripIndexOf(2, 17, 30, -1), 18);
  EXPECT_EQ(StripIndexOf(2, 29, 30, -1), 0);
  EXPECT_EQ(StripIndexOf(0, 5, 30, 2), 7);
}

// Every grid that comes to rest is the one the backend paid, and the balance stays the ledger's, through
// quick stops, bet changes across the zones, hearts, chests, the steps' super free spins, jackpots and free
// spins.
TEST_F(LarkmereTest, ShowsWhatTheBackendPaidOverAThousandSpins) {
  std::map<std::string, int> seen;
  PlayAThousandSpins(
      40, 90, [this] { return PlayThrough(); },
      [&](int spin, const Testing::EvaluatedSession& session) {
        if (session.spins.size() == 1) ASSERT_EQ(Symbols(), session.spins.back().grid) << "spin " << spin;
        for (const Testing::EvaluatedSpin& shown : session.spins) seen[shown.state] += 1;
        if (Progress().Currency >= Cost() && Cost() > 0) {
          ASSERT_TRUE(PickAChest()) << "spin " << spin;
          ASSERT_EQ(Balance(), LedgerBalance()) << "pick after spin " << spin;
          ++seen["picks"];
          for (const Testing::EvaluatedSpin& shown : backend.LastSession().spins) seen[shown.state] += 1;
        }
      });
  EXPECT_GT(seen["FREESPINS"], 0);
  EXPECT_GT(seen["picks"], 5);
  EXPECT_GT(seen["SUPERFREESPINS"], 0);
}

// Five step-ending chests walk a level: the fifth shows the level's popup, and the next level's map starts
// empty, its chests all shut.
TEST_F(LarkmereTest, TheFifthStepEndingChestCompletesTheLevel) {
  SetBalance(1'000'000'000);
  for (int step = 0; step < 5; ++step) {
    backend.ForceOutcome("stepEnd");
    ASSERT_TRUE(PlayThrough()) << step;
    ASSERT_TRUE(PickAChest()) << step;
    ASSERT_EQ(Balance(), LedgerBalance()) << step;
    EXPECT_EQ(Progress().Step, (step + 1) % 5) << step;
    EXPECT_EQ(Get<ILMMapModel>().CurrentNodeIndex(), step < 4 ? (step + 1) * 10 : 0) << step;
  }
  EXPECT_EQ(Progress().Level, 1);
  EXPECT_TRUE(Get<ILMPickerModel>().GetChestDataForStep(0).empty());
  EXPECT_FALSE(Get<ILMCollectionModel>().IsLevelCompleted());
}

// A pick reply leads the step on, and the one that ends the fifth step completes the level.
TEST_F(LarkmereTest, APickReplyMovesTheStepAndCompletesTheLevel) {
  struct Case {
    std::int64_t step;
    std::string next;
    std::int64_t expectedStep;
    bool completed;
  } cases[] = {{3, "BASEGAME", 2, false}, {3, "SUPERFREESPINS", 3, false}, {5, "SUPERFREESPINS", 0, true}};
  auto& collection = static_cast<LMCollectionsPresenter&>(Get<ILMCollectionModel>());
  for (const Case& c : cases) {
    auto result = std::make_shared<SpinResultVO>();
    result->NextGameState = c.next;
    result->GameSpecificValues.Set(
        "progression",
        Core::Value::Map({{"step", c.step}, {"level", 1}, {"currency", 0}, {"averageBet", 100}}));
    collection.OnPickerResponseReceived(result);
    EXPECT_EQ(Progress().Step, c.expectedStep) << c.step << c.next;
    EXPECT_EQ(collection.IsLevelCompleted(), c.completed) << c.step << c.next;
  }
  // On the last level the level stays, and the flag clears.
  const std::int64_t level = Progress().Level;
  Progress().Level = Get<ILMDynamicDataModel>().TotalLevelsCount() - 1;
  bool called = false;
  collection.IncrementLevel({&owner, [&] { called = true; }});
  EXPECT_TRUE(called);
  EXPECT_FALSE(collection.IsLevelCompleted());
  EXPECT_EQ(Progress().Level, Get<ILMDynamicDataModel>().TotalLevelsCount() - 1);
  Progress().Level = level;
}

// The map unlocks one node for each chest revealed; a second advance that starts before the first ends
// finishes the first, whose caller still hears of it, and nodes past the map's end are left alone.
TEST_F(LarkmereTest, TheMapFinishesAnAdvanceThatAnotherInterrupts) {
  auto& map = Get<ILMMapModel>();
  auto& picker = Get<ILMPickerModel>();
  map.InitMap(2, 3);
  EXPECT_EQ(map.CurrentNodeIndex(), 23);
  int first = 0;
  int second = 0;
  picker.SetChestsRevealed(3);
  map.AdvanceToNextMilestone({&owner, [&] { ++first; }});
  picker.SetChestsRevealed(2);
  map.AdvanceToNextMilestone({&owner, [&] { ++second; }});
  EXPECT_EQ(first, 1);
  StepSeconds(1);
  EXPECT_EQ(second, 1);
  EXPECT_EQ(picker.ChestsRevealed(), 0);
  map.InitMap(4, 9);
  picker.SetChestsRevealed(4);
  map.AdvanceToNextMilestone({&owner, [&] { ++second; }});
  StepSeconds(1);
  EXPECT_EQ(second, 2);
}

// The wait after a win ends on a spin request or the picker's opening, whichever comes first, and only once;
// a change of bet on the way clears the win on show and leaves it waiting.
TEST_F(LarkmereTest, TheWaitAfterAWinEndsOnceOnASpinOrThePicker) {
  const auto completions = Run("LMWaitForPickerOrSpinActionTask", true, true);
  Get<IBetModel>().Updated.Raise();
  Get<IBetModel>().Updated.Raise();
  EXPECT_EQ(*completions, 0);
  Get<ILMPickerModel>().OnPickerOpened.Raise();
  EXPECT_EQ(*completions, 1);
  Get<SpinRequestedSignal>().Fire();
  Get<ILMPickerModel>().OnPickerOpened.Raise();
  EXPECT_EQ(*completions, 1);
}

// A line's message shows while its loop runs, and goes with it when the next spin starts.
// The bar grows to its share of the level's cost, and celebrates once a fill unless a whole cost more comes.
TEST_F(LarkmereTest, TheHeartBarFillsToItsShareAndCelebratesOnceAFill) {
  LMProgressBar& bar = Machine().FindDescendant("Journey")->Require<LMProgressBar>();
  Engine::Animator& animator = *bar.progressBarAnimator;
  Engine::Node& fill = *bar.progressBar;
  const auto played = [&](const char* trigger) {
    const bool set = animator.GetBool(trigger);
    animator.ResetTrigger(LMProgressBar::FillTrigger);
    animator.ResetTrigger(LMProgressBar::CompletedTrigger);
    return set;
  };
  bar.InitializeProgressBar(0, {1000});
  bar.SetBar(250, true);
  EXPECT_FLOAT_EQ(fill.Size().x, bar.maxWidth / 4);
  EXPECT_EQ(bar.CurrentProgressBarFillValue(), 250);
  EXPECT_TRUE(played(LMProgressBar::FillTrigger));

  bar.AddToBar(800);
  EXPECT_FALSE(animator.GetBool(LMProgressBar::FillTrigger));
  EXPECT_TRUE(played(LMProgressBar::CompletedTrigger));
  StepSeconds(0.6);
  EXPECT_FLOAT_EQ(fill.Size().x, bar.maxWidth);
  EXPECT_EQ(bar.CurrentProgressBarFillValue(), 1050);

  bar.AddToBar(100);
  EXPECT_FALSE(played(LMProgressBar::CompletedTrigger));
  bar.AddToBar(900);  // a whole cost since the celebration
  EXPECT_TRUE(played(LMProgressBar::CompletedTrigger));

  bar.Reset();
  StepSeconds(0.6);
  EXPECT_FLOAT_EQ(fill.Size().x, 0);
  bar.SetMax();
  EXPECT_EQ(bar.CurrentProgressBarFillValue(), 0);
  StepSeconds(0.6);
  EXPECT_FLOAT_EQ(fill.Size().x, bar.maxWidth);
}

// After a change of bet the note is green above the walk's average bet, red at or below it, says "below" only
// under it, and leaves as the reels start.
TEST_F(LarkmereTest, TheRaiseBetNoteComparesTheBetWithTheWalksAverage) {
  LMMetaGameNotifications& note = Machine().FindDescendant("RaiseBet")->Require<LMMetaGameNotifications>();
  Engine::ClipPlayer& clips = *note.metaGameNotificationsAnimations;
  Engine::Image& panel = *note.bgImagesForNotification.front();
  const std::int64_t bet = Get<IBetModel>().CurrentTotalBet();
  struct Case {
    std::int64_t average;
    bool green;
    const char* clip;
  };
  for (const Case& test : {Case{bet - 1, true, "Raise_Bet_Notification_AboveAvgBet"},
                           Case{bet, false, "Raise_Bet_Notification_AboveAvgBet"},
                           Case{bet + 1, false, "Raise_Bet_Notification_BelowAvgBet"}}) {
    note.SetAverageBet(test.average);
    note.ShowNotification(false);
    EXPECT_EQ(panel.color == note.greenColor, test.green) << test.average;
    EXPECT_TRUE(clips.IsPlaying(test.clip)) << test.average;
    EXPECT_NE(note.avgBetText->text.find("Bonus Bet  :  " + Utils::FormattingTools::FormatBMKC(test.average)),
              std::string::npos);
  }
  const auto picture = LMMetaGameNotifications::SpriteAssetIndexForCharacterPictures[static_cast<std::size_t>(
      std::clamp<std::int64_t>(Progress().Step, 0, 4))];
  EXPECT_NE(note.avgBetText->text.find("<sprite=" + std::to_string(picture) + ">"), std::string::npos);
  note.SetAverageBet(0);
  note.ShowNotification(false);
  EXPECT_EQ(note.avgBetText->text.find("Bonus Bet"), std::string::npos);

  Spin();
  ASSERT_TRUE(StepUntilState("SPINNING"));
  EXPECT_TRUE(clips.IsPlaying("Raise_Bet_Notification_Outro"));
}

// The note fades out whole, fill, rim and text together, and each later showing brings it back with its tint.
TEST_F(LarkmereTest, TheRaiseBetNoteShowsItsTintEachTime) {
  LMMetaGameNotifications& note = Machine().FindDescendant("RaiseBet")->Require<LMMetaGameNotifications>();
  const Engine::Image& panel = *note.bgImagesForNotification.front();
  const Engine::Label& text = *note.avgBetText;
  const std::int64_t bet = Get<IBetModel>().CurrentTotalBet();
  for (const std::int64_t average : {bet - 1, bet + 1, bet - 1}) {
    SCOPED_TRACE(average);
    note.SetAverageBet(average);
    note.ShowNotification(true);
    StepSeconds(1);
    EXPECT_EQ(panel.color, average < bet ? note.greenColor : note.redColor);
    EXPECT_NEAR(DrawnOpacity(panel), 1, 0.01);
    EXPECT_NEAR(DrawnOpacity(text), 1, 0.01);
    StepSeconds(note.notificationLifeTime);
    EXPECT_NEAR(DrawnOpacity(panel), 0, 0.01);
    EXPECT_NEAR(DrawnOpacity(text), 0, 0.01);
    StepSeconds(1.5);
  }
}

// The picker's countdown fades out whole, and comes back with its panel each time it shows.
TEST_F(LarkmereTest, ThePickersCountdownComesBackWithItsPanel) {
  Picker().TogglePopupState(true);
  ASSERT_TRUE(StepUntilState("PICKER"));
  Engine::ClipPlayer& clips = *Picker().timerPopUpAnimation;
  const Engine::Image& panel = clips.GetNode().Find("Panel")->Require<Engine::Image>();
  const Engine::Label& title = clips.GetNode().Find("Panel/Title")->Require<Engine::Label>();
  for (int showing = 0; showing < 2; ++showing) {
    SCOPED_TRACE(showing);
    clips.Play(LMPickerView::TimerPopUpIntro);
    StepSeconds(0.5);
    clips.Play(LMPickerView::TimerPopUpIdle);
    StepSeconds(0.2);
    EXPECT_NEAR(DrawnOpacity(panel), 1, 0.01);
    EXPECT_NEAR(DrawnOpacity(title), 1, 0.01);
    clips.Play(LMPickerView::TimerPopUpExit);
    StepSeconds(0.4);
    EXPECT_NEAR(DrawnOpacity(panel), 0, 0.01);
    EXPECT_NEAR(DrawnOpacity(title), 0, 0.01);
    clips.Play(LMPickerView::TimerPopUpDisable);
    StepSeconds(0.1);
  }
  Picker().TogglePopupState(false);
  ASSERT_TRUE(StepUntilIdle());
}

TEST_F(LarkmereTest, ALinesMessageGoesWithItsLoop) {
  const auto shows = [&] {
    return std::ranges::any_of(Texts(), [](const std::string& text) { return text.starts_with("LINE "); });
  };
  backend.ForceOutcome("jackpotHit");
  ASSERT_TRUE(PlayThrough());
  StepSeconds(1);
  EXPECT_TRUE(shows());
  backend.ForceOutcome("loss");
  Spin();
  ASSERT_TRUE(StepUntilState("SPINNING"));
  EXPECT_FALSE(shows());
  ASSERT_TRUE(StepUntilIdle());
  EXPECT_FALSE(shows());
}

// A jackpot hit of a negative amount is a malformed reply, whatever the placeholder becomes: it is logged, it
// is no hit, nothing is credited or shown for it, and the game goes on to its next spin.
TEST_F(LarkmereTest, AJackpotHitOfANegativeAmountIsLoggedAndPaysNothing) {
  ASSERT_TRUE(StepUntilIdle());
  backend.Intercept("/spin$", [](const Backend::Request&, const std::function<Backend::Reply()>& answer) {
    Backend::Reply reply = answer();
    const Core::Value body = Core::ParseJson(reply.body);
    Core::Value values = body["data"]["results"][0]["gameSpecificKeyValues"];  // shares the body
    values.Set("jackpotWon", Core::Value::Map({{"coordinate", Core::Value::Map({{"x", 4}, {"y", 1}})},
                                               {"jackpot", "Major"},
                                               {"amount", -5000}}));
    values.Set("replacementSymbol", Core::Value::Map({{"RE", "A"}}));
    reply.body = Core::ToJson(body);
    return reply;
  });
  backend.ForceOutcome("loss");
  ASSERT_TRUE(PlayThrough());
  EXPECT_TRUE(TakeError("negative"));
  EXPECT_FALSE(Get<ILMJackpotFeatureModel>().IsJackpotWon());
  EXPECT_EQ(Get<ILMJackpotFeatureModel>().TotalJackpotWinAmount(), 0);
  EXPECT_EQ(Balance(), LedgerBalance());
  backend.ForceOutcome("win");
  ASSERT_TRUE(PlayThrough());
  EXPECT_EQ(Balance(), LedgerBalance());
}

// A chest's tokens fly from the chest, on the screen, to the balance, and reach it.
TEST_F(LarkmereTest, AChestsTokensFlyFromTheChest) {
  Leave();
  Host().Bind<Modules::FX::VFXService>().As<Modules::FX::IVFXService>();
  Open("larkmere");
  std::vector<Engine::Vec2> flights;
  Get<Modules::FX::IVFXService>().ViewportRelativeVFXRequested.Add(
      &owner, [&](Engine::Vec2 at, Modules::FX::VFXType type) {
        if (type == Modules::FX::VFXType::Tokens) flights.push_back(at);
      });
  SetBalance(1'000'000'000);
  backend.ForceOutcome("chestPick");
  ASSERT_TRUE(PlayThrough());
  const std::size_t before = flights.size();
  ASSERT_TRUE(PickAChest());
  ASSERT_EQ(Balance(), LedgerBalance());
  ASSERT_GT(flights.size(), before);
  const Engine::Vec2 from = flights[before];
  EXPECT_TRUE(from.x > 0 && from.x < 1 && from.y > 0 && from.y < 1) << from.x << ", " << from.y;
}

// The backend played the pick, but its answer was lost: the pick sent again is answered as it was, so the
// chest opens once, is paid once, and the player goes on at the machine.
TEST_F(LarkmereTest, APickWhoseAnswerWasLostIsAnsweredAsItWasWhenTriedAgain) {
  struct ReconnectDialog final : Core::Object, Modules::Games::IGameReconnectDialogService {
    void ShowReconnectDialog(Core::Action<> reconnect, Core::Action<>, const std::string&,
                             const std::string&) override {
      retry = reconnect;
    }
    Core::Action<> retry;
  };
  Leave();
  Host().Unbind<Modules::Games::IGameReconnectDialogService>();
  Host().Bind<ReconnectDialog>().As<Modules::Games::IGameReconnectDialogService>();
  Open("larkmere");
  SetBalance(1'000'000'000);
  backend.ForceOutcome("chestPick");
  ASSERT_TRUE(PlayThrough());
  const auto step = Core::Saturate<std::int32_t>(Progress().Step);
  const std::size_t opened = Get<ILMPickerModel>().GetChestDataForStep(step).size();

  backend.BreakOff("/pick/");
  auto& dialog = Get<ReconnectDialog>();
  // The host hears of the lost connection and hands the failure on to the game's dialog.
  Plinth::Networking::WEFTTools::BadNetworkConnection().Add(&owner,
                                                            [](Core::Action<> onFailure) { onFailure(); });
  Picker().TogglePopupState(true);
  ASSERT_TRUE(StepUntilState("PICKER"));
  Picker().RevealChest(static_cast<std::int32_t>(opened));
  ASSERT_TRUE(StepUntil([&] { return static_cast<bool>(dialog.retry); }));
  errors.clear();
  dialog.retry.Take()();
  StepSeconds(3.5);
  if (Picker().IsPickerOpen()) Picker().TogglePopupState(false);
  ASSERT_TRUE(StepUntilIdle());

  const auto requests = backend.Requests("/pick/pick_");
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0].body, requests[1].body) << "the same pick, under the same id";
  EXPECT_EQ(Get<ILMPickerModel>().GetChestDataForStep(step).size(), opened + 1);
  EXPECT_EQ(Balance(), LedgerBalance());
  EXPECT_FALSE(dialog.retry) << "no second dialog";
}

// A chest is picked for the current step whatever page shows, and a chest that the step has opened is not
// sent again, which the backend would refuse.
TEST_F(LarkmereTest, AChestIsPickedWhateverPageShowsAndOnlyOnce) {
  SetBalance(1'000'000'000);
  backend.ForceOutcome("chestPick");
  ASSERT_TRUE(PlayThrough());
  Picker().TogglePopupState(true);
  ASSERT_TRUE(StepUntilState("PICKER"));
  Picker().Navigate(1);
  Picker().RevealChest(7);
  ASSERT_TRUE(StepUntil([&] { return backend.Requests("/pick/pick_7").size() == 1; }));
  StepSeconds(3.5);
  Picker().Navigate(-1);
  Progress().Currency = 1'000'000;
  Picker().RevealChest(7);
  StepSeconds(1);
  EXPECT_EQ(backend.Requests("/pick/").size(), 1u);
  Picker().TogglePopupState(false);
  ASSERT_TRUE(StepUntilIdle());
  EXPECT_EQ(Balance(), LedgerBalance());
}

// Opening and closing the picker at once leaves no pick in flight and no win to credit again.
TEST_F(LarkmereTest, ClosingThePickerSettlesItsPendingReply) {
  auto& picker = Get<ILMPickerModel>();
  picker.SetTotalWinAmount(500);
  picker.SetPickCallActive(true);
  Picker().TogglePopupState(true);
  Step(2);
  Picker().TogglePopupState(false);
  EXPECT_EQ(picker.TotalWinAmount(), 0);
  EXPECT_FALSE(picker.IsPickCallActive());
  EXPECT_TRUE(picker.PickerOpenedAtLeastOnce());
}

}  // namespace
}  // namespace Qor::Slots::Larkmere
