// The HUD, its effects and the hall, in the real app.
#include "app/audio/music.h"
#include "app/balance/balance_effects.h"
#include "app/fx/listeners.h"
#include "app/hud/hud.h"
#include "app/levels/level_signals.h"
#include "app/sublobby/activation_service.h"
#include "engine/render/canvas.h"
#include "engine/render/label.h"
#include "engine/scene/scene.h"
#include "plinth/balance/balance_model.h"
#include "plinth/balance/balance_service.h"
#include "plinth/progressions/progressions_model.h"
#include "plinth/progressions/progressions_service.h"
#include "support/journeys/app_test.h"

namespace Qor::Modules {
namespace {

using testing::ElementsAre;

// Drives the lobby's shell from the hall: the top bar's amounts, the effects that fly into it,
// level-ups, the list of machines, the HUD's screens and the music. Journeys change balances and
// progress through the models and services, then read the text in the top bar. The two differ
// while an effect is under way, so how long a script waits is part of what is tested. Local scopes
// own most of the listeners, which therefore end with their journey.
class LobbyShell : public Testing::AppTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(Follow("first-hall"));
    Run("wait 4");
  }

  Plinth::Balance::IBalanceModel& Balances() { return Get<Plinth::Balance::IBalanceModel>(); }
  static Engine::Node& TopBar() { return *Engine::Scene::Current().FindByName("Canvas_UI_TopBar"); }
  // Reads what the player sees and not the model, which may already be ahead of it.
  static std::string TextAt(const std::string& path) {
    return TopBar().Find(path)->Require<Engine::Label>().text;
  }
  void GainXp(std::int64_t amount) {
    Get<Plinth::Progressions::IProgressionsService>().ContributeProgression("global-bw3", amount);
  }
};

TEST_F(LobbyShell, AGainRollsUpAndALossIsShownAtOnce) {
  // The count starts at 1,000,000. After 0.75 seconds it is still under 1,001,000, and a second
  // later it has arrived.
  Balances().AdjustBalance(1000);
  Run("wait 0.75");
  EXPECT_THAT(TextAt("Tokens/Amount"), testing::StartsWith("1,000,"));
  Run("wait 1");
  EXPECT_EQ(TextAt("Tokens/Amount"), "1,001,000");

  // Neither of two waiting roll-ups may write over the loss that follows them.
  Get<FX::IVFXService>().RequestVFX({}, FX::VFXType::Tokens);
  Balances().AdjustBalance(500);
  Balances().AdjustBalance(500);
  // No time passes between the two gains and this loss, so both roll-ups are still waiting when
  // the balance drops to 7.
  Balances().SetBalance(7);
  EXPECT_EQ(TextAt("Tokens/Amount"), "7");
  // Long enough for a leftover roll-up to run and overwrite the 7, if one had survived.
  Run("wait 4");
  EXPECT_EQ(TextAt("Tokens/Amount"), "7");
}

TEST_F(LobbyShell, ARewardSequenceEndsWithOrWithoutARollUp) {
  Core::Scope listening;
  int completed = 0;
  // Sends one reward and leaves its sequence five seconds to end, so that rewards never overlap.
  const auto give = [&](std::int64_t amount) {
    Bus().Fire(Balance::ContributeBalanceVFXSignal{
        FX::VFXType::Tokens, amount, true, {}, {&listening, [&] { ++completed; }}});
    Run("wait 5");
  };
  give(100);
  // Nothing to roll up, yet the sequence must still report its end.
  give(0);
  // Skipping the effects must not lose the completion or the amount of the next reward: 1,000,000
  // + 100 + 0 + 20 is 1,000,120.
  Bus().Fire(Balance::SkipBalanceFxSignal{"token"});
  give(20);
  EXPECT_EQ(completed, 3);
  EXPECT_EQ(TextAt("Tokens/Amount"), "1,000,120");
}

// A game's win sets off from under the game's pop-ups, so it flies under them and the top bar; a pop-up's
// reward sets off from the pop-up, so it flies over them all.
TEST_F(LobbyShell, AGamesWinFliesUnderThePopupsThatAPopupsRewardFliesOver) {
  // The gain sets the requested flight off, and 0.2 seconds later its canvas is in the scene to be
  // measured. The longer wait lets it land, so that the next call cannot find the earlier flight.
  const auto flightOrder = [&](auto request) {
    request();
    Balances().AdjustBalance(1000);
    Run("wait 0.2");
    const Engine::Node* flight = Engine::Scene::Current().FindByName("TokensFlight");
    EXPECT_NE(flight, nullptr);
    // A missing flight reads as 0, which also fails the lower bounds below instead of
    // dereferencing null.
    const int order = flight ? flight->Require<Engine::Canvas>().sortingOrder : 0;
    Run("wait 4");
    return order;
  };
  const int topBar = TopBar().Require<Engine::Canvas>().sortingOrder;
  const int gameWin =
      flightOrder([&] { Get<FX::IVFXService>().RequestGameWinVFX({0.5f, 0.1f}, FX::VFXType::Tokens); });
  EXPECT_LT(gameWin, topBar);
  EXPECT_GT(gameWin, 480);  // over the tournament tab
  EXPECT_LT(gameWin, 485);  // under a title's own pop-ups and the kit's
  const int reward = flightOrder([&] { Get<FX::IVFXService>().RequestVFX({}, FX::VFXType::Tokens); });
  EXPECT_GT(reward, 1000);  // over the app's pop-ups
  EXPECT_EQ(TextAt("Tokens/Amount"), "1,002,000");
}

TEST_F(LobbyShell, OverlappingFlightsTakeOneRequestEach) {
  Engine::Node& node = Engine::Scene::Current().CreateNode("Listener");
  auto listener = Core::Make<FX::VFXServiceListenerMultiInstance>();
  // The listener's settings are protected. Naming them as members of a derived struct gives
  // pointers that work on any listener, so no Authored object is ever made. They are filled before
  // the listener is attached.
  struct Authored : FX::AbstractVFXServiceListener {
    static void Fill(AbstractVFXServiceListener& target, Engine::Node& at) {
      target.*& Authored::fxTarget = at;
      target.*& Authored::fxTemplateName = "XpFlight";
      target.*& Authored::fxType = FX::VFXType::Medallions;
    }
  };
  Authored::Fill(*listener, node);
  node.Attach(listener, &driver.GetGame().Services());
  int ended = 0;
  Get<FX::IVFXService>().OnVFXEndEvent.Add(&node, [&] { ++ended; });

  // One request and two plays: the first flight uses the request up, so the end is reported once
  // and not twice.
  Get<FX::IVFXService>().RequestVFX({0, -200, 0}, FX::VFXType::Medallions);
  listener->Play(1);
  listener->Play(1);
  Run("wait 4");
  EXPECT_EQ(ended, 1);
  EXPECT_FALSE(listener->IsPlaying());
  // The node owns the callback that refers to the local count, so it goes before the count does.
  node.DestroyNow();
}

TEST_F(LobbyShell, TwoQuickLevelsPayBothRewardsAndOfferBothMachines) {
  Core::Scope listening;
  int rewarded = 0;
  Bus().Subscribe<Level::LevelUpRewardedSignal>(&listening, [&] { ++rewarded; });
  // 45 points show as 45%, so the first level takes 100.
  GainXp(45);
  Run("wait 4");
  EXPECT_EQ(TextAt("Level/Percent"), "45%");

  GainXp(60);
  Run("wait 1");
  // 105 points have already passed the first level. These make 365 and reach level 3 while the
  // first reward is still being presented.
  GainXp(260);
  Run("until \"Dogwood Glow\" tap NextPage\nwait-balance\nuntil \"Classic Wheel\" tap NextPage "
      "CloseButton\nwait 8");
  EXPECT_EQ(TextAt("Level/Star/Number"), "3");
  EXPECT_EQ(TextAt("Tokens/Amount"), "1,050,000");
  // Two levels were paid, 20,000 and 30,000 tokens, but the signal is fired once for the pair.
  EXPECT_EQ(rewarded, 1);
}

// As when the player leaves a machine before the level's tokens have flown, and the hall fetches the balance.
TEST_F(LobbyShell, ALevelsTokensCountOnceWhenTheBalanceIsFetchedBeforeTheyFly) {
  GainXp(105);
  // The fetch is started before the level's tokens fly. Counting them in both the fetched balance
  // and the flight would show 1,040,000.
  Get<Plinth::Balance::IBalanceService>().LoadBalanceAsync({});
  Run("until \"Dogwood Glow\" tap NextPage\nwait 4\nwait-balance");
  EXPECT_EQ(TextAt("Tokens/Amount"), "1,020,000");
}

// As when that balance was made on the backend before it reached the level.
TEST_F(LobbyShell, ALevelsTokensShowWhenABalanceFromBeforeTheLevelArrivesBeforeTheyFly) {
  Core::Scope staling;
  // Puts the old balance back as soon as the level is reached, in the place of a late reply. The
  // 20,000 tokens must still show afterwards.
  Get<Plinth::Progressions::IProgressionsModel>().ProgressionLevelUp.Add(
      &staling, [this](const std::string&, const Plinth::Rewards::RewardList&) {
        Get<Plinth::Balance::IBalanceModel>().SetBalance(1'000'000);
      });
  GainXp(105);
  Run("until \"Dogwood Glow\" tap NextPage\nwait 4\nwait-balance");
  EXPECT_EQ(TextAt("Tokens/Amount"), "1,020,000");
}

TEST_F(LobbyShell, TheHallListsItsMachinesAndOpensOnlyAnOwnedOne) {
  std::vector<std::string> listed;
  for (const auto& machine : Get<Sublobby::ISublobbyActivationModel>().Machines()) {
    // The suffix lets one list check both the order of the machines and which of them are owned.
    listed.push_back(machine->Product->GameId() + (machine->Owned ? " owned" : ""));
  }
  // Oxbow, which an advert opens for a while, stands first.
  EXPECT_THAT(listed,
              ElementsAre("oxbow", "gorse_slots owned", "dogwood_glow", "classic_wheel", "cedar_crest",
                          "heather7s", "yarrow_plains", "willowmere", "ivymoor", "tansy_hoard", "zel_vegas",
                          "umberline", "ember777", "sedge_reels", "alder_ridge", "marram_path", "zel_3d",
                          "amber_vale", "kestrel_spin", "larkmere", "nettle_coin", "pinecrest_2", "rushmoor",
                          "birch_hollow", "fenwick_crown"));
  EXPECT_TRUE(Get<BrightwellUsers::IBrightwellUser>().IsMachineUnlocked("gorse_slots"));

  Core::Scope listening;
  std::vector<std::string> opened;
  Bus().Subscribe<Games::GameTriggeredSignal>(&listening, [&](const Games::GameTriggeredSignal& game) {
    opened.push_back(game.GameId + " from " + game.FromWhere);
  });
  // Three choices open one game: oxbow is not owned, and the second gorse_slots comes while the
  // first is already being opened.
  for (const char* sku : {"oxbow", "gorse_slots", "gorse_slots"})
    Bus().Fire(Sublobby::ChooseSublobbySlotMachineSignal{sku});
  Run("wait 3");
  EXPECT_THAT(opened, ElementsAre("gorse_slots from slots_sublobby"));
}

TEST_F(LobbyShell, TheHudSwapsWithItsPreviousScreen) {
  auto& hud = Get<Hud::IHudController>();
  hud.SetScreen("STORE");
  Run("wait-gone LOBBY");
  // Returns to the screen that was current before the store, which is the hall and not the main
  // lobby.
  hud.SetPreviousScreen();
  Run("wait-text LOBBY");
  EXPECT_EQ(Get<Hud::IHudModel>().CurrentScreenId(), "SUBLOBBY");
}

TEST_F(LobbyShell, MusicFadesAtHalfAUnitASecond) {
  const auto music = Get<Audio::BrightwellAudioSources>().Music;
  EXPECT_EQ(music->Clip()->AssetName(), "hall_theme");
  EXPECT_EQ(music->volume, 1);
  Get<Audio::IMusicController>().StopMusic();
  // From volume 1 at half a unit a second, one second leaves 0.5, give or take a frame. Silence
  // takes two seconds, so the source has stopped by 2.1.
  Run("wait 1");
  EXPECT_NEAR(music->volume, 0.5, 0.02);
  Run("wait 1.1");
  EXPECT_FALSE(music->IsPlaying());
}

}  // namespace
}  // namespace Qor::Modules
