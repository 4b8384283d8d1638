/*
 * Edits a line of text held as code points, with the caret as an index from 0 to their count.
 * Typing, deleting and SetText go through Edit, which raises onValueChanged; SetTextSilently goes
 * around it. Both end in ShowText, which picks the part that the label shows. Input holds the
 * keyboard focus: Focus claims it, Unfocus gives it up, and `focused` is cleared in OnFocusLost.
 */
#include "engine/ui/input_field.h"

#include <algorithm>
#include <cmath>

#include "core/runtime.h"
#include "core/text.h"
#include "engine/input/input.h"

namespace Engine {

void InputField::Describe(Core::TypeTable<InputField>& type) {
  type.Base<Widget>()
      .Property("text", &InputField::Text, &InputField::SetTextSilently)
      .Field("label", &InputField::label)
      .Field("placeholder", &InputField::placeholder)
      .Field("characterLimit", &InputField::characterLimit)
      .Field("digitsOnly", &InputField::digitsOnly)
      .Field("onValueChanged", &InputField::onValueChanged)
      .Field("onFocus", &InputField::onFocus)
      .Field("onEndEdit", &InputField::onEndEdit)
      .Field("onSubmit", &InputField::onSubmit)
      .Method("Focus", &InputField::Focus);
}

std::string InputField::Text() const {
  return Core::EncodeUtf8(characters);
}

void InputField::SetText(std::string_view text) {
  if (text != Text()) Edit(0, characters.size(), Core::DecodeUtf8(text));
}

void InputField::SetTextSilently(const std::string& text) {
  characters = Core::DecodeUtf8(text);
  caret = characters.size();
  ShowText();
}

void InputField::Focus() {
  if (!IsInteractable()) return;
  Input::Current().SetFocus(this);
  focused = true;
  blinkStart = Core::Time().unscaledSeconds;
  ShowText();
  onFocus.Raise();
}

void InputField::Unfocus() {
  // Without the test, switching off an idle field would take the keyboard from another one.
  if (focused) Input::Current().SetFocus(nullptr);
}

void InputField::OnTap(const Pointer& pointer) {
  if (!IsInteractable()) return;
  if (focused && label) {
    const float x = pointer.In(label->GetNode()).x;
    const auto distance = [&](std::size_t index) {
      return std::abs(label->CaretPosition(index - firstShown).x - x);
    };
    // Walks right while the next gap is nearer: with gaps at 0, 10 and 20, a tap at 14 stops at
    // 10. The label holds just the shown part, hence the index less firstShown.
    caret = firstShown;
    while (caret < characters.size() && distance(caret + 1) < distance(caret)) ++caret;
  } else {
    caret = characters.size();
  }
  Focus();
}

void InputField::OnText(std::string_view text) {
  std::u32string typed = Core::DecodeUtf8(text);
  std::erase_if(typed, [this](char32_t c) { return c < U' ' || (digitsOnly && (c < U'0' || c > U'9')); });
  if (characterLimit > 0) {
    const auto limit = static_cast<std::size_t>(characterLimit);
    // With a limit of 10 and 8 characters present, 2 more are let in. The min keeps the unsigned
    // subtraction from wrapping when SetText has put in more than the limit.
    typed = typed.substr(0, limit - std::min(limit, characters.size()));
  }
  if (!typed.empty()) Edit(caret, 0, typed);
}

void InputField::OnKey(std::string_view key) {
  if (key == "Backspace" && caret > 0) return Edit(caret - 1, 1, {});
  if (key == "Delete" && caret < characters.size()) return Edit(caret, 1, {});
  if (key == "Return" || key == "Keypad Enter") {
    // Raised while the field still has the keyboard.
    onSubmit.Raise(Text());
    return Unfocus();
  }
  if (key == "Left" && caret > 0) --caret;
  if (key == "Right" && caret < characters.size()) ++caret;
  if (key == "Home") caret = 0;
  if (key == "End") caret = characters.size();
  ShowText();
}

void InputField::OnFocusLost() {
  // Cleared before ShowText, which then shows the text from its start.
  focused = false;
  if (caretImage) caretImage->GetNode().Destroy();
  caretImage = nullptr;
  ShowText();
  if (!Core::Runtime::Current().IsShuttingDown()) onEndEdit.Raise(Text());
}

void InputField::OnCreate() {
  Widget::OnCreate();
  ShowText();
}

void InputField::OnDisable() {
  Unfocus();
  Widget::OnDisable();
}

void InputField::OnLateUpdate() {
  Widget::OnLateUpdate();
  if (focused && !IsInteractable()) Unfocus();
  // Asked again because Unfocus may just have ended the editing, and ShowCaret would make a new
  // caret.
  if (focused && label) ShowCaret();
}

// `from` must not lie past the end, or the replacement throws. Handlers run last and find text,
// caret and label up to date.
void InputField::Edit(std::size_t from, std::size_t count, std::u32string_view inserted) {
  characters.replace(from, count, inserted);
  caret = from + inserted.size();
  ShowText();
  onValueChanged.Raise(Text());
}

// The label gets the run of characters around the caret that fits its rectangle.
void InputField::ShowText() {
  blinkStart = Core::Time().unscaledSeconds;
  if (placeholder) placeholder->SetEnabled(characters.empty());
  if (!label) return;
  label->richText = false;
  label->wrap = false;

  const Node& node = label->GetNode();
  // Each test writes its candidate into the label, so the last one made decides what is shown; the
  // loop over `end` has to stay last.
  const auto fits = [&](std::size_t from, std::size_t to) {
    label->text = Core::EncodeUtf8(std::u32string_view(characters).substr(from, to - from));
    return label->fit || node.Size().x <= 0 || label->PreferredSize().x <= node.Size().x;
  };
  // With room for 5 of 8 characters and the caret at the end, firstShown moves from 0 to 3. After
  // a deletion it moves back as long as the whole tail fits.
  firstShown = focused ? std::min(firstShown, caret) : 0;
  while (firstShown > 0 && fits(firstShown - 1, characters.size())) --firstShown;
  while (focused && firstShown < caret && !fits(firstShown, caret)) ++firstShown;
  std::size_t end = characters.size();
  while (!fits(firstShown, end) && end > firstShown) --end;
}

void InputField::ShowCaret() {
  if (!caretImage) {
    caretImage = label->GetNode().CreateChild("Caret").Add<Image>();
    caretImage->takesHits = false;
    caretImage->color = label->color;
    caretImage->GetNode().SetSize({2, label->size});
  }
  caretImage->GetNode().SetLocalPosition(label->CaretPosition(caret - firstShown));
  // Visible for the first half of each second since the last change or caret move, on unscaled
  // time.
  caretImage->alpha = std::fmod(Core::Time().unscaledSeconds - blinkStart, 1.0) < 0.5 ? 1 : 0;
}

}  // namespace Engine
