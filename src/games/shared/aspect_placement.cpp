/*
 * Picks one of three values by the screen's width over its height and writes it to a node as
 * position or scale. Components built on GlobalHudDetector test their layout from the start and
 * apply themselves once, at the first test that passes. A later change of the screen's shape does
 * not place them again.
 */
#include "games/shared/aspect_placement.h"

#include "core/type_table.h"
#include "engine/scene/scene.h"

namespace Games::Shared {
namespace {

// An axis that is not chosen is written back with its current value.
Engine::Vec3 Masked(Engine::Vec3 current, Engine::Vec3 wanted, bool x, bool y, bool z) {
  return {x ? wanted.x : current.x, y ? wanted.y : current.y, z ? wanted.z : current.z};
}

}  // namespace

void PlaceByTier(Engine::Node& node, Engine::Vec3 wanted, bool x, bool y, bool z, bool isLocal) {
  if (isLocal) {
    node.SetLocalPosition(Masked(node.LocalPosition(), wanted, x, y, z));
  } else {
    node.SetPosition(Masked(node.Position(), wanted, x, y, z));
  }
}

float ScreenAspect() {
  const Engine::Vec2 view = Engine::Scene::Current().ViewSize();
  // A view without height gives 0 instead of a division by zero, and 0 falls to Square for any
  // positive ratio.
  return view.y <= 0 ? 0 : view.x / view.y;
}

AspectTier TierOf(float aspect, float ratio, float ratioWider) {
  // Tested first, since an aspect this wide usually passes the next test too. With 1.34 and 1.76,
  // 4:3 is Square, 3:2 is Wide and 16:9 (1.78) is Wider.
  if (ratioWider > 1 && aspect > ratioWider) return AspectTier::Wider;
  if (aspect > ratio) return AspectTier::Wide;
  return AspectTier::Square;
}

void GlobalHudDetector::Describe(Core::TypeTable<GlobalHudDetector>& type) {
  type.Base<Engine::Component>().Field("activeEnvironment", &GlobalHudDetector::activeEnvironment);
}

bool GlobalHudDetector::ShouldApply(bool) const {
  return activeEnvironment == CasinoEnv::All || activeEnvironment == CasinoEnv::BalanceInGame ||
         activeEnvironment == CasinoEnv::PaytableOrHelpInGame;
}

Core::Routine GlobalHudDetector::Attempts() {
  for (int attempt = 0; attempt < 3; ++attempt) {
    // The layout is read anew in each frame, so one set shortly after the start still counts.
    if (ShouldApply(attempt == 2)) {
      Apply();
      // Leaving here keeps Apply from running again in the frames that remain.
      co_return;
    }
    co_await Core::NextFrame();
  }
}

void PositionByAspectPlus::Describe(Core::TypeTable<PositionByAspectPlus>& type) {
  DescribeAspectPosition<PositionByAspectPlus>(type.Base<GlobalHudDetector>());
}

void PositionByAspectPlus::Apply() {
  PlaceByAspect(*this, GetNode());
}

void ScaleByAspectPlus::Describe(Core::TypeTable<ScaleByAspectPlus>& type) {
  using Self = ScaleByAspectPlus;
  type.Base<GlobalHudDetector>()
      .Field("ratio", &Self::ratio)
      .Field("ratioWider", &Self::ratioWider)
      .Field("squareScale", &Self::squareScale)
      .Field("wideScale", &Self::wideScale)
      .Field("widerScale", &Self::widerScale);
}

void ScaleByAspectPlus::Apply() {
  GetNode().SetLocalScale(
      ByTier(TierOf(ScreenAspect(), ratio, ratioWider), squareScale, wideScale, widerScale));
}

void LodestarHide::Describe(Core::TypeTable<LodestarHide>& type) {
  type.Base<GlobalHudDetector>().Field("objectsToHide", &LodestarHide::objectsToHide);
}

}  // namespace Games::Shared
