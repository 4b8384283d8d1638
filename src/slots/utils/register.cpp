/*
 * Registers the utility types and gives TextFieldWrapper a notation that lets content name a label
 * directly.
 */
#include "slots/utils/register.h"

#include "engine/content/notation.h"
#include "slots/utils/scene_helpers.h"
#include "slots/utils/text_field_wrapper.h"
#include "slots/utils/utils_installer.h"

namespace Qor::Slots {
namespace {

// A bare value "Total" becomes {"label": "Total"}, matching the field that TextFieldWrapper
// describes. A map passes unchanged, so the full form works too.
Core::Value ExpandTextField(const Core::Value& authored, Engine::IPackContext&) {
  return authored.IsMap() ? authored : Core::Value::Map({{"label", authored}});
}

}  // namespace

void RegisterUtils(Core::TypeRegistry& registry) {
  using namespace Utils::Animators;
  registry.Add<Utils::UtilsMonoInstaller, Utils::RuntimeLifecycleEvents>()
      .Add<GameObjectEnablerForAnimation, MaskPositionUpdate, MeshLabelSetter>()
      .Add<Utils::ReelLinkedRotation, Utils::GetSpinType, Utils::SpinAnim>();
  Engine::AddNotation<TextFieldWrapper>(registry, &ExpandTextField);
}

}  // namespace Qor::Slots
