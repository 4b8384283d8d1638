#pragma once

#include <string>

#include "engine/render/label.h"
#include "engine/scene/node.h"

namespace Qor::Slots {

// A display's text, which it can write and read back even where a game gives it no label. It is authored as
// the name of the label's node.
class TextFieldWrapper {
 public:
  static void Describe(Core::TypeTable<TextFieldWrapper>& type);

  TextFieldWrapper() = default;
  explicit TextFieldWrapper(const Engine::Node& node) : label(node.Get<Engine::Label>()) {}

  const std::string& Text() const { return label ? label->text : fallBackValue; }
  // In a rich-text label, a backslash followed by "n" breaks the line.
  void SetText(const std::string& value);

  Core::Ref<Engine::Label> label;

 private:
  std::string fallBackValue;
};

// Turns each backslash followed by "n" into a line break.
std::string WithLineBreaks(std::string_view text);

}  // namespace Qor::Slots
