#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <string_view>

#include "engine/animation/animator.h"
#include "engine/audio/sound_source.h"
#include "engine/ui/widgets.h"
#include "games/gorse_slots/controller.h"
#include "games/gorse_slots/register.h"
#include "host/game_services.h"
#include "plinth/flow/registry.h"
#include "slots/game_states/game_flow.h"
#include "slots/keypad/win_box.h"
#include "slots/providers/providers.h"
#include "slots/reels/grid_models.h"
#include "slots/reels/reels_model.h"
#include "slots/sequences/registry.h"
#include "slots/sequences/task.h"
#include "slots/win_presentation/tile_highlight.h"
#include "support/slots/machine_test.h"

namespace Qor::Slots::GameFeatures::Gorse {
namespace {

void RegisterWithGorse(Core::TypeRegistry& registry) {
  Testing::RegisterUpToSlots(registry);
  Gorse::Register(registry);
}

class GorseSlotsTest : public Testing::MachineTest {
 protected:
  GorseSlotsTest() : MachineTest(&RegisterWithGorse) {
    Open("gorse_slots");
    frameSeconds = 0.05;
  }

  GorseMiniGameController& CaseGame() { return Get<GorseMiniGameController>(); }

  // Starts a task of the title's flows by its name. The result counts its completions.
  template <class... Parameters>
  std::shared_ptr<int> Run(std::string_view name, Parameters... parameters) {
    const auto& declaration = Names().tasks.GetTaskType(name);
    EXPECT_EQ(declaration.Parameters.size(), sizeof...(Parameters)) << name;
    const auto task =
        Game().Create(declaration.Recipe, {Core::Argument(parameters)...}).template As<Sequences::ITask>();
    Game().Keep(task.template As<Core::Object>());
    auto completions = std::make_shared<int>(0);
    task->Completed.Add(&owner, [completions] { ++*completions; });
    task->Execute();
    return completions;
  }

  bool Holds(std::string_view name) {
    return Game()
        .Create(Names().conditions.GetConditionType(name).Recipe)
        .As<Sequences::ICondition>()
        ->isMet();
  }

  // Plays the case game to its end with the player's first case, answering each offer with `pact`.
  void PlayCaseGame(bool pact, const std::function<void()>& eachFrame = {}) {
    const Core::Scope playing;
    BeforeFrame.Add(&playing, [&] {
      if (eachFrame) eachFrame();
      const Engine::Node* slot = Machine().FindDescendant("Slot1");
      const Engine::Node* box = slot != nullptr ? slot->FindDescendant("BoardCase") : nullptr;
      if (auto* view = box != nullptr ? box->Get<MiniGameCaseView>() : nullptr; view && view->AcceptsTap())
        view->Tapped.Raise(*view);
      CaseGame().QuickSelectCases();
      pact ? CaseGame().Pact() : CaseGame().NoPact();
      CaseGame().NoSwap();
      CaseGame().Peek();
      CaseGame().Continue();
    });
    backend.ForceOutcome("gorseGame");
    ASSERT_TRUE(Play());
  }

  Core::Scope owner;

 private:
  const Plinth::Flow::Registry& Names() {
    return Get<Core::TypeRegistry>().Catalog<GameStates::SerializableConfig::KitFlowNames>();
  }
};

TEST_F(GorseSlotsTest, ThePrizeOfTheCaseGameIsWhatTheLedgerPaid) {
  for (const bool pact : {true, false}) {
    const std::int64_t before = LedgerBalance();
    PlayCaseGame(pact);
    const Testing::EvaluatedSession session = backend.LastSession();
    ASSERT_TRUE(CaseGame().FinalPact.has_value());
    EXPECT_EQ(LedgerBalance() - before, session.payout - session.bet + CaseGame().FinalPact->offer);
    EXPECT_EQ(Balance(), LedgerBalance()) << (pact ? "pact" : "no pact");
    EXPECT_EQ(backend.Requests("/claim").size(), pact ? 1u : 2u);
  }
}

// The backend pays a phase once: asked again, it names the same balance, and the game adds nothing.
TEST_F(GorseSlotsTest, AClaimMadeTwiceIsPaidOnce) {
  PlayCaseGame(true);
  const std::int64_t paid = LedgerBalance();
  const auto claimed = Run("GORSEMakeBonusGameClaimRequest");
  StepUntil([&] { return *claimed == 1; });
  EXPECT_EQ(Get<GorseClaimModel>().Peek(), 0);
  Run("GORSEDispatchMiniGameWinAmount");
  EXPECT_EQ(LedgerBalance(), paid);
  EXPECT_EQ(Balance(), paid);

  // Nor is another phase of the same game paid, on its own terms or on changed ones.
  const Core::Value& phases =
      Get<ISpinDataProvider>().CurrentSpinResult()->GameSpecificValues["gorseGame"]["phases"];
  for (const Core::Value& phase : phases.Items()) {
    if (phase["hash"].ToText() == CaseGame().FinalPact->hash) continue;
    for (const std::int64_t offer : {phase["offer"].ToInt64(), phase["offer"].ToInt64() * 10}) {
      const Core::Value claim = Core::Value::Map({{"offer", offer}, {"phaseId", phase["phaseId"]}});
      Get<Modules::Games::IGameSlotsClaimService>().ClaimRequest("gorse_slots", claim, phase["hash"].ToText(),
                                                                 {});
      StepSeconds(0.5);
      EXPECT_TRUE(TakeError("403")) << phase["phaseId"].ToText();
    }
  }
  EXPECT_EQ(LedgerBalance(), paid);
}

// A success that is not JSON pays nothing, and the case game ends.
TEST_F(GorseSlotsTest, AClaimAnsweredWithoutABodyEndsTheCaseGameWithNothingPaid) {
  for (const char* body : {"", "<html>"}) {
    backend.Garble("/claim", body, 1, 204);
    const std::int64_t before = LedgerBalance();
    PlayCaseGame(true);
    EXPECT_EQ(LedgerBalance() - before, backend.LastSession().payout - backend.LastSession().bet) << body;
    EXPECT_EQ(Balance(), LedgerBalance());
    EXPECT_TRUE(TakeError("claim response failed: (204)")) << "as the client logs any status but its own";
  }
}

// PACT plays its press when it answers the offer, and not when it is pressed with no offer waiting. It is
// pressed on every frame of the game, before the offer is shown as well as after it is answered.
TEST_F(GorseSlotsTest, ThePactButtonPlaysItsPressOnlyWhenItAnswersAnOffer) {
  int clicks = 0;
  int pressesPlayed = 0;
  PlayCaseGame(true, [&] {
    Engine::Node* pact = Machine().FindDescendant("Pact");
    if (pact == nullptr) return;
    auto& animator = pact->Require<Engine::Animator>();
    animator.ResetTrigger("PactBttnPressed");
    pact->Require<Engine::Button>().onClick.Raise();
    ++clicks;
    if (animator.GetBool("PactBttnPressed")) ++pressesPlayed;
  });
  ASSERT_TRUE(CaseGame().FinalPact.has_value());
  EXPECT_GT(clicks, 1);
  EXPECT_EQ(pressesPlayed, 1);
}

// A case turns over as it flies to be opened, and lies as before once it is there.
TEST_F(GorseSlotsTest, ACaseTurnsInFlightAndArrivesUnturned) {
  bool turned = false;
  int arrived = 0;
  int arrivedTurned = 0;
  PlayCaseGame(false, [&] {
    const Engine::Node* podium = Machine().FindDescendant("Podium");
    if (podium == nullptr) return;
    for (const Core::Own<Engine::Node>& box : podium->Children()) {
      // Over, not the rattle of its opening, which shakes it in the plane of the board.
      const bool isTurned = std::abs(Engine::ToEuler(box->Rotation()).x) > 0.01f;
      turned = turned || isTurned;
      if (box->LocalPosition() != Engine::Vec3(0)) continue;
      ++arrived;
      if (isTurned) ++arrivedTurned;
    }
  });
  EXPECT_TRUE(turned);
  EXPECT_GT(arrived, 0);
  EXPECT_EQ(arrivedTurned, 0);
}

// The case game has a music of its own in place of the title's, which comes back after it.
TEST_F(GorseSlotsTest, TheCaseGameHasItsOwnMusic) {
  const auto loops = [&] {
    std::set<std::string> playing;
    for (const auto* source : scene.Root().GetAllInChildren<Engine::SoundSource>()) {
      if (source->loop && source->IsPlaying() && source->Clip()) playing.insert(source->Clip()->AssetName());
    }
    return playing;
  };
  EXPECT_THAT(loops(), testing::ElementsAre("heath_theme"));
  std::set<std::set<std::string>> heard;
  PlayCaseGame(false, [&] { heard.insert(loops()); });
  EXPECT_THAT(heard, testing::Contains(std::set<std::string>{"case_theme"}));
  EXPECT_THAT(heard, testing::Each(testing::SizeIs(testing::Le(1))));
  EXPECT_THAT(loops(), testing::ElementsAre("heath_theme"));
}

TEST_F(GorseSlotsTest, EachConditionOfTheCaseGameHasItsOpposite) {
  constexpr std::pair<std::string_view, std::string_view> kOpposites[] = {
      {"HasSelectedMyCase", "HasNotSelectedMyCase"},
      {"HasSelectedAllCases", "HasNotSelectedAllCases"},
      {"HasQuickPicked", "HasNotQuickPicked"},
      {"HasAcceptedBankersOffer", "HasNotAcceptedBankersOffer"},
      {"IsFinalPhase", "IsNotFinalPhase"},
      {"IsSwapNull", "IsSwapNotNull"},
      {"HasSwappedCase", "HasNotSwappedCase"},
      {"UserIsPeeking", "UserIsNotPeeking"},
      {"HasGorseGameOnReel", "HasNoGorseGameOnReel"},
  };
  int checked = 0;
  PlayCaseGame(false, [&] {
    // From the first state after the game has its script.
    if (!State().starts_with("CASES_") || State() == "CASES_INTRO") return;
    for (const auto& [yes, no] : kOpposites) EXPECT_NE(Holds(yes), Holds(no)) << yes << " in " << State();
    ++checked;
  });
  EXPECT_GT(checked, 100);
}

// The script fixes every value: whichever case is tapped shows the next value of its phase, in the server's
// order, and switching or keeping the case ends on the final phase's offer alike.
TEST_F(GorseSlotsTest, TheCasesShowTheScriptInItsOrderWhicheverAreTapped) {
  for (const bool doSwap : {true, false}) {
    std::vector<std::int64_t> shown;
    std::optional<std::int64_t> finalCase;
    const Core::Scope playing;
    BeforeFrame.Add(&playing, [&] {
      // The last case on the board that takes a tap, so that the order of the taps is not the board's.
      for (int slot = 10; slot >= 1; --slot) {
        const Engine::Node* place = Machine().FindDescendant("Slot" + std::to_string(slot));
        const Engine::Node* box = place != nullptr ? place->FindDescendant("BoardCase") : nullptr;
        auto* view = box != nullptr ? box->Get<MiniGameCaseView>() : nullptr;
        if (view == nullptr || !view->AcceptsTap()) continue;
        view->Tapped.Raise(*view);
        if (view->Selected) shown.push_back(view->Multiplier());
        break;
      }
      CaseGame().NoPact();
      doSwap ? CaseGame().Swap() : CaseGame().NoSwap();
      // Once this game's cases are open: the decision of the game before stands until the board is laid.
      if (!finalCase && shown.size() > 1 && !CaseGame().IsDefaultSwap())
        finalCase = CaseGame().View->FinalCase->Multiplier();
      CaseGame().Continue();
    });
    backend.ForceOutcome("gorseGame");
    ASSERT_TRUE(Play());

    const Core::Value& script = Get<ISpinDataProvider>().CurrentSpinResult()->GameSpecificValues["gorseGame"];
    const std::int64_t coin = Get<IBetModel>().CurrentCoinValue();
    ASSERT_GT(coin, 0);
    std::vector<std::int64_t> expected{script["myCase"].ToInt64() / coin};
    for (const Core::Value& phase : script["phases"].Items()) {
      for (const Core::Value& value : phase["openCases"].Items()) expected.push_back(value.ToInt64() / coin);
    }
    EXPECT_EQ(shown, expected) << (doSwap ? "switched" : "kept");
    const Core::Value& last = script["phases"][script["phases"].Size() - 1];
    EXPECT_EQ(finalCase, last["offer"].ToInt64() / coin) << (doSwap ? "switched" : "kept");
    EXPECT_EQ(CaseGame().HasSwapped(), doSwap);
  }
}

// A great win is a final prize above 200 coins; at exactly 200, or with no final pact, neither condition
// holds.
TEST_F(GorseSlotsTest, AGreatWinIsAPrizeAboveTwoHundredCoins) {
  PlayCaseGame(true);
  EXPECT_TRUE(Holds("UserIsContinuing"));
  ASSERT_TRUE(CaseGame().FinalPact.has_value());
  const std::int64_t coin = Get<IBetModel>().CurrentCoinValue();
  ASSERT_GT(coin, 1);
  for (const auto& [offer, great, notGreat] : {std::tuple{201 * coin, true, false},
                                               {200 * coin + coin - 1, false, false},
                                               {200 * coin, false, false},
                                               {200 * coin - 1, false, true},
                                               {std::int64_t{0}, false, true}}) {
    CaseGame().FinalPact->offer = offer;
    EXPECT_EQ(Holds("IsBonusGreatWin"), great) << offer;
    EXPECT_EQ(Holds("IsNotBonusGreatWin"), notGreat) << offer;
  }
  CaseGame().FinalPact.reset();
  EXPECT_FALSE(Holds("IsBonusGreatWin"));
  EXPECT_FALSE(Holds("IsNotBonusGreatWin"));
}

// Cases on the reels open one after another, adding up in the win box, close again, and are paid once.
TEST_F(GorseSlotsTest, BonusCasesAddUpInTheWinBox) {
  frameSeconds = 0.02;
  double now = 0;
  std::map<std::int64_t, double> firstShown;
  const Core::Scope watching;
  BeforeFrame.Add(&watching, [&] { now += frameSeconds; });
  Get<Keypad::IWinBoxPM>().OnShowWinAmount.Add(&watching,
                                               [&](std::int64_t amount) { firstShown.emplace(amount, now); });
  backend.ForceOutcome("bonusCases");
  ASSERT_TRUE(Play());
  const Core::Value& values = Get<ISpinDataProvider>().CurrentSpinResult()->GameSpecificValues;
  std::vector<std::int64_t> sums;
  for (const Core::Value& amount : values["bonusCaseWinOrder"].Items())
    sums.push_back((sums.empty() ? 0 : sums.back()) + amount.ToInt64());
  ASSERT_GE(sums.size(), 3u);
  EXPECT_EQ(sums.back(), values["bonusCaseWin"].ToInt64());
  // The flow opens one every half second.
  for (std::size_t i = 0; i < sums.size(); ++i) {
    ASSERT_TRUE(firstShown.contains(sums[i])) << sums[i];
    if (i > 0) EXPECT_NEAR(firstShown[sums[i]] - firstShown[sums[i - 1]], 0.5, 0.03) << i;
  }
  for (const auto& tile : Get<Reels::Models::IVisibleStoppedTilesModel>().GetTilesWithSymbolID("CASE"))
    EXPECT_NE(tile->TileNode().FindDescendant("Lid")->Require<Engine::Animator>().CurrentState().name,
              "Open");
  EXPECT_EQ(Balance(), LedgerBalance());
}

// A skip ends the title's roll-ups and token flights at once, as it ends the celebration.
TEST_F(GorseSlotsTest, ASkipEndsTheRollUps) {
  backend.ForceOutcome("bigWin");
  Spin();
  ASSERT_TRUE(StepUntilState("WIN_INTRO"));
  StepSeconds(0.4);
  const auto tokens = Run("GORSESpawnTokensWinboxToBalance", 5.0f, 3);
  StepSeconds(0.1);
  EXPECT_EQ(*tokens, 0);
  ASSERT_TRUE(Tap("SKIP"));
  EXPECT_EQ(*tokens, 1);
  EXPECT_TRUE(StepUntil([&] { return State() != "WIN_INTRO"; }, 1.5));
  ASSERT_TRUE(StepUntilIdle());
  EXPECT_EQ(Balance(), LedgerBalance());
}

// A skip that ends the lit symbols of the case game leads into the game, whose symbols open it in full.
TEST_F(GorseSlotsTest, ASkipAsTheCaseGamesSymbolsLightUpLeadsIntoTheGame) {
  const auto running = [&] {
    std::vector<std::string> names;
    for (const auto& task : Get<GameStates::IGameStateMachine>().GetCurrentRunningTasks()) {
      const Sequences::ITask& waiting = *task;
      names.push_back(Core::ShortName(typeid(waiting)));
    }
    return names;
  };
  const Core::Scope skipping;
  bool skipped = false;
  BeforeFrame.Add(&skipping, [&] {
    if (!skipped && running() == std::vector<std::string>{"GORSEAnimateAllWinningSymbolsTask"})
      skipped = robot.TryTap("SKIP");
  });
  // With no line won, the lit symbols are the last of the win, and their end leads into the case game.
  backend.ForceOutcome(Core::Value::Map({{"outcome", "gorseGame"}, {"maxTimesBet", 0}}));
  Spin();
  ASSERT_TRUE(StepUntilState("CASES_INTRO"));
  EXPECT_TRUE(skipped);
  EXPECT_TRUE(StepUntil(
      [&] {
        const std::vector<std::string> tasks = running();
        return tasks.size() == 1 && tasks[0].find("SelectMyCase") != std::string::npos;
      },
      10))
      << Core::Join(running(), ", ");
}

TEST_F(GorseSlotsTest, ReelTasksWorkOnTheSymbolsAtRest) {
  backend.ForceOutcome("bonusCases");
  ASSERT_TRUE(Play());
  auto& tiles = Get<Reels::Models::IVisibleStoppedTilesModel>();

  // A symbol that is unseen completes at once.
  EXPECT_EQ(*Run("AnimateAllSymbolsWithID", std::string("NONE"), TileAnimation::WIN, true, true, false), 1);
  // A flow goes on at once from a fire-and-forget highlight, and the highlight that it asks for next stands.
  auto& highlight = Get<ITileHighlightPresenter>();
  int done = 0;
  const TileHighlightConfigVO cases{tiles.GetCoordsForTilesWithSymbolID("CASE"), TileAnimation::ATTENTION};
  highlight.Start(
      {cases.Coords, TileAnimation::ATTENTION, false, false, nullptr, true},
      {&owner, [&] { highlight.Start({{{0, 0}, {1, 1}}, TileAnimation::WIN}, {&owner, [&] { ++done; }}); }});
  EXPECT_TRUE(StepUntil([&] { return done == 1; }, 5));

  // One reel's tiles: waited for, or not.
  const auto waited = Run("ShowAnimationForAllSymbolsOnReel", 2, TileAnimation::WIN, false);
  EXPECT_EQ(*waited, 0);
  EXPECT_TRUE(StepUntil([&] { return *waited == 1; }, 5));
  EXPECT_EQ(*Run("ShowAnimationForAllSymbolsOnReel", 2, TileAnimation::WIN, true), 1);

  for (const auto& tile : tiles.GetTilesOnReel(1)) tile->TileAnimator().Disable();
  EXPECT_EQ(*Run("ReattachTileAnimators"), 1);
  for (const auto& tile : tiles.GetTilesOnReel(1))
    EXPECT_TRUE(tile->TileNode().Require<Engine::Animator>().Enabled());
}

// Each landed CASE becomes a WILD on the strip, where the reels will stop.
TEST_F(GorseSlotsTest, LandingSymbolsAreSubstitutedOnTheStrips) {
  backend.ForceOutcome("bonusCases");
  ASSERT_TRUE(Play());
  auto& reels = Get<Reels::Models::IReelsModel>();
  const auto& spins = Get<ISpinDataProvider>();
  EXPECT_EQ(*Run("MathModelSubstituteLandingSymbols", -1, std::string("CASE=WILD,H1=H2")), 1);
  int substituted = 0;
  for (int reel = 0; reel < 5; ++reel) {
    const int length = reels.GetNumberOfSymbolsOnReel(reel);
    const auto& landed = spins.GetReelGridSymbols().at(reel);
    for (int row = 0; row < Core::Count(landed); ++row) {
      const int at = ((spins.GetReelStops().at(reel) + row - 1) % length + length) % length;
      if (landed[row] == "CASE") EXPECT_EQ(reels.GetSymbolOnReel(reel, at), "WILD") << reel << "," << row;
      if (landed[row] == "H1") EXPECT_EQ(reels.GetSymbolOnReel(reel, at), "H2") << reel << "," << row;
      substituted += landed[row] == "CASE";
    }
  }
  EXPECT_GE(substituted, 3);
}

}  // namespace
}  // namespace Qor::Slots::GameFeatures::Gorse
