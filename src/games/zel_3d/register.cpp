/*
 * Makes the title's classes known to the engine. Register adds the installer and the scene
 * components to the type registry and then lets three functions add the sequence tasks and
 * conditions. The installer binds the models and presenters to the interfaces that those tasks
 * take in their constructors, so a new service needs a binding here before a task can ask for it.
 */
#include "games/zel_3d/register.h"

#include "core/type_registry.h"
#include "games/zel_3d/presentation.h"
#include "games/zel_3d/win_lines.h"
#include "slots/installers/module_installer.h"

namespace Qor::Slots::Zel3d {
namespace {

// The title's own module.
class Zel3dGameSpecificInstaller final : public Installers::RFKConfigurationInstaller {
 public:
  static void Describe(Core::TypeTable<Zel3dGameSpecificInstaller>& type) {
    type.Base<RFKConfigurationInstaller>().Field("MoneyWheelConfiguration",
                                                 &Zel3dGameSpecificInstaller::wheel);
  }

  void InstallBindings(Core::Container& container) override {
    // The wheel's settings come in as a field of the installer and are bound as a value, since
    // MoneyWheelModel takes them in its constructor.
    container.BindValue(wheel);
    container.Bind<SymbolDimmingPresenter>().As<ISymbolDimmingPresenter>();
    container.Bind<EnvelopeModel>().As<IEnvelopeModel>();
    container.Bind<MoneyWheelModel>().As<IMoneyWheelModel>();
    container.Bind<MoneyWheelPresenter>()
        .As<IMoneyWheelPresenter, IMoneyWheelExecutor, MoneyWheelPresenter>();
    container.Bind<Zel3dWinLinesAnimationLooper>().As<IZel3dWinLinesAnimationLooper>();
    container.Bind<MoneyParticlesPresenter>().As<IMoneyParticlesPresenter, IMoneyParticlesExecutor>();
    container.Bind<FreePlaySelectorPresenter>().As<IFreePlaySelectorPresenter, IFreePlaySelectorExecutor>();
  }

 private:
  MoneyWheelConfiguration wheel;
};

}  // namespace

void Register(Core::TypeRegistry& registry) {
  registry.Add<Zel3dGameSpecificInstaller, MoneyWheelView, MoneyWheelOutroPopup, Zel3dPaytableDecoratorView,
               MoneyParticlesSpawnerView, MoneyParticlesView, FreePlaySelectionView, FreePlaySelectorView>();
  RegisterTasks(registry);
  RegisterWinLineTasks(registry);
  RegisterPresentationTasks(registry);
}

}  // namespace Qor::Slots::Zel3d
