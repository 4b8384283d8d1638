#include "plinth/device/android_native_interface.h"

#include "core/format.h"
#include "core/json.h"
#include "core/runtime.h"
#include "plinth/android/call_java.h"

namespace Plinth::Device {
namespace {

using Plugins::Android::CallJava;
using Plugins::Android::JavaArguments;

struct PluginPreferencesFile {
  std::optional<std::string> name;
};

Engine::PluginValue PreferencesFileArgument() {
  const std::optional<std::string>& name = DeviceInfoAndroidWrapper::CustomPreferencesFileName();
  return name ? Engine::PluginValue(*name) : Engine::PluginValue();
}

template <class T = void>
T CallHelper(std::string_view method, const JavaArguments& arguments = {}) {
  return CallJava::CallStatic<T>(DeviceInfoAndroidWrapper::RuntimeHelpersClassName, method, arguments);
}

// Puts the activity before the arguments.
template <class T = void>
T CallOnActivity(std::string_view method, JavaArguments arguments = {}) {
  arguments.insert(arguments.begin(), CallJava::CurrentActivity());
  return CallHelper<T>(method, arguments);
}

// Also puts the name of the preferences file after them.
template <class T = void>
T CallOnStore(std::string_view method, JavaArguments arguments = {}) {
  arguments.push_back(PreferencesFileArgument());
  return CallOnActivity<T>(method, std::move(arguments));
}

}  // namespace

namespace DeviceInfoAndroidWrapper {

std::optional<std::string>& CustomPreferencesFileName() {
  return Core::Runtime::Current().Local<PluginPreferencesFile>().name;
}

bool IsExternalStorageGranted() {
  return CallOnActivity<bool>("isExternalStorageGranted");
}

bool IsExternalStorageDenied() {
  return CallOnActivity<bool>("isExternalStorageDenied");
}

void RequestExternalStorage() {
  CallOnActivity("requestExternalStorage");
}

std::string GetSharedPreferenceString(const std::string& key) {
  return CallOnStore<std::string>("getSharedPreferenceAsString", {key});
}

std::int32_t GetSharedPreferenceInt(const std::string& key) {
  return CallOnStore<std::int32_t>("getSharedPreferenceAsInt", {key});
}

bool GetSharedPreferenceBoolean(const std::string& key) {
  return CallOnStore<bool>("getSharedPreferenceAsBoolean", {key});
}

void SetSharedPreferenceString(const std::string& key, const std::string& value) {
  CallOnStore("addSharedPreference", {key, value});
}

void SetSharedPreferenceInt(const std::string& key, std::int32_t value) {
  CallOnStore("addSharedPreference", {key, value});
}

void SetSharedPreferenceBoolean(const std::string& key, bool value) {
  CallOnStore("addSharedPreference", {key, value});
}

}  // namespace DeviceInfoAndroidWrapper

Core::Value AndroidNativeInterface::SystemInfo() {
  if (systemInfo.IsMap()) return systemInfo;
  const auto json =
      CallJava::CallStatic<std::string>("com.qor.androidplugin.SystemInfo", "getSystemInfoJson",
                                        {CallJava::CurrentActivity(), PreferencesFileArgument()});
  Core::Log(Core::LogLevel::Debug, Core::Format("Android System Info: {0}", json));
  const std::optional<Core::Value> parsed = Core::TryParseJson(json);
  systemInfo = parsed && parsed->IsMap() ? *parsed : Core::Value::Map();
  return systemInfo;
}

std::string AndroidNativeInterface::Referrer() const {
  return CallOnStore<std::string>("getReferrer");
}

bool AndroidNativeInterface::GuestModeEnabled() const {
  return CallOnStore<bool>("getGuestModeEnabled");
}

void AndroidNativeInterface::SetGuestModeEnabled(bool enabled) {
  CallOnStore("setGuestModeEnabled", {enabled});
}

std::string AndroidNativeInterface::GuestModeSeed() const {
  return CallOnStore<std::string>("getGuestModeSeed");
}

void AndroidNativeInterface::SetGuestModeSeed(const std::string& seed) {
  CallOnStore("setGuestModeSeed", {seed});
}

std::string AndroidNativeInterface::WEFTUserId() const {
  return CallOnStore<std::string>("getWEFTUserId");
}

void AndroidNativeInterface::SetWEFTUserId(const std::string& userId) {
  CallOnStore("setWEFTUserId", {userId});
}

std::string AndroidNativeInterface::WEFTSessionToken() const {
  return CallOnStore<std::string>("getWEFTSessionToken");
}

void AndroidNativeInterface::SetWEFTSessionToken(const std::string& token) {
  CallOnStore("setWEFTSessionToken", {token});
}

bool AndroidNativeInterface::WEFTHasFacebook() const {
  return CallOnStore<bool>("hasWEFTFacebook");
}

void AndroidNativeInterface::SetWEFTHasFacebook(bool hasFacebook) {
  CallOnStore("setWEFTFacebook", {hasFacebook});
}

bool AndroidNativeInterface::WeftHasBeenBootstrapped() const {
  return DeviceInfoAndroidWrapper::GetSharedPreferenceBoolean(WEFT_IS_BOOTSTRAPPED);
}

void AndroidNativeInterface::SetWeftHasBeenBootstrapped(bool bootstrapped) {
  DeviceInfoAndroidWrapper::SetSharedPreferenceBoolean(WEFT_IS_BOOTSTRAPPED, bootstrapped);
}

std::uint64_t AndroidNativeInterface::GetFreeDiskspace(const std::string& filePath) const {
  return static_cast<std::uint64_t>(CallHelper<std::int64_t>("getFreeDiskSpace", {filePath}));
}

std::optional<std::int64_t> AndroidNativeInterface::GetRealMemoryUsed() const {
  return CallHelper<std::int64_t>("getTotalPss") * 1024;
}

void AndroidNativeInterface::LaunchWebView(const std::string& url) {
  CallOnActivity("launchWebView", {url});
}

void AndroidNativeInterface::ShowAlert(const std::string& title, const std::string& body,
                                       const std::string& buttonText) {
  CallOnActivity("showAlert", {title, body, buttonText});
}

void AndroidNativeInterface::OpenAppSettings() {
  CallOnActivity("openAppSettings");
}

std::string AndroidNativeInterface::getInstalledPackages(const std::string& separatedBy) const {
  return CallOnActivity<std::string>("getInstalledApps", {separatedBy});
}

}  // namespace Plinth::Device
