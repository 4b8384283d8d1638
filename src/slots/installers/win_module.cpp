#include "slots/installers/win_module.h"

#include "slots/attention/scatters.h"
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
  type.Base<RFKConfigurationInstaller>()
      .Field("reelConfigType", &Self::reelConfigType)
      .Field("RfkGameProvider", &Self::RfkGameProvider)
      .Field("HasLoopingWinlines", &Self::HasLoopingWinlines)
      .Field("sfx", &Self::sfx)
      .Field("LoopingWinlinesConfigVo", &Self::LoopingWinlinesConfigVo)
      .Field("BigWinInstallerConfigVo", &Self::BigWinInstallerConfigVo)
      .Field("WinComponentsConfigVo", &Self::WinComponentsConfigVo)
      .Field("AllWinningSymbolsConfigVo", &Self::AllWinningSymbolsConfigVo)
      .Field("FiveOakConfigVo", &Self::FiveOakConfigVo)
      .Field("WinTiersConfigVo", &Self::WinTiersConfigVo)
      .Field("TileHighlightConfigVo", &Self::TileHighlightConfigVo)
      .Field("ScatterBucksConfigVo", &Self::ScatterBucksConfigVo)
      .Field("Apex5WinlinesConfigVo", &Self::Apex5WinlinesConfigVo)
      .Field("NudgeConfiguration", &Self::NudgeConfiguration)
      .Field("FreeSpinsTransitionsConfigVo", &Self::FreeSpinsTransitionsConfigVo)
      .Field("HasSlidingWild", &Self::HasSlidingWild)
      .Field("SlidingWildConfigVo", &Self::SlidingWildConfigVo)
      .Field("HasAllWinningSymbols", &Self::HasAllWinningSymbols)
      .Field("HasFiveOak", &Self::HasFiveOak)
      .Field("HasRevealingScatters", &Self::HasRevealingScatters)
      .Field("RevealingScatterConfigVo", &Self::RevealingScatterConfigVo)
      .Field("HasExpandingWilds", &Self::HasExpandingWilds)
      .Field("ExpandingWildConfigVo", &Self::ExpandingWildConfigVo)
      .Field("HasRocketWild", &Self::HasRocketWild)
      .Field("RocketConfigurationVo", &Self::RocketConfigurationVo)
      .Field("HasPrecog", &Self::HasPrecog)
      .Field("PrecogAnimationConfiguration", &Self::PrecogAnimationConfiguration)
      .Field("HasStickyWilds", &Self::HasStickyWilds)
      .Field("StickyWildsConfig", &Self::StickyWildsConfig)
      .Field("HasWinTierAnimator", &Self::HasWinTierAnimator)
      .Field("HasScatterBucks", &Self::HasScatterBucks)
      .Field("UseWinLooperWithScatterBucks", &Self::UseWinLooperWithScatterBucks)
      .Field("HasFlyingTokens", &Self::HasFlyingTokens)
      .Field("FlyingTokenConfig", &Self::FlyingTokenConfig)
      .Field("HasGSWinLinesLooper", &Self::HasGSWinLinesLooper);
}

void WinModuleInstaller::InstallBindings(Core::Container& container) {
  namespace Multiplier = GameFeatures::Multiplier;
  if (RfkGameProvider != RFKGameProvider::APEX5) {
    container.Bind<Multiplier::DefaultMultiplierModel>().As<Multiplier::IMultiplierModel>();
  } else {
    container.Bind<Features::Multiplier::Apex5MultiplierModel>().As<Multiplier::IMultiplierModel>();
    container.Install<Apex5::Apex5WinLinesInstaller>(Apex5WinlinesConfigVo);
    container.Bind<Apex5::Apex5TopBarPresenter>().As<Apex5::IApex5TopBarPresenter>();
  }
  container.Bind<WinPresentation::System::WinPresentationScheduler>()
      .As<WinPresentation::System::IWinPresentationScheduler>();
  container.Install<WinSequence::WinSequenceInstaller>();
  container.Bind<Balance::BalanceBoxPM>().As<Balance::IBalanceBoxPM, Balance::IBalanceBoxExecutor>();
  if (reelConfigType == ReelConfigType::STEPPER)
    WinPresentation::Features::WinLines::Stepper::InstallStepperWinHighlights(container);
  container.Bind<GameFeatures::ScatterAttention::AnimateScattersModel>()
      .As<GameFeatures::ScatterAttention::IAnimateScattersModel>();
  container.BindValue(FreeSpinsTransitionsConfigVo);
  Audio::AudioMapUtils::InstallAudio(
      container, FreeSpinsTransitionsConfigVo.sfx.GetValues<GameFeatures::Freespins::FreeSpinsSFX>());
  container.Bind<Reels::Utils::SymbolCombinationHelper>();
  if (HasPrecog) container.Bind<MathModel::PostProcessors::PrecogInitParser>().As<IInitParserPostprocessor>();
  if (HasPrecog) container.BindValue(NudgeConfiguration);
  if (HasPrecog) Debug::InstallPrecogOverride(container);
  InstallPresentations(container);
  if (!HasGSWinLinesLooper) InstallLooper(container);
  InstallSymbolFeatures(container);
}

void WinModuleInstaller::InstallPresentations(Core::Container& container) const {
  namespace Wins = WinPresentation::Features;
  container.Install<WinPresentation::WinPresentationAudioInstaller>(sfx);
  if (HasLoopingWinlines)
    container.Install<Wins::WinLines::LoopingWinLinesInstaller>(LoopingWinlinesConfigVo);
  container.Install<Wins::BigWin::BigWinNormalInstaller>(BigWinInstallerConfigVo);
  container.Install<Wins::WinComponentsInstaller>(WinComponentsConfigVo);
  if (HasAllWinningSymbols)
    container.Install<Wins::AllWinningSymbols::AllWinningSymbolsNormalInstaller>(AllWinningSymbolsConfigVo);
  if (HasFiveOak) {
    Audio::AudioMapUtils::InstallAudio(container, FiveOakConfigVo.sound.GetValues<Wins::FiveOAK::FOAKSFX>());
    container.BindValue(FiveOakConfigVo);
  }
  container.Install<Wins::WinLines::TileHighlightInstaller>(TileHighlightConfigVo);
  if (HasWinTierAnimator) {
    container.Install<WinTiersSystem::WinTierAnimatorInstaller>(WinTiersConfigVo);
  } else {
    container.Install<WinTiersSystem::WinTiersInstaller>(WinTiersConfigVo);
  }
  if (HasScatterBucks) container.Install<Wins::ScatterBucks::ScatterBucksInstaller>(ScatterBucksConfigVo);
}

void WinModuleInstaller::InstallLooper(Core::Container& container) const {
  using namespace InformationPhase;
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
  container.Bind<Precog::PrecogModel>().As<Precog::IPrecogModel>();
  if (HasPrecog) container.BindValue(PrecogAnimationConfiguration);
  if (HasSlidingWild) container.Install<SlidingWild::SlidingWildNormalInstaller>(SlidingWildConfigVo);
  if (HasRevealingScatters)
    container.Install<RevealingScatter::RevealingScatterNormalInstaller>(RevealingScatterConfigVo);
  if (HasExpandingWilds)
    container.Install<ExpandingWild::ExpandingWildNormalInstaller>(ExpandingWildConfigVo);
  if (HasStickyWilds) {
    container.Bind<StickyWilds::StickyWildsModel>().As<StickyWilds::IStickyWildsModel>();
    container.BindValue(StickyWildsConfig);
  }
  if (HasFlyingTokens) {
    container.BindValue(FlyingTokenConfig);
    container.Bind<FlyingTokens::FlyingTokenController>();
  }
  if (HasRocketWild) Rocket::InstallRocket(container, RocketConfigurationVo);
}

}  // namespace Qor::Slots::Installers
