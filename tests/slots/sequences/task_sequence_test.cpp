/*
 * Runs task sequences and decision lists made of probe tasks, and compares what the probes wrote
 * into a trace. In that trace a name means that the task was executed, ~ before it that it was
 * aborted, ? after it that a condition was asked, and done that the sequence completed. Taking the
 * trace empties it, so each check covers only what happened since the last one. The probability
 * condition and the log filter are tested here as well.
 */
#include "slots/sequences/task_sequence.h"

#include <gmock/gmock.h>

#include "slots/logging/log_filter.h"
#include "slots/sequences/decisions.h"
#include "slots/sequences/probability_condition.h"
#include "support/plinth/probe_tasks.h"
#include "support/runtime_test.h"

namespace Qor::Slots::Sequences {
namespace {

class KitSequenceTest : public Testing::RuntimeTest, public Testing::Probes {
 protected:
  KitSequenceTest() { Watch(*sequence); }

  Core::Own<ConditionalTaskSequence> sequence = Core::Make<ConditionalTaskSequence>();
};

TEST_F(KitSequenceTest, SkipsATaskWhoseConditionFailsAndTracesTheRun) {
  sequence->Id = "Spin";
  // AddTask returns what a later task names as its predecessor. Here b follows a, and still runs
  // although a is skipped.
  sequence->AddTask(Instant("b"), sequence->AddTask(Waiting("a"), Asked("x", false)));
  sequence->Execute();

  EXPECT_EQ(trace.Take(), "x? b done");
  EXPECT_EQ(sequence->GetExecutedTasks().size(), 1u);
  EXPECT_THAT(notes, testing::Contains("<color=grey><color=magenta>[EXECUTE]</color> [S: Spin] T: "
                                       "<color=green>InstantProbe</color> sequence aborted: False</color>"));
}

TEST_F(KitSequenceTest, AbortKeepsWaitingAndSkipsOnlyAbortableTasks) {
  const auto slow = Waiting("slow");
  // The chain is a, skipped, slow. Aborting runs the cleanup first and then aborts a; the
  // abortable task that follows is passed over, but slow cannot be aborted and still gets its
  // turn.
  const auto skipped = sequence->AddTask(Abortable("skipped"), sequence->AddTask(Abortable("a")));
  sequence->AddTask(slow, skipped);
  sequence->ExecuteOnAbort(Instant("cleanup"));
  sequence->Execute();
  sequence->Abort();
  EXPECT_EQ(trace.Take(), "a cleanup ~a slow");
  slow->Finish();
  // A finished sequence can run again, and the earlier abort no longer affects it.
  sequence->Execute();
  EXPECT_EQ(trace.Take(), "done a");
}

TEST_F(KitSequenceTest, AbortingAnIdleSequenceAffectsItsNextRun) {
  sequence->AddTask(Abortable("a"));
  // The abort is kept for the next run, which completes without executing a; the run after that is
  // normal.
  sequence->Abort();
  sequence->Execute();
  sequence->Execute();
  EXPECT_EQ(trace.Take(), "done a");
}

TEST_F(KitSequenceTest, DisposalAbortsWithoutGoingOn) {
  sequence->AddTask(Instant("b"), sequence->AddTask(Abortable("a")));
  sequence->ExecuteOnAbort(Instant("cleanup"));
  sequence->Execute();
  // Unlike Abort, disposal stops the running task and nothing more: no cleanup, no b, no
  // completion. A later Execute has no effect.
  sequence->Dispose();
  sequence->Execute();
  EXPECT_EQ(trace.Take(), "a ~a");
}

TEST_F(KitSequenceTest, TheFirstDecisionThatHoldsWins) {
  using namespace Decisions;
  using Conditions::ConditionList;
  DecisionList list;
  list.registerDecision(
      Core::Make<Decision>(Instant("a"), ConditionList{Asked("x", true), Asked("y", false)}));
  // When no decision holds, the caller gets an empty task and not null, so it can execute the
  // result without a check.
  EXPECT_TRUE(list.SequenceToExecute().As<EmptyTask>());
  trace.Take();

  list.registerDecision(Core::Make<Decision>(Instant("b"), ConditionList{}));
  list.registerDecision(Core::Make<Decision>(Instant("c"), ConditionList{Asked("z", true)}));
  list.SequenceToExecute()->Execute();
  // The second decision has no conditions and holds, so z is never asked.
  EXPECT_EQ(trace.Take(), "x? y? b");
}

TEST_F(KitSequenceTest, AProbabilityIsDrawnEachTime) {
  const auto hits = [](float probability) {
    Utils::Conditions::ProbabilityBasedCondition condition(probability);
    int count = 0;
    for (int draw = 0; draw < 1000; ++draw) count += condition.isMet();
    return count;
  };
  EXPECT_EQ(hits(0), 0);
  // The standard deviation over 1000 draws is about 14, so a margin of 50 makes a chance failure
  // very rare.
  EXPECT_NEAR(hits(0.25f), 250, 50);
  EXPECT_EQ(hits(1), 1000);
}

TEST_F(KitSequenceTest, TheLogWritesOnlyTheLevelsOfItsMask) {
  Core::Container container;
  // The setting is a mask and not a threshold: with Warning alone, even the graver error is left
  // out.
  container.Install<Logging::LogFilterInstaller>(std::int32_t{Log::Warning});
  Log::DEBUG("a");
  Log::INFO("b");
  Log::WARNING("{0} lacks {1}", "Reel", "Spin");
  Log::ERROR("c");
  EXPECT_THAT(notes, testing::ElementsAre("<color=yellow>Reel lacks Spin</color>"));
}

}  // namespace
}  // namespace Qor::Slots::Sequences
