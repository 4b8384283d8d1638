/*
 * Ties the title together in two stages. Register makes its types known to the type registry, part
 * by part, and the installer among them then fills a container with the title's models, scene
 * views and reply parser. Consumers mostly ask for interfaces, so the bindings decide which class
 * answers; the reel tasks, for example, receive their sorting orders and wandering wilds from
 * here.
 */
#include "games/larkmere/register.h"

#include "core/type_registry.h"
#include "games/larkmere/collection.h"
#include "games/larkmere/data.h"
#include "games/larkmere/jackpot.h"
#include "games/larkmere/map.h"
#include "games/larkmere/notifications.h"
#include "games/larkmere/picker.h"
#include "games/larkmere/register_parts.h"
#include "games/larkmere/super_free_spins.h"
#include "games/larkmere/welcome.h"
#include "games/larkmere/wilds.h"
#include "games/larkmere/win_presentation.h"
#include "slots/installers/module_installer.h"

namespace Qor::Slots::Larkmere {
namespace {

// The title's own module: its models, its scene's views and the reader of its part of the init reply.
class LarkmereFeaturesInstaller final : public Installers::RFKConfigurationInstaller {
 public:
  // Exposes the sorting orders as a described field. The quoted name is separate from the member's
  // identifier, so renaming the member in code does not rename the field.
  static void Describe(Core::TypeTable<LarkmereFeaturesInstaller>& type) {
    type.Base<RFKConfigurationInstaller>().Field("sortingOrderMapVO",
                                                 &LarkmereFeaturesInstaller::sortingOrderMapVO);
  }

  void InstallBindings(Core::Container& container) override {
    // The map is initialised before it is bound, so nothing can resolve it from the container in
    // an unprepared state.
    sortingOrderMapVO.InitialiseMap();
    container.BindValue(sortingOrderMapVO);
    container.Bind<LMDynamicDataModel>().As<ILMDynamicDataModel>();
    container.Bind<LMInitParser>().As<Parser::IInitParserPostprocessor>();
    Installers::BindFromGameScene<LMProgressBar>(container).As<ILMProgressBar>();
    // Bound under the concrete class as well as the interface, so code may ask for either.
    Installers::BindFromGameScene<LMMetaGameNotifications>(container)
        .As<ILMMetaGameNotifications, LMMetaGameNotifications>();
    container.Bind<LMCollectionsPresenter>().As<ILMCollectionModel>().Eager();
    container.Bind<LMPickerPresenter>().As<ILMPickerModel>();
    container.Bind<LMMapPresenter>().As<ILMMapModel>();
    Installers::BindFromGameScene<LMSuperFreeSpinsPopupPresenter>(container).As<ILMSuperFreeSpinsPopup>();
    Installers::BindFromGameScene<LMSFSFeatureHandler>(container).As<ILMSFSFeatureHandler>();
    Installers::BindFromGameScene<LMNotificationsViewPresenter>(container).As<ILMNotifications>();
    Installers::BindFromGameScene<LMWelcomeNotification>(container).As<ILMWelcomeNotification>();
    container.Bind<LMFlyingTokensPresenter>().As<ILMFlyingTokensModel>().Eager();
    container.Bind<LMJackpotFeaturePresenter>().As<ILMJackpotFeatureModel>().Eager();
    Installers::BindFromGameScene<LMJackpotFeatureView>(container);
    container.Bind<LMRandomWildsPresenter>().As<ILMRandomWildsModel>();
    container.Bind<LMWonderingWildsPresneter>().As<ILMWonderingWildFeature>().Eager();
    // The title's loop replaces the kit's.
    container.Unbind<InformationPhase::IWinLinesAnimationLooper>();
    container.Unbind<InformationPhase::IWinLinesAnimationLooperNotifier>();
    // One binding answers for both interfaces and the concrete class. The two interface bindings
    // are removed first, so that the kit's looper doesn't remain registered beside this one.
    container.Bind<LMWinlinesAnimatorLooper>()
        .As<InformationPhase::IWinLinesAnimationLooper, InformationPhase::IWinLinesAnimationLooperNotifier,
            LMWinlinesAnimatorLooper>();
  }

 private:
  SymbolSortingOrderMap sortingOrderMapVO;
};

}  // namespace

void Register(Core::TypeRegistry& registry) {
  // The installer's field is a SymbolSortingOrderMap, so that type and SortingOrderPair are
  // registered along with it.
  registry.Add<LarkmereFeaturesInstaller, SymbolSortingOrderMap, SortingOrderPair>();
  RegisterCollection(registry);
  RegisterMap(registry);
  RegisterPicker(registry);
  RegisterSuperFreeSpins(registry);
  RegisterNotifications(registry);
  RegisterWinPresentation(registry);
  RegisterJackpot(registry);
  RegisterWilds(registry);
  // The reel task classes sit in an unnamed namespace in their own source file, so they can only
  // be registered through this function and not listed here by type.
  RegisterReelTasks(registry);
  RegisterWelcome(registry);
}

}  // namespace Qor::Slots::Larkmere
