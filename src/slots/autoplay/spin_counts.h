// The counts that the autoplay selector offers, which the backend's configuration may replace.
#pragma once

#include <optional>
#include <vector>

#include "engine/render/label.h"
#include "engine/ui/widgets.h"
#include "host/ab_test.h"
#include "host/network_services.h"
#include "slots/audio/animation_driven_audio.h"

namespace Qor::Slots::AutoSpins {

struct AutoSpinConfigVO : Qor::Services::Analytics::ABTest::ABTestModel {
  static void Describe(Core::TypeTable<AutoSpinConfigVO>& type);

  // One for each button of the selector.
  std::vector<std::int32_t> autospinCounts;
};

class IAutospinFeatureConfigModel {
 public:
  virtual ~IAutospinFeatureConfigModel() = default;

  // Null until the backend's value has been fetched.
  virtual const AutoSpinConfigVO* AutospinConfigVO() const = 0;
  // Does nothing when the backend has no value.
  virtual void FetchAutospinConfig() = 0;

  Core::Event<> OnAutoSpinsUpdated;
};

class AutospinFeatureConfigModel final : public Core::Object, public IAutospinFeatureConfigModel {
 public:
  static constexpr char AUTO_SPIN_FEATURE_CONFIG_KEY[] = "casino.games.autospins.config";

  AutospinFeatureConfigModel(Qor::Services::NetworkServices::INetworkFeatureConfig& featureConfig,
                             Qor::Services::Analytics::ABTest::IABTestService* abTests)
      : featureConfig(featureConfig), abTests(abTests) {}

  const AutoSpinConfigVO* AutospinConfigVO() const override { return config ? &*config : nullptr; }
  void FetchAutospinConfig() override;
  void FireABTestEvent();

 private:
  Qor::Services::NetworkServices::INetworkFeatureConfig& featureConfig;
  Qor::Services::Analytics::ABTest::IABTestService* abTests;
  std::optional<AutoSpinConfigVO> config;
};

// Rewires the selector's buttons to the backend's counts. Without any, they stay as they were authored.
class AutoSpinUpdater final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<AutoSpinUpdater>& type);
  void Init(IAutospinFeatureConfigModel& model, Audio::IAnimationDrivenAudioPlayerController& audio);

  std::vector<Core::Ref<Engine::Button>> autoSpinButtons;
  std::vector<Core::Ref<Engine::Label>> autoSpinTexts;
  // The node of the keypad's autoplay widget, which answers to "RequestAutospins".
  Core::Ref<Engine::Node> autoSpinMainButton;

 private:
  void Rewire(const AutoSpinConfigVO& config, Audio::IAnimationDrivenAudioPlayerController& audio);
};

}  // namespace Qor::Slots::AutoSpins
