/*
 * Fetches the autoplay counts from the feature configuration and puts them on the selector's
 * buttons and labels. AutoSpinUpdater subscribes to the model and then asks it to fetch; a
 * non-empty value is parsed, stored and announced by an event, whose handler reads it back from
 * the model to rewire the widgets.
 */
#include "slots/autoplay/spin_counts.h"

#include <algorithm>

#include "core/format.h"
#include "core/json_mapping.h"

namespace Qor::Slots::AutoSpins {

void AutoSpinConfigVO::Describe(Core::TypeTable<AutoSpinConfigVO>& type) {
  type.Base<ABTestModel>().Field("autospinCounts", &AutoSpinConfigVO::autospinCounts);
}

void AutospinFeatureConfigModel::FetchAutospinConfig() {
  const std::string json = featureConfig.GetConfigValueString(AUTO_SPIN_FEATURE_CONFIG_KEY);
  if (json.empty()) return;
  config = Core::FromJson<AutoSpinConfigVO>(json);
  // Raised after the config is stored, because the updater's handler reads it through
  // AutospinConfigVO.
  OnAutoSpinsUpdated.Raise();
}

void AutospinFeatureConfigModel::FireABTestEvent() {
  const std::string key = AUTO_SPIN_FEATURE_CONFIG_KEY;
  // The service may be null and the config may not have been fetched yet, so both are tested
  // before the registration.
  if (abTests && config && abTests->RegisterForABTest(key, *config) && abTests->ContainsCustomLocation(key)) {
    abTests->SendABTestForCustomLocation(key);
  }
}

void AutoSpinUpdater::Describe(Core::TypeTable<AutoSpinUpdater>& type) {
  type.Base<Engine::Component>()
      .Inject(&AutoSpinUpdater::Init)
      .Field("autoSpinButtons", &AutoSpinUpdater::autoSpinButtons)
      .Field("autoSpinTexts", &AutoSpinUpdater::autoSpinTexts)
      .Field("autoSpinMainButton", &AutoSpinUpdater::autoSpinMainButton);
}

void AutoSpinUpdater::Init(IAutospinFeatureConfigModel& model,
                           Audio::IAnimationDrivenAudioPlayerController& audio) {
  model.OnAutoSpinsUpdated.Add(this, [this, &model, &audio] {
    if (const AutoSpinConfigVO* config = model.AutospinConfigVO()) Rewire(*config, audio);
  });
  // Has to follow the subscription: the fetch raises the event before it returns, and a handler
  // added later would miss it.
  model.FetchAutospinConfig();
}

void AutoSpinUpdater::Rewire(const AutoSpinConfigVO& config,
                             Audio::IAnimationDrivenAudioPlayerController& audio) {
  // The shortest list decides: 5 counts with 4 buttons and 3 labels rewire the first 3 choices and
  // leave the fourth button alone.
  const std::size_t choices =
      std::min({config.autospinCounts.size(), autoSpinButtons.size(), autoSpinTexts.size()});
  for (std::size_t index = 0; index < choices; ++index) {
    const std::int32_t count = config.autospinCounts[index];
    auto& onClick = autoSpinButtons[index]->onClick;
    onClick.calls = {{autoSpinMainButton, "RequestAutospins", count}};
    onClick.Clear();
    onClick.Add(this, [&audio] { audio.PlayOneShotClip("SFX_SelectAutoSpinValue"); });
    autoSpinTexts[index]->text = Core::ToText(count);
  }
}

}  // namespace Qor::Slots::AutoSpins
