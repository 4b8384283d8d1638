#pragma once

#include <optional>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/node.h"

namespace Qor::Modules::HostNotifications {

// Marks what a tip of the hostess points at, such as a button that she asks the player to press: while it
// shows, her figure and her bubble stand clear of it.
class HostKeepClear final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<HostKeepClear>& type);

 private:
  void OnEnable() override;
  void OnDisable() override;
};

// Places the hostess and her bubble when they appear: where the popup puts them, or else raised to the top of
// the screen, or else at its right, the bubble to her left; the first of these that covers nothing marked to
// be kept clear. The figure stands in `stand`, so that its own animation keeps moving it within.
class HostTipPlacement final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<HostTipPlacement>& type);

  // The figure's and the bubble's areas on the screen, as now placed.
  Engine::Rect HostArea() const;
  Engine::Rect BubbleArea() const;

 private:
  static float MiddleOf(const Engine::Node& node);
  static Engine::Rect AreaOfMark(const HostKeepClear& mark);
  bool IsInSight(const HostKeepClear& mark) const;
  void OnStart() override;
  void Place(std::size_t placement);
  bool CoversAnything() const;

  // Where the popup puts them.
  struct Authored {
    Engine::Vec2 stand;
    Engine::Vec2 bubble;
    Engine::Vec2 tail;
    Engine::Vec3 tailScale;
  };

  // What moves, and the pictures that show how much of the screen the figure and the bubble take.
  Core::Ref<Engine::Node> stand;
  Core::Ref<Engine::Node> host;
  Core::Ref<Engine::Node> bubble;
  Core::Ref<Engine::Node> tail;
  Core::Ref<Engine::Node> hostPicture;
  Core::Ref<Engine::Node> bubblePicture;
  float raise = 220;
  std::optional<Authored> authored;
};

}  // namespace Qor::Modules::HostNotifications
