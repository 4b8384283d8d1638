/*
 * Wires the wheel title into the game: its installer binds the configuration, model and presenters
 * to their interfaces, and the registry learns the installer and the shared wheel types. The wheel
 * settings come in through the described field, so they must be filled before InstallBindings
 * copies them into bindings. Read supplies the model with the spins and total win of a result.
 */
#include "games/classic_wheel/register.h"

#include "core/type_registry.h"
#include "games/classic_wheel/prize_wheel.h"
#include "games/shared/zel_wheel/register.h"
#include "games/shared/zel_wheel/win_lines.h"
#include "slots/installers/module_installer.h"

namespace Qor::Slots::ZelClassic {

void PrizeWheelModel::Read(const Core::Value& values) {
  if (values.Contains(ZelClassicValues::PRIZES)) {
    prizes.clear();
    for (const Core::Value& spin : values[ZelClassicValues::PRIZES].Items())
      prizes.push_back({spin["id"].ToInt32(), spin["prize"].ToInt64()});
    // Taken after the refill, so it reflects the new list; handing out spins later does not update
    // it.
    TotalPrizes = PrizesRemaining();
  }
  // A null total is stored as 0, while a missing key keeps the previous value.
  if (values.Contains(ZelClassicValues::TOTAL_WIN))
    TotalWin = values[ZelClassicValues::TOTAL_WIN].TryInt64().value_or(0);
}

namespace {

using namespace ZelWheel;

// The title's own module.
class ZelClassicGameSpecificInstaller final : public Installers::RFKConfigurationInstaller {
 public:
  static void Describe(Core::TypeTable<ZelClassicGameSpecificInstaller>& type) {
    type.Base<RFKConfigurationInstaller>().Field("PrizeWheelConfiguration",
                                                 &ZelClassicGameSpecificInstaller::wheel);
  }

  void InstallBindings(Core::Container& container) override {
    container.BindValue(wheel);
    // Gives the shared wheel code this title's own numbers: a first slice id of 0 and five lines
    // in a bet.
    container.BindValue(WheelVariant{.firstSliceId = 0, .linesInBet = ZelClassicValues::NUMBER_OF_LINES});
    container.Bind<PrizeWheelModel>().As<IPrizeWheelModel>();
    container.Bind<PrizeWheelPresenter>().As<IPrizeWheelPresenter, IPrizeWheelExecutor>();
    container.Bind<PaylineMapPresenter>().As<IPaylineMapPresenter, IPaylineMapExecutor>();
    container.Bind<WinLineDetailsLooper>().As<IWinLineDetailsLooper>();
  }

 private:
  PrizeWheelConfiguration wheel;
};

}  // namespace

void Register(Core::TypeRegistry& registry) {
  registry.Add<ZelClassicGameSpecificInstaller>();
  ZelWheel::Register(registry, {.prefix = "",
                                .analyticsTask = "ZelFireGameAnalyticsEvent",
                                .waitForSpinTask = "ZelClassicWaitForNewSpinRequest"});
}

}  // namespace Qor::Slots::ZelClassic
