/*
 * Runs a lock-and-respin slot machine frame by frame against a backend whose outcomes can be
 * forced, and checks what the player sees, hears and is paid. Each test opens the machine with
 * OpenLockSpin, some with extra YAML, and then drives it by spins, bet changes or direct calls on
 * a model or view. An outcome has to be forced before the spin that is to use it. Money checks
 * compare the balance with the backend's session payout and with the ledger, so the display, the
 * model and the bookkeeping must agree. The later tests leave the respins and cover the jackpot
 * HUD, the ticker text, the bet-up screen and its banner.
 */
#include <gmock/gmock.h>

#include "core/format.h"
#include "core/json.h"
#include "engine/audio/sound_source.h"
#include "engine/render/label.h"
#include "slots/audio/animation_driven_audio.h"
#include "slots/bet_up_prompts/prompts.h"
#include "slots/jackpots/hud.h"
#include "slots/lock_n_spin/respins_completed.h"
#include "slots/lock_n_spin/tasks.h"
#include "slots/lock_n_spin/views.h"
#include "slots/reels/spin_scheduler.h"
#include "slots/spin/signals.h"
#include "slots/utils/formatting_tools.h"
#include "slots/win_presentation/scheduler.h"
#include "slots/win_presentation/win_sequence.h"
#include "support/slots/machine_test.h"

namespace Qor::Slots {
namespace {

using namespace CommonModules;
using ::testing::Contains;

class LockSpinTest : public Testing::MachineTest {
 protected:
  // The extra fields are pasted after the title line, so they need two spaces of indentation to
  // become keys of Game, and a closing newline if more is to follow. A text that starts with a
  // newline, as the raw strings may, parses the same.
  void OpenLockSpin(const std::string& fields = "") {
    OpenYaml("Game:\n  extends: slots/LockSpinMachine\n  game: test_lock_spin\n  title: Lock Spin\n" + fields,
             "test_lock_spin");
  }

  // Reads the reply of the current spin at the moment of the call. During respins the same key
  // therefore gives different values as the round moves on, and a caller that needs an earlier
  // value has to keep it.
  Core::Value LastValue(const std::string& key) const {
    return Get<ISpinDataProvider>().CurrentSpinResult()->GameSpecificValues[key];
  }
};

TEST_F(LockSpinTest, LocksCoinsOverRespinsAndCollectsThem) {
  OpenLockSpin();
  // Taken before the spin, so the stake is still in it; the closing sum has to subtract TotalBet()
  // for that reason.
  const std::int64_t before = Balance();
  backend.ForceOutcome("lockAndSpin");
  Spin();
  ASSERT_TRUE(StepUntilState("LOCK_SPIN_INTRO"));
  // What the reels show is what was paid.
  const SymbolGrid shown = Symbols();
  // The session holds the whole round: its first spin is the one that triggered the feature and
  // its last one carries the total win. That is why the landed symbols are compared with front()
  // and the win with back().
  const auto session = backend.LastSession();
  for (int reel = 0; reel < 5; ++reel) EXPECT_EQ(shown.at(reel), session.spins.front().landed.at(reel));
  // The amount on the locked coin has to appear in the short money format, while the summary
  // further down uses the full coin format.
  EXPECT_THAT(Texts(), Contains(Utils::FormattingTools::FormatBMKC(
                           LastValue("lockedSymbols").Items().front()["tokens"].ToInt64())));
  StepSeconds(0.5);
  Shot("lock_spin_trigger");
  ASSERT_TRUE(StepUntilState("RESPIN_STOPPED"));
  Shot("lock_spin_respin");
  // The counter is built from the reply, so with two respins left the screen must read "2/3".
  EXPECT_THAT(Texts(), Contains(Core::Format("{0}/3", LastValue("respinsRemaining").ToInt64())));
  ASSERT_TRUE(StepUntilState("LOCK_SPIN_OUTRO"));
  // A reference to the live model, read again after the round to see that the locks are gone.
  auto& feature = Get<LockSpin::ILockSpinModel>();
  EXPECT_EQ(feature.AllLockedSymbols().size(), LastValue("lockedSymbols").Items().size());
  // Copied while the outro state still holds the result, then compared with three sources: the
  // session, the completed signal and, later, the summary text.
  const std::int64_t won = feature.TokensWon();
  EXPECT_EQ(won, session.spins.back().totalWin);
  EXPECT_EQ(Get<LockSpin::PublishReSpinCompletedSignal>().RespinsWin(), won);
  StepSeconds(1.2);
  Shot("lock_spin_collection");
  ASSERT_TRUE(StepUntil([&] { return robot.ShowsText("RESPINS WIN"); }, 60));
  StepSeconds(0.4);
  Shot("lock_spin_summary");
  EXPECT_THAT(Texts(), Contains(Utils::FormattingTools::FormatCoins(won)));

  ASSERT_TRUE(StepUntilIdle());
  // One more frame after idle comes before the check that the locked symbols have been cleared.
  Step();
  EXPECT_TRUE(feature.AllLockedSymbols().empty());
  // With 1,000 before, a bet of 100 and a payout of 250, the balance must end at 1,150. The stake
  // is taken once for the whole round, so the respins cost nothing.
  EXPECT_EQ(Balance(), before - TotalBet() + session.payout);
  EXPECT_EQ(Balance(), LedgerBalance());
  PlayAndSettle("win");
}

// A machine that names a collection clip plays it as each symbol leaves for the win box.
TEST_F(LockSpinTest, EachCollectedSymbolPlaysTheCollectionClip) {
  OpenLockSpin(R"(  MasterInstaller:
    General:
      AudioConfiguration: {audios: {coin_flies: lock_land}}
  children:
    Stage:
      children:
        LockSpin: {LockSpinFeatureView: {collectionSfx: coin_flies}}
)");
  const auto& audios = Get<Audio::AnimationDrivenAudioConfiguration>().audios;
  const auto clip = std::ranges::find(audios, std::string("coin_flies"), &Audio::AnimationDrivenAudioVO::Id);
  ASSERT_NE(clip, audios.end());
  // A playing sound is recognised by its decoded waveform, because that is what the list of
  // audible sounds is searched by. The configured id plays no part in the match.
  const std::shared_ptr<const Engine::Waveform> waveform = clip->AudioClip->Decoded();
  const auto playing = [&] {
    return std::ranges::count(Engine::SoundSystem::Current().Audible(), waveform,
                              &Engine::AudibleSound::waveform);
  };
  backend.ForceOutcome("lockAndSpin");
  Spin();
  ASSERT_TRUE(StepUntilState("LOCK_SPIN_OUTRO"));
  bool heard = false;
  ASSERT_TRUE(StepUntil(
      [&] {
        // Latches over the frames: the clip may have ended by the time the summary shows, so a
        // single look at the end could miss it.
        heard = heard || playing() > 0;
        return robot.ShowsText("RESPINS WIN");
      },
      60));
  EXPECT_TRUE(heard);
}

// Skipped while the tokens fly, the collection shows the whole win at once and the round goes on to its end.
TEST_F(LockSpinTest, ASkippedCollectionShowsTheWholeWinAndTheRoundEnds) {
  OpenLockSpin();
  auto& view = *Machine().GetInChildren<LockSpin::LockSpinFeatureView>();
  // A skip with no collection running must do nothing lasting. The later checks prove it, since
  // the tokens of the real collection still arrive one after another.
  view.SkipCollectionsRoutine();
  const std::int64_t before = Balance();
  backend.ForceOutcome("lockAndSpin");
  Spin();
  ASSERT_TRUE(StepUntilState("LOCK_SPIN_OUTRO"));
  // An absent win box reads as an empty text, so the comparisons below work whether or not the box
  // is there yet.
  const auto winBox = [this] { return robot.TextOf("WinBox/Value").value_or(""); };
  const std::string beforeCollecting = winBox();
  ASSERT_TRUE(StepUntil([&] { return winBox() != beforeCollecting; }, 30)) << "the first token arrives";
  const std::int64_t won = Get<LockSpin::ILockSpinModel>().TokensWon();
  // Makes sure there is something left to skip. If the first token already brought the box to the
  // full win, the check after the skip would prove nothing.
  ASSERT_NE(winBox(), Utils::FormattingTools::FormatCoins(won)) << "more tokens are on their way";
  view.SkipCollectionsRoutine();
  // No frame is stepped between the skip and this check, so the skip itself has to write the full
  // amount.
  EXPECT_EQ(winBox(), Utils::FormattingTools::FormatCoins(won));
  ASSERT_TRUE(StepUntilIdle());
  EXPECT_EQ(Balance(), before - TotalBet() + backend.LastSession().payout);
  EXPECT_EQ(Balance(), LedgerBalance());
}

// A period of 1 presses on every frame; the others drift through the phases of the respins.
TEST_F(LockSpinTest, ALockedSymbolOffTheGridOrWithoutTokensIsLoggedAndTheOthersLock) {
  OpenLockSpin();
  SpinResultVO result{.ReelStops = {0, 0, 0, 0, 0}};
  // Three of the four entries are unusable: x = 9 lies beyond the five reels, y = -1 is off the
  // grid, and the third has no tokens. Only the one at x = 2, y = 1 may lock, hence three errors
  // and one lock worth 500.
  result.GameSpecificValues = Core::ParseJson(R"({"lockedSymbols": [
    {"x": 9, "y": 0, "tokens": 5, "type": "Tokens"}, {"x": 1, "y": -1, "tokens": 5, "type": "Tokens"},
    {"x": 3, "y": 0, "type": "Tokens"}, {"x": 2, "y": 1, "tokens": 500, "type": "Tokens"}]})");
  // Fires the reply straight into the machine without a spin, so the entries reach the model
  // exactly as written above.
  Get<SpinResultReceivedSignal>().Fire(std::make_shared<SpinResultVO>(result));
  EXPECT_EQ(std::ranges::count_if(errors,
                                  [](const std::string& error) {
                                    return error.find("Unusable locked symbol") != std::string::npos;
                                  }),
            3);
  // The three messages were expected, so they are removed from the list before the test goes on.
  errors.clear();
  auto& feature = Get<LockSpin::ILockSpinModel>();
  EXPECT_EQ(feature.GetLockedSymbolInfoAtCord({2, 1}).Tokens, 500);
  EXPECT_FALSE(feature.IsSymbolLocked(3, 0));
}

// Settles one whole respin round for each press rhythm, so that stops and skips fall on many
// different moments of the feature without changing what is paid.
TEST_F(LockSpinTest, PaysExactlyWheneverStopAndSkipArePressed) {
  OpenLockSpin();
  frameSeconds = 0.05;
  // Shared with the hook below, which captures it by reference. The hook divides by it, so the
  // loop gives it a value before the first frame is stepped.
  int period = 0;
  PressStopAndSkipEvery(period);
  int frame = 0;
  BeforeFrame.Add(&owner, [&] {
    // With a period of 7 the skip is asked for on frames 7, 14, 21 and so on. The frame count runs
    // on from one round to the next and is not reset when the period changes.
    if (++frame % period == 0)
      Get<WinSequence::IWinSequenceModel>().RequestSkipWinSequence(
          WinSequence::Skip::SkipWinSequenceBehaviour::InstantSkip);
  });
  for (const int each : {1, 2, 3, 7, 13, 29, 53}) {
    // The assignment inside the trace does two jobs: it sets the new rhythm and names it in the
    // message of a failing check.
    SCOPED_TRACE(period = each);
    PlayAndSettle("lockAndSpin");
  }
}

TEST_F(LockSpinTest, ACollectedJackpotIsPaidAndStartsAgainFromItsSeed) {
  OpenLockSpin();
  auto& bets = Get<IBetModel>();
  // A coin value of 250 makes a total bet of 20 * 250 = 5,000, the lowest at which all four
  // jackpots are switched on.
  bets.SetCurrentCoinValue(250);
  auto& hud = *Machine().GetInChildren<Jackpot::JackpotPresenter>();
  StepSeconds(0.5);
  for (int jackpot = 0; jackpot < 4; ++jackpot) EXPECT_TRUE(hud.IsJackpotEnabled(jackpot)) << jackpot;

  const std::int64_t before = Balance();
  backend.ForceOutcome("fixedJackpot");
  Spin();
  // The panel is looked up below the popup's own node, so another node called Panel elsewhere in
  // the machine cannot be taken for it.
  const Engine::Node& popup = *Machine().FindDescendant("LockSpinPopup")->FindDescendant("Panel");
  ASSERT_TRUE(StepUntil([&] { return popup.ActiveInHierarchy(); }, 120));
  StepSeconds(0.4);
  Shot("lock_spin_jackpot");
  ASSERT_TRUE(StepUntilIdle());
  EXPECT_EQ(Balance(), before - TotalBet() + backend.LastSession().payout);
  EXPECT_EQ(Balance(), LedgerBalance());

  // The won pot starts again, so the next spin's pots are small.
  auto& model = Get<Jackpot::IJackpotModel>();
  // Counts the pots that read zero after the payout. The check asks for at least one, so it also
  // holds for a round that pays more than one jackpot.
  std::int64_t emptied = 0;
  for (int jackpot = 0; jackpot < 4; ++jackpot)
    emptied += model.GetPotValueForJackpot(Jackpot::JackpotType{jackpot}) == 0 ? 1 : 0;
  EXPECT_GE(emptied, 1);
  // A plain losing round is enough to bring growth into every pot again, including the one that
  // was just emptied.
  PlayAndSettle("loss");
  for (int jackpot = 0; jackpot < 4; ++jackpot)
    EXPECT_GT(model.GetPotValueForJackpot(Jackpot::JackpotType{jackpot}), 0) << jackpot;
}

// With the popup groups emptied, the feature finds neither the jackpot popup nor the summary. Each
// gap is logged as an error, and the round must still settle with the right payment instead of
// waiting for a popup to close.
TEST_F(LockSpinTest, ARoundWithoutItsPopupsIsStillPaid) {
  OpenLockSpin("  children: {LockSpinPopup: {WinPopupViewPresenter: {popUpGroups: []}}}\n");
  Get<IBetModel>().SetCurrentCoinValue(250);
  PlayAndSettle("fixedJackpot");
  EXPECT_TRUE(TakeError("No popup for the jackpot"));
  EXPECT_TRUE(TakeError("No summary popup"));
}

TEST_F(LockSpinTest, TheHudFollowsTheBetZone) {
  OpenLockSpin();
  auto& bets = Get<IBetModel>();
  auto& hud = *Machine().GetInChildren<Jackpot::JackpotPresenter>();
  const struct {
    std::int32_t coinValue;
    int enabled;
  } zones[] = {{5, 0}, {25, 1}, {100, 2}, {500, 4}, {50, 1}};
  // The enabled jackpots are a prefix of the four. A coin value of 100 gives 2, so indices 0 and 1
  // are on while 2 and 3 are off; the Major and the Grand come on together, which is why no row
  // expects 3.
  for (const auto& [coinValue, enabled] : zones) {
    bets.SetCurrentCoinValue(coinValue);
    StepSeconds(0.5);
    for (int jackpot = 0; jackpot < 4; ++jackpot)
      EXPECT_EQ(hud.IsJackpotEnabled(jackpot), jackpot < enabled) << coinValue << " " << jackpot;
  }
  // A jackpot that the bet does not reach shows its value at its lowest bet.
  const auto& model = Get<Jackpot::IJackpotModel>();
  // The table ends at a coin value of 50, a bet of 1,000, which is below the Grand's 5,000. The
  // seed counts per unit of bet, so a seed of 500 would show 500 * 5,000 = 2,500,000 plus the pot.
  const std::int64_t grand = model.GetSeedValueForJackpot(Jackpot::JackpotType::Grand) * 20 * 250 +
                             model.GetPotValueForJackpot(Jackpot::JackpotType::Grand);
  EXPECT_THAT(Texts(), Contains(Utils::FormattingTools::FormatCoins(grand)));
  Shot("fixed_jackpots_zone_1");

  // A locked jackpot raises the bet to its zone, only while the game waits for a spin.
  hud.SetBetFromJackpotHUD(1);
  // The bet of 50 already lies in zone 1, so asking for that zone leaves it alone and does not
  // drop it to the zone's lowest coin value of 25.
  EXPECT_EQ(bets.CurrentCoinValue(), 50);
  Get<SlotGameStateManager>().SlotGameState = SlotGameState::Spinning;
  hud.SetBetFromJackpotHUD(3);
  EXPECT_EQ(bets.CurrentCoinValue(), 50);
  Get<SlotGameStateManager>().SlotGameState = SlotGameState::Idle;
  hud.SetBetFromJackpotHUD(3);
  EXPECT_EQ(bets.CurrentTotalBet(), 20 * 250);
}

// Each jackpot that the bet switches on sounds; those that it switches off sound once, the Grand with the
// Major.
TEST_F(LockSpinTest, TheHudSoundsTheJackpotsThatTheBetSwitches) {
  OpenLockSpin();
  // Gives null for an id that is not configured; both results are checked before use, so the
  // counts below cannot be zero just because a clip is missing.
  const auto waveformOf = [&](const std::string& id) {
    const auto& audios = Get<Audio::AnimationDrivenAudioConfiguration>().audios;
    const auto clip = std::ranges::find(audios, id, &Audio::AnimationDrivenAudioVO::Id);
    return clip != audios.end() ? clip->AudioClip->Decoded() : nullptr;
  };
  const auto switchedOn = waveformOf("SFX_Jackpot_Activated");
  const auto switchedOff = waveformOf("SFX_Jackpot_Deactivated");
  ASSERT_TRUE(switchedOn && switchedOff);
  EXPECT_EQ(std::ranges::count(Engine::SoundSystem::Current().Audible(), switchedOn,
                               &Engine::AudibleSound::waveform),
            0)
      << "the jackpots that the first bet switches on are silent";
  // How many of each sound at once, over the next frames.
  const auto heard = [&](std::int32_t coinValue) {
    Get<IBetModel>().SetCurrentCoinValue(coinValue);
    // The pair starts at zero for both sounds and keeps the largest number heard in a single
    // frame. Jackpots that switch on together thus count as two sounds, and a sound lasting
    // several frames is not counted again.
    std::pair<std::ptrdiff_t, std::ptrdiff_t> most;
    for (int frame = 0; frame < 10; ++frame) {
      Step();
      const auto sounds = Engine::SoundSystem::Current().Audible();
      most.first =
          std::max(most.first, std::ranges::count(sounds, switchedOn, &Engine::AudibleSound::waveform));
      most.second =
          std::max(most.second, std::ranges::count(sounds, switchedOff, &Engine::AudibleSound::waveform));
    }
    // Gives the sounds of this change time to end, so that they are not counted with those of the
    // next one.
    StepSeconds(3);
    return most;
  };
  StepSeconds(0.5);
  // The first row depends on this start: only from the highest zone does a drop to 5 switch
  // jackpots off.
  ASSERT_EQ(Get<Bets::IBetUpModel>().GetCurrentBetZoneIndex(), 3) << "the game starts at its highest zone";
  const struct {
    std::int32_t coinValue;
    std::ptrdiff_t on;
    // Each row starts from the bet of the row before. From 5 to 100 the Mini and the Minor come
    // on, two sounds; from 100 to 500 the Major and the Grand share one; a drop gives one sound
    // however many jackpots it switches off.
    std::ptrdiff_t off;
  } changes[] = {{5, 0, 1}, {100, 2, 0}, {500, 1, 0}, {100, 0, 1}, {5, 0, 1}, {25, 1, 0}};
  for (const auto& [coinValue, on, off] : changes)
    EXPECT_EQ(heard(coinValue), std::pair(on, off)) << coinValue;
}

// Without a Grand the HUD has three jackpots, and reports the Grand as never qualified.
TEST_F(LockSpinTest, AHudOfThreeJackpotsHasNoGrand) {
  OpenLockSpin("  MasterInstaller: {Common: {jackpotFeatureConfigVo: {JackpotsCount: 3}}}\n");
  auto& hud = *Machine().GetInChildren<Jackpot::JackpotPresenter>();
  Get<IBetModel>().SetCurrentCoinValue(500);
  StepSeconds(0.5);
  const auto enabled = [&] {
    std::string flags;
    for (int jackpot = 0; jackpot < 4; ++jackpot) flags += hud.IsJackpotEnabled(jackpot) ? '1' : '0';
    return flags;
  };
  EXPECT_EQ(enabled(), "1110");
  // A bet of 500 would reach the Grand's zone, yet its entry stays in the report with 0, so
  // readers of the JSON find the same four keys with either HUD.
  EXPECT_EQ(hud.GetJackpotQualifiedStatus(), R"({"mini":1,"minor":1,"major":1,"grand":0})");
  // The argument is how many jackpots to enable, counted from the Mini. A 7 is more than the HUD
  // has and gives the same three as a 3.
  for (const auto& [index, expected] :
       {std::pair{0, "0000"}, {1, "1000"}, {2, "1100"}, {3, "1110"}, {7, "1110"}}) {
    hud.ForceEnableJackpots(index);
    EXPECT_EQ(enabled(), expected) << index;
  }
  hud.ToggleJackpotHUD(false, false);
  EXPECT_EQ(enabled(), "0000");
  hud.ToggleJackpotHUD(true, false);
  EXPECT_EQ(enabled(), "1110");
  backend.ForceOutcome("loss");
  ASSERT_TRUE(Play());
  EXPECT_EQ(Balance(), LedgerBalance());
}

TEST_F(LockSpinTest, TheModelHandsTheHudOnlyTheGrowthItHasNotShown) {
  OpenLockSpin();
  using Jackpot::JackpotType;
  auto& model = Get<Jackpot::IJackpotModel>();
  // The seeds run from Mini to Grand but the pots from Grand to Mini, so 3.5 is the Grand's and
  // 2.5 the Major's. Halves round to the even neighbour: 3.5 becomes 4 and 2.5 becomes 2.
  model.InitializeSeedValues(10, 25, 100, 500, 3.5, 2.5, 0, 7);
  EXPECT_EQ(model.GetPotValueForJackpot(JackpotType::Grand), 4);
  EXPECT_EQ(model.GetPotValueForJackpot(JackpotType::Major), 2);
  EXPECT_EQ(model.GetPotValueBeforeRollup(JackpotType::Mini), 0);
  model.SetJackpotPotValue(JackpotType::Mini, 5);
  EXPECT_EQ(model.GetPotValueBeforeRollup(JackpotType::Mini), 0);

  // The HUD has taken the growth of the reply's pots; a pot set by hand has none to give.
  Get<IBetModel>().SetCurrentCoinValue(25);
  PlayAndSettle("loss");
  const Core::Value pots = LastValue("fixedJackpots");
  const std::int64_t mini = pots["mini"].ToInt64();
  EXPECT_EQ(model.GetPotValueForJackpot(JackpotType::Mini), mini);
  model.SetJackpotPotValue(JackpotType::Mini, mini + 40);
  model.SetJackpotPotValue(JackpotType::Mini, mini);
  EXPECT_EQ(model.GetPotValueBeforeRollup(JackpotType::Mini), 0);
  EXPECT_EQ(model.GetPotValueBeforeRollup(JackpotType::Minor), 0);

  // Below the third zone the Major and the Grand count at its lowest bet, which is also the Grand's.
  const Core::Value values = Core::ParseJson(model.GetCurrentJackpotValues());
  // At a coin value of 25 the bet is 500, so the Mini is worth its pot plus 10 * 500 = 5,000. The
  // Major counts at 5,000 instead of the current bet and adds 100 * 5,000 = 500,000 to its pot.
  EXPECT_EQ(values["mini"].ToInt64(), mini + 10 * 20 * 25);
  EXPECT_EQ(values["major"].ToInt64(), pots["major"].ToInt64() + 100 * 20 * 250);
  EXPECT_EQ(model.GetJackpotQualifyingBets(), R"({"mini":500,"minor":2000,"major":5000,"grand":5000})");
  EXPECT_EQ(model.GetSeedValuesForAnalytics(), R"({"mini":10,"minor":25,"major":100,"grand":500})");

  // A reply with too few zones for the tiers: the missing ones qualify at no bet.
  Get<Bets::IBetUpModel>().PopulateBetUpConfig(Core::ParseJson(
      R"([{"baseBet": 20, "ext": "", "betMultipliers": [5]}, {"baseBet": 20, "ext": "_b", "betMultipliers": []}])"));
  // The new configuration has two zones, and the second has no multipliers, so no lowest bet can
  // be found for any tier. Each falls back to 0 and the lack is logged.
  EXPECT_EQ(model.GetJackpotQualifyingBets(), R"({"mini":0,"minor":0,"major":0,"grand":0})");
  EXPECT_TRUE(TakeError("No bet-up zone"));
}

TEST_F(LockSpinTest, ATickerRollsTheDigitsThatTheNextStepChanges) {
  OpenLockSpin(R"(
  children:
    Ticker:
      JackpotRollUpTextView: {staticText: Static, dynamicTextGO: Rolling, dynamicText: Rolling, rollUpType: Ticker}
      children: {Static: {Label: {style: gold}}, Rolling: {Label: {style: gold}}}
)");
  auto& ticker = Machine().FindDescendant("Ticker")->Require<Jackpot::JackpotRollUpTextView>();
  const Engine::Label& fixed = Machine().FindDescendant("Static")->Require<Engine::Label>();
  const Engine::Label& rolling = Machine().FindDescendant("Rolling")->Require<Engine::Label>();
  // The split follows the step to the next number. From 1,239 to 1,240 two digits change, so "39"
  // rolls; from 1,299 to 1,300 three do. At 99 the next number is longer, and both labels keep the
  // texts they had.
  const struct {
    std::int64_t value;
    const char* fixed;
    const char* rolling;
  } cases[] = {{1234, "1,23", "4"}, {1239, "1,2", "39"}, {1299, "1,", "299"}, {99, "1,", "299"}};
  for (const auto& [value, shownFixed, shownRolling] : cases) {
    ticker.SetTexts(value);
    EXPECT_EQ(fixed.text, shownFixed) << value;
    EXPECT_EQ(rolling.text, shownRolling) << value;
  }

  // It climbs by one a roll, and jumps to the end when asked.
  ticker.SetCurrentValue(1000);
  // The steps add up to a target of 1,000 + 3 - 1 = 1,002, the value that the ticker jumps to at
  // the end.
  ticker.SetTickerValues(3);
  ticker.SetTickerValues(-1);
  // The changing digits roll up out of sight, far enough to be seen.
  const Engine::Node& digits = *Machine().FindDescendant("Rolling");
  const float origin = digits.Position().y;
  StepSeconds(0.25);
  EXPECT_GT(digits.Position().y - origin, 10);
  StepSeconds(1.15);
  // After 0.25 + 1.15 = 1.4 seconds exactly one roll is done, and the two labels joined must read
  // as one number.
  EXPECT_EQ(fixed.text + rolling.text, "1,001");
  ticker.ShowFinalTickerValue();
  EXPECT_EQ(fixed.text + rolling.text, "1,002");
}

TEST_F(LockSpinTest, TheBetUpScreenOffersTheHigherZones) {
  OpenLockSpin();
  auto& bets = Get<IBetModel>();
  auto& screen = Get<BetUpScreen::IBetUpScreenModel>();
  bets.SetCurrentCoinValue(500);
  int done = 0;
  screen.ShowBetUpScreen({&owner, [&] { ++done; }});
  // In the highest zone there is nothing to offer, so the callback has to run within the call,
  // before any frame is stepped.
  EXPECT_EQ(done, 1);

  bets.SetCurrentCoinValue(5);
  screen.ShowBetUpScreen({&owner, [&] { ++done; }});
  StepSeconds(0.5);
  Shot("bet_up_screen");
  // The three offers are the lowest bets of the higher zones: 20 * 25, 20 * 100 and 20 * 250.
  EXPECT_THAT(Texts(), ::testing::IsSupersetOf({"500", "2K", "5K"}));
  ASSERT_TRUE(Tap("5K"));
  EXPECT_EQ(bets.CurrentTotalBet(), 5000);
  EXPECT_EQ(Get<Bets::IBetUpModel>().GetCurrentBetZoneIndex(), 3);
  EXPECT_EQ(done, 2);
  // Waits well past the choice to show that the callback does not run a second time.
  StepSeconds(7);
  EXPECT_EQ(done, 2);
}

TEST_F(LockSpinTest, TheBannerTellsTheZoneAfterABetChange) {
  OpenLockSpin();
  auto& bets = Get<IBetModel>();
  const auto shownGroup = [this] {
    const auto* banner = Machine().FindDescendant("BetUpBanner");
    for (const char* group : {"Lowest", "Raised", "Mini", "Minor", "All"}) {
      if (banner->FindDescendant(group)->ActiveInHierarchy()) return std::string(group);
    }
    return std::string("none");
  };
  const struct {
    std::int32_t coinValue;
    const char* group;
  } changes[] = {{5, "Raised"}, {10, "Raised"}, {5, "Lowest"}, {50, "Mini"}, {100, "Minor"}, {250, "All"}};
  for (const auto& [coinValue, group] : changes) {
    bets.SetCurrentCoinValue(coinValue);
    StepSeconds(0.4);
    EXPECT_EQ(shownGroup(), group) << coinValue;
  }
  Shot("bet_up_banner");
  bets.SetCurrentCoinValue(500);
  StepSeconds(0.4);
  // Both 250 and 500 lie in the highest zone, so this raise has nothing new to tell and the banner
  // is hidden.
  EXPECT_EQ(shownGroup(), "none");
  bets.SetCurrentCoinValue(100);
  // A coin value of 100 shows a group in the table above; after six seconds without a further
  // change it must have gone by itself.
  StepSeconds(6);
  EXPECT_EQ(shownGroup(), "none");
}

}  // namespace
}  // namespace Qor::Slots
