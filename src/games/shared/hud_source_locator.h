// Marks a point of the scene as the source of a kind of HUD effect ("tokens" by default): the HUD asks, for a
// kind, where on the screen the nearest such point in front of its camera lies.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/render/camera.h"
#include "engine/scene/component.h"

namespace Games::Shared::GlobalHud {

class HudSourceLocator final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<HudSourceLocator>& type);

  // `source`'s point `offset` in the camera's viewport: x and y from 0 to 1 across it, z the distance in
  // front.
  Engine::Vec3 ViewPosition() const;

  // Among the switched-on locators with a camera whose kind begins with `type` (any case; absent is ""), the
  // nearest in front of its camera; the earlier on equal distances. None when none qualifies.
  static HudSourceLocator* GetLocator(const std::optional<std::string>& type);
  static std::optional<Engine::Vec2> GetViewPosition(const std::optional<std::string>& type);

  // Every switched-on locator, in the order they were switched on; absent while there is none.
  static std::optional<std::vector<Core::Ref<HudSourceLocator>>>& Locators();

  std::string type = "tokens";
  // The point's parent; the locator's own node when none is given.
  Core::Ref<Engine::Node> source;
  Engine::Vec3 offset{0};
  // The camera that sees the point; the scene's camera for `source`'s layer when none is given or this one
  // does not draw it.
  Core::Ref<Engine::Camera> camera;

 private:
  void OnEnable() override;
  void OnDisable() override;
  void CheckSettings();
};

}  // namespace Games::Shared::GlobalHud
