/*
 * Connects the title to the kit in two steps. Register enters the title's types and tasks in the
 * type registry, the installer among them. The installer's InstallBindings then tells a container
 * which class stands behind each service interface, and which objects are taken from the game
 * scene. A feature with private classes, such as the win pop-ups, takes part in both steps through
 * a Register function and a Bind function.
 */
#include "games/marram_path/register.h"

#include "core/type_registry.h"
#include "games/marram_path/features.h"
#include "games/marram_path/journey.h"
#include "games/marram_path/picker.h"
#include "games/marram_path/presentation.h"
#include "slots/installers/module_installer.h"

namespace Qor::Slots::MarramPath {
namespace {

class MarramPathFeaturesInataller final : public Installers::RFKConfigurationInstaller {
 public:
  static void Describe(Core::TypeTable<MarramPathFeaturesInataller>& type) {
    type.Base<RFKConfigurationInstaller>().Field("multiplierConfig",
                                                 &MarramPathFeaturesInataller::multiplierConfig);
  }

  void InstallBindings(Core::Container& container) override {
    // The map is filled before the config is bound, so the value handed to the container is
    // complete, whether or not the container keeps a copy.
    multiplierConfig.LoadSpriteDataInMap();
    container.BindValue(multiplierConfig);
    container.Bind<MRPStickyWildsPresenter>().As<IMRPStickyWildsModel>();
    // The first name is an alias of the kit's own looper interface, so code that asks for
    // IWinLinesAnimationLooper gets this looper too.
    container.Bind<MRPWinlinesAnimatorLooper>()
        .As<IMRPWinLinesAnimatorLooper, InformationPhase::IWinLinesAnimationLooperNotifier,
            MRPWinlinesAnimatorLooper>();
    container.Bind<MRPCollectionsPresenter>().As<IMRPCollectionsModel, MRPCollectionsPresenter>().Eager();
    Installers::BindFromGameScene<MRPProgressBar>(container).As<IMRPProgressBar>();
    BindPicker(container);
    container.Bind<MRPProgressionMapPresenter>().As<IMRPProgressionMapModel>();
    container.Bind<MRPFreeSpinsFeatureHandler>().As<IMRPFreeSpinsFeatureHandler>().Eager();
    container.Bind<MRPWildMultiplierPresenter>()
        .As<IMRPWildMultiplierModel, MRPWildMultiplierPresenter>()
        .Eager();
    container.Bind<MRPProgressionData>().As<IMRPProgressionData>().Eager();
    Installers::BindFromGameScene<MRPDynamicBoosterUpdaterView>(container);
    BindWinPopUps(container);
    container.Bind<MRPInitParser>().As<IInitParserPostprocessor>();
    BindLockSpinExtension(container);
  }

 private:
  MultiplierConfig multiplierConfig;
};

}  // namespace

// A new family of tasks or views needs its call here, or the registry never learns of it.
void Register(Core::TypeRegistry& registry) {
  RegisterFeatures(registry);
  RegisterLockSpin(registry);
  RegisterBets(registry);
  RegisterPresentation(registry);
  RegisterPicker(registry);
  RegisterWinPopUps(registry);
  RegisterConditions(registry);
  RegisterJourneyTasks(registry);
  RegisterFreeSpinTasks(registry);
  registry
      .Add<MarramPathFeaturesInataller, MRPProgressBar, MRPProgressionMapView, MRPDynamicBoosterUpdaterView,
           MRPDynamicLevelNotificationView, BoosterInfoVo, MRPMajorMilestoneView, MRPMinorMilestoneView,
           MRPInfoPopupView, MRPInfoPopupTextView, MRPCollectionsPresenter, MRPFreeSpinsFeatureHandler>();
}

}  // namespace Qor::Slots::MarramPath
