// The big-prize machine's page of the debug console.
#pragma once

#include <cstdint>

#include "engine/debug/console.h"

namespace Qor::Modules::GildedEngine {

class IGildedEngineModel;
class WhirlboxPlayback;

// The chance of each colour slot at the machine's present level, and a switch for each that forces the result
// of the next drop. The page is listed while the machine is open; there is none in a release build.
class GildedEngineSROptions final : public Engine::Debug::OptionsPage {
 public:
  // Keeps both, until the next registration, and lists the page where there is a console.
  static void RegisterOptions(IGildedEngineModel& model, WhirlboxPlayback& playback);
  static void RemoveOptions();
  // -1 releases it. Ignored without a registered board, and in a release build.
  static void ForceResult(std::int32_t index);

  GildedEngineSROptions();

 protected:
  void OnRetire() override;

 private:
  Core::Own<Engine::Debug::OptionContainer> options;
};

}  // namespace Qor::Modules::GildedEngine
