// Components that write one drawing parameter of a graphic each frame, and put back what they found when they
// are destroyed. A parameter is a field in the graphic's type table.
#pragma once

#include <string>

#include "engine/render/graphic.h"

namespace Qor::Modules::UI {

class ShaderParameterUpdater : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<ShaderParameterUpdater>& type);

  // Either may be missing.
  Core::Ref<Engine::Graphic> targetImage;
  Core::Ref<Engine::Graphic> targetSprite;
  std::string parameterName;

 protected:
  // These throw when a target has no such field.
  void ReadParameter(const Core::TypeInfo& valueType, void* value) const;
  void WriteParameter(const Core::TypeInfo& valueType, const void* value) const;

 private:
  const Core::FieldInfo& ParameterOf(const Engine::Graphic& target, const Core::TypeInfo& valueType) const;
};

template <class T>
class TypedParameterUpdater : public ShaderParameterUpdater {
 public:
  static void Describe(Core::TypeTable<TypedParameterUpdater>& type) {
    type.template Base<ShaderParameterUpdater>().Field("parameterValue",
                                                       &TypedParameterUpdater::parameterValue);
  }

  T parameterValue{};

 private:
  void OnStart() override { ReadParameter(Core::TypeOf<T>(), &initialValue); }
  void OnUpdate() override { WriteParameter(Core::TypeOf<T>(), &parameterValue); }
  void OnDestroy() override { WriteParameter(Core::TypeOf<T>(), &initialValue); }

  T initialValue{};
};

class UpdateImageShaderFloatParameter final : public TypedParameterUpdater<float> {};
class UpdateSpriteShaderFloatParameter final : public TypedParameterUpdater<float> {};
class UpdateImageShaderVector2Parameter final : public TypedParameterUpdater<Engine::Vec2> {};
class UpdateSpriteShaderVector2Parameter final : public TypedParameterUpdater<Engine::Vec2> {};

}  // namespace Qor::Modules::UI
