/*
 * Sets up the folders and stored files that the services work on, makes the device reachable from
 * the current runtime, and passes on changes of focus, pause and quitting. The constructor
 * resolves the options first, since the storage paths are built from them. The state setters store
 * the new value before they raise their event, so handlers already see it. Preferences are saved
 * on pause changes, on quitting and on retirement.
 */
#include "engine/device/device.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <stdexcept>

#include "core/guid.h"
#include "core/runtime.h"
#include "core/text.h"
#include "engine/device/files.h"

namespace Engine {
namespace {

struct CurrentDevice {
  Core::Ref<Device> device;
};

// Addresses come from links and from the backend, and the desktop's opener would also run local files.
constexpr std::array kOpenableSchemes{"https://", "http://", "mailto:", "market://"};

DeviceOptions WithFolders(DeviceOptions options) {
  if (options.dataFolder.empty()) options.dataFolder = DefaultDataFolder();
  // Absolute, so that a later change of the working directory does not move the files.
  options.dataFolder = std::filesystem::absolute(options.dataFolder);
  if (!options.packageFolder.empty())
    options.packageFolder = std::filesystem::absolute(options.packageFolder);
  CreatePrivateFolder(options.dataFolder);
  return options;
}

}  // namespace

Device::Device(DeviceOptions given)
    : options(WithFolders(std::move(given))),
      platformStorage(options.dataFolder / "platform.json"),
      preferences(options.dataFolder / "preferences.json"),
      crashReporter(options.dataFolder / "crash-reports.jsonl"),
      plugin(*this),
      store(platformStorage),
      socialSignIn(platformStorage),
      marketing(options.packageFolder) {
  // Current and TryCurrent look here; a newer device on the same runtime takes the place of an
  // older one.
  Core::Runtime::Current().Local<CurrentDevice>().device = this;
  store.confirmPurchases = options.confirmPurchases;
  if (!options.link.empty()) dynamicLinks.Receive(options.link);
}

Device& Device::Current() {
  Device* device = TryCurrent();
  if (device == nullptr) throw std::logic_error("There is no device: create an Engine::Device first.");
  return *device;
}

Device* Device::TryCurrent() {
  Core::Runtime* runtime = Core::Runtime::TryCurrent();
  return runtime != nullptr ? runtime->Local<CurrentDevice>().device.Get() : nullptr;
}

const SystemFacts& Device::Facts() {
  if (!facts) {
    facts = ReadSystemFacts();
    if (!options.country.empty()) facts->country = options.country;
  }
  return *facts;
}

void Device::SetFocus(bool hasFocus) {
  if (std::exchange(focused, hasFocus) != hasFocus) FocusChanged.RaiseGuarded(hasFocus);
}

void Device::SetPaused(bool isPaused) {
  if (std::exchange(paused, isPaused) == isPaused) return;
  // Handlers may still change preferences, so the save comes after them.
  PauseChanged.RaiseGuarded(isPaused);
  preferences.Save();
}

void Device::Quit() {
  // The old flag is returned, so a second call, even from a Quitting handler, ends here.
  if (std::exchange(quitting, true)) return;
  Quitting.RaiseGuarded();
  preferences.Save();
}

void Device::OpenUrl(const std::string& url) {
  const auto isItsScheme = [&url](const char* scheme) { return Core::StartsWithIgnoreCase(url, scheme); };
  if (std::ranges::none_of(kOpenableSchemes, isItsScheme)) {
    Core::LogWarning("This kind of address is not opened: " + url);
    return;
  }
  Open(url);
}

void Device::Open(const std::string& url) {
  // The event below is raised even when the desktop is not asked or fails.
  if (options.useBrowser && SDL_OpenURL(url.c_str()) != 0) {
    Core::LogWarning(std::string("The address could not be opened: ") + SDL_GetError());
  }
  UrlOpened.Raise(url);
}

void Device::SetKeepAwake(bool awake) {
  keepAwake = awake;
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return;
  if (awake) {
    SDL_DisableScreenSaver();
  } else {
    SDL_EnableScreenSaver();
  }
}

void Device::OnRetire() {
  preferences.Save();
}

std::string Device::StoredId(std::string_view key) {
  // A new id is saved at once, so that the next run finds the same one.
  if (platformStorage.GetString(key).empty()) {
    platformStorage.SetString(key, Core::Guid::New().ToDigits());
    platformStorage.Save();
  }
  return platformStorage.GetString(key);
}

}  // namespace Engine
