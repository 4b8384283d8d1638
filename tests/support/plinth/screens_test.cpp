/*
 * Runs the screen, popup and asset services on top of the signed-in accounts. StartScreens
 * installs them and signs in; Publish packs a bundle into the backend's folder, and LoadBundle
 * then has the asset service load it from there. ShowPopup and ShowScreen start everything on
 * demand and step until the screen reports itself.
 */
#include "support/plinth/screens_test.h"

#include "engine/device/files.h"
#include "engine/register.h"
#include "pack/packer.h"
#include "plinth/register.h"
#include "plinth/screens/installer.h"
#include "plinth/ui/iris.h"
#include "plinth/ui/navigation.h"
#include "support/engine/content.h"
#include "support/paths.h"

namespace Testing {

// The folder is made here because its path goes into the options of the base class, which is built
// before any member. The private constructor then moves it into packageFolder, which keeps it
// alive.
ScreensTest::ScreensTest(void (*registerTypes)(Core::TypeRegistry&))
    : ScreensTest(registerTypes, std::make_shared<TempFolder>()) {}

ScreensTest::ScreensTest(void (*registerTypes)(Core::TypeRegistry&), std::shared_ptr<TempFolder> package)
    : AccountTest({.registerTypes = registerTypes, .device = {.packageFolder = package->Path()}}),
      packageFolder(std::move(package)) {}

void ScreensTest::RegisterFramework(Core::TypeRegistry& registry) {
  Engine::Register(registry);
  Plinth::Register(registry);
}

void ScreensTest::StartScreens() {
  // Set before the work, because the LoadBundle at the end calls StartScreens again and must
  // return from it at once.
  if (std::exchange(screensStarted, true)) return;
  const auto boot = PackYaml("Layers: {use: boot/ScreenLayers}", app.Types());
  Engine::Node& layers = boot->Load<Engine::Template>("Layers")->Instantiate();
  // The installers run before SignIn, which starts the container. BindMissingScreens then finds
  // these services bound and leaves them in place.
  layers.Require<Plinth::ScreenManagement::ScreenManagementMonoInstaller>().InstallBindings(container);
  assetInstaller.InstallBindings(container);
  container.Install<Qor::Modules::UI::Iris::IrisServiceInstaller>();
  container.Install<Qor::Modules::Navigation::NavigationInstaller>();
  SignIn();
  LoadBundle("coreuiassets");
}

void ScreensTest::Publish(const std::string& bundleId, std::string_view yaml) {
  const TempFolder written;
  // Text is written to a temporary root as a single test.yaml. Without text, a folder in
  // tests/content wins over one of the same name in content.
  std::filesystem::path root = SourceDir() / "tests/content";
  if (!yaml.empty()) {
    root = written.Path();
    Engine::WriteFileAtomically(root / bundleId / "test.yaml", yaml);
  } else if (!is_directory(root / bundleId)) {
    root = SourceDir() / "content";
  }
  Pack::PackFolder(bundleId,
                   {.roots = {root, SourceDir() / "tests/content", SourceDir() / "content"},
                    .output = backend.BundleFolder()},
                   app.Types());
}

void ScreensTest::LoadBundle(const std::string& bundleId, std::string_view yaml) {
  StartScreens();
  Publish(bundleId, yaml);
  Await([&](Core::Action<> done) { Assets().LoadBundle(bundleId, done); });
}

Engine::Node& ScreensTest::ShowPopup(const std::string& assetId, std::any params) {
  StartScreens();
  Core::Ref<Engine::Node> popup;
  Await([&](Core::Action<> done) {
    Popups().ShowModalScreen(assetId,
                             {.enqueue = false,
                              .paramsObject = std::move(params),
                              .screenShownCallback = done,
                              .onInstantiated = {&owner, [&](Engine::Node& node) { popup = node; }}});
  });
  StepSeconds(0.5);
  return *popup;
}

Engine::Node& ScreensTest::ShowScreen(const std::string& assetId) {
  StartScreens();
  Await([&](Core::Action<> done) {
    // Added before ShowScreen, so that a screen that loads inside the call still ends the wait.
    Manager().ScreenLoaded.Add(done);
    Manager().ShowScreen(assetId);
  });
  return *Core::Ref(Model().CurrentScreenTransform());
}

void ScreensTest::PressBack() {
  robot.PressKey(Engine::Input::kBackKey);
  Step();
}

}  // namespace Testing
