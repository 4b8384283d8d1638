#include <gmock/gmock.h>

#include "core/json.h"
#include "engine/scene/scene.h"
#include "games/rushmoor/register.h"
#include "games/rushmoor/transitions.h"
#include "slots/audio/audio_sources.h"
#include "slots/wilds/sliding_wilds.h"
#include "support/slots/machine_test.h"

namespace Qor::Slots::Rushmoor {
namespace {

using GameFeatures::SlidingWild::ISlidingWildContainerPM;

void RegisterWithRushmoor(Core::TypeRegistry& registry) {
  Testing::RegisterUpToSlots(registry);
  Rushmoor::Register(registry);
}

class RushmoorTest : public Testing::MachineTest {
 protected:
  RushmoorTest() : MachineTest(&RegisterWithRushmoor) { Open("rushmoor"); }

  std::size_t SpinRequests() const { return backend.Requests("/spin").size(); }
};

// A base-game win is credited as it is presented, and a session of free spins once, with its running total
// and the trigger's win in it, as it ends: the balance always moves by what the ledger paid.
TEST_F(RushmoorTest, EveryWinIsCreditedOnce) {
  for (const char* outcome : {"loss", "expandingWild", "bigWin", "stormSpins", "slidingWild", "hotMode"}) {
    SCOPED_TRACE(outcome);
    PlayAndSettle(Core::Value::Map({{"outcome", outcome}}));
  }
}

// A storm's scatters, their attention and the summary of a win play the title's own clips, and nothing asks
// for a sound that nobody registered.
TEST_F(RushmoorTest, TheScattersAndTheWinSummaryPlayTheTitlesSounds) {
  for (const char* outcome : {"stormSpins", "bigWin"})
    PlayAndSettle(Core::Value::Map({{"outcome", outcome}}));
  const Audio::IAudioClipModel& clips = Get<Audio::IAudioClipModel>();
  for (const char* id : {"Loop", "ShiftIntoPlace", "StartRevealing", "ScatterAttention", "WinSummaryLow",
                         "WinSummaryMedium", "WinSummaryHigh"}) {
    EXPECT_TRUE(clips.GetAudioClip(id)->AssetName().starts_with("rm_")) << id;
  }
  EXPECT_THAT(notes, testing::Not(testing::Contains(testing::HasSubstr("No sound registered"))));
}

// An exit spin whose reply lacks the running total credits nothing, says why, and the game goes on.
TEST_F(RushmoorTest, AnExitSpinWithoutTheRunningTotalCreditsNothingAndTheGameGoesOn) {
  backend.Intercept("/spin$", [](const Backend::Request&, const std::function<Backend::Reply()>& answer) {
    Backend::Reply reply = answer();
    const Core::Value body = Core::ParseJson(reply.body);
    const Core::Value results = body["data"]["results"];  // shares the body
    for (std::size_t index = 0; index < results.Size(); ++index) {
      const Core::Value result = results[index];
      if (result["gameState"].ToText() != "FREESPINS" || result["nextGameState"].ToText() != "BASEGAME")
        continue;
      Core::Value values = result["gameSpecificKeyValues"];
      values.Remove("runningTotalWin");
    }
    reply.body = Core::ToJson(body);
    return reply;
  });
  const std::int64_t before = Balance();
  backend.ForceOutcome(Core::Value::Map({{"outcome", "stormSpins"}}));
  ASSERT_TRUE(Play());
  EXPECT_TRUE(TakeError("doesn't contain value for key runningTotalWin"));
  EXPECT_EQ(Balance(), before - TotalBet());
}

// Each free-spins session opens with the intro the server names, hot or not; either ends once, with the
// storm's ambiance on the music, and the base game's music comes back with the outro. Two hot sessions in
// one game end their intros once each.
TEST_F(RushmoorTest, EachFreeSpinsIntroEndsOnceWithTheAmbiance) {
  auto& transitions = Get<GameTransitionsContainerPM>();
  auto& clips = Get<Audio::IAudioClipModel>();
  Audio::IAudioSource& music = Get<Audio::IAudioSources>().Music();
  const Core::Scope watching;
  int hot = 0;
  int plain = 0;
  int ended = 0;
  int endedWithAmbiance = 0;
  int outros = 0;
  transitions.HotmodeIntroRequested.Add(&watching, [&] { ++hot; });
  transitions.FreespinsIntroRequested.Add(&watching, [&] { ++plain; });
  transitions.FreespinsIntroAnimationCompleted.Add(&watching, [&] {
    ++ended;
    if (music.Clip() == clips.GetAudioClip(TransitionAudio::FreespinsAmbiance)) ++endedWithAmbiance;
  });
  transitions.FreespinsOutroAnimationCompleted.Add(&watching, [&] { ++outros; });
  for (const auto& [outcome, hotAfter, plainAfter] :
       {std::tuple{"hotMode", 1, 0}, {"hotMode", 2, 0}, {"stormSpins", 2, 1}}) {
    SCOPED_TRACE(outcome);
    PlayAndSettle(Core::Value::Map({{"outcome", outcome}}));
    EXPECT_EQ(hot, hotAfter);
    EXPECT_EQ(plain, plainAfter);
    EXPECT_EQ(ended, hotAfter + plainAfter);
    EXPECT_EQ(endedWithAmbiance, ended);
    EXPECT_EQ(outros, ended);
    EXPECT_EQ(music.Clip(), clips.GetAudioClip(TransitionAudio::Basegame));
  }
}

// A spin that the balance cannot pay goes to the out-of-coins notice, asks the backend nothing, and the game
// waits for a spin again.
TEST_F(RushmoorTest, ASpinTheBalanceCannotPayIsNotSent) {
  SetBalance(TotalBet() - 1);
  const std::size_t sent = SpinRequests();
  Spin();
  ASSERT_TRUE(StepUntilIdle(5));
  Step();
  EXPECT_NE(Engine::Scene::Current().FindByName("OutOfCoins"), nullptr);
  EXPECT_EQ(SpinRequests(), sent);
  EXPECT_EQ(Balance(), TotalBet() - 1);
  EXPECT_EQ(LedgerBalance(), TotalBet() - 1);

  SetBalance(TotalBet());
  PlayAndSettle(Core::Value::Map({{"outcome", "loss"}}));
  EXPECT_EQ(SpinRequests(), sent + 1);
}

// Each round of slides before a free spin ends once, when the last of its wilds has moved, also when a wild
// that landed on the last free spin slides before one that slid on an earlier free spin: the free spin's
// request then goes out once every wild stands still.
TEST_F(RushmoorTest, EachRoundOfSlidesEndsOnceWhenItsLastWildHasMoved) {
  auto& slides = Get<ISlidingWildContainerPM>();
  int requested = 0;
  int completed = 0;
  Core::Scope listening;
  slides.OnSlideWildsRequested.Add(&listening, [&] { ++requested; });
  slides.OnAllSlidesComplete.Add(&listening, [&] { ++completed; });
  for (int session = 0; session < 6; ++session) {
    SCOPED_TRACE(session);
    PlayAndSettle(Core::Value::Map({{"outcome", "slidingWild"}}));
    EXPECT_EQ(completed, requested);
  }
  EXPECT_GT(requested, 6);
}

}  // namespace
}  // namespace Qor::Slots::Rushmoor
