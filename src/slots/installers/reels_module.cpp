/*
 * Assembles the reels of a game from its settings: sounds, models, the way the reels move, the
 * symbols and the features built on them. InstallBindings does the common part in a fixed order
 * and calls three helpers for the parts that vary. InstallReelMechanics goes by the reel type,
 * InstallSymbols prepares the pool for the tiles, and InstallSymbolIdModifier picks at most one
 * modifier. Feature configurations are mostly bound only when their switch is on.
 */
#include "slots/installers/reels_module.h"

#include "engine/scene/scene.h"
#include "slots/attention/attention.h"
#include "slots/autoplay/autoplay.h"
#include "slots/autoplay/fast_spin.h"
#include "slots/debug/bootstrap.h"
#include "slots/lock_n_spin/respins_completed.h"
#include "slots/mystery/decorator.h"
#include "slots/reels/installers.h"
#include "slots/stepper/stepper_reels.h"
#include "slots/symbols/installers.h"
#include "slots/tumbling/tumbling_reel.h"

namespace Qor::Slots::Installers {

void ReelsModuleInstaller::Describe(Core::TypeTable<ReelsModuleInstaller>& type) {
  using Self = ReelsModuleInstaller;
  // A new setting needs a line here as well as a member, or it cannot be reached by name and keeps
  // its default.
  type.Base<RFKConfigurationInstaller>()
      .Field("reelConfigType", &Self::reelConfigType)
      .Field("NumberOfReels", &Self::NumberOfReels)
      .Field("NumberOfTilesPerReel", &Self::NumberOfTilesPerReel)
      .Field("HasLocknSpin", &Self::HasLocknSpin)
      .Field("HasFastPlay", &Self::HasFastPlay)
      .Field("HasAnticipation", &Self::HasAnticipation)
      .Field("HasAttention", &Self::HasAttention)
      .Field("HasSymbolSubstitution", &Self::HasSymbolSubstitution)
      .Field("HasQuickStop", &Self::HasQuickStop)
      .Field("HasFreeSpins", &Self::HasFreeSpins)
      .Field("FreeSpinsHasItsOwnSounds", &Self::FreeSpinsHasItsOwnSounds)
      .Field("SuperStacksConfigVo", &Self::SuperStacksConfigVo)
      .Field("HasStackedSymbols", &Self::HasStackedSymbols)
      .Field("HasSuperStacks", &Self::HasSuperStacks)
      .Field("HasGameSpecificSubstitutionSystem", &Self::HasGameSpecificSubstitutionSystem)
      .Field("ShouldNotChangeAnimationConfigOnSpinStart", &Self::ShouldNotChangeAnimationConfigOnSpinStart)
      .Field("HasRandomMathModelSymbolSubstitution", &Self::HasRandomMathModelSymbolSubstitution)
      .Field("HasCustomSymbolIdModifier", &Self::HasCustomSymbolIdModifier)
      .Field("HasFasterAutoSpins", &Self::HasFasterAutoSpins)
      .Field("CustomSymbolIdModifierStrategy", &Self::CustomSymbolIdModifierStrategy)
      .Field("reelConfigVo", &Self::reelConfigVo)
      .Field("TumblingReelsConfig", &Self::TumblingReelsConfig)
      .Field("availableSymbolsConfigVo", &Self::availableSymbolsConfigVo)
      .Field("substitutionInstallerConfigVo", &Self::substitutionInstallerConfigVo)
      .Field("attentionConfigVo", &Self::attentionConfigVo)
      .Field("anticipationConfigVo", &Self::anticipationConfigVo)
      .Field("StackedSymbolsConfigurationVo", &Self::StackedSymbolsConfigurationVo)
      .Field("LocknSpinConfigVo", &Self::LocknSpinConfigVo);
}

void ReelsModuleInstaller::InstallBindings(Core::Container& container) {
  Reels::InstallReelSounds(container, reelConfigVo, FreeSpinsHasItsOwnSounds);
  container.Bind<Debug::DebugBootstrap>();
  container.BindValue(reelConfigType).Id("ReelConfigType");
  // The setting is worded as a negative, so false, not true, selects ChangeOnSpinStart. Consumers
  // receive the enum and never the bare flag.
  container.BindValue(ShouldNotChangeAnimationConfigOnSpinStart
                          ? Reels::ReelChangeAnimationConfig::NotChangeOnSpinStart
                          : Reels::ReelChangeAnimationConfig::ChangeOnSpinStart);
  Reels::InstallReelModels(container);
  InstallReelMechanics(container);

  GameFeatures::GameFeaturesInstaller::InstallFastplay(container);
  GameFeatures::GameFeaturesInstaller::InstallAutoplay(container);
  // The ids let a consumer say which of the plain values it wants, as their types alone say
  // nothing about their meaning.
  container.BindValue(NumberOfReels).Id("NumberOfReels");
  container.BindValue(NumberOfTilesPerReel).Id("NumberOfTilesPerReel");
  // Bound even when false, so it can be checked in any game; the feature's configuration is bound
  // further down only when it is true.
  container.BindValue(HasLocknSpin).Id("HasLocknSpinFeature");

  InstallSymbols(container);
  if (HasStackedSymbols) container.BindValue(StackedSymbolsConfigurationVo);
  if (HasLocknSpin) {
    container.BindValue(LocknSpinConfigVo);
    // Nothing has to ask for this object. Eager has it created anyway, so that it can do its work
    // of publishing.
    container.Bind<CommonModules::LockSpin::PublishReSpinCompletedSignal>().Eager();
  }
  if (HasFasterAutoSpins) container.Bind<FastSpin::FastSpinFCHandler>();
  if (HasSuperStacks) {
    namespace Stacks = WinPresentation::Features::SuperStacks;
    container.BindValue(SuperStacksConfigVo);
    container.Bind<Stacks::SuperStacksDataProvider>().As<Stacks::ISuperStacksDataProvider>();
  }
  // A game with its own substitution system must bind the symbol id modifier itself, since none of
  // the choices in the helper is made then.
  if (!HasGameSpecificSubstitutionSystem) InstallSymbolIdModifier(container);
  if (HasAttention) container.Install<GameFeatures::Attention::AttentionInstaller>(attentionConfigVo);
  if (HasAnticipation)
    container.Install<GameFeatures::Anticipation::AnticipationInstaller>(anticipationConfigVo);
}

// Tumbling reels bring their own installer and skip the rest. The other types share the reel
// motion and the scrolling strategy: VIDEO_SLOTS adds the reels container before the strategy, and
// whatever type remains is treated as stepper reels, added after it. A new reel type would
// therefore fall into the stepper branch until it gets one of its own.
void ReelsModuleInstaller::InstallReelMechanics(Core::Container& container) const {
  if (reelConfigType == ReelConfigType::TUMBLING_REELS) {
    // TumblingReelsConfig is followed without a test, so it must be set for this reel type; other
    // types never touch it.
    container.Install<Reels::Tumbling::TumblingReelsInstaller>(*TumblingReelsConfig);
    return;
  }
  Reels::InstallReelMotion(container, reelConfigVo.animationConfigMap());
  if (reelConfigType == ReelConfigType::VIDEO_SLOTS) {
    Reels::InstallReelsContainer(container);
    Reels::InstallScrollingReelStrategy(container);
  } else {
    Reels::InstallScrollingReelStrategy(container);
    Reels::Stepper::InstallStepperReels(container);
  }
}

void ReelsModuleInstaller::InstallSymbols(Core::Container& container) const {
  Engine::Node& pool = Engine::Scene::Current().CreateNode("Tiles Pool");
  // Hung under the game's node, so the pool is removed together with the game and not left behind
  // in the scene.
  pool.SetParent(Engine::DefaultParent(container));
  // Works on a copy, because the pool belongs to this one run of the game while the module's
  // settings must stay as they were authored.
  Symbols::AvailableSymbolsConfigVO symbols = availableSymbolsConfigVo;
  symbols.tilesPoolContainer = pool;
  container.Install<Symbols::AvailableSymbolsNormalInstaller>(symbols);
  // Comes last, since the move gives the copy away and the installer above still needs it with the
  // pool filled in.
  container.BindValue(std::move(symbols));
}

// The switches are tried in order of rank. Substitution wins even if HasCustomSymbolIdModifier is
// also set; with neither set the default modifier is bound and CustomSymbolIdModifierStrategy is
// ignored. The strategy counts only for a custom modifier: RandomMathModel gets its own class, and
// the remaining value, MysteryFeature, gets the mystery one.
void ReelsModuleInstaller::InstallSymbolIdModifier(Core::Container& container) const {
  if (HasSymbolSubstitution) {
    container.Install<Symbols::SubstitutionSymbolNormalInstaller>(substitutionInstallerConfigVo);
    Symbols::InstallSubstitutionModifier(container);
  } else if (!HasCustomSymbolIdModifier) {
    Symbols::BindSymbolIDModifier<Symbols::DefaultSymbolIDModifier>(container);
  } else if (CustomSymbolIdModifierStrategy == SymbolIdModifierStrategy::RandomMathModel) {
    // RandomMathModelConfigVo is bound by the communications module under its own switch,
    // HasRandomMathModel, which is separate from the strategy chosen here.
    Symbols::BindSymbolIDModifier<Symbols::RandomMathModelSymbolIDModifier>(container);
  } else {
    Symbols::BindSymbolIDModifier<GameFeatures::Mystery::MysterySymbolIDModifier>(container);
  }
}

}  // namespace Qor::Slots::Installers
