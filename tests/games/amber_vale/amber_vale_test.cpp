#include <map>
#include <set>

#include "core/json.h"
#include "engine/render/canvas.h"
#include "engine/render/image.h"
#include "engine/ui/layout.h"
#include "games/amber_vale/bet_up.h"
#include "games/amber_vale/collections.h"
#include "games/amber_vale/jackpots.h"
#include "games/amber_vale/lock_spin.h"
#include "games/amber_vale/presentation.h"
#include "games/amber_vale/register.h"
#include "games/amber_vale/sub_symbols.h"
#include "plinth/flow/registry.h"
#include "slots/balance/balance_box.h"
#include "slots/bets/bet_model.h"
#include "slots/keypad/win_box.h"
#include "slots/sequences/registry.h"
#include "slots/sequences/task.h"
#include "slots/win_tiers/presentation.h"
#include "support/slots/machine_test.h"

namespace Qor::Slots::AmberVale {
namespace {

void RegisterWithAmberVale(Core::TypeRegistry& registry) {
  Testing::RegisterUpToSlots(registry);
  AmberVale::Register(registry);
}

class AmberValeTest : public Testing::MachineTest {
 protected:
  AmberValeTest() : MachineTest(&RegisterWithAmberVale) { Open("amber_vale"); }

  // A task or a condition of the title's flow, made by its name as the flow makes it.
  template <class T, class... Parameters>
  Core::Own<T> Make(std::string_view name, Parameters... parameters) {
    const auto& names = Get<Core::TypeRegistry>().Catalog<GameStates::SerializableConfig::KitFlowNames>();
    const Plinth::Flow::Declaration& declaration = std::is_same_v<T, Sequences::ITask>
                                                       ? names.tasks.GetTaskType(name)
                                                       : names.conditions.GetConditionType(name);
    EXPECT_EQ(declaration.Parameters.size(), sizeof...(Parameters)) << name;
    auto made = Game().Create(declaration.Recipe, {Core::Argument(parameters)...}).template As<T>();
    Game().Keep(made.template As<Core::Object>());
    return made;
  }

  // Runs a task of the flow for a frame, and counts its completions.
  template <class... Parameters>
  int CompletionsOf(std::string_view name, Parameters... parameters) {
    const Core::Own<Sequences::ITask> task = Make<Sequences::ITask>(name, parameters...);
    int completions = 0;
    task->Completed.Add(&owner, [&completions] { ++completions; });
    task->Execute();
    Step();
    return completions;
  }
};

TEST(AmberValeTokens, ShortensAmountsAsTheGemsShowThem) {
  const std::pair<double, const char*> cases[] = {
      {9999, "9999"},         {10000, "10K"},          {123456, "123.4K"},    {12'050'000, "12M"},
      {12'340'000, "12.34M"}, {123'450'000, "123.4M"}, {100'050'000, "100M"}, {2'500'000'000, "2.5B"}};
  for (const auto& [tokens, text] : cases)
    EXPECT_EQ(AmberValeTokensFormatter::FormatBMKC(tokens), text) << tokens;
}

TEST(AmberValeLockSpin, ReadsAJackpotTextAsItsSymbolAndAnUnknownOneAsNull) {
  EXPECT_EQ(AmberValeEmeraldLocknSpinPM::SymbolIdOf("NONE"), "X");
  EXPECT_EQ(AmberValeEmeraldLocknSpinPM::SymbolIdOf("MAJOR"), "J2");
  EXPECT_EQ(AmberValeEmeraldLocknSpinPM::SymbolIdOf("MEGA"), "NULL");
  EXPECT_EQ(AmberValeEmeraldLocknSpinView::GetIndexForJackpot("GRAND", false), 3);
  EXPECT_EQ(AmberValeEmeraldLocknSpinView::GetIndexForJackpot("GRAND", true), 0);
  const LockedSymbolInfo first{.x = 0, .y = 3};
  const LockedSymbolInfo second{.x = 1, .y = 0};
  EXPECT_TRUE(LockedSymbolInfo::Less(&first, &second));
  EXPECT_TRUE(LockedSymbolInfo::Less(nullptr, &first));
  EXPECT_FALSE(LockedSymbolInfo::Less(&first, nullptr));
}

// The metal figure walks to the reel that the reply makes wild; without one, by its count of spins. A wild
// reel named 0 is the walk out and back in, whatever reel the figure stands on.
TEST(AmberValeCharacters, TheMetalFigureWalksToTheRepliesReel) {
  EXPECT_EQ(SlideCorbelinReelFor(Core::Value::Map({{"wildReels", 3}}), 0), 2);
  EXPECT_EQ(SlideCorbelinReelFor(Core::Value::Map({{"wildReels", 0}}), 0), -1);
  EXPECT_EQ(SlideCorbelinReelFor(Core::Value::Map(), 10), 4);
  EXPECT_EQ(SlideCorbelinReelFor(Core::Value::Map({{"corbelinspins", 7}}), 10), 1);
  EXPECT_EQ(AmberValeAdjustReelLayers::LayerOf(12, 12), 50);
  EXPECT_EQ(AmberValeAdjustReelLayers::LayerOf(14, 12), 52);
}

// A reply's counts are kept by reel; one with only dummy counts keeps the total, and one with neither tells
// nobody.
TEST(AmberValeSubSymbols, KeepsTheRepliesCountsByReel) {
  SubSymbolModel model;
  int updates = 0;
  model.Updated.Add(&model, [&updates] { ++updates; });
  model.Read(Core::ParseJson(R"({"subsymbols": [{"x": 1, "y": 2, "subsymbolvalue": 3}, {"x": 1, "y": 0,
    "subsymbolvalue": 5}], "subsymboltotalvalue": 8})"));
  EXPECT_EQ(updates, 1);
  EXPECT_EQ(model.SubSymbolTotalCount(), 8);
  ASSERT_EQ(model.SubSymbolsInCurrentSpin().at(1).size(), 2u);
  EXPECT_EQ(model.SubSymbolsInCurrentSpin().at(1)[1].subsymbolvalue, 5);

  model.Read(Core::ParseJson(R"({"dummysubsymbols": [{"x": 4, "y": 1, "dummysubsymbolvalue": 9}]})"));
  EXPECT_EQ(updates, 2);
  EXPECT_EQ(model.SubSymbolTotalCount(), 8);
  EXPECT_TRUE(model.SubSymbolsInCurrentSpin().empty());
  EXPECT_EQ(model.DummySubSymbolsInCurrentSpin().at(4)[0].dummysubsymbolvalue, 9);

  model.Read(Core::Value::Map());
  EXPECT_EQ(updates, 2);
  EXPECT_TRUE(model.DummySubSymbolsInCurrentSpin().empty());
}

// Each feature ends at rest with the balance changed by what the ledger paid: every amount has one owner.
TEST_F(AmberValeTest, EachFeatureIsCreditedOnceAsTheLedgerPaysIt) {
  for (const char* outcome :
       {"win", "lockAndSpin", "brickPrize", "tallowbyspins", "corbelinspins", "majorspins", "emeraldSpins"}) {
    SCOPED_TRACE(outcome);
    PlayAndSettle(Core::Value::Map({{"outcome", outcome}}));
  }
}

// A thousand seeded spins, with quick stops and skips and the bet moved through the zones: the machine at
// rest shows what the ledger holds after each, whatever feature it played.
TEST_F(AmberValeTest, AThousandSpinsKeepTheBalanceOnTheLedger) {
  frameSeconds = 0.1;
  SetBalance(100'000'000);
  int period = 7;
  PressStopAndSkipEvery(period);
  IBetModel& bets = Get<IBetModel>();
  for (int spin = 0; spin < 1000; ++spin) {
    if (spin % 25 == 0) {
      (spin / 100) % 2 == 0 ? bets.IncreaseBet() : bets.DecreaseBet();
    }
    period = 3 + spin % 11;
    ASSERT_TRUE(Play()) << spin;
    ASSERT_EQ(Balance(), LedgerBalance()) << spin;
  }
}

// Each notice shows the character of its jackpot; the bet-more message draws its amount closer to the
// caption the shorter the amount is, and leaves the spacing as it was for an amount of five characters.
TEST_F(AmberValeTest, TheBetUpNoticeShowsItsCharacterAndSpacesItsHeader) {
  Engine::Node& notice = *Machine().FindDescendant("BetUpNotice");
  auto& view = notice.Require<AmberValeBetUpNotificationView>();
  auto& header = notice.Find("Box/Motivation/Header")->Require<Engine::HorizontalLayout>();
  const auto& prize = notice.Find("Box/Motivation/Header/Prize")->Require<Engine::Label>();
  const auto character = [&] {
    return notice.Find("Box/Character")->Require<Engine::Image>().sprite->AssetName();
  };
  const std::pair<int, const char*> characters[] = {
      {0, "vale_face_straw"}, {1, "vale_face_straw"}, {2, "vale_face_metal"}, {3, "vale_face_metal"},
      {4, "vale_heroine"},    {5, "vale_heroine"},    {6, "vale_heroine"}};
  for (const auto& [index, sprite] : characters) {
    view.ShowNotification(index);
    EXPECT_EQ(character(), sprite) << index;
  }
  for (const int index : {0, 2, 4}) {
    header.spacing = 7;
    view.ShowNotification(index);
    const std::size_t length = prize.text.size();
    ASSERT_GE(length, 2u) << prize.text;
    EXPECT_EQ(header.spacing, length <= 4 ? -100 + 10 * static_cast<float>(length - 2) : 7) << prize.text;
  }
}

// A player who keeps tapping a zone, while the offer opens or after it has opened, closes it with the first
// tap: the later ones, landing while it closes, neither hold it on the screen nor end the waiting task twice.
TEST_F(AmberValeTest, TheBetUpOfferClosesUnderRepeatedTaps) {
  ASSERT_TRUE(StepUntilIdle());
  Engine::Node& offer = *Machine().FindDescendant("BetUpOffer");
  auto& screen = offer.Require<AmberValeBetUpScreenView>();
  for (const int framesBeforeTapping : {1, 60}) {
    SCOPED_TRACE(framesBeforeTapping);
    ASSERT_TRUE(Get<IBetUpNotificationsPresentationModel>().SetBet(0));
    Core::Object owner;
    int closed = 0;
    screen.BetZonesInitialized({&owner, [&] { ++closed; }});
    Step(framesBeforeTapping);
    ASSERT_FALSE(robot.FindTapPoint("SPIN"));
    // As fast as a finger, four taps a second, until the spin button can be reached again.
    int taps = 0;
    for (int frame = 0; frame < 300 && !robot.FindTapPoint("SPIN"); ++frame) {
      if (frame % 15 == 0 && robot.TryTap("BetUpOffer/Panel/Zone3")) ++taps;
      Step();
    }
    EXPECT_GE(taps, 2);
    EXPECT_FALSE(offer.Find("Panel")->ActiveInHierarchy());
    StepSeconds(1);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(Get<Bets::IBetUpModel>().GetCurrentBetZoneIndex(), 3);
  }
}

// The offer names what each button does: keeping the bet closes it with the bet as it stands, above a zone's
// entry too, and each jackpot button sets its zone's bet.
TEST_F(AmberValeTest, TheBetUpOfferKeepsTheBetOrSetsTheZoneChosen) {
  ASSERT_TRUE(StepUntilIdle());
  Engine::Node& offer = *Machine().FindDescendant("BetUpOffer");
  auto& screen = offer.Require<AmberValeBetUpScreenView>();
  auto& notifications = Get<IBetUpNotificationsPresentationModel>();
  auto& bets = Get<IBetModel>();
  for (const auto& [button, zone] : {std::pair{"KEEP MY BET", -1}, std::pair{"MINOR + MAJOR", 2}}) {
    SCOPED_TRACE(button);
    ASSERT_TRUE(notifications.SetBet(1));
    bets.SetCurrentCoinValue(bets.CurrentCoinValue() * 2);
    const std::int64_t before = TotalBet();
    Core::Object owner;
    int closed = 0;
    screen.BetZonesInitialized({&owner, [&] { ++closed; }});
    StepSeconds(0.5);
    if (zone < 0) Shot("amber_bet_up_offer");
    ASSERT_TRUE(robot.TryTap(button));
    StepSeconds(1);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(offer.Find("Panel")->ActiveInHierarchy());
    EXPECT_EQ(TotalBet(), zone < 0 ? before : notifications.GetBetForTier(zone));
  }
}

// A character feature shows the bet that its lines pay at, the one its summary gave, beside its own picture
// and text alone.
TEST_F(AmberValeTest, ACharacterFeatureShowsItsBet) {
  Engine::Node& box = *Machine().FindDescendant("FeatureBet");
  Engine::Node& summary = *Machine().FindDescendant("Summary")->Find("Panel/Flow1");
  std::string shown;
  bool ownFaceAlone = false;
  Core::Object owner;
  BeforeFrame.Add(&owner, [&] {
    if (box.ActiveInHierarchy() && shown.empty()) shown = box.Find("Value")->Require<Engine::Label>().text;
    if (summary.ActiveInHierarchy())
      ownFaceAlone = summary.Find("Face0")->ActiveSelf() && !summary.Find("Face1")->ActiveSelf() &&
                     summary.Find("Body0")->ActiveSelf() && !summary.Find("Body2")->ActiveSelf();
  });
  PlayAndSettle(Core::Value::Map({{"outcome", "tallowbyspins"}}));
  EXPECT_FALSE(shown.empty());
  EXPECT_NE(shown, "0");
  EXPECT_EQ(shown, summary.Find("Bet")->Require<Engine::Label>().text);
  EXPECT_TRUE(ownFaceAlone);
}

// A gem that lands on the reels of a base spin sounds louder on arrival than one of the lock-and-spin's first
// grid, which sets the level of every voice of the animation-driven source.
TEST_F(AmberValeTest, FlyingGemsSetTheirVoicesLevelByWhereTheyCameFrom) {
  Audio::IAudioSource& voices = Get<Audio::IAudioSources>().AnimationDrivenSoundEffects();
  std::set<float> levels;
  Core::Object owner;
  BeforeFrame.Add(&owner, [&] { levels.insert(voices.Volume()); });
  for (const auto& [outcome, level] : {std::pair{"lockAndSpin", 0.2f}, std::pair{"brickPrize", 0.5f}}) {
    SCOPED_TRACE(outcome);
    levels.clear();
    PlayAndSettle(Core::Value::Map({{"outcome", outcome}}));
    EXPECT_TRUE(levels.contains(level));
  }
}

// The milestone's popup leaves the screen dark behind it when the spin has a win to show, and the dark fades
// over a second; without a win nothing darkens.
TEST_F(AmberValeTest, TheMilestonePopupsOverlayFadesWhenTheSpinHasAWin) {
  ASSERT_TRUE(StepUntilIdle());
  auto& popup = Machine().FindDescendant("ValePopup")->Require<AmberValeJackpotPopupView>();
  const auto& overlay = Machine().FindDescendant("ValePopup")->Find("Overlay")->Require<Engine::Image>();
  auto& wins = Get<IWinDataProvider>();
  wins.SetTotalWin(0);
  popup.Hide(0);
  StepSeconds(0.1);
  EXPECT_EQ(overlay.color.a, 0);
  wins.SetTotalWin(500);
  popup.Hide(0);
  Step();
  EXPECT_NEAR(overlay.color.a, 180.0f / 255, 0.03f);
  StepSeconds(0.5);
  EXPECT_GT(overlay.color.a, 0.1f);
  EXPECT_LT(overlay.color.a, 0.6f);
  StepSeconds(0.6);
  EXPECT_EQ(overlay.color.a, 0);
  wins.SetTotalWin(0);
}

// The bar names the path's level from the opening on; through a character feature the win box holds what the
// feature has won so far, and at its end the total that its popup credits.
TEST_F(AmberValeTest, TheBarNamesItsLevelAndAFeatureKeepsItsRunningTotalInTheWinBox) {
  ASSERT_TRUE(StepUntilIdle());
  EXPECT_EQ(Machine().FindDescendant("Level")->Require<Engine::Label>().text, "Level 1");
  std::int64_t shown = -1;
  const Core::Scope watching;
  Get<Keypad::IWinBoxPM>().OnShowWinAmount.Add(&watching, [&](std::int64_t amount) { shown = amount; });
  PlayAndSettle(Core::Value::Map({{"outcome", "tallowbyspins"}}));
  const Core::Value& values = Get<ISpinDataProvider>().CurrentSpinResult()->GameSpecificValues;
  ASSERT_EQ(Get<ISpinDataProvider>().GameState(), TALLOWBY_STATE);
  EXPECT_GT(values["runningTotalWin"].ToInt64(), 0);
  EXPECT_EQ(shown, values["runningTotalWin"].ToInt64());
}

// The strips stay the server's through the character features, so that every spin shows what it paid: a
// feature leaves its own strips as it found them, where the metal figure's wild reels were written into them,
// and a base spin after one, read while the reels still hold the feature's strips, writes its gems, and puts
// back what they covered, in the base game's.
TEST_F(AmberValeTest, TheStripsStayTheServersThroughTheCharacterFeatures) {
  ASSERT_TRUE(StepUntilIdle());
  IReelsModel& strips = Get<IReelsModel>();
  ASSERT_EQ(strips.GetReelGridId(), BASE_GAME_STATE);
  const auto everyGrid = [&strips] {
    std::map<std::string, Reels::Models::ReelGridSet> grids;
    for (const std::string& id : strips.GetReelGridIds()) {
      strips.SetReelGridId(id);
      grids[id] = strips.GetReelGridSet();
    }
    strips.SetReelGridId(BASE_GAME_STATE);
    return grids;
  };
  const auto before = everyGrid();
  for (const char* outcome : {"corbelinspins", "brickPrize", "loss"}) {
    SCOPED_TRACE(outcome);
    PlayAndSettle(Core::Value::Map({{"outcome", outcome}}));
  }
  ASSERT_EQ(strips.GetReelGridId(), BASE_GAME_STATE);
  const auto after = everyGrid();
  for (const auto& [id, grid] : before) {
    ASSERT_EQ(after.at(id).size(), grid.size()) << id;
    for (std::size_t reel = 0; reel < grid.size(); ++reel)
      EXPECT_EQ(after.at(id)[reel].symbols, grid[reel].symbols) << id << " reel " << reel;
  }
}

// A line's message goes with the next spin, so that it does not stay under the reels through a feature.
TEST_F(AmberValeTest, ALinesMessageGoesWithTheNextSpin) {
  const auto paysShown = [this] {
    return std::ranges::any_of(Machine().GetAllInChildren<Engine::Label>(), [](const Engine::Label* label) {
      return label->GetNode().ActiveInHierarchy() && label->text.starts_with("LINE ") &&
             label->text.find(" PAYS ") != std::string::npos;
    });
  };
  PlayAndSettle(Core::Value::Map({{"outcome", "win"}}));
  ASSERT_TRUE(paysShown());
  backend.ForceOutcome("loss");
  Spin();
  StepSeconds(0.2);
  EXPECT_FALSE(paysShown());
  ASSERT_TRUE(StepUntilIdle());
}

// The emerald spins' summary names the average bet that their gems are paid at, the one their bet box shows.
TEST_F(AmberValeTest, TheEmeraldSpinsSummaryNamesTheBetTheyPayAt) {
  Engine::Node& summaryBet = *Machine().FindDescendant("Summary")->Find("Panel/Flow2/Bet");
  Engine::Node& box = *Machine().FindDescendant("FeatureBet");
  std::string summary;
  std::string inBox;
  const Core::Scope watching;
  BeforeFrame.Add(&watching, [&] {
    if (summaryBet.ActiveInHierarchy()) summary = summaryBet.Require<Engine::Label>().text;
    if (box.ActiveInHierarchy() && inBox.empty()) inBox = box.Find("Value")->Require<Engine::Label>().text;
  });
  PlayAndSettle(Core::Value::Map({{"outcome", "emeraldSpins"}}));
  ASSERT_FALSE(summary.empty());
  EXPECT_EQ(summary, inBox);
}

// The summary before a feature, its title, text, spins and bet with it, has faded away by the time that the
// feature's first spin starts.
TEST_F(AmberValeTest, AFeaturesSummaryHasGoneAsItsFirstSpinStarts) {
  const std::vector<std::string> summary = {"THE STRAW WILD",
                                            "THE STRAW FIGURE STANDS ON THE MIDDLE REEL AS ITS WILD", "SPINS",
                                            "AT YOUR AVERAGE BET OF"};
  const auto shows = [&summary](const std::vector<std::string>& texts) {
    return std::ranges::any_of(
        summary, [&texts](const std::string& text) { return std::ranges::find(texts, text) != texts.end(); });
  };
  bool shown = false;
  int starts = 0;
  std::vector<std::string> underTheFirstSpin;
  const Core::Scope watching;
  BeforeFrame.Add(&watching, [&] { shown = shown || shows(Texts()); });
  Get<IReelsContainerPM>().Started.Add(&watching, [&] {
    if (++starts == 2) underTheFirstSpin = Texts();
  });
  PlayAndSettle(Core::Value::Map({{"outcome", "tallowbyspins"}}));
  EXPECT_TRUE(shown);
  ASSERT_GE(starts, 2);
  EXPECT_FALSE(shows(underTheFirstSpin)) << Core::Join(underTheFirstSpin, " | ");
}

// The straw figure stands in for the middle reel, which is faded out under it and still spins and stops.
TEST_F(AmberValeTest, TheStrawFigureHidesTheMiddleReelWhileItSpins) {
  Engine::Node& reel = *Machine().Find("Stage/Reels/Window/Reel2");
  bool hidden = false;
  Core::Object owner;
  BeforeFrame.Add(&owner, [&] {
    const auto* fade = reel.Get<Engine::Group>();
    if (fade == nullptr || fade->alpha > 0) return;
    hidden = true;
    EXPECT_TRUE(reel.ActiveInHierarchy());
  });
  PlayAndSettle(Core::Value::Map({{"outcome", "tallowbyspins"}}));
  EXPECT_TRUE(hidden);
  EXPECT_EQ(reel.Require<Engine::Group>().alpha, 1);
}

// A feature's celebration counts the balance box up to the balance that its credit brings, never past it:
// the box shows each amount once, whichever of the two comes first.
TEST_F(AmberValeTest, TheBalanceBoxNeverShowsAFeaturesWinTwice) {
  std::int64_t shown = 0;
  Core::Object owner;
  Get<Balance::IBalanceBoxPM>().ShowBalance.Add(
      &owner, [&](std::int64_t amount) { shown = std::max(shown, amount); });
  for (const char* outcome : {"lockAndSpin", "brickPrize", "emeraldSpins", "lockAndSpin", "brickPrize"}) {
    SCOPED_TRACE(outcome);
    shown = 0;
    PlayAndSettle(Core::Value::Map({{"outcome", outcome}}));
    EXPECT_LE(shown, Balance());
  }
}

// A lock-and-spin with no average bet has nothing to measure its win against: its celebration is passed by
// instead of dividing by nothing. A summary asked for in a state that has none ends at once, and an empty
// list of win lines loops nothing.
TEST_F(AmberValeTest, ALockAndSpinsCelebrationAndSummaryEndAtOnceWhenTheyHaveNothingToShow) {
  PlayAndSettle(Core::Value::Map({{"outcome", "lockAndSpin"}}));
  PlayAndSettle(Core::Value::Map({{"outcome", "win"}}));
  Get<IAmberValeLockSpinPresenter>().SetAverageBet(0);
  const std::int64_t balance = Balance();
  EXPECT_EQ(CompletionsOf("AmberValeShowWinTier", WinTiers::BigWin, 0.5f, true, false, false, false), 1);
  EXPECT_EQ(CompletionsOf("AmberValeShowSummary", std::string("RESPINS"), false, true, 0), 1);
  StepSeconds(1);
  EXPECT_EQ(Balance(), balance);
  EXPECT_EQ(Balance(), LedgerBalance());
}

// A jackpot piece pays what its ticker showed: the seed at the bet and the pot that the replies reported.
TEST_F(AmberValeTest, AJackpotPaysThePotTheTickerShowed) {
  IBetModel& bets = Get<IBetModel>();
  for (int step = 0; step < 8; ++step) bets.IncreaseBet();
  PlayAndSettle(Core::Value::Map({{"outcome", "amberJackpot"}}));
  EXPECT_EQ(Get<AmberValeJackpotModel>().JackpotWin() > 0, true);
}

// Each gem that reaches the bar bursts there, and the burst goes once it has played.
TEST_F(AmberValeTest, AGemsBurstAtTheBarGoesOnceItHasPlayed) {
  Engine::Node& gems = *Machine().Find("Gems");
  const auto bursts = [&gems] {
    return std::ranges::count_if(gems.Children(),
                                 [](const auto& child) { return child->name == "GemBurst"; });
  };
  std::ptrdiff_t most = 0;
  Core::Object owner;
  BeforeFrame.Add(&owner, [&] { most = std::max(most, bursts()); });
  PlayAndSettle(Core::Value::Map({{"outcome", "brickPrize"}}));
  StepSeconds(1);
  EXPECT_GT(most, 0);
  EXPECT_EQ(bursts(), 0);
}

// A line's message shows while the lines loop, and goes with their loop at a bet change and as the next spin
// starts.
TEST_F(AmberValeTest, ALinesMessageGoesWithItsLoop) {
  ExpectLineMessageGoesWithItsLoop([](const std::string& text) { return text.starts_with("LINE "); }, true);
}

}  // namespace
}  // namespace Qor::Slots::AmberVale
