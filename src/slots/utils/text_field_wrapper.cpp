/*
 * Writes a display's text to its label, if it has one.
 */
#include "slots/utils/text_field_wrapper.h"

#include "core/text.h"

namespace Qor::Slots {

void TextFieldWrapper::Describe(Core::TypeTable<TextFieldWrapper>& type) {
  type.Field("label", &TextFieldWrapper::label);
}

void TextFieldWrapper::SetText(const std::string& value) {
  // Stored with or without a label, so that Text has something to return when there is none.
  fallBackValue = value;
  if (label) label->text = label->richText ? WithLineBreaks(value) : value;
}

std::string WithLineBreaks(std::string_view text) {
  return Core::Replace(text, "\\n", "\n");
}

}  // namespace Qor::Slots
