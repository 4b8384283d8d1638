#include "games/classic_wheel/register.h"

#include "core/type_registry.h"
#include "games/classic_wheel/prize_wheel.h"
#include "games/classic_wheel/win_lines.h"
#include "slots/installers/module_installer.h"

namespace Qor::Slots::ZelClassic {

// The title's own module.
class ZelClassicGameSpecificInstaller final : public Installers::RFKConfigurationInstaller {
 public:
  static void Describe(Core::TypeTable<ZelClassicGameSpecificInstaller>& type) {
    type.Base<RFKConfigurationInstaller>().Field("PrizeWheelConfiguration",
                                                 &ZelClassicGameSpecificInstaller::wheel);
  }

  void InstallBindings(Core::Container& container) override {
    container.BindValue(wheel);
    container.Bind<PrizeWheelModel>().As<IPrizeWheelModel>();
    container.Bind<PrizeWheelPresenter>().As<IPrizeWheelPresenter, IPrizeWheelExecutor>();
    container.Bind<PaylineMapPresenter>().As<IPaylineMapPresenter, IPaylineMapExecutor>();
    container.Bind<WinLineDetailsLooper>().As<IWinLineDetailsLooper>();
  }

 private:
  PrizeWheelConfiguration wheel;
};

void Register(Core::TypeRegistry& registry) {
  registry.Add<ZelClassicGameSpecificInstaller, PrizeWheelView, ZelPaytableView, PaylineMapView>();
  RegisterWheelTasks(registry);
  RegisterLineTasks(registry);
}

}  // namespace Qor::Slots::ZelClassic
