#pragma once

#include <string>
#include <utility>
#include <vector>

#include "slots/spin/remote_config.h"

namespace Qor::Slots::Debug {

// Steers what the next spins show. A mode lasts until another is chosen.
class IForceReelPM {
 public:
  virtual ~IForceReelPM() = default;

  // Every request asks the backend for these stops, as in "4,0,17".
  virtual void ForceReel(const std::string& reelValue, const std::string& extraArgs) = 0;
  // Every reply is replaced by this JSON text.
  virtual void ForceLocalSpin(const std::string& spinData) = 0;
  virtual void StopForceReel() = 0;

  virtual const std::vector<DebugSpinRequestVO>& GetSpinRequestVOs() const = 0;
  virtual const std::vector<DebugLocalSpinVO>& GetDebugLocalSpinVOs() const = 0;
};

class ForceReelPM final : public Core::Object, public IForceReelPM {
 public:
  ForceReelPM(RemoteConfigVO& config, std::vector<DebugSpinRequestVO> debugSpins,
              std::vector<DebugLocalSpinVO> debugLocalSpins)
      : config(config), debugSpins(std::move(debugSpins)), debugLocalSpins(std::move(debugLocalSpins)) {}

  void ForceReel(const std::string& reelValue, const std::string& extraArgs) override {
    config.ForceReel(reelValue, extraArgs);
  }
  void ForceLocalSpin(const std::string& spinData) override { config.ForceLocalSpin(spinData); }
  void StopForceReel() override { config.StopForceReel(); }

  const std::vector<DebugSpinRequestVO>& GetSpinRequestVOs() const override { return debugSpins; }
  const std::vector<DebugLocalSpinVO>& GetDebugLocalSpinVOs() const override { return debugLocalSpins; }

 private:
  RemoteConfigVO& config;
  std::vector<DebugSpinRequestVO> debugSpins;
  std::vector<DebugLocalSpinVO> debugLocalSpins;
};

}  // namespace Qor::Slots::Debug
