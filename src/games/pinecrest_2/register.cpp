/*
 * Connects the title's classes to the engine in two stages. Register enters the installer, the
 * title's other types and the shared magic-scatter types in the type registry. The installer's
 * InstallBindings then tells a game's container how to make the presenters, models and init-reply
 * parsers. The bet-up zones pass from the installer's described field into the parser that the
 * container builds.
 */
#include "games/pinecrest_2/register.h"

#include "core/type_registry.h"
#include "games/pinecrest_2/anticipation.h"
#include "games/pinecrest_2/bet_up_prompts.h"
#include "games/pinecrest_2/feature_reels.h"
#include "games/pinecrest_2/jackpot_hud.h"
#include "games/pinecrest_2/jackpot_model.h"
#include "games/pinecrest_2/lock_spin.h"
#include "games/shared/magic_scatter/register.h"
#include "slots/installers/module_installer.h"

namespace Qor::Slots::Pinecrest2 {
namespace {

// The title's own module, "Pinecrest2 Features": its jackpots and the readers of its part of the init reply,
// the jackpots' first, then the zones'.
class Pinecrest2FeatureInstaller final : public Installers::RFKConfigurationInstaller {
 public:
  static void Describe(Core::TypeTable<Pinecrest2FeatureInstaller>& type) {
    type.Base<RFKConfigurationInstaller>().Field("BetUpZones", &Pinecrest2FeatureInstaller::BetUpZones);
  }

  void InstallBindings(Core::Container& container) override {
    container.Bind<MagicScatter::NTMagicScatterPresenter>();
    container.Bind<MagicScatter::NTWinPresnter>();
    container.Bind<MagicScatter::NTTransitionAnimationPresenter>();
    container.Bind<PNJackpotInitParser>().As<Parser::IInitParserPostprocessor>();
    // The factory holds its own copy of the zones, taken while InstallBindings runs. It therefore
    // needs nothing from the installer later, but the field must be filled before this point, as a
    // later change does not reach the parser.
    container
        .BindMethod<PNBetUpInitParser>([zones = BetUpZones](Core::Container& game) {
          return Core::Make<PNBetUpInitParser>(game.Resolve<Bets::IBetUpModel>(), zones);
        })
        .As<Parser::IInitParserPostprocessor>();
    Installers::BindFromGameScene<PNJackpotPresenter>(container);
    container.Bind<PinemoreJackpotModel>().Eager();
    container.Bind<BetUpNotificationsPresenter>().As<IBetUpNotificationsPresenter>();
    // Bound under its own class and also under IMagicScatterTitle, the interface whose calls, such
    // as LockFeatureCell and OnFeatureCompleted, it overrides for this title.
    container.Bind<LocknSpinPresenter>().As<LocknSpinPresenter, MagicScatter::IMagicScatterTitle>().Eager();
  }

 private:
  std::vector<Bets::BetUpZoneConfig> BetUpZones;
};

}  // namespace

void Register(Core::TypeRegistry& registry) {
  registry.AddAs<Pinecrest2FeatureInstaller>("Pinecrest2FeatureInstaller");
  RegisterJackpotHud(registry);
  RegisterBetUpPrompts(registry);
  registry.AddAs<PinemoreSymbolAnticipationPresenter>("PinemoreSymbolAnticipationPresenter");
  RegisterFeatureReels(registry);
  RegisterLockSpin(registry);
  // Its clean-up of the feature also puts the tickers back to rest: the title's own task.
  MagicScatter::Register(registry, {.prefix = "Pinemore",
                                    .totalWinTask = "PinemoreShowTotalWinAmountTask",
                                    .runTransitionTask = "PinemoreRunTransitionTask",
                                    .resetTransitionTask = "PinemoreResetTransitionAnimationTask"});
}

}  // namespace Qor::Slots::Pinecrest2
