/*
 * Sets up the game in two steps. Register adds its component types to a type registry and then
 * calls the functions that add win tiers, tasks and conditions. The installer, itself one of the
 * registered types, binds presenters, models and the init parser to interfaces in a container,
 * from which tasks and views get them. A new component belongs in the list in Register, and a new
 * service in InstallBindings.
 */
#include "games/tansy_hoard/register.h"

#include "core/type_registry.h"
#include "games/tansy_hoard/collector.h"
#include "games/tansy_hoard/features.h"
#include "games/tansy_hoard/picker.h"
#include "games/tansy_hoard/scarabs.h"
#include "slots/installers/module_installer.h"

namespace Qor::Slots::TansyHoard {
namespace {

// Marks nothing: a scene may carry it where a scarab win comes with a win line.
class TNHIsScarabWinWIthWinline final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<TNHIsScarabWinWIthWinline>& type) { type.Base<Component>(); }
};

// Holds the bet-up settings as a described field and hands them to the container together with the
// game's services.
class TansyHoardGameSpecificInstaller final : public Installers::RFKConfigurationInstaller {
 public:
  static void Describe(Core::TypeTable<TansyHoardGameSpecificInstaller>& type) {
    type.Base<RFKConfigurationInstaller>().Field("betUpConfig",
                                                 &TansyHoardGameSpecificInstaller::betUpConfig);
  }

  void InstallBindings(Core::Container& container) override {
    container.Bind<TNHBetUpModel>().As<ITNHBetUpModel>();
    // The container gets the settings as this installer holds them, so betUpConfig has to be
    // filled before InstallBindings runs.
    container.BindValue(betUpConfig);
    container.Bind<TNHBetUpPresenter>().As<ITNHBetUpPresenter, TNHBetUpPresenter>();
    // The collector's model, which the reel-top collector needs and nothing else binds.
    container.Bind<CollectionModelPresenter>().As<ITNHCollectionModel>();
    container.Bind<TNHScarabPresenter>().As<ITNHScarabModel, TNHScarabPresenter>().Eager();
    // The parser writes its result into the ITNHScarabDataModel bound next, where the pot view and
    // the tasks read it.
    container.Bind<TNHScarabDataParser>().As<Parser::IInitParserPostprocessor>();
    container.Bind<TNHScarabDataModel>().As<ITNHScarabDataModel>();
    // Bound under two names: the tasks know the interface, while the pot view asks for the
    // concrete presenter to set itself as its View. Both names have to give the same object, or
    // the tasks would call a presenter without a view.
    container.Bind<TNHScarabFeaturePresenter>().As<ITNHScarabFeatureManager, TNHScarabFeaturePresenter>();
    container.Bind<TNHFreeGamePresenter>().As<ITNHFreeGameModel, TNHFreeGamePresenter>();
    container.Bind<TNHPopUpPresenter>().As<ITNHPopUpModel, TNHPopUpPresenter>();
    container.Bind<TNHFreeSpinButtonPresenter>()
        .As<ITNHFreeSpinButtonPresenter, TNHFreeSpinButtonPresenter>();
    container.Bind<TNHWinLinesAnimationLooper>().As<ITNHWinLinesAnimationLooper>();
    container.Bind<TNHPickerPresenter>().As<ITNHPickerPresenter, PickerPresenter, TNHPickerPresenter>();
  }

 private:
  BetUpConfigVO betUpConfig;
};

}  // namespace

void Register(Core::TypeRegistry& registry) {
  registry.Add<TansyHoardGameSpecificInstaller, TNHScarabDataParser, TNHScarabCollectionManagerView,
               TNHScarabSymbolManager, TNHFlyingScarabManager, TNHFlyingScarabPool, TNHFlyingTextManager,
               TNHFlyingTextPool, TNHPickerManager, TNHPickerFlyingText, TNHPickerView, TNHReelContainerView,
               FSFreeGameView, TNHFreeSpinButtonView, TNHBetupView, TNHDynamicPayTable,
               TNHWinLinesAnimationLooper, TNHScarabPresenter, BetUpConfigVO, TNHDeactivatedScarabManager,
               TNHIsScarabWinWIthWinline, ReelTopView, ProgressBar, FlyingScarabView, CollectableTextView,
               BlueScarabView, GoldenScarabView, TNHCollectionScript, CollectionView>();
  RegisterWinTiers(registry);

  RegisterScarabTasks(registry);
  RegisterSuperBonusTasks(registry);
  RegisterBetZoneTasks(registry);
  RegisterReelTasks(registry);
}

}  // namespace Qor::Slots::TansyHoard
