/*
 * Wires the win presentation into the container: sounds, looping win lines, multipliers, big wins,
 * symbol features, win tiers, the win sequence and the balance box. Describe maps authored names
 * to the members, and InstallBindings goes through them in a fixed order, handing groups of
 * bindings to the private helpers. Some parts are installed regardless of the settings, others
 * depend on a flag, the provider or the reel type. Where two implementations serve the same
 * interface, a branch picks one, so they are not both bound.
 */
#include "slots/installers/win_module.h"

#include "slots/balance/balance_box.h"
#include "slots/debug/precog_override.h"
#include "slots/math_model/post_processors.h"
#include "slots/multiplier/multiplier_model.h"
#include "slots/multiplier/partner_model.h"
#include "slots/partner/top_bar.h"
#include "slots/partner/winning_symbols.h"
#include "slots/reels/symbol_combinations.h"
#include "slots/scatter_bucks/scatter_bucks.h"
#include "slots/stepper/win_highlight_looper.h"
#include "slots/win_lines/loopers.h"
#include "slots/win_presentation/scheduler.h"
#include "slots/win_presentation/win_sequence.h"
#include "slots/win_tiers/animator_celebration.h"
#include "slots/win_tiers/celebration.h"

namespace Qor::Slots::Installers {

void WinModuleInstaller::Describe(Core::TypeTable<WinModuleInstaller>& type) {
  using Self = WinModuleInstaller;
  // The strings are the names under which the settings are authored, and they keep the members'
  // mixed spelling, such as reelConfigType beside RfkGameProvider. Renaming a string breaks
  // existing configurations; renaming a member does not.
  type.Base<RFKConfigurationInstaller>()
      .Field("reelConfigType", &Self::reelConfigType)
      .Field("RfkGameProvider", &Self::RfkGameProvider)
      .Field("HasLoopingWinlines", &Self::HasLoopingWinlines)
      .Field("sfx", &Self::sfx)
      .Field("LoopingWinlinesConfigVo", &Self::LoopingWinlinesConfigVo)
      .Field("Apex5WinlinesConfigVo", &Self::Apex5WinlinesConfigVo)
      .Field("BigWinInstallerConfigVo", &Self::BigWinInstallerConfigVo)
      .Field("WinComponentsConfigVo", &Self::WinComponentsConfigVo)
      .Field("RevealingScatterConfigVo", &Self::RevealingScatterConfigVo)
      .Field("SlidingWildConfigVo", &Self::SlidingWildConfigVo)
      .Field("AllWinningSymbolsConfigVo", &Self::AllWinningSymbolsConfigVo)
      .Field("FiveOakConfigVo", &Self::FiveOakConfigVo)
      .Field("ExpandingWildConfigVo", &Self::ExpandingWildConfigVo)
      .Field("FreeSpinsTransitionsConfigVo", &Self::FreeSpinsTransitionsConfigVo)
      .Field("WinTiersConfigVo", &Self::WinTiersConfigVo)
      .Field("TileHighlightConfigVo", &Self::TileHighlightConfigVo)
      .Field("RocketConfigurationVo", &Self::RocketConfigurationVo)
      .Field("PrecogAnimationConfiguration", &Self::PrecogAnimationConfiguration)
      .Field("NudgeConfiguration", &Self::NudgeConfiguration)
      .Field("StickyWildsConfig", &Self::StickyWildsConfig)
      .Field("ScatterBucksConfigVo", &Self::ScatterBucksConfigVo)
      .Field("FlyingTokenConfig", &Self::FlyingTokenConfig)
      .Field("HasSlidingWild", &Self::HasSlidingWild)
      .Field("HasAllWinningSymbols", &Self::HasAllWinningSymbols)
      .Field("HasFiveOak", &Self::HasFiveOak)
      .Field("HasRevealingScatters", &Self::HasRevealingScatters)
      .Field("HasExpandingWilds", &Self::HasExpandingWilds)
      .Field("HasRocketWild", &Self::HasRocketWild)
      .Field("HasPrecog", &Self::HasPrecog)
      .Field("HasStickyWilds", &Self::HasStickyWilds)
      .Field("HasWinTierAnimator", &Self::HasWinTierAnimator)
      .Field("HasScatterBucks", &Self::HasScatterBucks)
      .Field("UseWinLooperWithScatterBucks", &Self::UseWinLooperWithScatterBucks)
      .Field("HasFlyingTokens", &Self::HasFlyingTokens)
      .Field("HasGSWinLinesLooper", &Self::HasGSWinLinesLooper);
}

// In the order of the features' own installers, which decides the order in which the eager ones are made.
void WinModuleInstaller::InstallBindings(Core::Container& container) {
  namespace Wins = WinPresentation::Features;
  container.Install<WinPresentation::WinPresentationAudioInstaller>(sfx);
  // The settings alone do nothing: the looping win lines are installed on the flag, independently
  // of the looper that InstallLooper binds further down.
  if (HasLoopingWinlines)
    container.Install<Wins::WinLines::LoopingWinLinesInstaller>(LoopingWinlinesConfigVo);
  InstallMultipliers(container);
  container.Bind<WinPresentation::System::WinPresentationScheduler>()
      .As<WinPresentation::System::IWinPresentationScheduler>();
  container.Install<Wins::BigWin::BigWinNormalInstaller>(BigWinInstallerConfigVo);
  container.Install<Wins::WinComponentsInstaller>(WinComponentsConfigVo);
  InstallSymbolFeatures(container);
  container.Install<Wins::WinLines::TileHighlightInstaller>(TileHighlightConfigVo);
  if (HasScatterBucks) container.Install<Wins::ScatterBucks::ScatterBucksInstaller>(ScatterBucksConfigVo);
  // A machine with its own looper sets HasGSWinLinesLooper; binding the standard one as well would
  // give IWinLinesAnimationLooper two implementations.
  if (!HasGSWinLinesLooper) InstallLooper(container);
  // One of the two win tier installers runs, and both take the same WinTiersConfigVo, so switching
  // the flag needs no second set of tier settings.
  if (HasWinTierAnimator) {
    container.Install<WinTiersSystem::WinTierAnimatorInstaller>(WinTiersConfigVo);
  } else {
    container.Install<WinTiersSystem::WinTiersInstaller>(WinTiersConfigVo);
  }
  if (HasFlyingTokens) container.Install<GameFeatures::FlyingTokens::FlyingTokenInstaller>(FlyingTokenConfig);
  container.Install<WinSequence::WinSequenceInstaller>();
  // Bound whatever the flags say, so classes can take the free spins transition settings without a
  // check for the feature.
  container.BindValue(FreeSpinsTransitionsConfigVo);
  Audio::AudioMapUtils::InstallAudio(
      container, FreeSpinsTransitionsConfigVo.sfx.GetValues<GameFeatures::Freespins::FreeSpinsSFX>());
  container.Bind<Balance::BalanceBoxPM>().As<Balance::IBalanceBoxPM, Balance::IBalanceBoxExecutor>();
  // Stepper machines get the win highlights in addition to the bindings above, not in place of
  // them.
  if (reelConfigType == ReelConfigType::STEPPER)
    WinPresentation::Features::WinLines::Stepper::InstallStepperWinHighlights(container);
  // The model is bound with or without HasPrecog, so classes that depend on IPrecogModel still
  // resolve on machines without the feature; the flag governs the parser, the settings and the
  // debug override in InstallPrecog.
  container.Bind<GameFeatures::Precog::PrecogModel>().As<GameFeatures::Precog::IPrecogModel>();
  container.Bind<Reels::Utils::SymbolCombinationHelper>();
  if (HasPrecog) InstallPrecog(container);
}

void WinModuleInstaller::InstallMultipliers(Core::Container& container) const {
  namespace Multiplier = GameFeatures::Multiplier;
  // Either path binds IMultiplierModel once, so its users need not know the provider. The win
  // lines and the top bar installed here belong to the APEX5 path; the default provider, VENNEL,
  // takes the other one.
  if (RfkGameProvider == RFKGameProvider::APEX5) {
    container.Install<Apex5::Apex5WinLinesInstaller>(Apex5WinlinesConfigVo);
    container.Bind<Features::Multiplier::Apex5MultiplierModel>().As<Multiplier::IMultiplierModel>();
    container.Bind<Apex5::Apex5TopBarPresenter>().As<Apex5::IApex5TopBarPresenter>();
  } else {
    container.Bind<Multiplier::DefaultMultiplierModel>().As<Multiplier::IMultiplierModel>();
  }
}

void WinModuleInstaller::InstallLooper(Core::Container& container) const {
  using namespace InformationPhase;
  // Both loopers answer to IWinLinesAnimationLooper and its notifier interface; the highlight one
  // also answers to IWinLinesAnimationLooperHighlight, so a class that needs that interface
  // depends on this flag. HasScatterBucks is not looked at here, so the two flags are set
  // separately.
  if (UseWinLooperWithScatterBucks) {
    container.Bind<WinLinesAnimationLooperHighlight>()
        .As<IWinLinesAnimationLooperHighlight, IWinLinesAnimationLooper, IWinLinesAnimationLooperNotifier>();
  } else {
    container.Bind<WinLinesAnimationLooper>()
        .As<IWinLinesAnimationLooper, IWinLinesAnimationLooperNotifier>();
  }
}

void WinModuleInstaller::InstallSymbolFeatures(Core::Container& container) const {
  using namespace GameFeatures;
  namespace Wins = WinPresentation::Features;
  if (HasExpandingWilds)
    container.Install<ExpandingWild::ExpandingWildNormalInstaller>(ExpandingWildConfigVo);
  if (HasSlidingWild) container.Install<SlidingWild::SlidingWildNormalInstaller>(SlidingWildConfigVo);
  if (HasAllWinningSymbols)
    container.Install<Wins::AllWinningSymbols::AllWinningSymbolsNormalInstaller>(AllWinningSymbolsConfigVo);
  if (HasRevealingScatters)
    container.Install<RevealingScatter::RevealingScatterNormalInstaller>(RevealingScatterConfigVo);
  if (HasFiveOak) {
    // Five of a kind gets no installer here: its sounds go to the audio map and its settings are
    // bound directly.
    Audio::AudioMapUtils::InstallAudio(container, FiveOakConfigVo.sound.GetValues<Wins::FiveOAK::FOAKSFX>());
    container.BindValue(FiveOakConfigVo);
  }
  if (HasRocketWild) container.Install<Rocket::RocketInstaller>(RocketConfigurationVo);
  if (HasStickyWilds) {
    container.Bind<StickyWilds::StickyWildsModel>().As<StickyWilds::IStickyWildsModel>();
    container.BindValue(StickyWildsConfig);
  }
}

void WinModuleInstaller::InstallPrecog(Core::Container& container) const {
  container.Bind<MathModel::PostProcessors::PrecogInitParser>().As<IInitParserPostprocessor>();
  container.BindValue(PrecogAnimationConfiguration);
  // The nudge settings have no flag of their own and reach the container through HasPrecog.
  container.BindValue(NudgeConfiguration);
  Debug::InstallPrecogOverride(container);
}

}  // namespace Qor::Slots::Installers
