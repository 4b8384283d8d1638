/*
 * Adds behaviour to buttons, text fields and nodes. The two widget overrides run the base class
 * first and then do their own part, and a routine waits on a skeleton's completion event. Two
 * components adjust their node: one looks up a placement for the screen's shape, the other checks
 * feature flags when it is injected.
 */
#include "app/utility/ui_utils.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/input/input.h"
#include "engine/render/renderer.h"
#include "engine/render/view.h"

namespace Qor::Modules::Utils {

void ExtendedButton::Describe(Core::TypeTable<ExtendedButton>& type) {
  type.Base<Button>().Field("targetGraphics", &ExtendedButton::targetGraphics);
}

void ExtendedButton::ApplyTint(const Engine::Color& tint) {
  Button::ApplyTint(tint);
  for (const auto& graphic : targetGraphics) {
    if (graphic) graphic->tint = tint;
  }
}

void ExtendedInputField::Describe(Core::TypeTable<ExtendedInputField>& type) {
  type.Base<InputField>().Field("onClick", &ExtendedInputField::onClick);
}

void ExtendedInputField::OnTap(const Engine::Pointer& pointer) {
  // The base field handles the tap first, so onClick listeners run after it.
  InputField::OnTap(pointer);
  onClick.Raise();
}

Engine::Vec2 ViewUtils::ViewportPosition(const Engine::Node& node) {
  return Engine::Input::Current().GetRenderer().WorldToScreen(node, node.Position()) / Engine::ScreenSize();
}

Core::Routine WaitForAnimation(Core::Ref<Engine::Skeleton> skeleton, std::string animationName, bool loop) {
  if (!skeleton || skeleton->animations.empty()) co_return;
  // A name that SetAnimation turns down ends the routine here, as no completion could be expected.
  if (!animationName.empty() && !skeleton->SetAnimation(animationName, loop)) co_return;
  const std::string playing = skeleton->AnimationName();
  if (playing.empty()) co_return;
  // The handler holds its own share of the flag, so the flag stays valid for as long as the
  // handler exists, even without this routine's frame.
  const auto completed = std::make_shared<bool>(false);
  Core::Handle listening = skeleton->Completed.Add(
      Core::Action<std::string>::Unowned([completed, playing](const std::string& name) {
        if (name == playing) *completed = true;
      }));
  // The second condition ends the wait when the skeleton is gone, since its completion would then
  // not come.
  co_await Core::Until([&] { return *completed || !skeleton; });
  listening.Cancel();
}

}  // namespace Qor::Modules::Utils

namespace Qor::Modules::Utility {
namespace {

// Picks the entry with the smallest distance: 1920 by 1080 gives 1.778, which is 0.001 from 1.777,
// so Ratio16X9. A portrait screen has a quotient below 1 and lands on Ratio4X3. None is not in the
// table and cannot be returned.
AspectRatio NearestAspectRatio(float quotient) {
  using enum AspectRatio;
  constexpr std::pair<AspectRatio, float> kAspectRatios[] = {{Ratio4X3, 1.333f}, {Ratio3X2, 1.5f},
                                                             {Ratio16X10, 1.6f}, {Ratio16X9, 1.777f},
                                                             {Ratio18X9, 2.0f},  {Ratio21X9, 2.333f}};
  return std::ranges::min(kAspectRatios, {},
                          [&](const auto& entry) { return std::abs(entry.second - quotient); })
      .first;
}

// The ratio is computed when this object is made, so a later change of screen size does not alter
// it.
struct FirstAspectRatio {
  AspectRatio ratio = NearestAspectRatio(Engine::ScreenSize().x / Engine::ScreenSize().y);
};

}  // namespace

AspectRatio DeviceAspectRatio::CurrentAspectRatio() {
  return Core::Runtime::Current().Local<FirstAspectRatio>().ratio;
}

void AspectRatioConfig::Describe(Core::TypeTable<AspectRatioConfig>& type) {
  type.Field("AspectRatio", &AspectRatioConfig::AspectRatio)
      .Field("Position", &AspectRatioConfig::Position)
      .Field("Scale", &AspectRatioConfig::Scale);
}

void AspectRatioAdaptation::Describe(Core::TypeTable<AspectRatioAdaptation>& type) {
  type.Base<Component>()
      .Field("aspectRatioConfigs", &AspectRatioAdaptation::aspectRatioConfigs)
      .Method("UpdateParams", &AspectRatioAdaptation::UpdateParams);
}

void AspectRatioAdaptation::UpdateParams() {
  // The first entry for the ratio wins over later duplicates. With no match the node keeps the
  // placement it has.
  const auto config = std::ranges::find(aspectRatioConfigs, DeviceAspectRatio::CurrentAspectRatio(),
                                        &AspectRatioConfig::AspectRatio);
  if (config == aspectRatioConfigs.end()) return;
  if (!config->Position.empty()) GetNode().SetLocalPosition(config->Position.front());
  if (!config->Scale.empty()) GetNode().SetLocalScale(config->Scale.front());
}

void FeatureConfigControlled::Describe(Core::TypeTable<FeatureConfigControlled>& type) {
  type.Base<Component>()
      .Inject(&FeatureConfigControlled::Init)
      .Field("logic", &FeatureConfigControlled::logic)
      .Field("featureConfigs", &FeatureConfigControlled::featureConfigs);
}

// Only stores the settings; they take effect if this is called before Init, which reads them once.
void FeatureConfigControlled::Construct(LogicOp newLogic, std::vector<std::string> keys) {
  logic = newLogic;
  featureConfigs = std::move(keys);
}

void FeatureConfigControlled::Init(Plinth::FeatureConfig::IFeatureConfigModel& featureConfigModel) {
  // Without this return an empty list under LogicOp::Any would count as off and hide the node.
  if (featureConfigs.empty()) return;
  const auto isOn = [&](const std::string& key) {
    bool value = false;
    // A key that is missing or cannot be read as a bool counts as off. With one key on and one
    // missing, Any leaves the node alone and All switches it off.
    return featureConfigModel.TryGetConfigValueAsBool(key, value) && value;
  };
  const bool isEnabled = logic == LogicOp::All ? std::ranges::all_of(featureConfigs, isOn)
                                               : std::ranges::any_of(featureConfigs, isOn);
  if (!isEnabled) GetNode().SetActive(false);
}

}  // namespace Qor::Modules::Utility
