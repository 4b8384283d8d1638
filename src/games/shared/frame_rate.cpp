/*
 * Averages the frame rate over a period and shows it as coloured text. FrameRateMeter does the
 * measuring; the two components feed it the frame time, one from its update and one from the GUI
 * drawing pass, and change their text when a reading comes back.
 */
#include "games/shared/frame_rate.h"

#include <cmath>

#include "core/build.h"
#include "core/format.h"
#include "core/runtime.h"
#include "core/type_table.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"

namespace Games::Shared {
namespace {

using Core::kDevelopmentBuild;

float TimeScale(const Core::FrameTime& time) {
  // The fallback of 1 avoids dividing by zero on a frame that took no real time.
  return time.unscaledDelta > 0 ? time.delta / time.unscaledDelta : 1;
}

}  // namespace

std::optional<FrameRateReading> FrameRateMeter::Tick(float delta, float timeScale) {
  timeleft -= delta;
  // Dividing the scale by the scaled delta gives the real rate: at half speed a 0.02 s frame has a
  // delta of 0.01, and 0.5 / 0.01 = 50.
  if (delta > 0) accum += timeScale / delta;
  ++frames;
  if (timeleft > 0) return std::nullopt;
  const float fps = frames > 0 ? accum / static_cast<float>(frames) : 0;
  accum = 0;
  frames = 0;
  timeleft = updateInterval;
  return Reading(fps);
}

FrameRateReading FrameRateMeter::Reading(float fps) {
  FrameRateReading reading;
  reading.fps = fps;
  reading.text = fmt::format("{:.2f} FPS", fps);
  // Tests the unrounded rate, so 9.999 reads "10.00 FPS" and is still red; exactly 10 is yellow
  // and exactly 30 green.
  if (fps < 10) {
    reading.color = Engine::Color(1, 0, 0, 1);
  } else if (fps < 30) {
    reading.color = Engine::Color(1, 0.92156863f, 0.015686275f, 1);
  } else {
    reading.color = Engine::Color(0, 1, 0, 1);
  }
  return reading;
}

void FPSHUD::Describe(Core::TypeTable<FPSHUD>& type) {
  type.Base<Engine::Component>().Inject(&FPSHUD::Init).Field("updateInterval", &FPSHUD::updateInterval);
}

void FPSHUD::Init(Qor::Services::ScreenManagerService::IScreenModel& screenModel) {
  _screenModel = &screenModel;
}

void FPSHUD::OnStart() {
  if (!kDevelopmentBuild) GetNode().SetActive(false);
  label = GetNode().Get<Engine::Label>();
  if (label == nullptr) {
    Core::Log(Core::LogLevel::Error, "UtilityFramesPerSecond needs a GUIText component!");
    SetEnabled(false);
    return;
  }
  meter.updateInterval = updateInterval;
  // The meter starts with no time left, so without this the first frame would end a period by
  // itself.
  meter.timeleft = updateInterval;
}

void FPSHUD::OnUpdate() {
  if (label == nullptr) return;
  const Core::FrameTime& time = Core::Runtime::Current().Time();
  if (auto reading = meter.Tick(time.delta, TimeScale(time))) {
    label->text = reading->text;
    label->color = reading->color;
  }
}

void OnGuiFps::Describe(Core::TypeTable<OnGuiFps>& type) {
  type.Base<Engine::Component>().Field("updateInterval", &OnGuiFps::updateInterval);
}

void OnGuiFps::OnStart() {
  if (!kDevelopmentBuild) return;
  meter.updateInterval = updateInterval;
  meter.timeleft = updateInterval;
  Engine::Gui::Instance().Drawing.Add(this, &OnGuiFps::Draw);
}

void OnGuiFps::Draw(Engine::Gui& gui) {
  // The subscription to the drawing pass does not depend on the component's state, so that is
  // checked here.
  if (!IsActiveAndEnabled()) return;
  const Core::FrameTime& time = Core::Runtime::Current().Time();
  if (auto reading = meter.Tick(time.delta, TimeScale(time))) {
    fpsTxtStr = reading->text;
    txtStyle.color = reading->color;
  }
  const Engine::Vec2 screen = gui.ScreenSize();
  gui.Label({screen.x - 100, std::floor(screen.y / 2), 100, 20}, fpsTxtStr, txtStyle);
}

}  // namespace Games::Shared
