// The parts of a promotion pop-up that code may change, registered by id on the pop-up's root. A button's
// click becomes a deep link: its id, and its action with references to other parts' values filled in.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/event.h"
#include "core/value.h"
#include "engine/animation/animator.h"
#include "engine/render/image.h"
#include "engine/render/label.h"
#include "engine/ui/input_field.h"
#include "engine/ui/widgets.h"

namespace Qor::Refrain::InAppMessage {

struct Deeplink {
  std::string Id;
  // Absent when the button has no action.
  Core::Value Action;
};

struct DynamicUIElement {
  std::string id;
};

struct DynamicLabel : DynamicUIElement {
  static void Describe(Core::TypeTable<DynamicLabel>& type);

  std::string GetValue() const { return label ? label->text : std::string(); }
  void SetLabelText(const std::string& text) {
    if (label) label->text = text;
  }

  // The text with its macros, which the pop-up's code fills in.
  std::string expression;
  Core::Ref<Engine::Label> label;
};

struct DynamicImage : DynamicUIElement {
  static void Describe(Core::TypeTable<DynamicImage>& type);

  std::string GetValue() const;
  void SetImage(Core::Own<Engine::Sprite> sprite) {
    if (image) image->sprite = std::move(sprite);
  }

  Core::Ref<Engine::Image> image;
};

struct DynamicButton : DynamicUIElement {
  static void Describe(Core::TypeTable<DynamicButton>& type);

  std::string GetValue() const { return label.GetValue(); }
  // Each call adds a listener: a button given two deep links reports each click twice.
  void SetDeepLink(const Core::Value& action);

  DynamicLabel label;
  Core::Ref<Engine::Button> button;
  DynamicImage image;
  // Shared by the copies of the record, and raised with the action on each click.
  std::shared_ptr<Core::Event<Core::Value>> OnClick = std::make_shared<Core::Event<Core::Value>>();
};

// The calls that content gives for a value that passes or fails an input field's pattern.
using ValidationEvent = Engine::AuthoredEvent<>;

struct DynamicInputField : DynamicUIElement {
  static void Describe(Core::TypeTable<DynamicInputField>& type);

  void Init();
  std::string GetValue() const { return inputField ? inputField->Text() : std::string(); }
  void OnInputFieldValueChange(const std::string& value) const;

  Core::Ref<Engine::InputField> inputField;
  std::string validationRegex;
  // Authored, and shared by the copies of the record.
  std::shared_ptr<ValidationEvent> OnValidationSuccess = std::make_shared<ValidationEvent>();
  std::shared_ptr<ValidationEvent> OnValidationFailed = std::make_shared<ValidationEvent>();
};

class InAppPopupComponent;

class IInAppPopupComponent {
 public:
  virtual ~IInAppPopupComponent() = default;

  virtual const std::vector<DynamicLabel>& Labels() const = 0;
  virtual std::vector<DynamicButton>& Buttons() = 0;
  virtual const std::vector<DynamicImage>& Images() const = 0;
  virtual Engine::Node& GameObject() const = 0;
  virtual void RegisterForDeepLinkAction(Core::Action<Deeplink> callback) = 0;

  Core::Event<> OnInAppInputReceived;
  Core::Event<InAppPopupComponent&> OnShow;
  Core::Event<InAppPopupComponent&> OnHide;
};

class InAppPopupComponent final : public Engine::Component, public IInAppPopupComponent {
 public:
  static void Describe(Core::TypeTable<InAppPopupComponent>& type);

  const std::vector<DynamicLabel>& Labels() const override { return labels; }
  std::vector<DynamicButton>& Buttons() override { return buttons; }
  const std::vector<DynamicImage>& Images() const override { return images; }
  const std::vector<DynamicInputField>& InputFields() const { return inputfields; }
  Engine::Node& GameObject() const override { return GetNode(); }
  void RegisterForDeepLinkAction(Core::Action<Deeplink> callback) override;

  void Show();
  // Later than at once, the buttons stop at once and the pop-up goes `dismissDelay` seconds after.
  void Dismiss(bool isImmediate);
  Core::Value ProcessPayload(Core::Value map) const;

  float dismissDelay = 0.5f;

 private:
  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;
  void InitUIElements();
  std::optional<std::string> ValueOf(const std::string& elementId) const;
  Deeplink CreateDeepLinkByProcessingPayload(const std::string& id, const Core::Value& payload) const;
  Core::Routine DestroyAfterDelay();

  std::vector<DynamicLabel> labels;
  std::vector<DynamicButton> buttons;
  std::vector<DynamicImage> images;
  std::vector<DynamicInputField> inputfields;
  Core::Ref<Engine::Animator> animator;
  bool hidden = false;
};

}  // namespace Qor::Refrain::InAppMessage
