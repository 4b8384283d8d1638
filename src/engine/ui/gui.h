#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/event.h"
#include "engine/render/text_layout.h"
#include "engine/scene/scene_singleton.h"

namespace Engine {

class GuiControl;
class Image;

// How a label of the pass shows its text.
struct GuiTextStyle {
  Align align = Align::Left;
  bool bold = false;
  Color color = Color::White();
};

class InputField;
class Label;
class Slider;

// An immediate-mode drawing pass for debug tools. Whoever shows something describes it again every frame,
// from a handler of `Drawing`, and reads what the player did from the same calls; what is not described in a
// frame is not shown. Areas are design pixels from the top left of the screen.
//
// Behind the calls stand ordinary nodes on a canvas above everything else, kept from frame to frame and
// reused in the order of the calls, so the pointer, the driver and screenshots meet them as they meet any
// other.
class Gui final : public SceneSingleton<Gui> {
 public:
  static void Describe(Core::TypeTable<Gui>& type);

  // Raised once a frame, after the other late updates.
  Core::Event<Gui&> Drawing;

  // A dark panel that keeps taps from what lies behind it, with an optional title along its top.
  void Box(const Rect& area, std::string_view title = {});
  void Label(const Rect& area, std::string_view text, const GuiTextStyle& style = {});
  // True in the frame after the button was tapped.
  bool Button(const Rect& area, std::string_view text);
  // The value, turned over in the frame after a tap.
  bool Toggle(const Rect& area, bool value, std::string_view text);
  // The value, or what was typed into the field when that is a number and the field has let the keyboard go.
  double NumberField(const Rect& area, double value);
  // A field for a line of text: what the player typed once the field lets go of the keyboard, else `text`.
  std::string TextField(const Rect& area, std::string_view text);
  // The value, held within `min` and `max`, or where the player has dragged the handle to.
  float Slider(const Rect& area, float value, float min, float max);

  // The size of the screen in design pixels, for callers that place things from the right or the bottom.
  Vec2 ScreenSize() const;

 private:
  enum class Kind { Box, Label, Button, Toggle, NumberField, TextField, Slider };

  void OnCreateInstance() override;
  void OnLateUpdate() override;

  GuiControl& Next(Kind kind, const Rect& area, std::string_view text);
  GuiControl& Make(Kind kind);

  std::vector<Core::Ref<GuiControl>> controls;
  std::size_t used = 0;
};

// One control of the pass: the node that shows it and what the pointer or the keyboard did to it.
class GuiControl final : public Component {
 public:
  static void Describe(Core::TypeTable<GuiControl>& type);

 private:
  friend class Gui;

  // Whether there was a tap since the last time this was asked.
  bool TakeTap() { return std::exchange(tapped, false); }

  std::int32_t kind = 0;
  Rect area;
  bool tapped = false;
  std::optional<double> typed;
  std::optional<std::string> typedText;
  std::optional<float> slid;
  Core::Ref<Image> background;
  Core::Ref<Image> check;
  Core::Ref<Label> label;
  Core::Ref<InputField> field;
  Core::Ref<Engine::Slider> slider;
};

}  // namespace Engine
