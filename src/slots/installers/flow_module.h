/*
 * Declares the settings for free spins and the main animator's transitions, which InstallBindings
 * reads once they have been filled in.
 */
#pragma once

#include "slots/audio/audio_clips.h"
#include "slots/free_spins/bonus_wheel.h"
#include "slots/free_spins/retrigger_config.h"
#include "slots/free_spins/selector.h"
#include "slots/installers/module_installer.h"

namespace Qor::Slots::Installers {

// The module "Flow": free spins, and the transitions of the main animator.
class FlowModuleInstaller final : public RFKConfigurationInstaller {
 public:
  static void Describe(Core::TypeTable<FlowModuleInstaller>& type);

  void InstallBindings(Core::Container& container) override;

  Audio::AudioClipMap sounds;
  GameFeatures::Freespins::FreeSpinsRetriggerConfigVO freeSpinsRetriggerConfigVo;
  GameFeatures::Freespins::BonusWheelConfigurationVO BonusWheelConfiguration;
  GameFeatures::Freespins::FreespinsSelectorConfigurationVO freespinsSelectorConfiguration;
  // While this is false, BonusWheelConfiguration is ignored and IBonusWheelPM stays unbound here;
  // hasFreespinsSelector does the same for the selector.
  bool hasBonusWheel = false;
  bool hasFreespinsSelector = false;
};

}  // namespace Qor::Slots::Installers
