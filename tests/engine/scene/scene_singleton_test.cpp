/*
 * Puts a scene singleton through its life with a small component that counts its start hook.
 * Instance() makes a node when there is no instance, a component added by hand becomes the
 * instance, and a second one is refused with an error. Destroy() only marks a node, so the tests
 * look both before and after the Step() that finishes the work.
 */
#include "engine/scene/scene_singleton.h"

#include <gmock/gmock.h>

#include "support/engine/scene_test.h"

namespace Engine {
namespace {

class Dispatcher final : public SceneSingleton<Dispatcher> {
 public:
  int started = 0;

 private:
  // Counts for each object, so a fresh instance reads 1 and a refused copy 0.
  void OnCreateInstance() override { ++started; }
};

class SceneSingletons : public Testing::SceneTest {};

TEST_F(SceneSingletons, InstanceMakesANodeNamedAfterTheTypeOnlyWhenThereIsNone) {
  EXPECT_FALSE(Dispatcher::Exists());
  Dispatcher& first = Dispatcher::Instance();
  EXPECT_TRUE(Dispatcher::Exists());
  EXPECT_EQ(first.GetNode().name, "Dispatcher");
  EXPECT_EQ(&Dispatcher::Instance(), &first);
  EXPECT_EQ(first.started, 1);
}

TEST_F(SceneSingletons, ASecondOneIsAnErrorAndIsSwitchedOffAndDestroyedAsItIsCreated) {
  Dispatcher& first = scene.CreateNode("Manager").Add<Dispatcher>();
  Node& other = scene.CreateNode("Copy");
  other.CreateChild("Part");
  Dispatcher& second = other.Add<Dispatcher>();
  EXPECT_TRUE(TakeError("Multiple instances of Dispatcher were created!"));
  EXPECT_EQ(&Dispatcher::Instance(), &first);
  EXPECT_FALSE(other.ActiveSelf());
  EXPECT_TRUE(other.IsBeingDestroyed());
  // Read before Step(), while the refused component is only marked for destruction and the
  // reference to it still holds.
  EXPECT_EQ(second.started, 0);
  Step();
  EXPECT_EQ(&Dispatcher::Instance(), &first);
}

TEST_F(SceneSingletons, OnceItsNodeIsDestroyedThereIsNoneUntilTheNextUse) {
  Dispatcher& first = Dispatcher::Instance();
  first.GetNode().Destroy();
  EXPECT_FALSE(Dispatcher::Exists());
  Step();
  EXPECT_FALSE(Dispatcher::Exists());
  Dispatcher& fresh = Dispatcher::Instance();
  EXPECT_EQ(fresh.GetNode().name, "Dispatcher");
  EXPECT_EQ(fresh.started, 1);
}

TEST_F(SceneSingletons, OneBeingDestroyedServesUntilItIsGoneAndLeavesNoneBehind) {
  Node& game = scene.CreateNode("Game");
  Dispatcher& first = game.CreateChild("Bus").Add<Dispatcher>();
  game.Destroy();
  // What the game still does as it is taken away finds the game's own, not a new one that would outlive it.
  EXPECT_EQ(&Dispatcher::Instance(), &first);
  // Exists() already says no while Instance() still hands out the one being destroyed; the two
  // disagree until the frame has run.
  EXPECT_FALSE(Dispatcher::Exists());
  Step();
  EXPECT_FALSE(Dispatcher::Exists());
  // The next game's own becomes the instance, with no error.
  Dispatcher& next = scene.CreateNode("Next").Add<Dispatcher>();
  EXPECT_EQ(&Dispatcher::Instance(), &next);
  EXPECT_EQ(next.started, 1);
}

}  // namespace
}  // namespace Engine
