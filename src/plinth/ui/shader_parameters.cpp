/*
 * Reads and writes a graphic's field by the name in parameterName, through the graphic's own type
 * table. The typed subclass reads the value once at start, writes its own value each frame, and
 * writes the first value back on destruction, all through ReadParameter and WriteParameter.
 */
#include "plinth/ui/shader_parameters.h"

#include <stdexcept>

namespace Qor::Modules::UI {

void ShaderParameterUpdater::Describe(Core::TypeTable<ShaderParameterUpdater>& type) {
  type.Base<Component>()
      .Field("targetImage", &ShaderParameterUpdater::targetImage)
      .Field("targetSprite", &ShaderParameterUpdater::targetSprite)
      .Field("parameterName", &ShaderParameterUpdater::parameterName);
}

const Core::FieldInfo& ShaderParameterUpdater::ParameterOf(const Engine::Graphic& target,
                                                           const Core::TypeInfo& valueType) const {
  const Core::FieldInfo* field = target.GetTypeInfo().FindField(parameterName);
  // Type records are compared by address, so the field's type must be the very same one; nothing
  // is converted.
  if (field == nullptr || &field->type() != &valueType) {
    throw std::invalid_argument(target.GetTypeInfo().name + " has no fitting parameter " + parameterName);
  }
  return *field;
}

void ShaderParameterUpdater::ReadParameter(const Core::TypeInfo& valueType, void* value) const {
  // The image wins when both targets are set. With neither, value is left untouched.
  Engine::Graphic* target = targetImage ? targetImage.Get() : targetSprite.Get();
  if (target != nullptr) ParameterOf(*target, valueType).Get(target->GetTypeInfo().fromObject(target), value);
}

void ShaderParameterUpdater::WriteParameter(const Core::TypeInfo& valueType, const void* value) const {
  // Unlike reading, writing reaches both targets.
  for (Engine::Graphic* target : {targetImage.Get(), targetSprite.Get()}) {
    if (target != nullptr)
      ParameterOf(*target, valueType).Set(target->GetTypeInfo().fromObject(target), value);
  }
}

}  // namespace Qor::Modules::UI
