/*
 * Makes the 10X game known to the app. Register adds the installer, the views and the tasks to the
 * type registry and lets the shared wheel add its own types under this game's names. The
 * installer, once it runs, binds the wheel's configuration, model, presenters and win helpers in a
 * container, from which the tasks' references can be filled.
 */
#include "games/cedar_crest/register.h"

#include "core/type_registry.h"
#include "games/cedar_crest/prize_wheel.h"
#include "games/shared/zel_wheel/register.h"
#include "slots/installers/module_installer.h"

namespace Qor::Slots::Zel10x {
namespace {

class Zel10XGameSpecificInstaller final : public Installers::RFKConfigurationInstaller {
 public:
  static void Describe(Core::TypeTable<Zel10XGameSpecificInstaller>& type) {
    type.Base<RFKConfigurationInstaller>().Field("PrizeWheelConfiguration",
                                                 &Zel10XGameSpecificInstaller::wheel);
  }

  void InstallBindings(Core::Container& container) override {
    container.BindValue(wheel);
    // Both numbers are fixed in code, unlike the wheel configuration above, which is a described
    // field.
    container.BindValue(ZelWheel::WheelVariant{.firstSliceId = 1, .linesInBet = 1});
    container.Bind<Zel2x4xPrizeWheelModel>().As<Zel2x4xIPrizeWheelModel>();
    container.Bind<Zel2x4xPrizeWheelPresenter>()
        .As<Zel2x4xIPrizeWheelPresenter, Zel2x4xIPrizeWheelExecutor>();
    container.Bind<Zel2x4xPaylineMapPresenter>()
        .As<Zel2x4xIPaylineMapPresenter, Zel2x4xIPaylineMapExecutor>();
    container.Bind<Zel10HighLighterPresenter>().As<IZel10HighLighterPresenter>();
    // The class is bound under its own name too, because Zel10XAnimateAllSymbolsTask asks for
    // Zel10XWinDataProvider itself and not for the interface.
    container.Bind<Zel10XWinDataProvider>().As<IZel10XWinDataProvider, Zel10XWinDataProvider>();
    container.Bind<Zel2x4xWinLineDetailsLooper>().As<Zel2x4xIWinLineDetailsLooper>();
  }

 private:
  Zel2x4xPrizeWheelConfiguration wheel;
};

}  // namespace

void Register(Core::TypeRegistry& registry) {
  registry.Add<Zel10XGameSpecificInstaller, Zel10xHighlighterView, Zel10xMessageDisplayView>();
  // These names are given as text, so renaming a class in C++ leaves its registered name
  // unchanged.
  registry.AddAs<Zel2x4xPrizeWheelView>("Zel2x4xPrizeWheelView")
      .AddAs<Zel2x4xZelPaytableView>("Zel2x4xZelPaytableView")
      .AddAs<Zel2x4xPaylineMapView>("Zel2x4xPaylineMapView");
  ZelWheel::Register(registry, {.prefix = "Zel10x",
                                .analyticsTask = "Zel10xFireGameAnalyticsEvent",
                                .waitForSpinTask = "Zel10xWaitForNewSpinRequest"});
  RegisterTasks(registry);
}

}  // namespace Qor::Slots::Zel10x
