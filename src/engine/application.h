#pragma once

#include <cstdint>

#include "core/container.h"
#include "core/runtime.h"
#include "core/type_registry.h"
#include "engine/device/device_options.h"
#include "engine/render/window.h"

namespace Engine {

class Device;
class Input;
class Renderer;
class Scene;

struct ApplicationOptions {
  // Adds all the types that content may name; Engine::Register when not given.
  void (*registerTypes)(Core::TypeRegistry&) = nullptr;
  // With no package folder, it is "content" beside the folder of the program.
  DeviceOptions device;
  // Its size is the screen's, also with no window.
  WindowOptions window;
  // No window and no sound; nothing is drawn unless `drawing` is switched on or a screenshot is taken.
  bool headless = true;
  bool mute = false;
};

// The engine put together: the scene, input, drawing, sound and the device, and the root container that binds
// them. Create the runtime first, which brings the clock and the seed; it must outlive the application.
class Application final : public Core::Object {
 public:
  // Throws, with a message meant for the player, when a window is wanted and there is no display.
  explicit Application(const ApplicationOptions& options);
  ~Application() override;

  Core::Container& GetContainer() const { return *container; }
  const Core::TypeRegistry& Types() const;
  Scene& GetScene() const { return *scene; }
  Input& GetInput() const { return *input; }
  Renderer& GetRenderer() const { return *renderer; }
  Device& GetDevice() const { return *device; }

  // Takes an event of the window, or one that a script has made up.
  void Post(const WindowEvent& event);
  void Resize(Vec2 pixels);

  // One frame of a stepped run. Requests and background work finish first, so that the run can be repeated.
  void Step(double seconds = 1.0 / 60);
  // One frame by the wall clock, after waiting until it is due.
  void StepInRealTime();
  // Runs in real time until the device quits.
  void Run();

  // The seconds that the last frame's work took, without any waiting.
  double LastFrameCost() const { return lastFrameCost; }
  // The processor time of this thread in the same frame: the same unless other work on the machine delays it.
  double LastFrameProcessorCost() const { return lastFrameProcessorCost; }

  int targetFrameRate = 60;
  bool drawing = false;
  // Switch it off to step frames while a server holds a reply back.
  bool stepsWaitForRequests = true;

 private:
  void RunFrame(double seconds);
  void WaitForNextFrame();
  void Draw();

  Core::Own<Scene> scene;
  Core::Own<Renderer> renderer;
  Core::Own<Input> input;
  Core::Own<Core::Container> container;
  Core::Ref<Device> device;
  double lastFrameStart = 0;
  double nextFrameDue = 0;
  double lastFrameCost = 0;
  double lastFrameProcessorCost = 0;
};

}  // namespace Engine
