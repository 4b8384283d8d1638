/*
 * Keeps a list of the enabled locators, one list per runtime, and searches it for the nearest one
 * of a kind. Enabling a locator first settles its source and camera and then adds it; disabling
 * takes it out. Lookups work out positions afresh, so moving nodes and cameras need no notice.
 */
#include "games/shared/hud_source_locator.h"

#include <algorithm>

#include "core/runtime.h"
#include "core/text.h"
#include "core/type_table.h"
#include "engine/scene/node.h"
#include "games/shared/scene_helper.h"

namespace Games::Shared::GlobalHud {
namespace {

using Stm::V1_1::SceneHelper;

struct Registry {
  std::optional<std::vector<Core::Ref<HudSourceLocator>>> locators;
};

// The engine's cameras have no near plane: a point in front of one is at a distance of zero or more.
constexpr float kNearClipPlane = 0;

}  // namespace

void HudSourceLocator::Describe(Core::TypeTable<HudSourceLocator>& type) {
  using Self = HudSourceLocator;
  type.Base<Engine::Component>()
      .Field("type", &Self::type)
      .Field("source", &Self::source)
      .Field("offset", &Self::offset)
      .Field("camera", &Self::camera);
}

std::optional<std::vector<Core::Ref<HudSourceLocator>>>& HudSourceLocator::Locators() {
  return Core::Runtime::Current().Local<Registry>().locators;
}

Engine::Vec3 HudSourceLocator::ViewPosition() const {
  const Engine::Node& from = source ? *source : GetNode();
  const Engine::Vec3 world = from.LocalToWorld(offset);
  // Without a camera the zero vector has a distance of 0, which would pass as in front;
  // GetLocator() therefore tests the camera first.
  return camera ? camera->WorldToViewport(world) : Engine::Vec3(0);
}

HudSourceLocator* HudSourceLocator::GetLocator(const std::optional<std::string>& type) {
  const auto& locators = Locators();
  if (!locators) return nullptr;
  // An absent kind becomes the empty prefix, which every kind begins with.
  const std::string prefix = type.value_or("");
  HudSourceLocator* best = nullptr;
  float bestDistance = 0;
  for (const Core::Ref<HudSourceLocator>& ref : *locators) {
    HudSourceLocator* locator = ref.Get();
    if (locator == nullptr || !locator->camera || !Core::StartsWithIgnoreCase(locator->type, prefix))
      continue;
    const float distance = locator->ViewPosition().z;
    // Drops points behind the camera, whose distance is negative; otherwise they would win as the
    // nearest.
    if (distance < kNearClipPlane) continue;
    // The strict comparison keeps the earlier locator on a tie.
    if (best == nullptr || distance < bestDistance) {
      best = locator;
      bestDistance = distance;
    }
  }
  return best;
}

std::optional<Engine::Vec2> HudSourceLocator::GetViewPosition(const std::optional<std::string>& type) {
  const HudSourceLocator* locator = GetLocator(type);
  if (locator == nullptr) return std::nullopt;
  return Engine::Vec2(locator->ViewPosition());
}

void HudSourceLocator::CheckSettings() {
  // The source comes first because its layer decides below whether the camera will do and which
  // one replaces it.
  if (!source) source = Core::Ref<Engine::Node>(&GetNode());
  if (!camera || SceneHelper::CameraCulls(camera.Get(), source->layer))
    camera = Core::Ref<Engine::Camera>(SceneHelper::GetMainCamera(source->layer, true));
}

void HudSourceLocator::OnEnable() {
  CheckSettings();
  auto& locators = Locators();
  if (!locators) {
    locators.emplace();
    locators->reserve(1);
  }
  locators->emplace_back(this);
}

void HudSourceLocator::OnDisable() {
  auto& locators = Locators();
  if (!locators) return;
  const auto at = std::find_if(locators->begin(), locators->end(),
                               [this](const Core::Ref<HudSourceLocator>& ref) { return ref.Get() == this; });
  if (at != locators->end()) locators->erase(at);
  // Goes back to absent, not to an empty list, which is the rule Locators() promises its callers.
  if (locators->empty()) locators.reset();
}

}  // namespace Games::Shared::GlobalHud
