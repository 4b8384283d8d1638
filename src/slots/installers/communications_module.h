#pragma once

#include <string>
#include <vector>

#include "slots/installers/module_installer.h"
#include "slots/installers/module_types.h"
#include "slots/spin/remote_config.h"

namespace Qor::Slots::Installers {

// The module "Communications": the spin service, its data providers, bets and the link to the host.
class CommunicationsModuleInstaller final : public RFKConfigurationInstaller {
 public:
  static void Describe(Core::TypeTable<CommunicationsModuleInstaller>& type);

  void InstallBindings(Core::Container& container) override;

  RFKGameProvider RfkGameProvider = RFKGameProvider::VENNEL;
  bool hasEmbebedMathModel = false;
  std::string gameRelativeFolder;
  bool toolbarHasBalanceWidget = false;
  RemoteConfigVO config;
  std::vector<DebugSpinRequestVO> debugSpins;
  std::vector<DebugLocalSpinVO> debugLocalSpins;
  // The game's own module binds the spin service.
  bool HasCustomGameSpecificValues = false;
  bool HasStepperRemoveWildsWinDataPostProcessor = false;
  bool HasRandomMathModel = false;
  bool shouldUpdateFreeSpinsFromTask = false;
  bool hasBetUp = false;
};

}  // namespace Qor::Slots::Installers
