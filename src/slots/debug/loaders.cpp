/*
 * Tries out game content with immediate-mode controls: the draw handlers both lay out the buttons
 * and act on the presses. In LoadAssetBundleDebug a press starts a routine, and a load goes from
 * web request to bundle to template to node, with its progress written to console for the next
 * drawing. The flags loading and cleaning outlive the frame and decide which buttons are offered,
 * so a routine must clear its own flag on each way out. LoadPrefabDebug needs no routine and makes
 * its node at once.
 */
#include "slots/debug/loaders.h"

#include <algorithm>

#include "core/format.h"
#include "core/runtime.h"
#include "engine/device/device.h"
#include "engine/render/canvas.h"
#include "engine/scene/scene.h"
#include "engine/ui/gui.h"

namespace Qor::Slots::Debug {
namespace {

constexpr const char* kBundleUrlKey = "BundleURL";

// Gives one line for each live object, with a name only if it is a node. The address at the end
// tells apart two objects of the same name and type, which UnloadResources needs when it compares
// two such lists.
std::vector<std::string> LoadedObjects() {
  std::vector<std::string> lines;
  for (const Core::Object* object : Core::Runtime::Current().LiveObjects()) {
    const auto* node = dynamic_cast<const Engine::Node*>(object);
    const std::string name = node != nullptr ? node->name : std::string();
    lines.push_back(name + " - T " + Core::FullName(typeid(*object)) + " - Instance " +
                    Core::Format("{0}", reinterpret_cast<std::uintptr_t>(object)));
  }
  return lines;
}

// A loader in a panel draws only while the panel shows.
bool Shows(const Engine::Component& loader) {
  if (!loader.IsActiveAndEnabled()) return false;
  const auto* canvas = loader.GetNode().GetInParents<Engine::Canvas>();
  return canvas == nullptr || canvas->Enabled();
}

}  // namespace

void LoadAssetBundleDebug::Describe(Core::TypeTable<LoadAssetBundleDebug>& type) {
  type.Base<Component>()
      .Field("BundleURL", &LoadAssetBundleDebug::BundleURL)
      .Field("PrefabName", &LoadAssetBundleDebug::PrefabName);
}

void LoadAssetBundleDebug::OnCreate() {
  const Engine::Preferences& preferences = Engine::Device::Current().preferences;
  if (preferences.HasKey(kBundleUrlKey)) BundleURL = preferences.GetString(kBundleUrlKey);
  Engine::Gui::Instance().Drawing.Add(this, &LoadAssetBundleDebug::Draw);
}

void LoadAssetBundleDebug::OnDestroy() {
  if (download) download->Abort();
}

void LoadAssetBundleDebug::Draw(Engine::Gui& gui) {
  if (!Shows(*this)) return;
  const Engine::Vec2 screen = gui.ScreenSize();
  // Sizes follow the screen: at 1000 by 500, r is 50 and b is 200, so the four load buttons start
  // at 0, 200, 400 and 600, and the cleaning buttons fill the last column from 800.
  const float r = 0.1f * screen.y;
  const float b = 0.2f * screen.x;
  BundleURL = gui.TextField({0, 0, screen.x, r}, BundleURL);
  if (!console.empty()) gui.Label({0, screen.y - r, screen.x, r}, console);
  if (!loading && !gameInstance) {
    if (gui.Button({0, r, b, r}, "Create")) StartLoad(Order::Plain);
    if (gui.Button({b, r, b, r}, "Classic Create")) StartLoad(Order::ClassicA);
    if (gui.Button({2 * b, r, b, r}, "Classic R1")) StartLoad(Order::ClassicB);
    if (gui.Button({3 * b, r, b, r}, "Classic R2")) StartLoad(Order::ClassicC);
  }
  // The button call comes last in the condition, since calling it is also what draws it. It
  // appears only once Load has unloaded the bundle, as loading stays set until then.
  if (!loading && gameInstance && gui.Button({0, r, b, r}, "Destroy")) {
    gameInstance->Destroy();
    gameInstance.Reset();
  }
  if (gui.Button({0, 2 * r, b, r}, "Save URL")) {
    Engine::Preferences& preferences = Engine::Device::Current().preferences;
    preferences.SetString(kBundleUrlKey, BundleURL);
    preferences.Save();
  }
  if (!cleaning) {
    if (gui.Button({screen.x - b, r, b, r}, "GC Sync")) Engine::ReleaseUnusedAssets();
    if (gui.Button({screen.x - b, 2 * r, b, r}, "GC Async")) StartRoutine(UnloadResources(false));
    if (gui.Button({screen.x - b, 3 * r, b, r}, "GC Async+Log")) StartRoutine(UnloadResources(true));
  }
}

void LoadAssetBundleDebug::StartLoad(Order order) {
  loading = true;
  StartRoutine(Load(order));
}

void LoadAssetBundleDebug::ReassignShaders(bool logIt) {
  // Materials of this engine carry no shader of their own, so there is nothing to put back.
  console = "Reasigning shaders";
  if (logIt) {
    Core::Log(Core::LogLevel::Debug, "Reasigning shaders");
    Core::Log(Core::LogLevel::Debug, "Materials 0");
  }
}

bool LoadAssetBundleDebug::Instantiate(Engine::Node* parent) {
  if (!loaded) return false;
  gameInstance = loaded->Instantiate(parent);
  return true;
}

// The orders share the download and differ in what follows. Plain puts the template under the
// scene's root and then unloads the bundle without the delay. The classic orders put it under this
// node and unload after a second; ReassignShaders runs before the template is loaded in ClassicA,
// between loading and instantiating in ClassicC, and after instantiating in ClassicB. Each early
// return must clear loading, or the load buttons would not come back.
Core::Routine LoadAssetBundleDebug::Load(Order order) {
  const bool classicA = order == Order::ClassicA;
  console = "Start coroutine";
  if (classicA) Core::Log(Core::LogLevel::Debug, "Start coroutine");
  download = Core::Make<Engine::WebRequest>("GET", BundleURL);
  download->Send();
  while (!download->IsDone()) {
    console = Core::Format("Loading Assets {0:0.00}%...", download->DownloadProgress() * 100.0);
    co_await Core::NextFrame();
  }
  if (!download->Succeeded()) {
    // The load buttons come back, so that a mended address can be tried at once.
    console = "WWW download had an error:" + download->Error();
    Core::LogWarning(console);
    download.Reset();
    loading = false;
    co_return;
  }
  try {
    bundle = Engine::Bundle::FromBytes(download->TakeResponseBody(),
                                       Core::Runtime::Current().Local<Core::TypeRegistry>());
  } catch (const std::exception& error) {
    console = "WWW download had an error:" + std::string(error.what());
    Core::LogWarning(console);
    download.Reset();
    loading = false;
    co_return;
  }
  download.Reset();
  // Asks Contains first, so that a missing name ends as a null template, for which Instantiate
  // returns false and the caller sets the message.
  const auto take = [this] {
    loaded = bundle->Contains(PrefabName) ? bundle->Load<Engine::Template>(PrefabName) : nullptr;
  };

  if (order == Order::Plain) {
    console = "Download complete";
    // The time shown runs from here, so it holds the one-frame wait that lets "Loading 0" be
    // drawn, the loading of the template and its instantiation.
    const double start = Core::RealTime();
    console = "Loading 0";
    co_await Core::NextFrame();
    take();
    console = "Loading 1";
    if (Instantiate(&Engine::Scene::Current().Root())) {
      console = "Instantiation time " + Core::Format("{0}", Core::RealTime() - start);
    } else {
      console = "There is no " + PrefabName + " in the bundle";
    }
    Core::Log(Core::LogLevel::Debug, "Unloading bundle");
    bundle->Unload();
    co_await Core::NextFrame();
    loading = false;
    co_return;
  }

  if (classicA) Core::Log(Core::LogLevel::Debug, "Download complete");
  const auto instantiate = [this, classicA] {
    console = "Instantiating";
    if (classicA) Core::Log(Core::LogLevel::Debug, "Instantiating");
    if (!Instantiate(&GetNode())) console = "There is no " + PrefabName + " in the bundle";
  };
  if (classicA) {
    ReassignShaders(true);
    co_await Core::NextFrame();
  }
  console = "Loading prefab";
  if (classicA) Core::Log(Core::LogLevel::Debug, "Loading prefab");
  co_await Core::NextFrame();
  take();
  co_await Core::NextFrame();
  if (order == Order::ClassicC) {
    ReassignShaders(false);
    co_await Core::NextFrame();
  }
  instantiate();
  co_await Core::NextFrame();
  if (order == Order::ClassicB) {
    ReassignShaders(false);
    co_await Core::NextFrame();
  }
  Core::Log(Core::LogLevel::Debug, "Unloading bundle with delay");
  co_await Core::Seconds(1);
  bundle->Unload();
  co_await Core::NextFrame();
  // Comes after the unload, because Draw would otherwise offer a new load that replaces bundle
  // while this routine still has to use it.
  loading = false;
  console.clear();
}

Core::Routine LoadAssetBundleDebug::UnloadResources(bool logIt) {
  cleaning = true;
  console = "Unloading unused assets";
  std::vector<std::string> before;
  if (logIt) before = LoadedObjects();
  Engine::ReleaseUnusedAssets();
  // What is released goes at the end of the frame.
  co_await Core::NextFrame();
  if (logIt) {
    const std::vector<std::string> after = LoadedObjects();
    Core::Log(Core::LogLevel::Debug,
              Core::Format("Before OBJ {0} after OBJ {1}", before.size(), after.size()));
    Core::Log(Core::LogLevel::Debug, Core::Format("Before {0} after {1}", before.size(), after.size()));
    // Logs what has gone, whatever was added meanwhile: with A, B, C before and A, C, D after,
    // both counts are 3 and only B is logged.
    for (const std::string& line : before) {
      if (std::ranges::find(after, line) == after.end()) Core::Log(Core::LogLevel::Debug, line);
    }
  }
  cleaning = false;
  console.clear();
}

void LoadPrefabDebug::Describe(Core::TypeTable<LoadPrefabDebug>& type) {
  type.Base<Component>().Field("gamePrefab", &LoadPrefabDebug::gamePrefab);
}

void LoadPrefabDebug::OnCreate() {
  Engine::Gui::Instance().Drawing.Add(this, &LoadPrefabDebug::Draw);
}

void LoadPrefabDebug::Draw(Engine::Gui& gui) {
  if (!Shows(*this)) return;
  const float x = gui.ScreenSize().x - 75;
  if (!gameInstance) {
    // The button is asked before gamePrefab, so it is drawn even when no template is set; a press
    // then does nothing.
    if (gui.Button({x, 5, 70, 30}, "Create") && gamePrefab) {
      gameInstance = gamePrefab->Instantiate(&Engine::Scene::Current().Root());
    }
  } else if (gui.Button({x, 5, 70, 30}, "Destroy")) {
    gameInstance->Destroy();
    gameInstance.Reset();
  }
  if (gui.Button({x, 40, 70, 30}, "GC")) Engine::ReleaseUnusedAssets();
}

}  // namespace Qor::Slots::Debug
