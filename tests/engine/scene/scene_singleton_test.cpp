#include "engine/scene/scene_singleton.h"

#include <gmock/gmock.h>

#include "support/engine/scene_test.h"

namespace Engine {
namespace {

class Dispatcher final : public SceneSingleton<Dispatcher> {
 public:
  int started = 0;

 private:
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

}  // namespace
}  // namespace Engine
