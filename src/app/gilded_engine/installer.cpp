/*
 * Wires the machine into the dependency container and makes its component types known to the type
 * registry. The two halves are separate: Register names the types, the installer among them, while
 * InstallBindings uses one installer's settings to bind the service and the model and to declare
 * the signals they can exchange with the rest of the program. The service and the model are bound
 * under their interfaces, so users such as the slot detectors ask for the interface and not for
 * the class.
 */
#include "app/gilded_engine/installer.h"

#include "app/ads/ads_services.h"
#include "app/ads_medallions/ads_medallions.h"
#include "app/free_medallions/free_medallions.h"
#include "app/games/game_configuration.h"
#include "app/gift/gift_service.h"
#include "app/gilded_engine/board_layout.h"
#include "app/gilded_engine/current_time.h"
#include "app/gilded_engine/effects.h"
#include "app/gilded_engine/jukebox.h"
#include "app/gilded_engine/lobby_station.h"
#include "app/gilded_engine/mini_game.h"
#include "app/gilded_engine/recorded_track.h"
#include "app/gilded_engine/service.h"
#include "app/gilded_engine/signals.h"
#include "app/gilded_engine/update_mgr.h"
#include "app/gilded_engine/whirlbox_playback.h"
#include "app/host_notifications/notifications.h"
#include "app/hud/hud_controller.h"
#include "app/jackpots/jackpot_service.h"
#include "app/messaging/messaging_service.h"
#include "app/pickable_medallion/pickable_medallion.h"
#include "app/promotions/promotion_events.h"
#include "app/users/brightwell_user.h"
#include "core/type_registry.h"
#include "host/vfx_service.h"
#include "plinth/assets/asset_loading_service.h"
#include "plinth/audio/audio_manager_service.h"
#include "plinth/authentication/authentication_service.h"
#include "plinth/authentication/user.h"
#include "plinth/balance/balance_model.h"
#include "plinth/balance/balance_service.h"
#include "plinth/feature_config/feature_config_model.h"
#include "plinth/inventory/inventory_service.h"
#include "plinth/orchestration/orchestrator.h"
#include "plinth/progressions/progressions_model.h"
#include "plinth/progressions/progressions_service.h"
#include "plinth/purchases/purchase_service.h"
#include "plinth/purchases/store_service.h"
#include "plinth/screens/popup_service.h"
#include "plinth/screens/screen_manager.h"
#include "plinth/ui/iris_service.h"
#include "weft/environment.h"

namespace Qor::Modules::GildedEngine {

// Exposes each setting under its member's own name, so the header's values act as defaults that
// described data can replace.
void GildedEngineInstaller::Describe(Core::TypeTable<GildedEngineInstaller>& type) {
  using Self = GildedEngineInstaller;
  type.Base<InstallerComponent>()
      .Field("_featureConfigKey", &Self::_featureConfigKey)
      .Field("_progressionName", &Self::_progressionName)
      .Field("_jackpotName", &Self::_jackpotName)
      .Field("_jackpotTier", &Self::_jackpotTier)
      .Field("_medallionSku", &Self::_medallionSku)
      .Field("_machineSku", &Self::_machineSku)
      .Field("_gldnLevelUPPrefix", &Self::_gldnLevelUPPrefix)
      .Field("_medallionPrefabName", &Self::_medallionPrefabName);
}

// The settings are read here, when the bindings are made, so they must hold their final values
// before this call.
void GildedEngineInstaller::InstallBindings(Core::Container& container) {
  // All six settings are strings passed by position, so their order must match the fields of
  // GildedEngineSettings; two swapped by mistake would still compile. Eager asks for the service
  // to be created without waiting for its first user.
  container.Bind<GildedEngineService>()
      .As<IGildedEngineService>()
      .With(GildedEngineSettings{_featureConfigKey, _progressionName, _jackpotName, _jackpotTier,
                                 _medallionSku, _machineSku})
      .Eager();
  // Takes the same progression name as the service, so the two work from one progression. These
  // arguments are also positional strings and need the same care with order.
  container.Bind<GildedEngineModel>().As<IGildedEngineModel>().With(_progressionName, _gldnLevelUPPrefix,
                                                                    _medallionPrefabName);
  container.DeclareSignalWithSubscriber<DropMedallionSignal>();
  // The analytics signals are declared in two groups, this one for play and the next for the
  // stages of a medallion purchase. A new signal of either kind belongs in the matching list.
  container.DeclareSignal<Analytics::GldnConfigSignal, Analytics::GldnDropRequestedSignal,
                          Analytics::GldnCollectedSignal, Analytics::GldnEnterSignal,
                          Analytics::GldnCloseSignal>();
  container.DeclareSignal<Analytics::GldnPurchaseBeginSignal, Analytics::GldnPurchaseSuccessSignal,
                          Analytics::GldnPurchaseCancelledSignal, Analytics::GldnPurchaseFailSignal>();
}

// A component type added to this module needs an entry here as well as its Describe. The types
// from effects.h are all in the last list.
void Register(Core::TypeRegistry& registry) {
  // Brings in the types of the ads medallions, which have a registration function of their own.
  AdsMedallions::Register(registry);
  registry.Add<GildedEngineInstaller, FreeMedallions::FreeMedallionsServiceInstaller,
               Physics::PhysicsRecordingData, Physics::PhysicsPlayback, Physics::SynchronizedMover,
               WhirlboxPlayback, Jukebox, PickableMedallion, WhirlboxBoardLayout>();
  registry.Add<WhirlboxMiniGame, MachineButton, WhirlboxCoins, WhirlboxDeadZone, WhirlboxDetectBall,
               GldnSlotVFX, GenericSpriteSwap, JackpotFXWaitAndShine, JackpotFXWaitAndShow,
               GenericPhysicsTrigger, TweenTransitionTo, WhirlboxPopups, LVL::Spawner,
               WhirlboxLobbyController, GildedEngineEntrance, CurrentTime, UpdateMgr, StaggeredUpdater>();
}

}  // namespace Qor::Modules::GildedEngine
