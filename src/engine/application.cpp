#include "engine/application.h"

#include <algorithm>
#include <chrono>
#include <ctime>

#include "engine/audio/sound_source.h"
#include "engine/device/device.h"
#include "engine/device/files.h"
#include "engine/device/register.h"
#include "engine/input/input.h"
#include "engine/net/network.h"
#include "engine/net/register.h"
#include "engine/register.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene.h"

#if __has_include(<malloc.h>)
#include <malloc.h>
#endif

namespace Engine {
namespace {

constexpr float kMinimizedFrameSeconds = 0.25f;

DeviceOptions WithPackageFolder(DeviceOptions options) {
  if (options.packageFolder.empty()) options.packageFolder = ExecutableFolder().parent_path() / "content";
  return options;
}

// Pictures are decoded into buffers of several megabytes that live only until they are uploaded. Once the
// first of them is freed, the C library would raise its threshold and serve the next from the heap, which
// keeps what is freed there; with the threshold fixed, each is mapped on its own and given back when it is
// freed.
void GiveLargeBuffersBack() {
#ifdef M_MMAP_THRESHOLD
  constexpr int kMappedFromBytes = 256 * 1024;
  mallopt(M_MMAP_THRESHOLD, kMappedFromBytes);
#endif
}

double SteadySeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

double ThreadProcessorSeconds() {
  timespec spent{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &spent);
  return static_cast<double>(spent.tv_sec) + static_cast<double>(spent.tv_nsec) * 1e-9;
}

}  // namespace

Application::Application(const ApplicationOptions& options)
    : drawing(!options.headless),
      scene(Core::Make<Scene>()),
      renderer(Core::Make<Renderer>(*scene)),
      input(Core::Make<Input>(*renderer)),
      container(Core::Make<Core::Container>()) {
  GiveLargeBuffersBack();
  Core::Runtime& runtime = Core::Runtime::Current();
  auto& types = runtime.Local<Core::TypeRegistry>();
  (options.registerTypes != nullptr ? options.registerTypes : Register)(types);

  Resize(options.headless ? Vec2(options.window.width, options.window.height)
                          : renderer->OpenWindow(options.window).Size());
  runtime.On(Core::Phase::Draw).Add(this, &Application::Draw);

  container->BindReference(types);
  container->BindInstance(*scene);
  container->BindInstance(*renderer);
  container->BindInstance(*input);
  InstallNetwork(*container);
  device = InstallDevice(*container, WithPackageFolder(options.device));
  if (!options.headless && !options.mute) SoundSystem::Current().OpenDevice();
  device->PauseChanged.Add(this, [](bool paused) { SoundSystem::Current().paused = paused; });
  // Last, because the container must not be left holding an application whose construction has failed.
  container->BindInstance(*this);
}

// Screens go first, then the services they use, and the window only once every picture has been freed.
Application::~Application() {
  Core::Runtime& runtime = Core::Runtime::Current();
  Core::Guarded([this] { device->Quit(); });
  runtime.BeginShutdown();
  scene->Clear();
  container->Dispose();
  container.Reset();
  scene->Clear();
  runtime.Collect();
  input.Reset();
  renderer.Reset();
  scene.Reset();
  runtime.Collect();
}

const Core::TypeRegistry& Application::Types() const {
  return Core::Runtime::Current().Local<Core::TypeRegistry>();
}

void Application::Post(const WindowEvent& event) {
  using Kind = WindowEvent::Kind;
  input->Post(event);
  if (event.kind == Kind::FocusGained || event.kind == Kind::FocusLost) {
    device->SetFocus(event.kind == Kind::FocusGained);
  } else if (event.kind == Kind::Minimized || event.kind == Kind::Restored) {
    device->SetPaused(event.kind == Kind::Minimized);
    if (Window* window = renderer->GetWindow()) window->SetMinimizedOffscreen(event.kind == Kind::Minimized);
  } else if (event.kind == Kind::Resized && renderer->GetWindow() != nullptr) {
    Resize(renderer->GetWindow()->Size());
  } else if (event.kind == Kind::Quit) {
    device->Quit();
  }
}

void Application::Resize(Vec2 pixels) {
  SetScreenSize(pixels);
  scene->SetViewSize(ScreenSize() / DesignScale(ScreenSize()));
}

// Work started by the routines that background results resume is waited for too, as a real frame would
// have it if the threads were quick.
void Application::Step(double seconds) {
  if (stepsWaitForRequests) Network::Current().WaitUntilIdle();
  Core::Runtime& runtime = Core::Runtime::Current();
  do runtime.WaitForBackgroundWork();
  while (runtime.IdleUntil(std::chrono::steady_clock::now()));
  RunFrame(seconds);
}

void Application::StepInRealTime() {
  WaitForNextFrame();
  Window* window = renderer->GetWindow();
  if (window != nullptr && !window->IsOffscreen()) {
    while (const std::optional<WindowEvent> event = window->Poll()) Core::Guarded([&] { Post(*event); });
  }
  const double now = SteadySeconds();
  const double before = std::exchange(lastFrameStart, now);
  RunFrame(before > 0 ? now - before : 1.0 / 60);
}

void Application::Run() {
  while (!device->IsQuitting()) StepInRealTime();
}

void Application::RunFrame(double seconds) {
  const double start = SteadySeconds();
  const double processorStart = ThreadProcessorSeconds();
  Core::Runtime::Current().Step(seconds);
  lastFrameCost = SteadySeconds() - start;
  lastFrameProcessorCost = ThreadProcessorSeconds() - processorStart;
}

// Frames keep to a fixed beat; one that is late starts a new beat instead of being made up for.
void Application::WaitForNextFrame() {
  Window* window = renderer->GetWindow();
  if (window != nullptr && window->IsMinimized()) window->WaitForEvent(kMinimizedFrameSeconds);

  const double now = SteadySeconds();
  const auto wait = std::chrono::duration<double>(std::max(nextFrameDue - now, 0.0));
  Core::Runtime::Current().IdleUntil(std::chrono::steady_clock::now() +
                                     std::chrono::duration_cast<std::chrono::steady_clock::duration>(wait));
  nextFrameDue = std::max(nextFrameDue, now) + 1.0 / (targetFrameRate > 0 ? targetFrameRate : 60);
}

void Application::Draw() {
  const Window* window = renderer->GetWindow();
  if (drawing && (window == nullptr || !window->IsMinimized())) renderer->Draw();
}

}  // namespace Engine
