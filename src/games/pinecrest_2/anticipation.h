// Pinecrest-2's moons build suspense in the base game: the last reel waits longer while three or four moons
// stand on the first four, and moons that land while six are still possible draw attention to themselves.
#pragma once

#include <vector>

#include "core/object.h"
#include "engine/scene/component.h"
#include "games/pinecrest_2/lock_spin.h"
#include "slots/audio/animation_driven_audio.h"
#include "slots/reels/grid_models.h"
#include "slots/reels/reel_config.h"
#include "slots/reels/spin_scheduler.h"

namespace Qor::Slots::Pinecrest2 {

class PinemoreSymbolAnticipationPresenter final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<PinemoreSymbolAnticipationPresenter>& type);
  void Init(IVisibleStoppedTilesModel& tiles, IReelsGridStateModel& grid, ISpinDataProvider& spinData,
            IReelsContainerPM& reels, Audio::IAnimationDrivenAudioPlayerController* audio,
            ISpinScheduler& scheduler, Reels::IReelsAnimationGetter& animations,
            LocknSpinPresenter& lockSpin);

  float extraDelaySeconds = 1.5f;

 private:
  void OnStarted();
  void OnSpinData();
  void OnReelStopped(int reel);
  void OnCompleted();
  void ToIdle();

  Core::Ref<IVisibleStoppedTilesModel> tiles;
  Core::Ref<IReelsGridStateModel> grid;
  Core::Ref<ISpinDataProvider> spinData;
  Core::Ref<IReelsContainerPM> reels;
  Core::Ref<Audio::IAnimationDrivenAudioPlayerController> audio;
  Core::Ref<ISpinScheduler> scheduler;
  Core::Ref<Reels::IReelsAnimationGetter> animations;
  Core::Ref<LocknSpinPresenter> lockSpin;
  std::vector<Core::Ref<ITileView>> _symbolTiles;
  // The stop delays given to the reels this spin, which their strategies read while they spin.
  std::vector<Reels::ReelSpinAnimationConfigVO> delays;
  Core::Scope duringSpin{this};
};

}  // namespace Qor::Slots::Pinecrest2
