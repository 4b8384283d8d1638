#pragma once

#include <cstdint>
#include <vector>

#include "engine/content/template.h"
#include "slots/audio/animation_driven_audio.h"
#include "slots/installers/module_installer.h"
#include "slots/video/video_service.h"

namespace Qor::Slots::Installers {

// The module "General": sound, clocks, the balance display and the flow's own values.
class GeneralModuleInstaller final : public RFKConfigurationInstaller {
 public:
  static void Describe(Core::TypeTable<GeneralModuleInstaller>& type);

  void InstallBindings(Core::Container& container) override;

  Core::Own<Audio::AnimationDrivenAudioConfiguration> AudioConfiguration;
  // A mask of Log::FilterValues.
  std::int32_t LogFilter = 0;
  Video::VideoConfigVO VideoConfigVo;
  bool HasVideo = false;
  // Instantiated under the game, in order, when it starts.
  std::vector<Core::Own<Engine::Template>> precreatedTemplates;
  bool AudioOnlyFromAnimation = false;
  bool HasGiftedSpins = false;
};

}  // namespace Qor::Slots::Installers
