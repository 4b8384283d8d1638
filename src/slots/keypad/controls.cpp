/*
 * Switches a button between its looks so that the one on show agrees with whether the button,
 * together with its group, accepts input.
 */
#include "slots/keypad/controls.h"

#include "engine/render/canvas.h"

namespace Qor::Slots::Keypad {

void ButtonSwitch::Describe(Core::TypeTable<ButtonSwitch>& type) {
  using Self = ButtonSwitch;
  type.Base<Engine::Component>()
      .Field("button", &Self::button)
      .Field("buttonUp", &Self::buttonUp)
      .Field("buttonDown", &Self::buttonDown)
      .Field("buttonHighlight", &Self::buttonHighlight)
      .Field("buttonDisabled", &Self::buttonDisabled)
      .Method("ShowUp", &Self::ShowUp)
      .Method("ShowDown", &Self::ShowDown)
      .Method("ShowHighlight", &Self::ShowHighlight)
      .Method("ShowDisabled", &Self::ShowDisabled)
      .Method("DisableAll", &Self::DisableAll)
      .Method("SetDisabledState", &Self::SetDisabledState)
      .Method("UpdateView", &Self::UpdateView);
}

void ButtonSwitch::DisableAll() {
  for (const auto& look : {buttonUp, buttonDown, buttonHighlight, buttonDisabled})
    SetActiveIfPresent(look, false);
}

void ButtonSwitch::SetDisabledState(bool disabled) {
  // Set first, because UpdateView picks the look from it.
  button->interactable = !disabled;
  UpdateView();
}

void ButtonSwitch::UpdateView() {
  // The two calls have opposite conditions, so exactly one of them changes the look.
  ShowUp();
  ShowDisabled();
}

void ButtonSwitch::ShowWhen(bool acceptsInput, const Core::Ref<Engine::Node>& look) {
  // A button inside a group that takes no input counts as disabled, even when its own flag is on.
  if (acceptsInput != (button->interactable && Engine::Group::IsInteractable(button->GetNode()))) return;
  DisableAll();
  SetActiveIfPresent(look, true);
}

}  // namespace Qor::Slots::Keypad
