/*
 * Steps through a list of texts, one per tap, and copies the chosen text to the label late in each
 * frame, so a `value` set by other code shows too.
 */
#include "engine/ui/picker.h"

#include "core/numbers.h"

namespace Engine {

void Picker::Describe(Core::TypeTable<Picker>& type) {
  type.Base<Widget>()
      .Field("options", &Picker::options)
      .Field("value", &Picker::value)
      .Field("label", &Picker::label)
      .Field("onValueChanged", &Picker::onValueChanged);
}

std::string Picker::SelectedText() const {
  return Core::HasIndex(options, value) ? Core::At(options, value) : "";
}

void Picker::OnTap(const Pointer&) {
  if (!IsInteractable() || options.empty()) return;
  // After the last option comes the first: of three, 2 leads to 0.
  value = (value + 1) % Core::Count(options);
  onValueChanged.Raise(value);
}

void Picker::OnLateUpdate() {
  Widget::OnLateUpdate();
  if (label) label->text = SelectedText();
}

}  // namespace Engine
