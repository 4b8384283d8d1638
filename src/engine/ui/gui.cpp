/*
 * Turns the calls made during one Drawing event into nodes, and returns through the same calls
 * what the player did to them. OnLateUpdate restarts the count and raises the event; a call takes
 * its slot from Next, which reuses the node there or has Make build one. Widget handlers just
 * leave their result in the GuiControl, where the next call for that slot picks it up. Results
 * thus belong to a position in the call order, which callers need to keep steady between frames.
 */
#include "engine/ui/gui.h"

#include <fmt/format.h>

#include "core/text.h"
#include "engine/input/input.h"
#include "engine/render/canvas.h"
#include "engine/render/image.h"
#include "engine/render/label.h"
#include "engine/ui/input_field.h"
#include "engine/ui/widgets.h"

namespace Engine {

namespace {

constexpr float kTextSize = 18;
constexpr float kPadding = 6;
// Over the game and its popups, as the tools' overlays of the content; the dialogs that ask the player
// something sort above it.
constexpr int kSortingOrder = 32000;

const Color kBoxColor{0.07f, 0.08f, 0.11f, 0.9f};
const Color kButtonColor{0.2f, 0.34f, 0.6f, 1};
const Color kToggleColor{0.16f, 0.18f, 0.24f, 1};
const Color kFieldColor{0.93f, 0.93f, 0.9f, 1};
const Color kCheckOn{0.3f, 0.85f, 0.4f, 1};
const Color kCheckOff{0.35f, 0.37f, 0.42f, 1};

// Gives the shortest text that reads back as the same double, so showing and parsing a value does
// not change it.
std::string NumberText(double value) {
  return fmt::format("{}", value);
}

// Areas count y downwards and nodes count it upwards, so y changes sign: an area at (10, 20) puts
// the node's top left corner at (10, -20) from the parent's.
void Place(Node& node, const Rect& area) {
  node.SetAnchors({0, 1}, {0, 1});
  node.SetPivot({0, 1});
  node.SetAnchoredPosition({area.x, -area.y});
  node.SetSize(area.Size());
}

}  // namespace

void Gui::Describe(Core::TypeTable<Gui>& type) {
  type.Base<Component>();
}

void GuiControl::Describe(Core::TypeTable<GuiControl>& type) {
  type.Base<Component>();
}

void Gui::OnCreateInstance() {
  Node& node = GetNode();
  node.KeepAcrossScenes();
  node.Stretch();
  Canvas& canvas = node.GetOrAdd<Canvas>();
  canvas.sortingLayer = SortLayer::UI;
  canvas.sortingOrder = kSortingOrder;
}

Vec2 Gui::ScreenSize() const {
  return GetNode().Size();
}

void Gui::OnLateUpdate() {
  used = 0;
  Drawing.RaiseGuarded(*this);
  // What is not shown keeps no tap or typing for a later frame.
  for (std::size_t index = used; index < controls.size(); ++index) {
    if (!controls[index]) continue;
    controls[index]->GetNode().SetActive(false);
    controls[index]->tapped = false;
    controls[index]->typed.reset();
    controls[index]->typedText.reset();
  }
}

GuiControl& Gui::Make(Kind kind) {
  Node& node = GetNode().CreateChild("Gui" + std::to_string(used));
  // Stays off until its parts are added and wired together; the end of the method switches it on.
  node.SetActive(false);
  GuiControl& control = node.Add<GuiControl>();
  control.kind = static_cast<std::int32_t>(kind);
  Image& background = node.Add<Image>();
  control.background = background;
  if (kind == Kind::Label) {
    background.color = Color{0, 0, 0, 0};
    background.takesHits = false;
  }
  if (kind == Kind::Button || kind == Kind::Toggle) {
    node.Add<Engine::Button>().onClick.Add(&control, [&control] { control.tapped = true; });
  }
  if (kind == Kind::Toggle) {
    Node& box = node.CreateChild("Check");
    box.SetAnchors({0, 0.5f}, {0, 0.5f});
    box.SetPivot({0, 0.5f});
    box.SetAnchoredPosition({kPadding, 0});
    box.SetSize({kTextSize, kTextSize});
    control.check = box.Add<Image>();
    control.check->takesHits = false;
  }
  Node& text = node.CreateChild("Text");
  text.Stretch();
  // Toggle text starts at 6 + 18 + 6 = 30, clear of the check.
  const float left = kind == Kind::Toggle ? 2 * kPadding + kTextSize : kPadding;
  text.SetOffsets({left, 0}, {-kPadding, kind == Kind::Box ? -kPadding : 0});
  Engine::Label& label = text.Add<Engine::Label>();
  label.font = Font::Regular;
  label.size = kTextSize;
  label.wrap = false;
  label.fit = true;
  label.richText = false;
  label.takesHits = false;
  label.align = kind == Kind::Button ? Align::Center : Align::Left;
  label.valign = kind == Kind::Box ? VerticalAlign::Top : VerticalAlign::Middle;
  control.label = label;
  switch (kind) {
    case Kind::Box:
      background.color = kBoxColor;
      break;
    case Kind::Button:
      background.color = kButtonColor;
      break;
    case Kind::Toggle:
      background.color = kToggleColor;
      break;
    case Kind::NumberField: {
      background.color = kFieldColor;
      label.color = Color{0.08f, 0.08f, 0.1f, 1};
      InputField& field = node.Add<InputField>();
      field.label = label;
      // Text that is no number leaves `typed` empty, so NumberField keeps the caller's value and
      // shows it again.
      field.onEndEdit.Add(&control, [&control](const std::string& typed) {
        control.typed = Core::TryParseDouble(Core::Trim(typed));
      });
      control.field = field;
      break;
    }
    case Kind::TextField: {
      background.color = kFieldColor;
      label.color = Color{0.08f, 0.08f, 0.1f, 1};
      InputField& field = node.Add<InputField>();
      field.label = label;
      field.onEndEdit.Add(&control, [&control](const std::string& typed) { control.typedText = typed; });
      control.field = field;
      break;
    }
    case Kind::Slider: {
      background.color = kToggleColor;
      Node& track = node.CreateChild("Track");
      track.Stretch();
      // The track ends 9 short of both edges and the handle reaches 9 to either side of its
      // anchor, so at the ends of the track it still lies within the control.
      track.SetOffsets({kTextSize / 2, 0}, {-kTextSize / 2, 0});
      Node& handle = track.CreateChild("Handle");
      handle.SetAnchors({0, 0}, {0, 1});
      handle.SetOffsets({-kTextSize / 2, 0}, {kTextSize / 2, 0});
      handle.Add<Image>().color = kButtonColor;
      Engine::Slider& slider = node.Add<Engine::Slider>();
      slider.handle = &handle;
      slider.onValueChanged.Add(&control, [&control](float value) { control.slid = value; });
      control.slider = slider;
      break;
    }
    case Kind::Label:
      break;
  }
  // A slot in the middle of the list can be rebuilt too; the index keeps the siblings in call
  // order.
  node.SetSiblingIndex(static_cast<int>(used));
  node.SetActive(true);
  return control;
}

GuiControl& Gui::Next(Kind kind, const Rect& area, std::string_view text) {
  if (used == controls.size()) controls.emplace_back();
  Core::Ref<GuiControl>& slot = controls[used];
  // A node is built for one kind, so a slot that now gets another is rebuilt. The reset makes the
  // test below see the slot as empty.
  if (slot && slot->kind != static_cast<std::int32_t>(kind)) {
    slot->GetNode().Destroy();
    slot.Reset();
  }
  if (!slot) slot = Make(kind);
  // Counted after Make, which names and orders the node by this slot's index.
  ++used;
  GuiControl& control = *slot;
  Node& node = control.GetNode();
  node.SetActive(true);
  if (control.area != area) {
    control.area = area;
    Place(node, area);
  }
  // An InputField writes its label itself; text set here would replace what it shows.
  if (kind != Kind::NumberField && kind != Kind::TextField && kind != Kind::Slider &&
      control.label->text != text)
    control.label->text = std::string(text);
  return control;
}

void Gui::Box(const Rect& area, std::string_view title) {
  Next(Kind::Box, area, title);
}

void Gui::Label(const Rect& area, std::string_view text, const GuiTextStyle& style) {
  // Set on each call, since the slot may have served a label of another style in the last frame.
  Engine::Label& label = *Next(Kind::Label, area, text).label;
  label.align = style.align;
  label.font = style.bold ? Font::Bold : Font::Regular;
  label.color = style.color;
}

bool Gui::Button(const Rect& area, std::string_view text) {
  return Next(Kind::Button, area, text).TakeTap();
}

bool Gui::Toggle(const Rect& area, bool value, std::string_view text) {
  GuiControl& control = Next(Kind::Toggle, area, text);
  if (control.TakeTap()) value = !value;
  control.check->color = value ? kCheckOn : kCheckOff;
  return value;
}

std::string Gui::TextField(const Rect& area, std::string_view text) {
  GuiControl& control = Next(Kind::TextField, area, {});
  control.TakeTap();
  // Typed text is handed out once. The caller has to keep it: passing the old text in the next
  // frame sets the field back.
  std::string value = control.typedText ? *std::exchange(control.typedText, std::nullopt) : std::string(text);
  if (!control.field->IsFocused() && control.field->Text() != value) control.field->SetTextSilently(value);
  return value;
}

double Gui::NumberField(const Rect& area, double value) {
  GuiControl& control = Next(Kind::NumberField, area, {});
  control.TakeTap();
  // Taken before the field is refreshed, so that it shows the new number and not the caller's old
  // one.
  if (control.typed) value = *std::exchange(control.typed, std::nullopt);
  // While the field has the keyboard it shows what is being typed.
  if (!control.field->IsFocused()) {
    const std::string shown = NumberText(value);
    if (control.field->Text() != shown) control.field->SetTextSilently(shown);
  }
  return value;
}

float Gui::Slider(const Rect& area, float value, float min, float max) {
  GuiControl& control = Next(Kind::Slider, area, {});
  Engine::Slider& slider = *control.slider;
  // The range goes in before the value that it limits. A drag since the last call wins over the
  // caller's value, and the silent setter keeps this write from being recorded as another drag.
  slider.minValue = min;
  slider.maxValue = max;
  if (control.slid) value = *std::exchange(control.slid, std::nullopt);
  slider.SetValueSilently(value);
  return slider.Value();
}

}  // namespace Engine
