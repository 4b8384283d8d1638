// The machine's small effect components: the slots' spawners and the jackpot's celebration.
#include <gmock/gmock.h>

#include "app/gilded_engine/effects.h"
#include "app/gilded_engine/installer.h"
#include "app/gilded_engine/jukebox.h"
#include "core/type_registry.h"
#include "engine/content/template.h"
#include "engine/render/image.h"
#include "engine/scene/node.h"
#include "support/engine/content.h"
#include "support/engine/scene_test.h"

namespace Qor::Modules::GildedEngine {
namespace {

class MachineEffects : public Testing::SceneTest {
 protected:
  // The component types have to be in the registry before Make packs any YAML that names them.
  MachineEffects() { Register(container.Resolve<Core::TypeRegistry>()); }

  // Packs the YAML into a bundle and places its "Subject" template under the scene's root. The
  // bundle is kept in a member so that it outlives the call; a second call would replace it.
  Engine::Node& Make(std::string_view yaml) {
    bundle = Testing::PackYaml(yaml, container.Resolve<Core::TypeRegistry>());
    return bundle->Load<Engine::Template>("Subject")->Instantiate(&scene.Root(), &container);
  }

  Core::Own<Engine::Bundle> bundle;
};

TEST_F(MachineEffects, ASpawnerWithACapKeepsThatManyAliveAndOneWithoutSpawnsEveryTime) {
  Engine::Node& node = Make(R"(
Flash: {Image: {}}
Subject:
  children:
    Capped: {Spawner: {template: Flash, maxObjects: 2}}
    Free: {Spawner: {template: Flash}}
)");
  Step();
  auto& capped = node.Find("Capped")->Require<LVL::Spawner>();
  auto& free = node.Find("Free")->Require<LVL::Spawner>();
  for (int i = 0; i < 3; ++i) {
    capped.Spawn();
    free.Spawn();
  }
  // Three spawns against a cap of 2 leave two children, while the uncapped spawner has all three.
  EXPECT_EQ(capped.GetNode().ChildCount(), 2);
  EXPECT_EQ(capped.GetSpawnObjectCount(), 2);
  EXPECT_EQ(free.GetNode().ChildCount(), 3);

  // The spawner's count follows the objects that are still alive: after a step it drops to 1, and
  // the next spawn has room again.
  capped.GetNode().Child(0).Destroy();
  Step();
  EXPECT_EQ(capped.GetSpawnObjectCount(), 1);
  capped.Spawn();
  EXPECT_EQ(capped.GetSpawnObjectCount(), 2);
}

// Without bursts the letters still shine, and the celebration goes at its time whatever it is doing.
TEST_F(MachineEffects, TheJackpotCelebrationShinesAndLeavesAtItsTimeEvenWithoutBursts) {
  Engine::Node& sounds = scene.CreateNode("Sounds");
  sounds.Add<Engine::SoundSource>();
  sounds.Add<Jukebox>();
  Make(R"(
pictures:
  dim: {size: 4, svg: <g/>}
  lit: {size: 4, svg: <g/>}
Subject:
  JackpotFXWaitAndShine:
    WaitTime: 0.3
    burstTime: 0
    Letters: [Letter]
  children:
    Letter: {Image: {sprite: dim}, GenericSpriteSwap: {Target: lit}}
)");
  Engine::Node* celebration = scene.Root().Find("Subject");
  ASSERT_NE(celebration, nullptr);
  Core::Ref<Engine::Image> letter = celebration->Find("Letter")->Get<Engine::Image>();
  // Holds on to the unlit sprite so that it can be compared after the swap.
  const Core::Own<Engine::Sprite> unlit = letter->sprite;
  // The wait is 0.3 s, so at 0.35 s the letter is lit, and at 0.6 s it is dim again.
  StepSeconds(0.35);
  EXPECT_NE(letter->sprite, unlit);
  StepSeconds(0.25);
  EXPECT_EQ(letter->sprite, unlit);
  // 0.6 s have passed, so this step of 6.6 s leads to 7.2 s, just before the end at 7.3 s. The
  // next 0.2 s reach 7.4 s, when the node must be gone.
  StepSeconds(7.3 - 0.6 - 0.1);
  EXPECT_NE(scene.Root().Find("Subject"), nullptr);
  StepSeconds(0.2);
  EXPECT_EQ(scene.Root().Find("Subject"), nullptr);
}

}  // namespace
}  // namespace Qor::Modules::GildedEngine
