#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/device/device.h"
#include "plinth/assets/asset_loading_service.h"
#include "plinth/assets/installer.h"
#include "plinth/screens/popup_service.h"
#include "plinth/screens/screen_manager.h"
#include "support/plinth/account_test.h"

namespace Testing {

// The real asset service, screens and popups, on top of the real accounts. Bundles are packed from the
// sources inside the test, and downloaded from the local backend:
//
//   LoadBundle("shop");
//   Engine::Node& shop = ShowPopup("Panel_Shop");
//   Tap("BUY");
class ScreensTest : public AccountTest {
 protected:
  // `registerTypes` must know every type that the test's bundles name, Engine's and Plinth's included.
  explicit ScreensTest(void (*registerTypes)(Core::TypeRegistry&) = &RegisterFramework);

  static void RegisterFramework(Core::TypeRegistry& registry);

  // Signs in and loads "coreuiassets"; the helpers below call it. Bind your own services before.
  void StartScreens();

  // Puts a folder of tests/content/ or content/ on the backend, or the text as a bundle of that name.
  void Publish(const std::string& bundleId, std::string_view yaml = {});
  // Publishes and loads it.
  void LoadBundle(const std::string& bundleId, std::string_view yaml = {});
  // Steps until the popup is up and has finished opening. Throws when it does not come.
  Engine::Node& ShowPopup(const std::string& assetId, std::any params = {});
  Engine::Node& ShowScreen(const std::string& assetId);
  void PressBack();

  Plinth::AssetLoading::IAssetLoadingService& Assets() {
    return Get<Plinth::AssetLoading::IAssetLoadingService>();
  }
  Plinth::ScreenManagement::IPopupService& Popups() { return Get<Plinth::ScreenManagement::IPopupService>(); }
  Plinth::ScreenManagement::IScreenManager& Manager() {
    return Get<Plinth::ScreenManagement::IScreenManager>();
  }
  Plinth::ScreenManagement::IScreenModel& Model() { return Get<Plinth::ScreenManagement::IScreenModel>(); }

  // Empty at first; it stands for the files shipped with the app.
  std::filesystem::path PackageFolder() const { return app.GetDevice().PackageFolder(); }

  Plinth::AssetLoading::AssetLoadingMonoInstaller& assetInstaller =
      installer.GetNode().Add<Plinth::AssetLoading::AssetLoadingMonoInstaller>();

 private:
  ScreensTest(void (*registerTypes)(Core::TypeRegistry&), std::shared_ptr<TempFolder> package);

  std::shared_ptr<TempFolder> packageFolder;
  bool screensStarted = false;
};

}  // namespace Testing
