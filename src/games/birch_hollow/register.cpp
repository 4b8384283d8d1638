/*
 * Makes the title known to the engine in two stages. Register first names the installer and the
 * view components in the type registry, then the flow's tasks and conditions with the parameters
 * that each takes. When the installer runs, it binds the meters' presenter, the bet-up model and
 * the win line looper, which the tasks ask for in their constructors. A new task therefore needs
 * an entry here as well as a binding for each service it takes.
 */
#include "games/birch_hollow/register.h"

#include "core/type_registry.h"
#include "games/birch_hollow/tasks.h"
#include "slots/installers/module_installer.h"
#include "slots/sequences/registry.h"
#include "slots/win_lines/register.h"

namespace Qor::Slots::BirchHollow {
namespace {

// "BirchHollow Hit Installer": the meters, the zones and the title's own looper.
class BirchHollowGameSpecificInstaller final : public Installers::RFKConfigurationInstaller {
 public:
  // The base's fields are described along with betUpConfig, so the installer's data can carry
  // both.
  static void Describe(Core::TypeTable<BirchHollowGameSpecificInstaller>& type) {
    type.Base<RFKConfigurationInstaller>().Field("betUpConfig",
                                                 &BirchHollowGameSpecificInstaller::betUpConfig);
  }

  void InstallBindings(Core::Container& container) override {
    // Bound under both types because the tasks take IHitPresenter, while AHitCountView::Init takes
    // HitPresenter to reach SetView, which the interface lacks. Both must lead to one object, or
    // the tasks would call a presenter that has no view.
    container.Bind<HitPresenter>().As<IHitPresenter, HitPresenter>();
    // An existing object is bound here, not a type for the container to make, so its contents have
    // to be filled in before the bindings are installed.
    container.BindValue(betUpConfig);
    container.Bind<BetUpModel>().As<IBetUpModel>();
    container.Bind<Bets::DynamicGameIdModel>().As<IDynamicGameIdModel>();
    container.Bind<BetUpInitParser>().As<Parser::IInitParserPostprocessor>();
    container.Bind<BHWinLinesAnimationLooper>().As<BHIWinLinesAnimationLooper>();
    // Has no interface of its own, so whoever needs it must ask for the concrete type.
    container.Bind<BirchHollowAutospinConfigHandler>();
  }

 private:
  BetUpConfigVO betUpConfig;
};

// A task's parameters stand in the order of its leading constructor arguments, and the services
// follow them. SetReelGridByStringTask, for example, lists one string and takes gridId before
// IReelsModel. Change the list and the constructor together.
void RegisterTasks(Core::TypeRegistry& registry) {
  RFKTask<BirchHollowMathModelInitRequestTask>(registry, "BirchHollowMathModelInitRequest");
  RFKTask<BirchHollowSetAutospinSpinAnimationConfigurationTask>(registry,
                                                                "BirchHollowSetReelAnimationConfig");
  RFKTask<SetReelGreedRromSavedResult>(registry, "SetReelGreedRromSavedResult");
  RFKTask<SetReelGridByStringTask>(registry, "SetReelGridByStringTask",
                                   {RFKParameter<std::string>("Reel Grid ID")});
  RFKTask<BHSetRandomReelStop>(registry, "BHSetRandomReelStop");
  RFKTask<ProcessHitCalculationTask>(registry, "ProcessHitCalculation");
  RFKTask<FreeSpinInitHitValueUpdateTask>(registry, "FreeSpinInitHitValueUpdateTask");
  // The flag arrives as the constructor's save: true sets the meters aside and false draws them
  // again, whatever the parameter's name suggests.
  RFKTask<BHSaveRestoreMeter>(registry, "BHSaveRestoreMeter", {RFKParameter<bool>("IsPayLineWIn")});
  RFKTask<BHShowBetUpNotificationTask>(registry, "BHShowBetUpNotification");
  RFKTask<BHHideNotificationTask>(registry, "BHHideNotificationTask");
  RFKTask<MakeFullWildTask>(registry, "SHowFullWIld", {RFKParameter<std::int32_t>("ReelID")});
  RFKTask<RemoveWIldTask>(registry, "RemoveWIldTask");
  RFKTask<ForceRemoveWIldSymbol>(registry, "ForceRemoveWIldSymbol");
  // The three values arrive as viewId, parameter and value, and are kept until the bet changes.
  RFKTask<BHHideToasterOnBetChnage>(registry, "BHHideToasterOnBetChnage",
                                    {RFKParameter<std::string>("View ID"),
                                     RFKParameter<std::string>("Parameter"), RFKParameter<bool>("Value")});
  RFKTask<BHStopHitAnimationForLoop>(registry, "BHStopHitAnimationForLoop");
  RFKTask<BHAnimateSYmbolOnReelTask>(
      registry, "BHAnimateSymbolOnReelTask",
      {RFKParameter<std::string>("Symbol ID"), RFKParameter<std::string>("Symbol animation"),
       RFKParameter<std::int32_t>("Reel")});
  // Lists no reel, since this variant passes -1 to the shared base and so reaches the symbol on
  // every reel.
  RFKTask<BHAnimateSymbolTask>(
      registry, "BHAnimateSymbolTask",
      {RFKParameter<std::string>("Symbol ID"), RFKParameter<std::string>("Symbol animation")});

  // The parameters and the description come from shared definitions, so a change to those also
  // changes this task.
  RFKTask<BHStartLoopingWinLinesAnimations>(registry, "BHStartLoopingWinLinesAnimations",
                                            LoopingWinLinesParameters())
      .Description = kLoopingWinLinesFormats;
  RFKTask<BHStopLoopingWinLinesAnimations>(registry, "BHStopLoopingWinLinesAnimations");
  RFKTask<BirchHolowShowWInTire>(registry, "BIrchHollowShowWinTierTask");
  RFKTask<BHShowWinTireCombineWin>(registry, "BHShowWinTireCombineWin");
  RFKTask<SetKeyPadModeBasedOnWin>(registry, "BHSetKeyPadModeBasedOnWin", {RFKParameter<WinTiers>("Tier")});
  RFKTask<BirchHollowShowTotalWin>(
      registry, "BirchHollowShowTotalWin",
      {RFKParameter<bool>("SetOnlyWInBoxValue"), RFKParameter<std::string>("MessageContainerId"),
       RFKParameter<bool>("OnlyToasterDisplay"), RFKParameter<bool>("IsPayLineWIn")});
  RFKTask<BHShowScatterWin>(
      registry, "BHShowScatterWin",
      {RFKParameter<bool>("IsPayLineWIn"), RFKParameter<std::string>("MessageContainerId"),
       RFKParameter<bool>("ShouldShowAccumulatedTumblingWin")});
  RFKTask<BHSHowTotalWInForEnteringFS>(registry, "BHSHowTotalWInForEnteringFS",
                                       {RFKParameter<std::string>("MessageContainerId")});
  RFKTask<BHUpdateWInTokenTask>(registry, "BHUpdateWInTokenTask");
  RFKTask<BHPublishHitWInAnalyticsTask>(registry, "BHPublishHitWInAnalyticsTask");
}

// Only the first condition takes a parameter; the others work from their services alone.
void RegisterConditions(Core::TypeRegistry& registry) {
  RFKCondition<IsHitHasOcuuredOnReel>(registry, "IsHitHasOcuuredOnReel",
                                      {RFKParameter<std::int32_t>("Reel")});
  RFKCondition<IsHitInCUrrentWIn>(registry, "IsHitInCUrrentWIn");
  RFKCondition<IsHitWithoutWinLine>(registry, "IsHitWithoutWinLine");
  RFKCondition<IsHitOnly>(registry, "IsHitOnly");
  RFKCondition<BHHasWildWininFS>(registry, "BHHasWildWininFS");
}

}  // namespace

// The strings are the registered names and may differ from the class names: HitTexBox, for one,
// goes in as "BirchHollowHitTexBox". Renaming a class leaves its string as it is.
void Register(Core::TypeRegistry& registry) {
  registry.AddAs<BirchHollowGameSpecificInstaller>("BirchHollowGameSpecificInstaller")
      .AddAs<AHitCountView>("BirchHollowAHitCountView")
      .AddAs<HitTexBox>("BirchHollowHitTexBox")
      .AddAs<DynamicPaytableValue>("BirchHollowDynamicPaytableValue")
      .AddAs<WildSPecialSymbolController>("BirchHollowWildSPecialSymbolController")
      .AddAs<WildObjectPool>("BirchHollowWildObjectPool")
      .AddAs<BHWildController>("BirchHollowBHWildController")
      .AddAs<SactterReset>("BirchHollowSactterReset");
  RegisterTasks(registry);
  RegisterConditions(registry);
}

}  // namespace Qor::Slots::BirchHollow
