#pragma once

#include <vector>

#include "core/enum.h"
#include "engine/input/pointer.h"
#include "engine/render/image.h"
#include "engine/scene/authored_event.h"

namespace Engine {

CORE_ENUM(WidgetState, Normal, Highlighted, Pressed, Disabled);

// The tint of a widget in each state.
struct WidgetColors {
  static void Describe(Core::TypeTable<WidgetColors>& type);

  Color Of(WidgetState state) const;

  Color normal;
  Color highlighted;
  Color pressed{0.78f, 0.78f, 0.78f, 1};
  Color disabled{0.5f, 0.5f, 0.5f, 1};
  float fadeSeconds = 0.08f;
};

// The base of the controls: whether one can be used, and how it shows that it is hovered, pressed or off.
class Widget : public Component, public IPressHandler, public IHoverHandler {
 public:
  static void Describe(Core::TypeTable<Widget>& type);

  // Enabled, `interactable`, and under no group that is not interactable.
  bool IsInteractable() const;
  void SetInteractable(bool isInteractable) { interactable = isInteractable; }
  WidgetState State() const;

  void OnPress(const Pointer& pointer) override { pressed = true; }
  void OnRelease(const Pointer& pointer) override { pressed = false; }
  void OnHover(bool isOver) override { hovered = isOver; }

  bool interactable = true;
  // What is tinted and swapped; the graphic on the widget's own node when not set.
  Core::Ref<Graphic> targetGraphic;
  WidgetColors colors;
  // Each is optional, and replaces the target image's sprite in its state.
  Core::Own<Sprite> highlightedSprite;
  Core::Own<Sprite> pressedSprite;
  Core::Own<Sprite> disabledSprite;
  // The node's scale is multiplied by this while it is pressed.
  float pressedScale = 1;

 protected:
  // An override of any of these calls the one here too.
  void OnCreate() override;
  void OnDisable() override;
  void OnLateUpdate() override;
  virtual void ApplyTint(const Color& tint);

 private:
  void Show(WidgetState state);
  void SwapSprite(WidgetState state);

  bool pressed = false;
  bool hovered = false;
  // False until the first frame after enabling, whose look is shown without a fade.
  bool fades = false;
  WidgetState shownState = WidgetState::Normal;
  Color shownTint;
  Color fadeStart;
  float fadeProgress = 1;
  Vec3 restScale{1};
  Core::Own<Sprite> restSprite;
  Core::Own<Sprite> swappedSprite;
};

class Button : public Widget, public ITapHandler {
 public:
  static void Describe(Core::TypeTable<Button>& type);

  void OnTap(const Pointer& pointer) override;
  bool AcceptsTap() const override { return IsInteractable(); }

  AuthoredEvent<> onClick;
};

// Of the toggles that name it, at most one is on.
class ToggleGroup final : public Component {
 public:
  static void Describe(Core::TypeTable<ToggleGroup>& type);

  // Whether a tap may switch off the one that is on.
  bool allowNone = false;

 private:
  friend class Toggle;

  Core::Ref<Component> chosen;
};

class Toggle : public Widget, public ITapHandler {
 public:
  static void Describe(Core::TypeTable<Toggle>& type);

  bool IsOn() const { return on; }
  // Raises onValueChanged when the value changes.
  void SetOn(bool isOn);
  void SetOnSilently(bool isOn);

  void OnTap(const Pointer& pointer) override;
  bool AcceptsTap() const override { return IsInteractable(); }

  // Nodes that are active only in that state.
  Core::Ref<Node> whenOn;
  Core::Ref<Node> whenOff;
  Core::Ref<ToggleGroup> group;
  AuthoredEvent<bool> onValueChanged;

 protected:
  void OnCreate() override;

 private:
  bool on = false;
};

// A value between two ends. One that is not interactable serves as a progress bar.
class Slider : public Widget, public IDragHandler {
 public:
  static void Describe(Core::TypeTable<Slider>& type);

  float Value() const;
  // Raises onValueChanged when the value changes.
  void SetValue(float newValue);
  void SetValueSilently(float newValue) { value = newValue; }
  // From 0 at `minValue` to 1 at `maxValue`.
  float NormalizedValue() const { return InverseLerp(minValue, maxValue, Value()); }
  void SetNormalizedValue(float fraction) { SetValue(Lerp(minValue, maxValue, fraction)); }

  void OnPress(const Pointer& pointer) override;
  void OnDrag(const Pointer& pointer) override;

  float minValue = 0;
  float maxValue = 1;
  bool wholeNumbers = false;
  bool vertical = false;
  // An image with a fill direction gets the value as its amount; any other node spans that part of its
  // parent.
  Core::Ref<Node> fill;
  // It travels along its parent's rectangle.
  Core::Ref<Node> handle;
  AuthoredEvent<float> onValueChanged;

 protected:
  void OnLateUpdate() override;
  void ApplyTint(const Color& tint) override;

 private:
  // As it was set: the ends may be given after it.
  float value = 0;
};

}  // namespace Engine
