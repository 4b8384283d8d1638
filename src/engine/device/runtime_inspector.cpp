#include "engine/device/runtime_inspector.h"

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
  for (const Core::Own<Node>& node : Scene::Current().Root().Children()) {
    if (y + row > screen.y - 24) break;
    if (&*node == &GetNode()) continue;
    const std::string line = node->name + (node->ActiveSelf() ? "" : "  (inactive)");
    if (gui.Button({left + 8, y, 348, row - 2}, line))
      chosen = chosen == node->name ? std::string() : node->name;
    y += row;
    if (node->name != chosen) continue;
    for (const Core::Own<Node>& child : node->Children()) {
      if (y + row > screen.y - 24) break;
      gui.Label({left + 28, y, 328, row - 2}, child->name + (child->ActiveSelf() ? "" : "  (inactive)"));
      y += row;
    }
  }
}

}  // namespace Engine
