/*
 * Keeps the state of the controls and shows it. Input handlers only set flags or values; late in
 * each frame Widget derives its state from the flags, `interactable` and the groups above, and
 * Show acts on a change by swapping sprite and scale and starting a fade, whose tint goes out
 * through ApplyTint. Button, Toggle and Slider build on this and check IsInteractable before they
 * act on a tap or drag. Toggle and Slider each have a setter that raises the event and a silent
 * one, which serves the described property. Overrides of OnCreate and OnLateUpdate run Widget's
 * own first.
 */
#include "engine/ui/widgets.h"

#include <algorithm>
#include <cmath>

#include "core/runtime.h"
#include "engine/render/canvas.h"
#include "engine/ui/collider.h"

namespace Engine {

void WidgetColors::Describe(Core::TypeTable<WidgetColors>& type) {
  type.Field("normal", &WidgetColors::normal)
      .Field("highlighted", &WidgetColors::highlighted)
      .Field("pressed", &WidgetColors::pressed)
      .Field("disabled", &WidgetColors::disabled)
      .Field("fadeSeconds", &WidgetColors::fadeSeconds);
}

Color WidgetColors::Of(WidgetState state) const {
  switch (state) {
    case WidgetState::Highlighted:
      return highlighted;
    case WidgetState::Pressed:
      return pressed;
    case WidgetState::Disabled:
      return disabled;
    default:
      return normal;
  }
}

void Widget::Describe(Core::TypeTable<Widget>& type) {
  type.Base<Component>()
      .Field("interactable", &Widget::interactable)
      .Field("targetGraphic", &Widget::targetGraphic)
      .Field("colors", &Widget::colors)
      .Field("highlightedSprite", &Widget::highlightedSprite)
      .Field("pressedSprite", &Widget::pressedSprite)
      .Field("disabledSprite", &Widget::disabledSprite)
      .Field("pressedScale", &Widget::pressedScale)
      .Method("SetInteractable", &Widget::SetInteractable);
}

bool Widget::IsInteractable() const {
  return interactable && IsActiveAndEnabled() && Group::IsInteractable(GetNode());
}

WidgetState Widget::State() const {
  // Being disabled outranks a press, so a widget switched off under the finger shows as disabled
  // at once.
  if (!IsInteractable()) return WidgetState::Disabled;
  if (pressed) return WidgetState::Pressed;
  return hovered ? WidgetState::Highlighted : WidgetState::Normal;
}

void Widget::OnCreate() {
  if (!targetGraphic) targetGraphic = GetNode().Get<Graphic>();
  Collider::EnsureOn(GetNode());
}

void Widget::OnDisable() {
  pressed = false;
  hovered = false;
  fades = false;
  // Goes through Show to undo the sprite and scale of the last state. The tint is then set
  // directly, without a fade.
  Show(WidgetState::Normal);
  shownTint = Color::White();
  ApplyTint(shownTint);
}

// The state is read each frame because the groups above can change it at any time.
void Widget::OnLateUpdate() {
  Show(State());
  // The second condition also keeps a fade time of 0 from being a divisor below. With 0.08 seconds
  // and frames of 0.02, a fade takes four frames.
  const bool instant = !std::exchange(fades, true) || colors.fadeSeconds <= 0;
  fadeProgress = instant ? 1 : Clamp01(fadeProgress + Core::Time().unscaledDelta / colors.fadeSeconds);
  const Color tint =
      fadeProgress < 1 ? Lerp(fadeStart, colors.Of(shownState), fadeProgress) : colors.Of(shownState);
  // Written only on a change, so a tint that other code gives the graphic stays until the next
  // fade.
  if (std::exchange(shownTint, tint) != tint) ApplyTint(tint);
}

void Widget::ApplyTint(const Color& tint) {
  if (targetGraphic) targetGraphic->tint = tint;
}

void Widget::Show(WidgetState state) {
  const WidgetState before = std::exchange(shownState, state);
  if (before == state) return;
  // Starts from the tint now on show, so a change of state in the middle of a fade does not jump.
  fadeStart = shownTint;
  fadeProgress = 0;
  SwapSprite(state);

  if (pressedScale == 1) return;
  Node& node = GetNode();
  if (state == WidgetState::Pressed) {
    // Read anew at each press. A scale of 2 with `pressedScale` 0.9 becomes 1.8 and returns to 2
    // afterwards, unless other code has changed it during the press.
    restScale = node.LocalScale();
    node.SetLocalScale(restScale * pressedScale);
  } else if (before == WidgetState::Pressed && node.LocalScale() == restScale * pressedScale) {
    node.SetLocalScale(restScale);
  }
}

// A sprite that other code has set in the meantime stays.
void Widget::SwapSprite(WidgetState state) {
  const Core::Ref<Image> image = targetGraphic.As<Image>();
  if (!image) return;
  // The resting sprite goes back first. Otherwise, going from Highlighted to Pressed would store
  // the highlighted sprite as the one to return to.
  if (swappedSprite && image->sprite == swappedSprite) image->sprite = restSprite;
  swappedSprite = nullptr;
  if (state == WidgetState::Highlighted) swappedSprite = highlightedSprite;
  if (state == WidgetState::Pressed) swappedSprite = pressedSprite;
  if (state == WidgetState::Disabled) swappedSprite = disabledSprite;
  if (swappedSprite) restSprite = std::exchange(image->sprite, swappedSprite);
}

void Button::Describe(Core::TypeTable<Button>& type) {
  type.Base<Widget>().Field("onClick", &Button::onClick);
}

void Button::OnTap(const Pointer& pointer) {
  if (IsInteractable()) onClick.Raise();
}

void ToggleGroup::Describe(Core::TypeTable<ToggleGroup>& type) {
  type.Base<Component>().Field("allowNone", &ToggleGroup::allowNone);
}

void Toggle::Describe(Core::TypeTable<Toggle>& type) {
  type.Base<Widget>()
      .Property("isOn", &Toggle::IsOn, &Toggle::SetOnSilently)
      .Field("whenOn", &Toggle::whenOn)
      .Field("whenOff", &Toggle::whenOff)
      .Field("group", &Toggle::group)
      .Field("onValueChanged", &Toggle::onValueChanged)
      .Method("SetOn", &Toggle::SetOn);
}

void Toggle::OnCreate() {
  Widget::OnCreate();
  // Applied again, so that nodes and a group given after the value was set follow it too.
  SetOnSilently(on);
}

void Toggle::SetOn(bool isOn) {
  if (on == isOn) return;
  // The other toggle goes off first and raises its own event, so listeners hear the off before the
  // on. `chosen` still names a toggle that has been switched off, hence the check against this
  // one.
  const Core::Ref<Toggle> other = isOn && group ? group->chosen.As<Toggle>() : nullptr;
  if (other && other != this) other->SetOn(false);
  SetOnSilently(isOn);
  onValueChanged.Raise(isOn);
}

void Toggle::SetOnSilently(bool isOn) {
  on = isOn;
  if (on && group) {
    // Keeps the group to one toggle on this path too, but without an event for the one that goes
    // off.
    const Core::Ref<Toggle> other = std::exchange(group->chosen, this).As<Toggle>();
    if (other && other != this) other->SetOnSilently(false);
  }
  if (whenOn) whenOn->SetActive(on);
  if (whenOff) whenOff->SetActive(!on);
}

void Toggle::OnTap(const Pointer& pointer) {
  // This holds back taps only; code can still switch off the last one with SetOn.
  const bool mustStayOn = on && group && !group->allowNone;
  if (IsInteractable() && !mustStayOn) SetOn(!on);
}

void Slider::Describe(Core::TypeTable<Slider>& type) {
  type.Base<Widget>()
      .Field("minValue", &Slider::minValue)
      .Field("maxValue", &Slider::maxValue)
      .Field("wholeNumbers", &Slider::wholeNumbers)
      .Property("value", &Slider::Value, &Slider::SetValueSilently)
      .Field("vertical", &Slider::vertical)
      .Field("fill", &Slider::fill)
      .Field("handle", &Slider::handle)
      .Field("onValueChanged", &Slider::onValueChanged)
      .Method("SetValue", &Slider::SetValue);
}

float Slider::Value() const {
  if (std::isnan(value)) return minValue;
  // Rounds first and then clamps: from 0 to 10 in whole numbers, 3.6 reads as 4 and 12.2 as 10.
  // The inner max keeps the clamp valid when `maxValue` lies below `minValue`; the result is then
  // `minValue`.
  return std::clamp(wholeNumbers ? std::round(value) : value, minValue, std::max(minValue, maxValue));
}

void Slider::SetValue(float newValue) {
  const float before = Value();
  value = newValue;
  value = Value();
  // Compares the values as read, so a drag beyond an end, or one that rounds to the same number,
  // raises nothing.
  if (value != before) onValueChanged.Raise(value);
}

void Slider::OnPress(const Pointer& pointer) {
  Widget::OnPress(pointer);
  OnDrag(pointer);
}

void Slider::OnDrag(const Pointer& pointer) {
  if (!IsInteractable()) return;
  // The handle's anchors refer to its parent, so the pointer is measured in that same rectangle.
  const Node& track = handle ? *handle->Parent() : GetNode();
  const Rect rect = track.LocalRect();
  const int axis = vertical ? 1 : 0;
  SetNormalizedValue(InverseLerp(rect.Min()[axis], rect.Max()[axis], pointer.In(track)[axis]));
}

void Slider::OnLateUpdate() {
  Widget::OnLateUpdate();
  const float fraction = NormalizedValue();
  // Replaces the anchor along the slider and keeps the authored one across it.
  const auto along = [this](Vec2 anchor, float position) {
    return vertical ? Vec2(anchor.x, position) : Vec2(position, anchor.y);
  };
  if (handle) handle->SetAnchors(along(handle->AnchorMin(), fraction), along(handle->AnchorMax(), fraction));
  if (!fill) return;

  auto* image = fill->Get<Image>();
  if (image != nullptr && image->fill != Fill::None) {
    image->fillAmount = fraction;
  } else {
    fill->SetAnchors(along(fill->AnchorMin(), 0), along(fill->AnchorMax(), fraction));
  }
}

// A bar with no handle only shows a value, and should not look switched off.
void Slider::ApplyTint(const Color& tint) {
  if (handle) Widget::ApplyTint(tint);
}

}  // namespace Engine
