#pragma once

#include <string>
#include <vector>

#include "core/numbers.h"
#include "core/routine.h"
#include "engine/animation/skeleton.h"
#include "engine/scene/node.h"
#include "engine/ui/input_field.h"
#include "engine/ui/widgets.h"
#include "plinth/feature_config/feature_config_model.h"

// Small building blocks of the lobby's screens.
namespace Qor::Modules::Utils {

// A button that tints several graphics together.
class ExtendedButton final : public Engine::Button {
 public:
  static void Describe(Core::TypeTable<ExtendedButton>& type);

 private:
  void ApplyTint(const Engine::Color& tint) override;

  std::vector<Core::Ref<Engine::Graphic>> targetGraphics;
};

// A text field that also reports its taps.
class ExtendedInputField final : public Engine::InputField {
 public:
  static void Describe(Core::TypeTable<ExtendedInputField>& type);

  void OnTap(const Engine::Pointer& pointer) override;

  Engine::AuthoredEvent<> onClick;
};

namespace ViewUtils {

// Where the node is seen, from (0, 0) at the bottom left of the screen to (1, 1).
Engine::Vec2 ViewportPosition(const Engine::Node& node);

// Leaves exactly `count` views active, adding copies of the first as needed. The list must not be empty.
template <class T>
void ValidateViewsCount(std::vector<Core::Ref<T>>& views, std::int32_t count, Core::Container& container) {
  const Engine::Node& first = views.at(0)->GetNode();
  while (Core::Count(views) < count) {
    Engine::Node& copy = Engine::Clone(first, first.Parent(), &container);
    copy.name = first.name + std::to_string(views.size());
    copy.SetLocalPosition(Engine::Vec3(0));
    copy.SetLocalScale(1);
    views.emplace_back(copy.Require<T>());
  }
  for (std::int32_t index = 0; index < Core::Count(views); ++index)
    views[index]->GetNode().SetActive(index < count);
}

}  // namespace ViewUtils

// Plays the named animation of the rig, or with no name takes the one that plays, and ends when a pass of it
// has completed. A rig without animations, or with none playing, ends at once.
Core::Routine WaitForAnimation(Core::Ref<Engine::Skeleton> skeleton, std::string animationName, bool loop);

}  // namespace Qor::Modules::Utils

namespace Qor::Modules::Utility {

CORE_ENUM(AspectRatio, Ratio16X9, Ratio4X3, Ratio16X10, Ratio18X9, Ratio3X2, Ratio21X9, None);

namespace DeviceAspectRatio {
// The class nearest to the screen's shape when it was first asked for.
AspectRatio CurrentAspectRatio();
}  // namespace DeviceAspectRatio

// Only the first position and the first scale count; either may be missing.
struct AspectRatioConfig {
  static void Describe(Core::TypeTable<AspectRatioConfig>& type);

  Utility::AspectRatio AspectRatio{};
  std::vector<Engine::Vec3> Position;
  std::vector<Engine::Vec3> Scale;
};

// Places its node according to the shape of the screen.
class AspectRatioAdaptation final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<AspectRatioAdaptation>& type);

  void UpdateParams();

 private:
  void OnStart() override { UpdateParams(); }

  std::vector<AspectRatioConfig> aspectRatioConfigs;
};

CORE_ENUM(LogicOp, Any, All);

// Switches its node off unless its features are on.
class FeatureConfigControlled final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<FeatureConfigControlled>& type);

  void Construct(LogicOp newLogic, std::vector<std::string> keys);
  void Init(Plinth::FeatureConfig::IFeatureConfigModel& featureConfigModel);

 private:
  LogicOp logic = LogicOp::Any;
  std::vector<std::string> featureConfigs;
};

}  // namespace Qor::Modules::Utility
