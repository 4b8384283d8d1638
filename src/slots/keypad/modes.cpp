/*
 * Turns a mode name into a state for each element that the mode lists. SetMode looks the name up
 * and raises KeypadModeUpdated with the mode's entries; GlobalKeypadView finds the entry of each
 * of its elements and calls Apply, which maps the state to Show, Hide, Enable and Disable. The
 * controllers reach a single element through the view's list and bypass the table, so whichever
 * call comes last decides how an element looks.
 */
#include "slots/keypad/modes.h"

#include <algorithm>
#include <stdexcept>

#include "core/runtime.h"
#include "engine/scene/scene.h"

namespace Qor::Slots::Keypad {

void KeypadElementStateVO::Describe(Core::TypeTable<KeypadElementStateVO>& type) {
  using Self = KeypadElementStateVO;
  type.Field("ElementId", &Self::ElementId).Field("State", &Self::State);
}

void KeypadModeVO::Describe(Core::TypeTable<KeypadModeVO>& type) {
  type.Field("ID", &KeypadModeVO::ID).Field("elements", &KeypadModeVO::elements);
}

KeypadModeVO KeypadModeVO::FromIds(const std::vector<KeypadElementID>& ids) {
  KeypadModeVO mode;
  // Only the id is given, so State keeps its default, ENABLED. The mode's own ID keeps its default
  // text too.
  for (const KeypadElementID id : ids) mode.elements.push_back({.ElementId = id});
  return mode;
}

void KeypadModesScriptableObject::Describe(Core::TypeTable<KeypadModesScriptableObject>& type) {
  type.Base<Engine::Asset>().Field("modes", &KeypadModesScriptableObject::modes);
}

void BaseKeypadElement::Describe(Core::TypeTable<BaseKeypadElement>& type) {
  using Self = BaseKeypadElement;
  type.Base<Engine::Component>()
      .Method("Hide", &Self::Hide)
      .Method("Show", &Self::Show)
      .Method("Enable", &Self::Enable)
      .Method("Disable", &Self::Disable);
}

// DISABLED does not call Show. A plain element that was hidden therefore stays hidden, while a
// button reappears, because its Disable goes through ShowAs.
bool BaseKeypadElement::Apply(KeypadElementState state) {
  switch (state) {
    case KeypadElementState::ENABLED:
      Show();
      Enable();
      return true;
    case KeypadElementState::DISABLED:
      Disable();
      return true;
    case KeypadElementState::HIDDEN:
      Hide();
      return true;
  }
  return false;
}

void BaseButtonElement::Describe(Core::TypeTable<BaseButtonElement>& type) {
  using Self = BaseButtonElement;
  type.Base<BaseKeypadElement>()
      .Field("button", &Self::button)
      .Field("enabledText", &Self::enabledText)
      .Field("disabledText", &Self::disabledText);
}

void BaseButtonElement::Hide() {
  // The labels are references of their own, so they are switched off as well, wherever they sit in
  // the scene.
  BaseKeypadElement::Hide();
  SetActiveIfPresent(disabledText, false);
  SetActiveIfPresent(enabledText, false);
}

// Calls Show itself because Enable and Disable are also called directly, without Apply. Show is
// virtual: AutoSpin, for one, switches another node there. Of the two labels, one is turned on and
// the other off.
void BaseButtonElement::ShowAs(bool enabled) {
  Show();
  SetActiveIfPresent(enabledText, enabled);
  SetActiveIfPresent(disabledText, !enabled);
  button->interactable = enabled;
}

void BaseButtonElement::StartTapSimulation(float minSeconds, float maxSeconds) {
  minTapDelaySeconds = minSeconds;
  maxTapDelaySeconds = maxSeconds;
  // Draws after the bounds are stored, so the first delay already lies in the new range.
  DrawNextTap();
  tapSimulationActive = true;
}

void BaseButtonElement::DrawNextTap() {
  secToNextTapTap = Core::SharedRandom().Range(minTapDelaySeconds, maxTapDelaySeconds);
}

// Counts down by the frame time and taps at most once a frame. With a delay of 0.5 s and frames of
// 0.2 s, 0.3 and 0.1 remain, and the third frame taps. The overshoot is dropped, and a button that
// is not interactable misses its tap but still gets a new delay.
void BaseButtonElement::OnUpdate() {
  if (!tapSimulationActive) return;
  secToNextTapTap -= Core::Time().delta;
  if (secToNextTapTap > 0) return;
  if (button->interactable) button->onClick.Raise();
  DrawNextTap();
}

void GlobalKeypadPM::SetMode(const std::string& modeName) {
  const auto mode = std::ranges::find(keypadModes.modes, modeName, &KeypadModeVO::ID);
  // Throws before the event is raised, so an unknown name leaves the elements as they were.
  if (mode == keypadModes.modes.end()) {
    throw std::invalid_argument("The keypad mode " + modeName + " is not setup in keypad configuration");
  }
  KeypadModeUpdated.Raise(mode->elements);
}

void GlobalKeypadView::Describe(Core::TypeTable<GlobalKeypadView>& type) {
  using Self = GlobalKeypadView;
  type.Base<Engine::Component>().Inject(&Self::Init).Field("KeypadElements", &Self::KeypadElements);
}

BaseKeypadElement* GlobalKeypadView::GetElement(KeypadElementID id) const {
  for (const auto& element : KeypadElements) {
    if (element && element->ID() == id) return element.Get();
  }
  return nullptr;
}

void GlobalKeypadView::OnKeypadModeUpdated(const std::vector<KeypadElementStateVO>& entries) {
  // Walks the elements, not the entries, so two elements with the same ID, such as AutoSpin and
  // AutoSpinStart, both get the state.
  for (const auto& element : KeypadElements) {
    if (!element) continue;
    const auto entry = std::ranges::find(entries, element->ID(), &KeypadElementStateVO::ElementId);
    if (entry != entries.end()) element->Apply(entry->State);
  }
}

void KeyPadElementControllerExecutor::SetState(KeypadElementState state) {
  // Searches again at each call until an element is found, then keeps it.
  if (!element) {
    if (const auto* view = Engine::Scene::Current().Find<GlobalKeypadView>())
      element = view->GetElement(elementId);
  }
  // An invalid state throws only once there is an element to apply it to.
  if (element && !element->Apply(state)) throw std::out_of_range("state");
}

void KeyPadElementController::Describe(Core::TypeTable<KeyPadElementController>& type) {
  using Self = KeyPadElementController;
  type.Base<Engine::Component>()
      .Field("elementId", &Self::elementId)
      .Method("Enable", &Self::Enable)
      .Method("Disable", &Self::Disable)
      .Method("Hide", &Self::Hide)
      .Method("SetState", &Self::SetState);
}

void AnimationStateKeyPadController::Describe(Core::TypeTable<AnimationStateKeyPadController>& type) {
  using Self = AnimationStateKeyPadController;
  type.Base<Engine::StateBehaviour>()
      .Field("onStateEnter", &Self::onStateEnter)
      .Field("onStateExit", &Self::onStateExit)
      .Field("elementId", &Self::elementId);
}

void AnimationStateKeyPadController::Apply(KeypadElementStateExt state) {
  if (state == KeypadElementStateExt::NONE) return;
  if (!executor) executor.emplace(elementId);
  // The extended enum lists the same states one place later, after NONE, so HIDDEN goes from 3 to
  // 2. Both enums must keep the same order.
  executor->SetState(static_cast<KeypadElementState>(static_cast<int>(state) - 1));
}

}  // namespace Qor::Slots::Keypad
