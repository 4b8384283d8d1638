// A medallion given away: tapped after its spawn, or collecting itself, once.
#include <gmock/gmock.h>

#include "app/gilded_engine/installer.h"
#include "app/pickable_medallion/pickable_medallion.h"
#include "core/type_registry.h"
#include "engine/content/template.h"
#include "engine/scene/node.h"
#include "host/vfx_service.h"
#include "plinth/balance/balance_model.h"
#include "plinth/balance/balance_service.h"
#include "plinth/scene_helpers/register.h"
#include "support/engine/content.h"
#include "support/engine/scene_test.h"

namespace Qor::Modules::GildedEngine {
namespace {

using ::testing::ElementsAre;

// Answers nothing by itself; each call is kept with its answer.
class HeldBalances final : public Core::Object, public Plinth::Balance::IBalanceService {
 public:
  // Holds the callback without running it, so a test decides when the balance arrives, or leaves
  // it unanswered. The failure callback is dropped, so this double cannot report an error.
  void LoadBalanceAsync(const std::string& balanceId, AmountCallback onComplete, Core::Action<>) override {
    calls.push_back("load " + balanceId);
    answers.push_back(onComplete);
  }
  // The increment goes into the recorded text, so a test can tell a grant of 1 from a plain load
  // and can count grants. The callback waits in answers at the same index as its entry in calls.
  void UpdateBalanceAsync(const std::string& balanceId, std::int64_t increment, AmountCallback onComplete,
                          Core::Action<>, bool, const std::string&, bool, const std::string&,
                          const std::string&) override {
    calls.push_back("update " + balanceId + " " + std::to_string(increment));
    answers.push_back(onComplete);
  }
  void SetBalanceAsync(const std::string&, std::int64_t, AmountCallback) override {}
  void DeleteBalanceAsync(const std::string&, Core::Action<>) override {}

  std::vector<std::string> calls;
  std::vector<AmountCallback> answers;
};

class Medallion : public Testing::SceneTest {
 protected:
  // The order matters. The types are registered before the YAML is packed, because packing reads
  // them, and the services are bound before Spawn instantiates the template with this container.
  Medallion() {
    auto& types = container.Resolve<Core::TypeRegistry>();
    Register(types);
    Plinth::RegisterSceneHelpers(types);
    // The model starts at 0, so a later 1 can come only from a collection within the test.
    model.SetBalance(0, "medallion");
    container.BindInstance(balances).As<Plinth::Balance::IBalanceService>();
    container.BindInstance(model).As<Plinth::Balance::IBalanceModel>();
    container.BindInstance(effects).As<FX::IVFXService>();
    // The Spawn state lasts 0.7 seconds and then leads to Waiting, whose NotifyOnEnterState
    // behaviour marks the end of the spawn. The face takes no hits, so taps land on the Subject's
    // own round collider.
    bundle = Testing::PackYaml(R"(
pictures:
  face: {size: 4, svg: <g/>}
Subject:
  size: 120
  Collider: {round: true}
  PickableMedallion: {animator: ., spawnState: Spawn, renderers: [Face]}
  Animator:
    Spawn: {seconds: 0.7, scale: [0.5, 1], then: Waiting}
    Waiting: {seconds: 1, loop: true, behaviours: [NotifyOnEnterState]}
  children:
    Face: {size: 120, Image: {sprite: face, takesHits: false}}
)",
                               types);
  }

  PickableMedallion& Spawn() {
    Engine::Node& node = bundle->Load<Engine::Template>("Subject")->Instantiate(&scene.Root(), &container);
    return node.Require<PickableMedallion>();
  }

  // The owner is declared before the reference into it, since members initialise in order. The
  // constructor body then binds the references.
  Core::Own<HeldBalances> ownBalances = Core::Make<HeldBalances>();
  HeldBalances& balances = *ownBalances;
  Core::Own<Plinth::Balance::BalanceModel> ownModel =
      Core::Make<Plinth::Balance::BalanceModel>(Plinth::Balance::BalanceConfig{});
  Plinth::Balance::BalanceModel& model = *ownModel;
  Core::Own<FX::VFXService> ownEffects = Core::Make<FX::VFXService>();
  FX::VFXService& effects = *ownEffects;
  Core::Own<Engine::Bundle> bundle;
};

// The first tap comes one step into the 0.7-second spawn: it lands, yet no balance call follows.
// After a full second the same tap collects.
TEST_F(Medallion, ATapDuringItsSpawnDoesNothingAndOneAfterCollectsItOnce) {
  Spawn();
  Step();
  ASSERT_TRUE(Tap("Subject"));
  EXPECT_TRUE(balances.calls.empty());
  StepSeconds(1);
  ASSERT_TRUE(Tap("Subject"));
  Step(5);
  // The result is ignored because the medallion may no longer accept a tap by now. What counts is
  // that no second update is recorded.
  robot.TryTap("Subject");
  Step();
  EXPECT_THAT(balances.calls, ElementsAre("update medallion 1"));
  // No answer has been given to the held update, so the 1 in the model was added when the
  // collection began and not when the service replied.
  EXPECT_EQ(model.GetBalance("medallion"), 1);
}

// The delay of 3 counts from the end of the spawn, so collection is due at 0.7 + 3 = 3.7 seconds.
// The test looks at 3.6, where nothing has happened, and at 3.8.
TEST_F(Medallion, OneThatCollectsItselfWaitsItsDelayAfterItsSpawnAndOnlyReloadsWhenAlreadyPaid) {
  PickableMedallion& medallion = Spawn();
  std::vector<std::int64_t> completed;
  // With false as the second argument the collection issues a load instead of an update, so
  // nothing is granted again.
  medallion.SetAutollectCollectParameters(
      3, false, {&medallion, [&](std::int64_t balance) { completed.push_back(balance); }}, {});
  StepSeconds(0.7 + 2.9);
  EXPECT_TRUE(balances.calls.empty());
  StepSeconds(0.2);
  EXPECT_THAT(balances.calls, ElementsAre("load medallion"));
  // The loaded 4 reaches the completion callback, while the model stays at 0: on this path the
  // medallion adds nothing to it.
  balances.answers.front()(4);
  EXPECT_THAT(completed, ElementsAre(4));
  EXPECT_EQ(model.GetBalance("medallion"), 0);
}

TEST_F(Medallion, WithAPickHandlerATapCallsItAndTheMedallionWaitsForItsCollection) {
  PickableMedallion& medallion = Spawn();
  int picked = 0;
  // A handler set here takes the place of the collection. The tap raises it, and the balance stays
  // untouched until Collect is called.
  medallion.OnMedallionPicked = {&medallion, [&] { ++picked; }};
  StepSeconds(1);
  ASSERT_TRUE(Tap("Subject"));
  EXPECT_EQ(picked, 1);
  EXPECT_TRUE(balances.calls.empty());
  bool done = false;
  medallion.Collect({&medallion, [&] { done = true; }});
  ASSERT_THAT(balances.calls, ElementsAre("update medallion 1"));
  // Collect reports completion only through the service's answer, so done turns true here.
  balances.answers.front()(1);
  EXPECT_TRUE(done);
}

}  // namespace
}  // namespace Qor::Modules::GildedEngine
