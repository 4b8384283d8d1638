#pragma once

#include "slots/installers/module_installer.h"
#include "slots/keypad/installer.h"
#include "slots/overlays/overlays.h"
#include "slots/reels/reel_config.h"
#include "slots/toasters/config.h"

namespace Qor::Slots::Installers {

// The module "User Interface": the keypad, the paytable and the displays around the reels.
class UIModuleInstaller final : public RFKConfigurationInstaller {
 public:
  static void Describe(Core::TypeTable<UIModuleInstaller>& type);

  void InstallBindings(Core::Container& container) override;

  ReelConfigType reelConfigType = ReelConfigType::VIDEO_SLOTS;
  bool HasToasters = false;
  VisualComponents::VisualComponentsConfigPrefabs visualComponents;
  Keypad::KeypadConfigurationVO keypadConfigurationVo;
  Keypad::Toasters::ToastersConfigVO toastersConfig;
};

}  // namespace Qor::Slots::Installers
