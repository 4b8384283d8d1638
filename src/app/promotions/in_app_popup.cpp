/*
 * Runs a promotion pop-up in the scene: it turns button clicks into deep links, checks typed text
 * against patterns and plays the show and hide triggers. An action given to a button is raised on
 * that button's shared click event; the pop-up listens there, clones the action, fills in
 * references to its other parts and hands the result to the registered callback. Closing goes from
 * Dismiss through the destruction of the node to OnDestroy, which tells the listeners.
 */
#include "app/promotions/in_app_popup.h"

#include "core/pattern.h"
#include "core/routine.h"
#include "core/runtime.h"
#include "engine/content/bundle.h"
#include "engine/scene/node.h"

namespace Qor::Refrain::InAppMessage {
namespace {

constexpr char kShowTrigger[] = "show";
constexpr char kHideTrigger[] = "hide";

// A reference to another part of the pop-up: a dollar sign, then the part's id in "{<" and ">}".
const Core::Pattern& ReferencePattern() {
  // Group 1 is the id, made of letters and underscores only. "${<code>}" captures "code", while
  // "${<code1>}" does not match and stays in the text as written.
  static const Core::Pattern pattern(R"(\$\{<([A-Za-z_]*)>\})");
  return pattern;
}

// A pop-up without an animator, or whose animator lacks the trigger, still shows and closes; it
// just plays nothing.
void SetTriggerIfDeclared(const Core::Ref<Engine::Animator>& animator, const char* trigger) {
  if (animator && animator->FindParameter(trigger) != nullptr) animator->SetTrigger(trigger);
}

}  // namespace

void DynamicLabel::Describe(Core::TypeTable<DynamicLabel>& type) {
  type.Field("id", &DynamicLabel::id)
      .Field("expression", &DynamicLabel::expression)
      .Field("label", &DynamicLabel::label);
}

void DynamicImage::Describe(Core::TypeTable<DynamicImage>& type) {
  type.Field("id", &DynamicImage::id).Field("image", &DynamicImage::image);
}

std::string DynamicImage::GetValue() const {
  return image ? image->GetNode().name : std::string();
}

void DynamicButton::Describe(Core::TypeTable<DynamicButton>& type) {
  type.Field("id", &DynamicButton::id)
      .Field("label", &DynamicButton::label)
      .Field("button", &DynamicButton::button)
      .Field("image", &DynamicButton::image);
}

void DynamicButton::SetDeepLink(const Core::Value& action) {
  if (!button) return;
  // Captures the shared event and a copy of the action, not the record, so the listener stays
  // valid when the record is copied or moved.
  button->onClick.Add(button.Get(), [clicked = OnClick, action] { clicked->Raise(action); });
}

void DynamicInputField::Describe(Core::TypeTable<DynamicInputField>& type) {
  type.Field("id", &DynamicInputField::id)
      .Field("inputField", &DynamicInputField::inputField)
      .Field("validationRegex", &DynamicInputField::validationRegex)
      .Field("OnValidationSuccess", &DynamicInputField::OnValidationSuccess)
      .Field("OnValidationFailed", &DynamicInputField::OnValidationFailed);
}

void DynamicInputField::Init() {
  if (!inputField) return;
  // The listener works on a copy of the record taken here, so a later change to validationRegex is
  // not seen. The two validation events are shared pointers, so the copy raises the same ones.
  inputField->onValueChanged.Add(
      inputField.Get(), [self = *this](const std::string& value) { self.OnInputFieldValueChange(value); });
}

void DynamicInputField::OnInputFieldValueChange(const std::string& value) const {
  const bool match = Core::Pattern(validationRegex).IsMatch(value);
  Core::Log(Core::LogLevel::Debug, std::string("Regex match: ") + (match ? "True" : "False"));
  (match ? OnValidationSuccess : OnValidationFailed)->Raise();
}

// The component

void InAppPopupComponent::Describe(Core::TypeTable<InAppPopupComponent>& type) {
  type.Base<Component>()
      .Field("labels", &InAppPopupComponent::labels)
      .Field("buttons", &InAppPopupComponent::buttons)
      .Field("images", &InAppPopupComponent::images)
      .Field("inputfields", &InAppPopupComponent::inputfields)
      .Field("dismissDelay", &InAppPopupComponent::dismissDelay)
      .Method("Show", &InAppPopupComponent::Show)
      .Method("Dismiss", &InAppPopupComponent::Dismiss);
}

void InAppPopupComponent::OnCreate() {
  animator = GetNode().Get<Engine::Animator>();
}

void InAppPopupComponent::OnStart() {
  InitUIElements();
}

void InAppPopupComponent::InitUIElements() {
  for (DynamicInputField& field : inputfields) field.Init();
}

void InAppPopupComponent::RegisterForDeepLinkAction(Core::Action<Deeplink> callback) {
  for (const DynamicButton& button : buttons) {
    // The callback receives the finished link before OnInAppInputReceived is raised.
    button.OnClick->Add(this, [this, callback, id = button.id](const Core::Value& payload) {
      callback(CreateDeepLinkByProcessingPayload(id, payload));
      OnInAppInputReceived.Raise();
    });
  }
}

Deeplink InAppPopupComponent::CreateDeepLinkByProcessingPayload(const std::string& id,
                                                                const Core::Value& payload) const {
  // A deep copy, so that no click changes what the button sends the next time.
  return {.Id = id, .Action = payload.HasValue() ? ProcessPayload(payload.Clone()) : Core::Value()};
}

std::optional<std::string> InAppPopupComponent::ValueOf(const std::string& elementId) const {
  // Labels come first, then buttons, images and input fields, and the first exact id wins. A part
  // that is found but has no widget gives an empty text, which is not the same as none: its
  // reference is then replaced by nothing.
  for (const DynamicLabel& each : labels) {
    if (each.id == elementId) return each.GetValue();
  }
  for (const DynamicButton& each : buttons) {
    if (each.id == elementId) return each.GetValue();
  }
  for (const DynamicImage& each : images) {
    if (each.id == elementId) return each.GetValue();
  }
  for (const DynamicInputField& each : inputfields) {
    if (each.id == elementId) return each.GetValue();
  }
  return std::nullopt;
}

Core::Value InAppPopupComponent::ProcessPayload(Core::Value map) const {
  if (!map.IsMap()) return map;
  // Nested maps are handled by recursion; keys and values that are neither map nor text stay as
  // they are. With an input field "code" holding "AB1", "x=${<code>}" becomes "x=AB1"; if no part
  // has that id, the reference stays in place.
  for (auto& [key, value] : map.MutableMembers()) {
    if (value.IsMap()) {
      value = ProcessPayload(value);
    } else if (value.IsText()) {
      const std::string replaced =
          ReferencePattern().Replace(value.Text(), [this](const Core::PatternMatch& match) {
            return ValueOf(match.Groups.at(1)).value_or(match.Text());
          });
      if (replaced != value.Text()) value = replaced;
    }
  }
  return map;
}

void InAppPopupComponent::Show() {
  GetNode().SetActive(true);
  SetTriggerIfDeclared(animator, kShowTrigger);
  OnShow.Raise(*this);
}

void InAppPopupComponent::Dismiss(bool isImmediate) {
  SetTriggerIfDeclared(animator, kHideTrigger);
  // Immediate dismissal destroys the node in this same call, so only the delayed path leaves time
  // for the hide animation.
  if (isImmediate) return GetNode().Destroy();
  StartRoutine(DestroyAfterDelay());
}

Core::Routine InAppPopupComponent::DestroyAfterDelay() {
  // Buttons are switched off before the wait, so the pop-up takes no further button clicks while
  // it is closing.
  for (DynamicButton& each : buttons) {
    if (each.button) each.button->SetInteractable(false);
  }
  co_await Core::Seconds(dismissDelay);
  GetNode().Destroy();
}

void InAppPopupComponent::OnDestroy() {
  // Marks the pop-up hidden before raising the event, so OnHide is raised at most once even if
  // this runs again.
  if (std::exchange(hidden, true)) return;
  OnHide.Raise(*this);
  // The pop-up's art goes with it.
  Engine::ReleaseUnusedAssets();
}

}  // namespace Qor::Refrain::InAppMessage
