/*
 * Makes the game's features known to the type registry. Register adds the installers and then
 * calls each part's own registration function for its tasks, conditions and components. Services
 * are bound separately, when InstallBindings is called on an installer with a container.
 */
#include "games/kestrel_spin/register.h"

#include "core/type_registry.h"
#include "games/kestrel_spin/bonus_round.h"
#include "games/kestrel_spin/bonus_views.h"
#include "games/kestrel_spin/character_effects.h"
#include "games/kestrel_spin/event_bus.h"
#include "games/kestrel_spin/presentation.h"
#include "games/kestrel_spin/respins.h"
#include "slots/free_spins/round_conditions.h"
#include "slots/installers/module_installer.h"
#include "slots/keypad/win_box.h"

namespace Qor::Slots::KestrelSpin {
namespace {

// The respin run, and the reels that follow it. The kit's free-spins consumers named here read the run.
class RespinsFeatureInstaller final : public Installers::RFKConfigurationInstaller {
 public:
  static void Describe(Core::TypeTable<RespinsFeatureInstaller>& type) {
    type.Base<RFKConfigurationInstaller>();
  }

  void InstallBindings(Core::Container& container) override {
    // One step config is shared through the container: the respins model fills it, and the reel
    // strategy and the respin tasks read it.
    container.BindValue(RespinCurrentStepConfig{});
    // The model learns of a run only by listening to spin results, so it has to exist before the
    // first one arrives.
    container.Bind<RespinsModel>().Eager();
    // Hands out the model bound above instead of binding another, whose counters would be
    // separate.
    container
        .BindMethod<IFreeSpinsModel>(
            [](Core::Container& game) -> IFreeSpinsModel& { return game.Resolve<RespinsModel>(); })
        .For<GameFeatures::Freespins::Conditions::IsNextRoundLastFreespinsCondition,
             Keypad::ShowBonusCummulativeWinAmountTask>();
    BindRespinStrategy(container);
  }
};

// The round of gifts: its presenter, the factory of its game, and the model of its total.
class BonusGameInstaller final : public Installers::RFKConfigurationInstaller {
 public:
  static void Describe(Core::TypeTable<BonusGameInstaller>& type) { type.Base<RFKConfigurationInstaller>(); }
  void InstallBindings(Core::Container& container) override { BindBonusRound(container); }
};

// An installer that makes one feature's bindings, registered under that feature's name.
template <void (*Bind)(Core::Container&)>
class FeatureInstaller final : public Installers::RFKConfigurationInstaller {
 public:
  static void Describe(Core::TypeTable<FeatureInstaller>& type) {
    // The word template is needed here because the type of the argument depends on the template
    // parameter.
    type.template Base<RFKConfigurationInstaller>();
  }
  void InstallBindings(Core::Container& container) override { Bind(container); }
};

}  // namespace

void Register(Core::TypeRegistry& registry) {
  registry.Add<RespinsFeatureInstaller, BonusGameInstaller, EventManagerTyped>();
  // These installers share one class template, so each is given its name explicitly.
  registry.AddAs<FeatureInstaller<&BindFlyingTokens>>("FlyingTokensInstaller")
      .AddAs<FeatureInstaller<&BindBackground>>("BackgroundInstaller")
      .AddAs<FeatureInstaller<&BindTileHighlight>>("TileHighlightForDifferentTileHeightInstaller")
      .AddAs<FeatureInstaller<&BindCharacterEffects>>("CharacterItemEffectInstaller");
  RegisterRespins(registry);
  RegisterBonusRound(registry);
  RegisterPresentation(registry);
  RegisterBonusViews(registry);
  RegisterReelTasks(registry);
  RegisterCharacterEffects(registry);
}

}  // namespace Qor::Slots::KestrelSpin
