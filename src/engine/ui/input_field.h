#pragma once

#include <string>

#include "engine/render/label.h"
#include "engine/ui/widgets.h"

namespace Engine {

// One line of text that the player can edit. Text too long for the label's rectangle scrolls with the caret.
class InputField : public Widget, public ITapHandler, public IKeyboardHandler {
 public:
  static void Describe(Core::TypeTable<InputField>& type);

  std::string Text() const;
  // Raises onValueChanged when the text changes. The limits below apply to typing only.
  void SetText(std::string_view text);
  void SetTextSilently(const std::string& text);

  bool IsFocused() const { return focused; }
  void Focus();
  void Unfocus();

  void OnTap(const Pointer& pointer) override;
  bool AcceptsTap() const override { return IsInteractable(); }
  void OnText(std::string_view text) override;
  void OnKey(std::string_view key) override;
  void OnFocusLost() override;

  Core::Ref<Label> label;
  // Shown while the text is empty.
  Core::Ref<Label> placeholder;
  // 0 for none.
  int characterLimit = 0;
  bool digitsOnly = false;

  AuthoredEvent<> onFocus;
  AuthoredEvent<std::string> onValueChanged;
  // When the field loses the keyboard, for whatever reason.
  AuthoredEvent<std::string> onEndEdit;
  // On the return key, before onEndEdit.
  AuthoredEvent<std::string> onSubmit;

 protected:
  void OnCreate() override;
  void OnDisable() override;
  void OnLateUpdate() override;

 private:
  void Edit(std::size_t from, std::size_t count, std::u32string_view inserted);
  void ShowText();
  void ShowCaret();

  std::u32string characters;
  std::size_t caret = 0;
  std::size_t firstShown = 0;
  bool focused = false;
  double blinkStart = 0;
  Core::Ref<Image> caretImage;
};

}  // namespace Engine
