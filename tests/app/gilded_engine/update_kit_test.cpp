/*
 * Exercises stepped routines, a round-robin updater, a queue of delayed actions and a jukebox
 * whose music blends run on the update manager. Before each test the fixture puts a manager on a
 * scene node. Routines are coroutines that yield a timed wait, another routine's handle, or
 * nothing in particular, and they log as they advance, so the logs show when each one ran. The
 * music tests also destroy the manager's node to see what the jukebox does without it.
 */
#include <gmock/gmock.h>

#include "app/gilded_engine/jukebox.h"
#include "app/gilded_engine/update_mgr.h"
#include "engine/audio/sound_clip.h"
#include "engine/scene/node.h"
#include "support/engine/scene_test.h"

namespace Qor::Modules::GildedEngine {
namespace {

using ::testing::ElementsAre;

class UpdateKit : public Testing::SceneTest {
 protected:
  // The scene owns the manager through its node. Once a test has destroyed that node, this pointer
  // must not be used again.
  void SetUp() override { manager = &scene.CreateNode("Updates").Add<UpdateMgr>(); }

  // Takes pointers to the test's locals, which must outlive the handle. The frame number is read
  // on each resumption, so the log names the update in which the routine ran.
  static SteppedRoutine EveryHalfSecond(std::vector<int>* steps, int* frame) {
    for (;;) {
      steps->push_back(*frame);
      co_yield WaitTimer::Wait(0.5f);
    }
  }

  // The name is taken by value so that it is copied into the coroutine frame; a reference to a
  // caller's temporary would dangle after the first yield. The loop has no end, so a routine made
  // here is done only when it is stopped.
  static SteppedRoutine Steps(std::vector<std::string>* log, std::string name) {
    for (int i = 1;; ++i) {
      log->push_back(name + std::to_string(i));
      co_yield std::monostate{};
    }
  }

  UpdateMgr* manager = nullptr;
};

TEST_F(UpdateKit, AWaitsOvershootCountsAgainstTheNextWait) {
  std::vector<int> steps;
  int frame = 0;
  // With true as the last argument the routine runs to its first yield inside StartSequence, which
  // is why the log begins with 0.
  const Core::Own<CoroutineHandle> handle =
      manager->StartSequence(EveryHalfSecond(&steps, &frame), SequenceType::Normal, true);
  ASSERT_NE(handle, nullptr);
  // The handle is updated by hand without stepping the scene, so each pass is exactly 0.3 seconds
  // long.
  for (frame = 1; frame <= 6; ++frame) handle->Update(0.3f);
  EXPECT_THAT(steps, ElementsAre(0, 3, 6));
}

TEST_F(UpdateKit, StoppingARoutineStopsTheOneItWaitsOnAndOnlyAStoppedOneResumes) {
  std::vector<std::string> log;
  const Core::Own<CoroutineHandle> inner =
      manager->StartSequence(Steps(&log, "inner"), SequenceType::Normal, false);
  // The handle is passed as a parameter, which is copied into the coroutine frame. A capture would
  // stay in the lambda object, which would then have to outlive the routine.
  auto waiting = [](CoroutineHandle* other) -> SteppedRoutine { co_yield other; };
  const Core::Own<CoroutineHandle> outer =
      manager->StartSequence(waiting(inner.Get()), SequenceType::Normal, true);
  manager->StopSequence(outer.Get());
  EXPECT_TRUE(outer->IsDone());
  EXPECT_TRUE(inner->IsDone());
  // IsDone is also true for a stopped routine, while IsDoneAndFinished tells one that ran to its
  // end from one that can still be resumed.
  EXPECT_FALSE(outer->IsDoneAndFinished());
  // Resuming hands back the same handle and revives the inner routine too, mirroring the way the
  // stop reached it.
  EXPECT_EQ(manager->ResumeSequence(outer, SequenceType::Normal), outer);
  EXPECT_FALSE(inner->IsDone());

  auto once = []() -> SteppedRoutine { co_return; };
  // A routine that ends during its immediate first run leaves nothing to update, so no handle
  // comes back. Callers that pass true must expect null.
  EXPECT_EQ(manager->StartSequence(once(), SequenceType::Normal, true), nullptr);
}

// The list drops a stopped routine at its next step and the frame ends; the handle that its starter kept
// still answers, and resumes the routine where it stopped.
TEST_F(UpdateKit, AKeptHandleAnswersAndResumesAfterItsListHasDroppedIt) {
  // The start logs a1 and the first step a2. Three steps while stopped add nothing, and two after
  // the resume give a3 and a4, so the routine's own counter has survived.
  std::vector<std::string> log;
  const Core::Own<CoroutineHandle> handle =
      manager->StartSequence(Steps(&log, "a"), SequenceType::Normal, true);
  Step();
  manager->StopSequence(handle.Get());
  Step(3);
  EXPECT_TRUE(handle->IsDone());
  EXPECT_FALSE(handle->IsDoneAndFinished());
  EXPECT_THAT(log, ElementsAre("a1", "a2"));
  EXPECT_EQ(manager->ResumeSequence(handle, SequenceType::Normal), handle);
  Step(2);
  EXPECT_THAT(log, ElementsAre("a1", "a2", "a3", "a4"));
  EXPECT_FALSE(handle->IsDone());
}

TEST_F(UpdateKit, AStaggeredUpdaterTakesTurnsRoundItsRing) {
  auto& updater = scene.CreateNode("Staggered").Add<StaggeredUpdater>();
  // The name is set before the first step, and Inst finds the updater by it at the end.
  updater.updaterName = "board";
  Step();
  std::vector<std::string> log;
  std::vector<std::shared_ptr<StaggeredUpdater::Node>> nodes;
  for (const char* name : {"a", "b", "c", "d", "e"})
    nodes.push_back(updater.StartUpdating(std::make_shared<SteppedRoutine>(Steps(&log, name))));
  // A node that is already in the ring is refused with null, so it cannot get two turns per round.
  EXPECT_EQ(updater.StartUpdating(nodes[0]), nullptr);
  log.clear();
  updater.PerformUpdates();
  updater.PerformUpdates();
  // Two passes make six advances among five routines, so the ring wraps and a gets its second
  // turn. A1 appears after the log was cleared, which shows that adding a routine does not run it.
  EXPECT_THAT(log, ElementsAre("a1", "b1", "c1", "d1", "e1", "a2"));
  updater.StopUpdating(nodes[1].get());
  EXPECT_EQ(updater.Count(), 4);
  EXPECT_EQ(StaggeredUpdater::Inst("board"), &updater);
}

TEST_F(UpdateKit, TheDispatcherRunsAQueuedActionOnceItsDelayHasPassedAndNotInThePassThatQueuedIt) {
  std::vector<std::string> log;
  Core::Object owner;
  // Invoke runs the action within the call, whereas Queue leaves it for a later step.
  Dispatcher::Invoke({&owner, [&] { log.push_back("now"); }});
  Dispatcher::Queue({&owner, [&] {
                       log.push_back("queued");
                       // Queued while the queue is being worked through, this action waits for the
                       // next step. If it ran in the same pass, an action that requeues itself
                       // would never let the pass end.
                       Dispatcher::Queue({&owner, [&] { log.push_back("later"); }});
                     }});
  EXPECT_THAT(log, ElementsAre("now"));
  Step();
  EXPECT_THAT(log, ElementsAre("now", "queued"));
  Step();
  EXPECT_THAT(log, ElementsAre("now", "queued", "later"));
}

// The jukebox's music, on the manager's real-time list.
TEST_F(UpdateKit, MusicSwitchesAtOnceWhenNoneIsPlayingAndBlendsThroughSilenceWhenOneIs) {
  Engine::Node& node = scene.CreateNode("Sounds");
  auto& source = node.Add<Engine::SoundSource>();
  auto& jukebox = node.Add<Jukebox>();
  // At 44.1 kHz this is 30 seconds, longer than the test, so neither clip runs out during a blend.
  const Core::Own<Engine::SoundClip> intro = Engine::SoundClip::Silent("intro", 44100 * 30);
  const Core::Own<Engine::SoundClip> loop = Engine::SoundClip::Silent("loop", 44100 * 30);
  jukebox.music.push_back({.id = "intro", .clip = intro});
  // The adjustment is added to full volume: 1 - 0.5 gives the 0.5 at which this track settles.
  jukebox.music.push_back({.id = "loop", .clip = loop, .volumeAdjust = -0.5f});
  // Comes after the entries are in place, because PlayMusic finds them by id.
  jukebox.StoreIdMaps(false);

  jukebox.PlayMusic("intro", 2);
  EXPECT_EQ(source.Clip(), intro);
  EXPECT_FLOAT_EQ(source.volume, 1);
  // The 2-second blend spends one second fading out and one fading in. At 0.5 seconds the old clip
  // is at 0.5; at 1.5 the new one is halfway to its 0.5, hence 0.25; at 2.5 the blend is over. The
  // 0.05 tolerance absorbs the length of a frame.
  jukebox.PlayMusic("loop", 2);
  StepSeconds(0.5);
  EXPECT_EQ(source.Clip(), intro);
  EXPECT_NEAR(source.volume, 0.5f, 0.05f);
  StepSeconds(1);
  EXPECT_EQ(source.Clip(), loop);
  EXPECT_NEAR(source.volume, 0.25f, 0.05f);
  StepSeconds(1);
  EXPECT_FLOAT_EQ(source.volume, 0.5f);

  // Without the manager nothing blends, and the jukebox says why.
  manager->GetNode().Destroy();
  Step();
  jukebox.PlayMusic("intro", 2);
  EXPECT_TRUE(TakeError("Failed to blend music to intro: UpdateMgr instance is null"));
  // The failed request leaves the current clip in place instead of cutting to the new one.
  EXPECT_EQ(source.Clip(), loop);
}

// A scene's jukebox may start before the scene's update manager; its first music waits for one.
TEST_F(UpdateKit, TheInitialMusicWaitsForAnUpdateManager) {
  manager->GetNode().Destroy();
  Step();
  Engine::Node& node = scene.CreateNode("Sounds");
  auto& source = node.Add<Engine::SoundSource>();
  auto& jukebox = node.Add<Jukebox>();
  const Core::Own<Engine::SoundClip> intro = Engine::SoundClip::Silent("intro", 44100 * 30);
  jukebox.initialMusic = "intro";
  jukebox.music.push_back({.id = "intro", .clip = intro});
  jukebox.StoreIdMaps(false);
  Step(3);
  // The jukebox has started and found no manager, and it keeps waiting instead of giving up or
  // playing without one.
  EXPECT_EQ(source.Clip(), nullptr);
  scene.CreateNode("Updates").Add<UpdateMgr>();
  Step(2);
  EXPECT_EQ(source.Clip(), intro);
  EXPECT_TRUE(source.IsPlaying());
}

// A repeatCount of 2 gives three voices, the first and two repeats, so the fourth call comes round
// to the first. The clip lasts 2 seconds and is asked for again after 0.5, so all three are still
// playing.
TEST_F(UpdateKit, ASoundTakesItsVoicesInTurnAndRestartsTheOldestWhenAllPlay) {
  Engine::Node& node = scene.CreateNode("Sounds");
  node.Add<Engine::SoundSource>();
  auto& jukebox = node.Add<Jukebox>();
  jukebox.sfx.push_back(
      {.id = "click", .clip = Engine::SoundClip::Silent("click", 44100 * 2), .repeatCount = 2});
  jukebox.StoreIdMaps(false);
  std::vector<Engine::SoundSource*> played;
  for (int i = 0; i < 3; ++i) played.push_back(jukebox.PlaySFX("click", 1));
  StepSeconds(0.5);
  Engine::SoundSource* again = jukebox.PlaySFX("click", 1);
  ASSERT_NE(played[0], nullptr);
  EXPECT_NE(played[0], played[1]);
  EXPECT_NE(played[1], played[2]);
  EXPECT_EQ(again, played[0]);
  // Position 0 shows that the reused voice started again, while the next check shows that its
  // neighbour played on undisturbed.
  EXPECT_EQ(again->TimeSamples(), 0);
  EXPECT_GT(played[1]->TimeSamples(), 0);
  EXPECT_EQ(jukebox.PlaySFX("missing", 1), nullptr);
}

}  // namespace
}  // namespace Qor::Modules::GildedEngine
