#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "core/event.h"
#include "engine/device/ad_network.h"
#include "engine/device/android_plugin.h"
#include "engine/device/crash_reporter.h"
#include "engine/device/device_options.h"
#include "engine/device/local_notifications.h"
#include "engine/device/marketing_messages.h"
#include "engine/device/platform_services.h"
#include "engine/device/platform_store.h"
#include "engine/device/preferences.h"
#include "engine/device/sign_in.h"
#include "engine/device/system_facts.h"

namespace Engine {

// The machine that the game runs on: its folders, the app's focus and pause state, and the platform's
// services. A runtime has one at a time.
class Device final : public Core::Object {
  // First, because the services below are built from it.
  DeviceOptions options;
  Preferences platformStorage;

 public:
  static constexpr char kAppIdentifier[] = "com.qor.brightwell";

  explicit Device(DeviceOptions options);

  // For static code; services have the device or its parts injected. Throws when there is none.
  static Device& Current();
  static Device* TryCurrent();

  const std::filesystem::path& DataFolder() const { return options.dataFolder; }
  const std::filesystem::path& PackageFolder() const { return options.packageFolder; }
  const std::string& AppVersion() const { return options.appVersion; }
  Engine::Platform Platform() const { return options.platform; }
  // Sixteen hexadecimal digits, random and fixed for the data folder.
  std::string Id() { return StoredId("deviceId").substr(0, 16); }
  std::string InstallId() { return StoredId("installId"); }
  const SystemFacts& Facts();

  // The window, or a test, reports these. The events are raised on changes only.
  bool HasFocus() const { return focused; }
  bool IsPaused() const { return paused; }
  void SetFocus(bool hasFocus);
  void SetPaused(bool isPaused);
  // Raises Quitting, once. The frame loop ends when it sees IsQuitting.
  void Quit();
  bool IsQuitting() const { return quitting; }

  // Hands a web, mail or store address to the desktop, without a shell. Any other is refused with a warning.
  void OpenUrl(const std::string& url);
  // The same for a file that the app itself has written.
  void OpenFile(const std::filesystem::path& file) {
    Open("file://" + std::filesystem::absolute(file).string());
  }
  void Vibrate() { Vibrated.Raise(); }
  void SetKeepAwake(bool awake);
  bool KeepsAwake() const { return keepAwake; }

  Core::Event<bool> FocusChanged;
  Core::Event<bool> PauseChanged;
  Core::Event<> Quitting;
  Core::Event<std::string> UrlOpened;
  Core::Event<> Vibrated;

  Preferences preferences;
  CrashReporter crashReporter;
  AndroidPlugin plugin;
  OnlineServices onlineServices;
  PlatformStore store;
  SocialSignIn socialSignIn;
  ReviewPrompt reviewPrompt;
  DynamicLinks dynamicLinks;
  SupportDesk supportDesk;
  AdNetwork adNetwork;
  LocalNotificationScheduler notifications;
  MarketingMessages marketing;

 private:
  void OnRetire() override;
  void Open(const std::string& url);
  std::string StoredId(std::string_view key);

  std::optional<SystemFacts> facts;
  bool focused = true;
  bool paused = false;
  bool quitting = false;
  bool keepAwake = false;
};

}  // namespace Engine
