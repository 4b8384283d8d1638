#include "games/alder_ridge/alder_ridge.h"

#include "engine/animation/animator.h"
#include "support/slots/machine_test.h"

namespace Qor::Slots::AlderRidge {
namespace {

void RegisterWithAlderRidge(Core::TypeRegistry& registry) {
  Testing::RegisterUpToSlots(registry);
  AlderRidge::Register(registry);
}

class AlderRidgeTest : public Testing::MachineTest {
 protected:
  AlderRidgeTest() : MachineTest(&RegisterWithAlderRidge) { Open("alder_ridge"); }
};

// The init reply's threshold reaches the stampede; a win of the stag above it sets the herd running, and the
// spin ends once the herd has passed, with the balance the ledger's.
TEST_F(AlderRidgeTest, AWinOfTheStagAboveTheInitsThresholdRunsTheHerd) {
  EXPECT_EQ(Get<IAlderRidgeStampedeExecutor>().StampedeThreshold(), 2);
  backend.ForceOutcome("stampede");
  Spin();
  const Engine::Animator& herd = Machine().Find("Stampede")->Require<Engine::Animator>();
  bool ran = false;
  for (int frame = 0; frame < 60 * 30 && !(ran && IsIdle()); ++frame) {
    Step();
    ran = ran || herd.CurrentState().IsName("Running");
  }
  EXPECT_TRUE(ran);
  ASSERT_TRUE(StepUntilIdle());
  EXPECT_EQ(Balance(), LedgerBalance());
}

// A reply without the stampede's member leaves the threshold as it was; a present one replaces it.
TEST(AlderRidgeInit, ReadsTheThresholdOnlyWhereTheReplyHasIt) {
  const Core::Runtime runtime;
  const Core::Own<AlderRidgeStampedePresenter> stampede = Core::Make<AlderRidgeStampedePresenter>();
  const Core::Own<StampedeInitParser> parser = Core::Make<StampedeInitParser>(*stampede);
  stampede->SetStampedeThreshold(7);
  parser->Parse(Core::Value::Map({{"presentationData", Core::Value::Map({{"other", 1}})}}));
  EXPECT_EQ(stampede->StampedeThreshold(), 7);
  parser->Parse(Core::Value::Map(
      {{"presentationData", Core::Value::Map({{"stampede", Core::Value::Map({{"minimumWin", 12}})}})}}));
  EXPECT_EQ(stampede->StampedeThreshold(), 12);
}

}  // namespace
}  // namespace Qor::Slots::AlderRidge
