#include "engine/device/runtime_inspector.h"

#include <string>
#include <vector>

#include "engine/scene/scene.h"
#include "engine/ui/gui.h"

namespace Engine {

void RuntimeInspectorOverlay::Describe(Core::TypeTable<RuntimeInspectorOverlay>& type) {
  type.Base<Component>();
}

void RuntimeInspectorOverlay::OnCreate() {
  Gui::Instance().Drawing.Add(this, &RuntimeInspectorOverlay::Draw);
}

void RuntimeInspectorOverlay::Draw(Gui& gui) {
  if (!IsActiveAndEnabled()) return;
  const Vec2 screen = gui.ScreenSize();
  const float left = screen.x - 380;
  const float row = 24;
  gui.Box({left, 16, 364, screen.y - 32}, "Hierarchy");
  float y = 16 + row + 8;
  // Drawing adds the pass's own nodes, so the lists are read before anything is drawn: the pass's node may be
  // the one chosen, and its children grow under the loop.
  const auto lineOf = [](const Node& node) { return node.name + (node.ActiveSelf() ? "" : "  (inactive)"); };
  struct Shown {
    std::string name;
    std::string line;
    std::vector<std::string> children;
  };
  std::vector<Shown> tops;
  for (const Core::Own<Node>& node : Scene::Current().Root().Children()) {
    if (&*node == &GetNode()) continue;
    Shown& top = tops.emplace_back(Shown{node->name, lineOf(*node), {}});
    if (node->name != chosen) continue;
    for (const Core::Own<Node>& child : node->Children()) top.children.push_back(lineOf(*child));
  }
  for (const Shown& top : tops) {
    if (y + row > screen.y - 24) break;
    if (gui.Button({left + 8, y, 348, row - 2}, top.line))
      chosen = chosen == top.name ? std::string() : top.name;
    y += row;
    for (const std::string& child : top.children) {
      if (y + row > screen.y - 24) break;
      gui.Label({left + 28, y, 328, row - 2}, child);
      y += row;
    }
  }
}

}  // namespace Engine
