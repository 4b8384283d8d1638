// What the zombie lanes' screens share: their name for the game's constants, the size of a lane's unit, a
// zombie's mediator, where a point of the screen lies on a node, and the text of a popup.
#pragma once

#include <optional>

#include "engine/input/input.h"
#include "engine/render/label.h"
#include "engine/render/renderer.h"
#include "games/video_bingo/meta/panels.h"
#include "games/video_bingo/meta/zombies/views.h"

namespace com::qorgames::videobingo::meta::shooter::screen {

using Constants = MetagameShooterConstants;

// Lane coordinates are points; a speed of one unit a second is this many.
constexpr float kPointsPerUnit = 100;

inline ZombieMediator* MediatorOf(ZombieView& view) {
  return dynamic_cast<ZombieMediator*>(view.Mediator());
}

// Where a point of the screen lies on the node; none where the node is not drawn.
inline std::optional<Engine::Vec2> LocalOf(const Engine::Node& node, glm::vec2 screen) {
  return Engine::Input::Current().GetRenderer().ScreenToLocal(node, screen);
}

// The first text of the node or of its children, depth first.
inline Engine::Label* FirstLabel(Engine::Node& node) {
  if (auto* label = node.Get<Engine::Label>()) return label;
  for (std::int32_t i = 0; i < node.ChildCount(); ++i) {
    if (auto* label = FirstLabel(node.Child(i))) return label;
  }
  return nullptr;
}

}  // namespace com::qorgames::videobingo::meta::shooter::screen
