/*
 * Connects the title to the kit and to the shared magic scatter feature. The installer binds the
 * presenters that views and tasks ask for, while Register enters the installer, the views and the
 * tasks under fixed names. Those names are separate from the class names, so renaming a class
 * leaves them unchanged. The shared feature is registered last, with the prefix and task names
 * that this title gives it.
 */
#include "games/nettle_coin/register.h"

#include "core/type_registry.h"
#include "games/nettle_coin/shirt_pick.h"
#include "games/nettle_coin/wild_reel.h"
#include "games/shared/bet_change_toaster.h"
#include "games/shared/magic_scatter/jackpots.h"
#include "games/shared/magic_scatter/register.h"
#include "slots/installers/module_installer.h"
#include "slots/sequences/registry.h"

namespace Qor::Slots::NettleCoin {
namespace {

// The title's own module, "NettleCoin Features": the free-spin pick and the wild reel of the free spins.
class NettleCoinFeatureInstaller final : public Installers::RFKConfigurationInstaller {
 public:
  static void Describe(Core::TypeTable<NettleCoinFeatureInstaller>& type) {
    type.Base<RFKConfigurationInstaller>();
  }

  void InstallBindings(Core::Container& container) override {
    // The pick's task asks for the interface and its view for the class. Both must reach the same
    // object, since the view puts itself into the presenter that the task starts.
    container.Bind<FSCherryPickerPresenter>().As<IFSCherryPickerPresenter, FSCherryPickerPresenter>();
    container.Bind<MagicScatter::NTMagicScatterPresenter>();
    container.Bind<MagicScatter::NTWinPresnter>();
    container.Bind<MagicScatter::NTTransitionAnimationPresenter>();
    container.Bind<MagicScatter::NTJackpotExtraPresenter>()
        .As<MagicScatter::INTJackpotExtraPresenter, MagicScatter::NTJackpotExtraPresenter>();
    container.Bind<NTFSWIldPresenter>().As<INTFSWIldPresenter, NTFSWIldPresenter>();
    // This controller is taken from the game scene instead of being made by the container, and is
    // offered as the source of jackpot amounts.
    Installers::BindFromGameScene<MagicScatter::NTJackPotController>(container)
        .As<MagicScatter::IJackpotAmounts>();
  }
};

}  // namespace

void Register(Core::TypeRegistry& registry) {
  registry.AddAs<NettleCoinFeatureInstaller>("NettleCoinFeatureInstaller")
      .AddAs<FSCherryPickerView>("NettleCoinFSCherryPickerView")
      .AddAs<NTTshirtController>("NettleCoinNTTshirtController")
      .AddAs<MagicScatter::NTLocalJackPotTicker>("NTLocalJackPotTicker");
  RFKTask<NTFSSaveReelSetTask>(registry, "NTFSSaveReelSetTask");
  // The task takes a flag named SetReel, so its uses can differ in that value.
  RFKTask<NTFSCHnageReelToWild>(registry, "NTFSCHnageReelToWild", {RFKParameter<bool>("SetReel")});
  RFKTask<FSCherryPickerTask>(registry, "NTCherryPickerTask");
  RFKTask<MagicScatter::NTJackpotSHowPopTask>(registry, "NTJackpotSHowPopTask");
  // A shared task under a name of this title's own; the view, the parameter and the value to set
  // are given as task parameters.
  RFKTask<BetChange::SetAnimatedViewBoolOnNextBetChange>(
      registry, "NettleCoinSetAnimatedViewBoolTaskOnBetChanged",
      {RFKParameter<std::string>("View ID"), RFKParameter<std::string>("Parameter"),
       RFKParameter<bool>("Value")})
      .Description = "Sets boolean parameter on a animated view with specified ID when bet changed";
  MagicScatter::Register(registry, {.prefix = "NT",
                                    .cleanUpTask = "NTWInCleanUpTask",
                                    .totalWinTask = "NTShowTotalWInAmount",
                                    .miniGameTask = "NTMiniGameEventFireTask",
                                    .runTransitionTask = "NTRunTransitionAnimationTask",
                                    .resetTransitionTask = "NTResetTransitionAnimationTask"});
}

}  // namespace Qor::Slots::NettleCoin
