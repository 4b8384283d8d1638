// A medallion that lies on the screen, given away by the machine, a level-up, a gift or a machine tile. It
// plays its spawn, then is tapped or collects itself, flies into the balance and brings the balance up to
// date.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/routine.h"
#include "engine/animation/animator.h"
#include "engine/audio/sound_source.h"
#include "engine/input/pointer.h"
#include "engine/render/graphic.h"
#include "engine/scene/component.h"
#include "host/vfx_service.h"

namespace Plinth::Balance {
class IBalanceModel;
class IBalanceService;
}  // namespace Plinth::Balance

namespace Qor::Modules::GildedEngine {

class PickableMedallion final : public Engine::Component,
                                public Engine::IPressHandler,
                                public Engine::ITapHandler {
 public:
  static void Describe(Core::TypeTable<PickableMedallion>& type);

  void Init(Plinth::Balance::IBalanceModel& balanceModel, Plinth::Balance::IBalanceService& balanceService,
            FX::IVFXService& vfxService);

  void SetLayer(std::int32_t sortingOrder);
  // Makes it collect itself from its animator's next notifying state on. `onComplete` gets the new balance.
  void SetAutollectCollectParameters(std::optional<float> autoCollectDelay, bool updateBalance,
                                     Core::Action<std::int64_t> onComplete, Core::Action<> onFail);
  // Once, and not during the spawn.
  void Collect(Core::Action<> onComplete);

  std::int64_t balanceAdjustValue = 1;
  // Set, a tap calls it instead of collecting.
  Core::Action<> OnMedallionPicked;
  FX::VFXType fxType = FX::VFXType::Medallions;
  std::string balanceID = "medallion";

 private:
  void OnCreate() override;
  void OnPress(const Engine::Pointer& pointer) override;
  // The press collects; the tap stops here, so that what lies below the medallion does not take it too.
  void OnTap(const Engine::Pointer&) override {}
  void OnStateEntered();
  Core::Routine AutoCollect();

  bool playSpawnAnimation = true;
  Core::Ref<Engine::Animator> animator;
  std::string spawnState;
  Core::Ref<Engine::SoundSource> spawnSound;
  bool autoCollect = false;
  float autoCollectDelay = 0;
  bool updateBalance = true;
  std::vector<Core::Ref<Engine::Graphic>> renderers;

  Core::Ref<Plinth::Balance::IBalanceModel> balanceModel;
  Core::Ref<Plinth::Balance::IBalanceService> balanceService;
  Core::Ref<FX::IVFXService> vfxService;
  Core::Action<std::int64_t> onAutoCollectCompleted;
  Core::Action<> onAutoCollectFailed;
  bool hasBeenCollected = false;
  bool spawned = false;
};

}  // namespace Qor::Modules::GildedEngine
