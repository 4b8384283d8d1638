/*
 * Converts between world positions and viewport points, through a camera where one is available
 * and otherwise by scaling with the scene's view size around its centre.
 */
#include "app/fx/game_anchors.h"

#include "engine/render/camera.h"
#include "engine/scene/scene.h"

namespace Qor::Modules::FX {

std::optional<Engine::Vec2> BetButtonInViewport(const Games::IGameActivationModel& game) {
  const Engine::Node* root = game.GameInstance();
  const Engine::Node* button = root != nullptr ? root->FindDescendant("Spin") : nullptr;
  if (button == nullptr) return std::nullopt;

  const Engine::Scene& scene = Engine::Scene::Current();
  // Start value for a button that no camera sees: the world origin maps to (0.5, 0.5). If several
  // cameras see it, the last in the list wins.
  Engine::Vec2 point = Engine::Vec2(button->Position()) / scene.ViewSize() + 0.5f;
  for (const Engine::Camera* camera : scene.Cameras()) {
    if (camera->Sees(*button)) point = Engine::Vec2(camera->WorldToViewport(button->Position()));
  }
  return point;
}

Engine::Vec3 ViewportToWorld(const Plinth::ScreenManagement::IScreenModel& screens, Engine::Vec2 point) {
  if (const Engine::Camera* camera = screens.RenderCamera()) return camera->ViewportToWorld({point, 0});
  return {(point - 0.5f) * Engine::Scene::Current().ViewSize(), 0};
}

}  // namespace Qor::Modules::FX
