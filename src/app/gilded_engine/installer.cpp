#include "app/gilded_engine/installer.h"

#include "app/free_medallions/free_medallions.h"
#include "app/gilded_engine/board_layout.h"
#include "app/gilded_engine/jukebox.h"
#include "app/gilded_engine/recorded_track.h"
#include "app/gilded_engine/service.h"
#include "app/gilded_engine/signals.h"
#include "app/gilded_engine/whirlbox_playback.h"
#include "app/pickable_medallion/pickable_medallion.h"
#include "core/type_registry.h"

namespace Qor::Modules::GildedEngine {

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

void GildedEngineInstaller::InstallBindings(Core::Container& container) {
  container.Bind<GildedEngineService>()
      .As<IGildedEngineService>()
      .With(GildedEngineSettings{_featureConfigKey, _progressionName, _jackpotName, _jackpotTier,
                                 _medallionSku, _machineSku})
      .Eager();
  container.Bind<GildedEngineModel>().As<IGildedEngineModel>().With(_progressionName, _gldnLevelUPPrefix,
                                                                    _medallionPrefabName);
  container.DeclareSignal<DropMedallionSignal>();
  container.DeclareSignal<Analytics::GldnConfigSignal, Analytics::GldnDropRequestedSignal,
                          Analytics::GldnCollectedSignal, Analytics::GldnEnterSignal,
                          Analytics::GldnCloseSignal>();
  container.DeclareSignal<Analytics::GldnPurchaseBeginSignal, Analytics::GldnPurchaseSuccessSignal,
                          Analytics::GldnPurchaseCancelledSignal, Analytics::GldnPurchaseFailSignal>();
}

void Register(Core::TypeRegistry& registry) {
  registry.Add<GildedEngineInstaller, FreeMedallions::FreeMedallionsServiceInstaller,
               Physics::PhysicsRecordingData, Physics::PhysicsPlayback, Physics::SynchronizedMover,
               WhirlboxPlayback, Jukebox, PickableMedallion, WhirlboxBoardLayout>();
}

}  // namespace Qor::Modules::GildedEngine
