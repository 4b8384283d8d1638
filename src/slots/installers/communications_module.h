/*
 * Declares the settings from which the spin service and its surroundings are bound. The public
 * fields are filled from outside under the names that Describe registers, and must have their
 * final values before InstallBindings reads them. Several come in pairs, a switch and the
 * configuration that it brings into use.
 */
#pragma once

#include <string>
#include <vector>

#include "slots/autoplay/spin_counts.h"
#include "slots/bets/bet_up.h"
#include "slots/bets/coin_values_config.h"
#include "slots/installers/module_installer.h"
#include "slots/installers/module_types.h"
#include "slots/partner/models.h"
#include "slots/providers/stepper_wilds.h"
#include "slots/spin/remote_config.h"
#include "slots/symbols/symbol_modifiers.h"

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
  // May be left unset. It is read only when hasEmbebedMathModel is true.
  Core::Own<Engine::FileAsset> mathModelXml;
  std::vector<Apex5::Apex5ReplacementSymbol> replacementList;
  Bets::AvailableCoinValuesConfigVO availableCoinValuesConfigVO;
  // The game's own module binds the spin service.
  bool HasCustomGameSpecificValues = false;
  bool HasStepperRemoveWildsWinDataPostProcessor = false;
  // Has no effect unless HasStepperRemoveWildsWinDataPostProcessor is set, and the same goes for
  // RandomMathModelConfigVo and betUpConfigVO with their switches.
  Services::Providers::StepperWildsConfiguration stepperWildsConfiguration;
  bool HasRandomMathModel = false;
  Symbols::RandomMathModelConfigVO RandomMathModelConfigVo;
  bool shouldUpdateFreeSpinsFromTask = false;
  AutoSpins::AutoSpinConfigVO autoSpinConfigVO;
  bool hasBetUp = false;
  Bets::BetUpConfigVO betUpConfigVO;

 private:
  // The three helpers are const: they add to the container and leave the settings untouched.
  void InstallDialect(Core::Container& container) const;
  void InstallStepperWilds(Core::Container& container) const;
  void InstallBetUp(Core::Container& container) const;
};

}  // namespace Qor::Slots::Installers
