#pragma once

#include <string>

#include "engine/render/canvas.h"
#include "engine/render/image.h"
#include "engine/render/label.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene.h"
#include "support/runtime_test.h"

namespace Engine {

inline constexpr Color kRed{1, 0, 0};
inline constexpr Color kGreen{0, 1, 0};
inline constexpr Color kBlue{0, 0, 1};

// A scene and its renderer, with short ways to fill the one and to look at what the other draws.
class RenderTest : public Testing::RuntimeTest {
 protected:
  static Node& AddBox(Node& parent, Vec2 at, Vec2 size, std::string name = {}) {
    Node& node = parent.CreateChild(std::move(name));
    node.SetSize(size);
    node.SetLocalPosition(at);
    return node;
  }

  static Image& AddImage(Node& parent, Vec2 at, Vec2 size, Color color, std::string name = {}) {
    auto& image = AddBox(parent, at, size, std::move(name)).Add<Image>();
    image.color = color;
    return image;
  }

  Label& AddLabel(std::string text, Vec2 size, Vec2 at = {}) {
    auto& label = AddBox(root, at, size).Add<Label>();
    label.text = std::move(text);
    return label;
  }

  static Vec2 OnScreen(Vec2 design) { return ScreenSize() / 2.f + design * DesignScale(ScreenSize()); }

  // One hexadecimal digit for each channel at a design point, which leaves room for rounding: "f00".
  static std::string ColorAt(const Pixels& picture, Vec2 design) {
    const Vec2 point = OnScreen(design);
    const Rgba pixel = picture.At(static_cast<int>(point.x), picture.height - 1 - static_cast<int>(point.y));
    const auto digit = [](int channel) { return "0123456789abcdef"[(channel + 8) / 17]; };
    return {digit(pixel.r), digit(pixel.g), digit(pixel.b)};
  }

  // The names of the nodes hit at a design point, topmost first.
  std::string HitsAt(Vec2 design) {
    std::string names;
    for (const Graphic* hit : renderer.HitTest(OnScreen(design))) names += hit->GetNode().name;
    return names;
  }

  Scene scene;
  Renderer renderer{scene};
  Node& root = scene.Root();
};

}  // namespace Engine
