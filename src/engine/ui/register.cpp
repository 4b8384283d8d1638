/*
 * Enters the concrete UI components in the type registry. Their shared bases, such as Widget,
 * LayoutGroup and LineLayout, are not entered themselves.
 */
#include "engine/ui/register.h"

#include "engine/ui/collider.h"
#include "engine/ui/input_field.h"
#include "engine/ui/layout.h"
#include "engine/ui/picker.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/tap_sound.h"
#include "engine/ui/widgets.h"

namespace Engine {

void RegisterUi(Core::TypeRegistry& registry) {
  registry.Add<Collider, Button, Toggle, ToggleGroup, Slider, InputField, Picker, ScrollView, TapSound>();
  registry.Add<HorizontalLayout, VerticalLayout, GridLayout, LayoutItem, SizeFitter>();
}

}  // namespace Engine
