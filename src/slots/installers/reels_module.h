/*
 * Holds the configuration of a machine's reels as plain public fields and declares the entry point
 * that puts the matching services into a container. Optional features are switched by flags that
 * start out false, with their settings in value objects beside them. The private install steps are
 * const, so they can read this configuration but not change it.
 */
#pragma once

#include <vector>

#include "slots/anticipation/anticipation.h"
#include "slots/attention/config.h"
#include "slots/installers/module_installer.h"
#include "slots/installers/module_types.h"
#include "slots/lock_n_spin/config.h"
#include "slots/reels/reel_config.h"
#include "slots/super_stacks/super_stacks.h"
#include "slots/symbols/substitutions.h"
#include "slots/tumbling/tumbling_config.h"

namespace Qor::Slots::Installers {

// The module "Reels": the reels, their symbols and what changes how they spin.
class ReelsModuleInstaller final : public RFKConfigurationInstaller {
 public:
  static void Describe(Core::TypeTable<ReelsModuleInstaller>& type);

  void InstallBindings(Core::Container& container) override;

  // The UI and win modules hold a reelConfigType of their own with the same default, so changing
  // the kind of reels means setting it in those modules too.
  ReelConfigType reelConfigType = ReelConfigType::VIDEO_SLOTS;
  int NumberOfReels = 0;
  std::vector<int> NumberOfTilesPerReel;

  bool HasLocknSpin = false;
  bool HasFastPlay = false;
  bool HasAnticipation = false;
  bool HasAttention = false;
  bool HasSymbolSubstitution = false;
  bool HasQuickStop = false;
  bool HasFreeSpins = false;
  bool FreeSpinsHasItsOwnSounds = false;
  WinPresentation::Features::SuperStacks::SuperStacksConfigVO SuperStacksConfigVo;
  bool HasStackedSymbols = false;
  bool HasSuperStacks = false;
  bool HasGameSpecificSubstitutionSystem = false;
  bool ShouldNotChangeAnimationConfigOnSpinStart = false;
  bool HasRandomMathModelSymbolSubstitution = false;
  bool HasCustomSymbolIdModifier = false;
  bool HasFasterAutoSpins = false;
  // Starts at RandomMathModel, so another strategy has to be chosen explicitly.
  SymbolIdModifierStrategy CustomSymbolIdModifierStrategy = SymbolIdModifierStrategy::RandomMathModel;

  Reels::ReelsInstallerConfigVO reelConfigVo;
  // Held through Core::Own, unlike the settings around it, which are direct members.
  Core::Own<Reels::Tumbling::TumblingReelsConfig> TumblingReelsConfig;
  Symbols::AvailableSymbolsConfigVO availableSymbolsConfigVo;
  Symbols::SubstitutionInstallerConfigVO substitutionInstallerConfigVo;
  AttentionConfigVO attentionConfigVo;
  GameFeatures::Anticipation::AnticipationConfigVO anticipationConfigVo;
  Reels::StackedSymbolsConfigurationVO StackedSymbolsConfigurationVo;
  LocknSpinConfigVO LocknSpinConfigVo;

 private:
  void InstallReelMechanics(Core::Container& container) const;
  void InstallSymbols(Core::Container& container) const;
  void InstallSymbolIdModifier(Core::Container& container) const;
};

}  // namespace Qor::Slots::Installers
