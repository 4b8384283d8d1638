/*
 * Checks small helpers of the lobby's screens: countdowns, lists of views, waits for animations,
 * placing by screen shape, walking along a path and varied looks for a crowd. Most tests write a
 * node as YAML, have it packed and instantiated by Make, and then step the scene to let its
 * components act. Results are read from the nodes themselves. In this fixture 60 steps make one
 * second, which the durations in the tests rely on.
 */
#include <gmock/gmock.h>

#include <set>

#include "app/lobby/register.h"
#include "app/utility/decorations.h"
#include "app/utility/life_span.h"
#include "app/utility/ui_utils.h"
#include "core/conversion_error.h"
#include "core/json_mapping.h"
#include "core/routine.h"
#include "core/type_registry.h"
#include "engine/content/template.h"
#include "engine/render/label.h"
#include "support/engine/content.h"
#include "support/engine/scene_test.h"

namespace Qor::Modules {
namespace {

class LobbyUtilities : public Testing::SceneTest {
 protected:
  Engine::Node& Make(const std::string& yaml) {
    auto& types = container.Resolve<Core::TypeRegistry>();
    RegisterLobbyShell(types);
    return Testing::PackYaml(yaml, types)
        ->Load<Engine::Template>("Subject")
        ->Instantiate(nullptr, &container);
  }
};

TEST_F(LobbyUtilities, ALifeSpanCountsDownFromWhenItIsRead) {
  // The number is in milliseconds: 1500 is 1.5 seconds, so 0.5 is left after 60 steps, and the
  // span has run out after 60 more.
  const auto span = Core::FromJson<Utils::LifeSpan>("1500");
  Step(60);
  EXPECT_NEAR(span.TimeLeft().TotalSeconds(), 0.5, 0.01);
  Step(60);
  EXPECT_TRUE(span.Expired());
  EXPECT_TRUE(span == Utils::LifeSpan::Zero());
  // A fraction of a millisecond is refused, and a span beyond the representable range throws
  // rather than wraps.
  EXPECT_THROW(Core::FromJson<Utils::LifeSpan>("1.5"), Core::ConversionError);
  EXPECT_THROW(Utils::LifeSpan::FromSeconds(1e13), std::overflow_error);
}

TEST_F(LobbyUtilities, AListOfViewsGrowsByCopiesAndShrinksByHiding) {
  // The one existing view is the pattern for the copies. Asking for 3 adds two; asking for 2 hides
  // the third but keeps it in the list, so the size stays 3 and differs from the number shown.
  std::vector<Core::Ref<Engine::Label>> views{scene.CreateNode("Item").Add<Engine::Label>()};
  Utils::ViewUtils::ValidateViewsCount(views, 3, container);
  Utils::ViewUtils::ValidateViewsCount(views, 2, container);
  ASSERT_EQ(views.size(), 3u);
  EXPECT_EQ(views[2]->GetNode().name, "Item2");
  EXPECT_TRUE(views[1]->GetNode().ActiveSelf());
  EXPECT_FALSE(views[2]->GetNode().ActiveSelf());
}

// The name is taken by value because the coroutine goes on after the caller's string may have
// gone. The flag is only pointed to, so it must outlive the routine.
Core::Routine WaitThenMark(Core::Ref<Engine::Skeleton> skeleton, std::string name, bool loop, bool* ended) {
  co_await Utils::WaitForAnimation(skeleton, name, loop);
  *ended = true;
}

TEST_F(LobbyUtilities, AWaitForARigsAnimationEndsWithThePassOfThatAnimation) {
  Engine::Node& rig = Make(R"(
Subject:
  Skeleton:
    Flap: {seconds: 0.5, rotation: [0, 30]}
    Fold: {seconds: 1, rotation: [0, -10]}
)");
  auto& skeleton = rig.Require<Engine::Skeleton>();
  Core::Object owner;
  bool ended = false;
  const auto wait = [&](const std::string& name, bool loop) {
    ended = false;
    return WaitThenMark(skeleton, name, loop, &ended);
  };

  Core::StartRoutine(&owner, wait("Flap", true));
  Step();
  EXPECT_EQ(skeleton.AnimationName(), "Flap");
  EXPECT_FALSE(ended);
  // One pass of Flap takes 0.5 seconds, so 0.6 is enough for the wait to end while the loop plays
  // on.
  StepSeconds(0.6);
  EXPECT_TRUE(ended) << "a looping animation counts its first pass";
  EXPECT_TRUE(skeleton.IsPlaying());

  // Without a name, the animation that plays is waited for, and another one's pass does not count.
  skeleton.SetAnimation("Fold", false);
  Core::StartRoutine(&owner, wait("", false));
  // Fold takes 1 second: the wait is still open after 0.6 and over after 1.2.
  StepSeconds(0.6);
  EXPECT_FALSE(ended);
  StepSeconds(0.6);
  EXPECT_TRUE(ended);

  // With nothing to play, or an unknown name, it ends at once.
  Core::StartRoutine(&owner, wait("", false));
  Step();
  EXPECT_TRUE(ended);
  Core::StartRoutine(&owner, wait("Missing", false));
  Step();
  EXPECT_TRUE(ended);
}

TEST_F(LobbyUtilities, ANodeTakesThePlaceAuthoredForTheScreensShape) {
  Engine::Node& node = Make(R"(
Subject:
  AspectRatioAdaptation:
    aspectRatioConfigs:
      - {AspectRatio: Ratio4X3, Position: [[0, 99, 0]]}
      - {AspectRatio: Ratio16X9, Position: [[10, 20, 0]], Scale: [[2, 2, 1]]}
)");
  Step();
  // Checked first, because the place and scale expected below are those of the 16 by 9 entry; the
  // other entry would give 0, 99.
  EXPECT_EQ(Utility::DeviceAspectRatio::CurrentAspectRatio(), Utility::AspectRatio::Ratio16X9);
  EXPECT_EQ(node.LocalPosition(), Engine::Vec3(10, 20, 0));
  EXPECT_EQ(node.LocalScale(), Engine::Vec3(2, 2, 1));
}

TEST_F(LobbyUtilities, AWalkerWaitsAtAStopAndStaysAtTheEnd) {
  Engine::Node& walker = *Make(R"(
Subject:
  children:
    A: {at: [50, 0]}
    B: {at: [-50, 0]}
    Walker: {LinearPathController: {speed: 100, path: [{Point: A, Stop: true}, {Point: B}]}}
)")
                              .Find("Walker");
  // At speed 100 the 50 units to A take half a second, so still being there after two seconds
  // shows that the walker stops until it is told to go on.
  Step(120);
  EXPECT_FLOAT_EQ(walker.Position().x, 50);
  walker.Require<Utility::LinearPathController>().GoToNextPoint();
  Step(180);
  EXPECT_FLOAT_EQ(walker.Position().x, -50);
  // Walking towards smaller x mirrors the walker, and it stays mirrored at the end.
  EXPECT_LT(walker.LocalScale().x, 0);
}

TEST_F(LobbyUtilities, ACrowdGetsDifferentLooksWithMatchingParts) {
  Engine::Node& crowd = Make(R"(
pictures:
  body$i: {repeat: 3, size: 4, svg: <g/>}
  head$i: {repeat: 3, size: 4, svg: <g/>}
Subject:
  RandomTexture:
    searchRoot: .
    entries:
      - {name: head, syncWith: body, materials: [head0, head1, head2]}
      - {name: body, materials: [body0, body1, body2]}
  children:
    Guest$i:
      repeat: 3
      children:
        Body: {Image: {sprite: body0}}
        r_Neck: {children: {Head: {Image: {sprite: head0}}}}
)");
  // The head entry is listed before the body it follows, so matching must not depend on the order
  // of the entries. The crowd has three guests and three looks.
  Step(2);
  std::set<char> looks;
  for (const auto& guest : crowd.Children()) {
    // The last character of the sprite's name is its number, so body2 and head2 both give '2' and
    // can be compared.
    const auto lookOf = [&](const char* path) {
      return guest->Find(path)->Require<Engine::Image>().sprite->AssetName().back();
    };
    EXPECT_EQ(lookOf("Body"), lookOf("r_Neck/Head"));
    looks.insert(lookOf("Body"));
  }
  // Three different values among three guests mean that no look was used twice.
  EXPECT_EQ(looks.size(), 3u);
}

}  // namespace
}  // namespace Qor::Modules
