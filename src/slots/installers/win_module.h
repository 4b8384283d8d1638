/*
 * Declares the configuration of the win presentation and the steps that install it. Settings are
 * public members, and many optional features pair a Has flag with a value object; the flags start
 * out false, so a fresh configuration gets the parts that need no flag. InstallBindings reads them
 * and calls the private helpers, which are const and leave the configuration as it was.
 */
#pragma once

#include "slots/big_win/celebration.h"
#include "slots/flying_tokens/flying_tokens.h"
#include "slots/free_spins/transitions_config.h"
#include "slots/installers/module_installer.h"
#include "slots/installers/module_types.h"
#include "slots/partner/win_lines_config.h"
#include "slots/precog/precog_selection.h"
#include "slots/reels/reel_config.h"
#include "slots/revealing_scatters/views.h"
#include "slots/rocket/rocket.h"
#include "slots/scatter_bucks/config.h"
#include "slots/stepper/reel_tasks.h"
#include "slots/wilds/expanding_wilds.h"
#include "slots/wilds/sliding_wilds.h"
#include "slots/wilds/sticky_wilds.h"
#include "slots/win_lines/line_loop.h"
#include "slots/win_lines/paylines.h"
#include "slots/win_presentation/all_winning_symbols.h"
#include "slots/win_presentation/components.h"
#include "slots/win_presentation/five_of_a_kind.h"
#include "slots/win_presentation/win_audio.h"
#include "slots/win_tiers/model.h"

namespace Qor::Slots::Installers {

// The module "Win features": the win presentation and its optional features.
class WinModuleInstaller final : public RFKConfigurationInstaller {
 public:
  static void Describe(Core::TypeTable<WinModuleInstaller>& type);

  void InstallBindings(Core::Container& container) override;

  // STEPPER adds the stepper win highlights; the default leaves them out.
  ReelConfigType reelConfigType = ReelConfigType::VIDEO_SLOTS;
  // Chooses the multiplier model: APEX5 brings its own along with its win lines and top bar, other
  // values get the default model.
  RFKGameProvider RfkGameProvider = RFKGameProvider::VENNEL;

  bool HasLoopingWinlines = false;
  std::vector<WinPresentation::WinAudioId> sfx;
  WinPresentation::Features::WinLines::LoopingWinlinesConfigVO LoopingWinlinesConfigVo;
  WinPresentation::Features::BigWin::BigWinInstallerConfigVO BigWinInstallerConfigVo;
  WinPresentation::Features::WinComponentsConfigVO WinComponentsConfigVo;
  WinPresentation::Features::AllWinningSymbols::AllWinningSymbolsConfigVO AllWinningSymbolsConfigVo;
  WinPresentation::Features::FiveOAK::FiveOAKConfigVO FiveOakConfigVo;
  // Goes to whichever win tier installer HasWinTierAnimator selects.
  WinTiersSystem::WinTiersConfigVo WinTiersConfigVo;
  WinPresentation::Features::WinLines::TileHighlightConfigVo TileHighlightConfigVo;
  WinPresentation::Features::ScatterBucks::ScatterBucksConfigVO ScatterBucksConfigVo;
  // Read when RfkGameProvider is APEX5 and ignored for other providers.
  Apex5::Apex5WinlinesConfigVO Apex5WinlinesConfigVo;
  GameFeatures::Freespins::FreeSpinsTransitionsConfigVO FreeSpinsTransitionsConfigVo;
  // Bound together with the precog settings, so it is not handed over while HasPrecog is false.
  Reels::Stepper::NudgeConfiguration NudgeConfiguration;
  bool HasSlidingWild = false;
  GameFeatures::SlidingWild::SlidingWildConfigVO SlidingWildConfigVo;
  bool HasAllWinningSymbols = false;
  bool HasFiveOak = false;
  bool HasRevealingScatters = false;
  GameFeatures::RevealingScatter::RevealingScatterConfigVO RevealingScatterConfigVo;
  bool HasExpandingWilds = false;
  GameFeatures::ExpandingWild::ExpandingWildConfigVO ExpandingWildConfigVo;
  bool HasRocketWild = false;
  GameFeatures::Rocket::RocketConfigurationVO RocketConfigurationVo;
  bool HasPrecog = false;
  GameFeatures::Precog::PrecogAnimationConfiguration PrecogAnimationConfiguration;
  bool HasStickyWilds = false;
  GameFeatures::StickyWilds::StickyWildsConfig StickyWildsConfig;
  bool HasWinTierAnimator = false;
  bool HasScatterBucks = false;
  // Has no effect when HasGSWinLinesLooper is set, because the choice between the two standard
  // loopers is then skipped.
  bool UseWinLooperWithScatterBucks = false;
  bool HasFlyingTokens = false;
  GameFeatures::FlyingTokens::FlyingTokenConfig FlyingTokenConfig;
  // The game binds a win-line looper of its own.
  bool HasGSWinLinesLooper = false;

 private:
  void InstallMultipliers(Core::Container& container) const;
  void InstallLooper(Core::Container& container) const;
  // Called between the win components and the tile highlights; moving the call changes the order
  // in which eager bindings are made.
  void InstallSymbolFeatures(Core::Container& container) const;
  void InstallPrecog(Core::Container& container) const;
};

}  // namespace Qor::Slots::Installers
