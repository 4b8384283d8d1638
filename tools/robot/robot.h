#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/application.h"
#include "engine/render/label.h"
#include "engine/scene/node.h"

namespace Drive {

// Plays the app as a person would: it reads the screen, and touches it through the real hit test.
//
// A `target` is the whole text of a visible label, in any case and with line breaks read as spaces, or the
// name of an active node, or the end of its path ("Keypad/Spin"). A tap also finds the shown text of a link
// inside a label.
class Robot {
 public:
  explicit Robot(Engine::Application& app) : app(app) {}

  void Step(int frames = 1);
  // Seconds are counted on the game's unscaled clock.
  void Wait(double seconds);
  // Steps until the condition holds; false when the time runs out first. While the condition is tested, the
  // labels in view and the draw order that the hit tests use are collected once a frame, however often it
  // asks, so it must change the scene only by stepping, as the taps here do.
  bool WaitUntil(const std::function<bool()>& condition, double maxSeconds);

  // The texts of the visible labels, back to front, including those that something covers.
  std::vector<std::string> Texts() const;
  // Whether a visible text contains `part`.
  bool ShowsText(std::string_view part) const;
  // Whether there is such a target, or a visible text that contains it.
  bool Shows(std::string_view target) const;
  // Whether a picture of such a node, or under it, is on the screen and not faded out.
  bool Draws(std::string_view target) const;
  // The active nodes with their components and texts, one a line; inactive nodes without what is below.
  std::string Tree() const;

  // The text of the first label at or below the target, as Texts() reads it.
  std::optional<std::string> TextOf(std::string_view target) const;

  // A point of the screen at which the target is uncovered and would take a tap.
  std::optional<Engine::Vec2> FindTapPoint(std::string_view target) const;
  struct Control {
    Engine::Vec2 point;
    std::string name;
  };
  // Each control that would take a tap now, with a point at which it would, back to front.
  std::vector<Control> Controls() const;
  // False, with nothing done, when it cannot be hit now.
  bool TryTap(std::string_view target);

  // Each of these steps the frames it needs. Points are screen pixels from the bottom left.
  void TapAt(Engine::Vec2 point);
  void Drag(Engine::Vec2 from, Engine::Vec2 to, double seconds = 0.25);
  // Presses, keeps the pointer down that long without moving, and lets go.
  void Hold(Engine::Vec2 point, double seconds);
  void Type(std::string_view text);
  void PressKey(std::string_view key);

  // The screen point of a point of the design, whose origin is in the middle.
  static Engine::Vec2 ToScreen(Engine::Vec2 designPoint);

  bool realTime = false;
  Core::Event<> Stepped;

 private:
  // The labels in view, back to front; within a wait, from the frame's one collection.
  const std::vector<Core::Ref<Engine::Label>>& VisibleLabels() const;
  std::vector<Engine::Node*> FindTargets(std::string_view target) const;
  void WalkSwitchedOn() const;
  // Whether any label of the walk, in view or not, reads so.
  bool AnyLabelReads(const std::function<bool(const std::string&)>& reads) const;
  // Appends the active nodes at the end of the path, from any depth, in the order of the tree.
  void FindNamed(std::string_view path, std::vector<Engine::Node*>& found) const;
  std::optional<Engine::Vec2> FindTapPoint(Engine::Node& target) const;
  std::optional<Engine::Vec2> FindLinkPoint(std::string_view shownText) const;
  bool TapReaches(Engine::Node& target, Engine::Vec2 point) const;
  void PostPointer(Engine::WindowEvent::Kind kind, Engine::Vec2 point);

  Engine::Application& app;
  mutable std::vector<Core::Ref<Engine::Label>> visibleLabels;
  mutable std::optional<std::uint64_t> labelsFrame;
  // The nodes switched on, with all above them, in the order of the tree, the labels on them and on the root,
  // and the scene's revision and root when they were walked.
  mutable std::vector<Engine::Node*> switchedOnNodes;
  mutable std::vector<Core::Ref<Engine::Label>> switchedOnLabels;
  mutable std::optional<std::uint64_t> namesRevision;
  mutable const Engine::Node* namesRoot = nullptr;
  bool waiting = false;
};

}  // namespace Drive
