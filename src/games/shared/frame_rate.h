// Frame-rate displays for development builds: one in a label of the scene, one drawn at the screen's right
// edge. Both measure the same way, over periods of `updateInterval` seconds.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/math.h"
#include "engine/render/label.h"
#include "engine/scene/component.h"
#include "engine/ui/gui.h"
#include "host/presentation_services.h"

namespace Games::Shared {

struct FrameRateReading {
  float fps = 0;
  std::string text;
  Engine::Color color;
};

// Sums the rate of each frame and gives the average when a period ends: red below 10, yellow below 30,
// green above.
class FrameRateMeter {
 public:
  std::optional<FrameRateReading> Tick(float delta, float timeScale);
  static FrameRateReading Reading(float fps);

  float updateInterval = 0.5f;
  float accum = 0;
  std::int32_t frames = 0;
  float timeleft = 0;
};

class FPSHUD final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<FPSHUD>& type);
  void Init(Qor::Services::ScreenManagerService::IScreenModel& screenModel);

  float updateInterval = 0.5f;

 private:
  void OnStart() override;
  void OnUpdate() override;

  FrameRateMeter meter;
  Engine::Label* label = nullptr;
  Qor::Services::ScreenManagerService::IScreenModel* _screenModel = nullptr;
};

// Draws the reading in the engine's immediate-mode pass, right-aligned in bold, 100 by 20 pixels at the
// screen's right edge, half-way down.
class OnGuiFps final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<OnGuiFps>& type);

  float updateInterval = 0.5f;
  std::string fpsTxtStr;
  // Right-aligned and bold, in the colour of the last reading.
  Engine::GuiTextStyle txtStyle{.align = Engine::Align::Right, .bold = true};

 private:
  void OnStart() override;
  void Draw(Engine::Gui& gui);

  FrameRateMeter meter;
};

}  // namespace Games::Shared
