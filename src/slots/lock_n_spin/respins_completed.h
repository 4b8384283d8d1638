#pragma once

#include "core/container.h"
#include "slots/bets/bet_model.h"
#include "slots/providers/providers.h"
#include "slots/reels/spin_scheduler.h"
#include "slots/spin/remote_config.h"
#include "slots/win_tiers/model.h"

namespace Qor::Slots::CommonModules::LockSpin {

// Reads the respins' win as the respins end. Nothing is announced with it yet.
class PublishReSpinCompletedSignal final : public Core::Object {
 public:
  PublishReSpinCompletedSignal(ISpinDataProvider& spinData, IReelsContainerPM& reels, IBetModel& bets,
                               const RemoteConfigVO& remoteConfig, Core::Container& container,
                               WinTiersSystem::MetricsBigWinTypeCalculator& bigWinTypes);

  // The win of the respins that the latest spin ended, or none.
  std::optional<std::int64_t> RespinsWin() const;

 private:
  void OnSpinCompleted();

  ISpinDataProvider& spinData;
  RemoteConfigVO remoteConfig;
};

}  // namespace Qor::Slots::CommonModules::LockSpin
