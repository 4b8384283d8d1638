/*
 * Exercises task sequences and conditions with probes that write to one trace: a task writes its
 * name when executed, a condition its name with a question mark, an abort the name after a tilde,
 * and the watched sequence writes done when it completes. AddTask returns a task that can be
 * passed on as the parent of a later one, which is how the tests build their trees.
 */
#include "plinth/orchestration/task_sequence.h"

#include "support/plinth/probe_tasks.h"
#include "support/runtime_test.h"

namespace Plinth::Orchestration {
namespace {

class AppSequenceTest : public Testing::RuntimeTest, public Testing::Probes {
 protected:
  AppSequenceTest() { Watch(*sequence); }

  Core::Own<ConditionalTaskSequence> sequence = Core::Make<ConditionalTaskSequence>();
};

TEST_F(AppSequenceTest, RunsDepthFirstAndHasNoJoin) {
  sequence->Execute();
  EXPECT_EQ(trace.Take(), "done");

  const auto first = sequence->AddTask(Instant("a"));
  const auto second = sequence->AddTask(Instant("b"));
  // This puts c under both a and b. It runs after each parent rather than once after both, hence a
  // c b c.
  sequence->AddTask(sequence->AddTask(Instant("c"), first), second);
  sequence->Execute();
  EXPECT_EQ(trace.Take(), "a c b c done");
}

TEST_F(AppSequenceTest, AsksEveryConditionAndGoesOnPastASkippedTask) {
  // The false x already rules the task out, yet y is still asked. The child b runs although its
  // parent was skipped, and b alone counts as executed.
  const auto skipped = sequence->AddTask(Instant("a"), ConditionList{Asked("x", false), Asked("y", true)});
  sequence->AddTask(Instant("b"), skipped, Asked("z", true));
  sequence->Execute();

  EXPECT_EQ(trace.Take(), "x? y? z? b done");
  EXPECT_EQ(sequence->GetExecutedTasks().size(), 1u);
}

TEST_F(AppSequenceTest, GoesOnWhenAFailedTaskIsExecutedAgainAndCompletes) {
  const auto failing = Waiting("a");
  sequence->AddTask(Instant("b"), sequence->AddTask(failing));
  sequence->Execute();
  // The second run writes a again without completing, so b keeps waiting. The time covers the
  // whole sequence, including the half second before Finish.
  failing->Execute();
  StepSeconds(0.5);
  failing->Finish();

  EXPECT_EQ(trace.Take(), "a a b done");
  EXPECT_NEAR(sequence->LastExecutionMiliseconds, 500, 1);
}

TEST_F(AppSequenceTest, AbortDropsAbortableWorkAndDrainsTheRest) {
  const auto slow = Waiting("slow");
  sequence->AddTask(Instant("never"), sequence->AddTask(Abortable("a")));
  sequence->AddTask(Instant("last"), sequence->AddTask(Abortable("passed"), sequence->AddTask(slow)));
  sequence->ExecuteOnAbort(Waiting("cleanup"));
  sequence->Execute();
  // Aborting a also drops its child. The probe slow cannot be aborted, so its branch goes on after
  // Finish, passing over the abortable task and running last. The cleanup task is never finished
  // here, so completion does not wait for it.
  sequence->Abort();
  EXPECT_EQ(trace.Take(), "a slow ~a");
  slow->Finish();
  EXPECT_EQ(trace.Take(), "last cleanup done");

  sequence->Abort();
  EXPECT_EQ(trace.Take(), "cleanup done") << "an idle sequence completes again";
}

TEST_F(AppSequenceTest, SeesIntoNestedSequencesAndAbortsThem) {
  const auto nested = Core::Make<TaskSequence>();
  nested->Id = "Inner";
  nested->AddTask(Abortable("a"));
  sequence->Id = "Boot";
  sequence->AddTask(Instant("b"), sequence->AddTask(nested));
  EXPECT_EQ(sequence->GetSequenceTree(),
            "SEQUENCE Boot {\n\tSEQUENCE Inner {\n\t\tAbortableProbe\n\t}\n\t\tInstantProbe\n}\n");

  sequence->Execute();
  // The two are the nested sequence and the probe inside it; b has not started.
  EXPECT_EQ(sequence->GetRunningTasks().size(), 2u);
  Core::Container container;
  container.Create<AbortSequenceTask>(sequence)->Execute();
  EXPECT_EQ(trace.Take(), "a ~a done");
}

TEST_F(AppSequenceTest, StopsWhenATaskDestroysIt) {
  // The handler drops the fixture's hold on the sequence while Execute is still going through the
  // root tasks. Neither b nor the completion may follow.
  sequence->AddTask(Instant("a"))->Completed.Add(&owner, [this] { sequence.Reset(); });
  sequence->AddTask(Instant("b"));
  sequence->Execute();
  Step();
  EXPECT_EQ(trace.Take(), "a");
}

TEST_F(AppSequenceTest, CombinedConditionsStopAtTheFirstDecidingOperand) {
  const auto any = Core::Make<Or>(ConditionList{Asked("a", true), Asked("b", true)});
  And all({any, Core::Make<Not>(Asked("c", true)), Asked("d", true)});

  // The true a settles the Or without b. Not turns the true c into false, which settles the And
  // before d is asked.
  EXPECT_FALSE(all.isMet());
  EXPECT_EQ(trace.Take(), "a? c?");
  EXPECT_EQ(all.ToString(),
            "((ConditionProbe OR ConditionProbe) AND (Not(ConditionProbe)) AND ConditionProbe)");
  // With no operands there is nothing to fail an And and nothing to satisfy an Or.
  EXPECT_TRUE(And(ConditionList{}).isMet());
  EXPECT_FALSE(Or(ConditionList{}).isMet());
}

}  // namespace
}  // namespace Plinth::Orchestration
