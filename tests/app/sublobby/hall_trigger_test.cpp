/*
 * Checks that a trigger in the lobby loads its hall after a delay, and that it does so only while
 * the lobby can go there. The fixture registers the types, starts the host and then loads the
 * trigger from content with a delay of half a second. A recording lobby notes each load and lets a
 * test switch its readiness.
 */
#include <gmock/gmock.h>

#include "app/sublobby/sublobby_tasks.h"
#include "engine/register.h"
#include "support/app/game_host_test.h"
#include "support/engine/content.h"

namespace {

using namespace Qor::Modules;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class HallTriggerTest : public Testing::GameHostTest {
 protected:
  HallTriggerTest() {
    Engine::Register(types);
    types.Add<Sublobby::TriggerSublobbyProxy>();
    Start();
    const auto bundle = Testing::PackYaml("Entrance: {TriggerSublobbyProxy: {loadDelay: 0.5}}", types);
    proxy = bundle->Load<Engine::Template>("Entrance")
                ->Instantiate(nullptr, &container)
                .Require<Sublobby::TriggerSublobbyProxy>();
    Step();
  }

  Testing::RecordedLobby& Lobby() { return Get<Testing::RecordedLobby>(); }

  Core::TypeRegistry types;
  Core::Ref<Sublobby::TriggerSublobbyProxy> proxy;
};

TEST_F(HallTriggerTest, LoadsTheHallAfterTheDelay) {
  proxy->LoadSublobby("slots");
  // The second press during the delay must not cause a second load: one call is expected below.
  proxy->LoadSublobby("slots");
  Step(20);
  EXPECT_THAT(Lobby().calls, IsEmpty());
  Step(20);
  EXPECT_THAT(Lobby().calls, ElementsAre("slots from lobby"));
}

// Such as a press on the lobby while it reloads after a new login, or a login that starts during the delay.
TEST_F(HallTriggerTest, DoesNothingWhileTheAppCannotGoToAHall) {
  Lobby().canLoadSublobby = false;
  proxy->LoadSublobby("slots");
  Step(40);
  // Readiness returns to show that the press was dropped, not merely held back.
  Lobby().canLoadSublobby = true;
  Step(40);
  EXPECT_THAT(Lobby().calls, IsEmpty());

  proxy->LoadSublobby("slots");
  Step(10);
  Lobby().canLoadSublobby = false;
  Step(40);
  EXPECT_THAT(Lobby().calls, IsEmpty());
}

}  // namespace
