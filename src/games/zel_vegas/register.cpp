/*
 * Makes the vegas wheel available to the engine: Register adds the installer type and then the
 * game's value and bonus tasks to the type registry. The installer receives three configurations
 * through its described fields, checks them, and binds them in the container with the presenters,
 * the win helper and the parser. The tasks get these services as constructor arguments, so the
 * bindings here must cover the types that they ask for.
 */
#include "games/zel_vegas/register.h"

#include "core/type_registry.h"
#include "games/zel_vegas/bonus.h"
#include "games/zel_vegas/values.h"
#include "slots/installers/module_installer.h"

namespace Qor::Slots::ZelVegas {
namespace {

class ZelVegasGameSpecificInstaller final : public Installers::RFKConfigurationInstaller {
 public:
  static void Describe(Core::TypeTable<ZelVegasGameSpecificInstaller>& type) {
    using Self = ZelVegasGameSpecificInstaller;
    type.Base<RFKConfigurationInstaller>()
        .Field("PrizeEnvelopesConfiguration", &Self::envelopes)
        .Field("MultiPointerConfig", &Self::multiPointer)
        .Field("DoubleWheelConfigVo", &Self::doubleWheel);
  }

  // Empty lists would divide by zero in the wheels' arithmetic.
  void InstallBindings(Core::Container& container) override {
    // Checked before the first binding, so a bad configuration throws without leaving this game's
    // services half installed.
    if (multiPointer.wheelValues.empty() || doubleWheel.zelWheelValues.empty() ||
        doubleWheel.multiplierWheelValues.empty() || envelopes.pricesMultipliers.empty())
      throw std::invalid_argument("The vegas wheel's configuration needs every list of values");
    container.BindValue(envelopes);
    container.Bind<PrizeEnvelopesPresenter>().As<IPriceEnvelopesPresenter>();
    container.BindValue(multiPointer);
    container.Bind<MultiPointerPresenter>()
        .As<IMultiPointerExecutor, IMultiPointerPresenter, MultiPointerPresenter>();
    container.BindValue(doubleWheel);
    container.Bind<DoubleWheelPresenter>()
        .As<IDoubleWheelExecutor, IDoubleWheelPresenter, DoubleWheelPresenter>();
    container.Bind<BonusOutroPopupPresenter>()
        .As<IBonusOutroPopupExecutor, IBonusOutroPopupPresenter, BonusOutroPopupPresenter>();
    // Bound under the concrete type as well, because HasZelVegasBonusCondition asks for the class
    // and not the interface.
    container.Bind<SessionWinDataZelVegasHelper>()
        .As<ISessionWinDataZelVegasHelper, SessionWinDataZelVegasHelper>();
    container.Bind<ZelVegasGameSpecificValuesParser>().As<IZelVegasGameSpecificValuesParser>();
  }

 private:
  PrizeEnvelopesConfiguration envelopes;
  MultiPointerConfigVO multiPointer;
  DoubleWheelConfigVO doubleWheel;
};

}  // namespace

void Register(Core::TypeRegistry& registry) {
  registry.Add<ZelVegasGameSpecificInstaller>();
  RegisterValueTasks(registry);
  RegisterBonusTasks(registry);
}

}  // namespace Qor::Slots::ZelVegas
