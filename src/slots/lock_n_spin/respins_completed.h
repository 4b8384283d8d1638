#pragma once

#include "slots/providers/providers.h"
#include "slots/reels/spin_scheduler.h"
#include "slots/spin/remote_config.h"

namespace Qor::Slots::CommonModules::LockSpin {

// Reads the respins' win as the respins end. Nothing is announced with it yet.
class PublishReSpinCompletedSignal final : public Core::Object {
 public:
  // Without the spin service's configuration, only the standard respins are known.
  PublishReSpinCompletedSignal(ISpinDataProvider& spinData, IReelsContainerPM& reels,
                               const RemoteConfigVO* remoteConfig);

  // The win of the respins that the latest spin ended, or none.
  std::optional<std::int64_t> RespinsWin() const;

 private:
  void OnSpinCompleted();

  ISpinDataProvider& spinData;
  RemoteConfigVO remoteConfig;
};

}  // namespace Qor::Slots::CommonModules::LockSpin
