#pragma once

#include <filesystem>
#include <string>

namespace Engine {

// What the app presents itself as, to the backend and to the platform's store.
enum class Platform { Android, IPhone, Other };

struct DeviceOptions {
  // Where everything is stored; the XDG data folder when empty.
  std::filesystem::path dataFolder;
  // The files shipped with the app.
  std::filesystem::path packageFolder;
  std::string appVersion = "1.0.0";
  // The dynamic link that started the app, if any.
  std::string link;
  // Without it, addresses are only announced through Device::UrlOpened.
  bool useBrowser = false;
  // Whether the player confirms each purchase on the store's own sheet.
  bool confirmPurchases = false;
  Platform platform = Platform::Android;
  // Such as "US"; the country of the machine's locale when empty.
  std::string country;
};

}  // namespace Engine
