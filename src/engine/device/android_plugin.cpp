/*
 * Answers calls to Java classes by name, using C++ functions held in a table. The constructor
 * fills the table, and Call then picks an entry by class, method and a string of parameter letters
 * worked out from the arguments. Most entries belong to the runtime helpers class and are added
 * through DefineHelper, which adapts functions with or without a result to one signature. The
 * entries that store something share the preference files handed out by FileOf, and their setters
 * save at once.
 */
#include "engine/device/android_plugin.h"

#include <algorithm>

#include "core/json.h"
#include "core/runtime.h"
#include "core/text.h"
#include "engine/device/device.h"
#include "engine/device/secret_box.h"

namespace Engine {
namespace {

constexpr std::string_view kSystemInfoClass = "com.qor.androidplugin.SystemInfo";
constexpr std::string_view kRuntimeHelpersClass = "com.qor.androidplugin.RuntimeHelpers";
constexpr const char* kSecretKeyFile = "secret.key";

// The parameter letter that each alternative of PluginValue fits.
constexpr std::string_view kParameterLetters = "sbilso";

// Builds the key that Call matches on, one letter per argument: alternatives 5, 1 and 4 of
// PluginValue give "obs". The letters follow the order of the alternatives, so reordering
// PluginValue means reordering them too. Alternatives 0 and 4 both read as "s".
std::string ParametersOf(const PluginArguments& arguments) {
  std::string letters;
  for (const PluginValue& argument : arguments) letters += kParameterLetters[argument.index()];
  return letters;
}

// Gives empty text for an argument that holds no string, so the other alternative that passes for
// an "s" parameter reads as "".
std::string PluginText(const PluginValue& value) {
  const auto* text = std::get_if<std::string>(&value);
  return text != nullptr ? *text : "";
}

std::int64_t FreeBytesAt(const std::string& path) {
  std::error_code failure;
  const std::filesystem::space_info space = std::filesystem::space(path, failure);
  // A path that cannot be queried counts as having no free space, and no exception reaches the
  // caller.
  return failure ? 0 : static_cast<std::int64_t>(space.available);
}

}  // namespace

// Keeps a reference to the device, which the defined methods read when they are called, so the
// device must outlive the plugin.
AndroidPlugin::AndroidPlugin(Device& device) : device(device) {
  DefineSystemInfo();
  DefineDeviceHelpers();
  DefineSharedPreferences();
  DefineFlag("getGuestModeEnabled", "setGuestModeEnabled", "plugin.guestModeEnabled", true);
  DefineFlag("hasWEFTFacebook", "setWEFTFacebook", "plugin.hasFacebook", false);
  DefineText("getWEFTUserId", "setWEFTUserId", "plugin.userId", false);
  DefineText("getWEFTSessionToken", "setWEFTSessionToken", "plugin.sessionToken", true);
  DefineText("getGuestModeSeed", "setGuestModeSeed", "plugin.guestModeSeed", true);
}

PluginValue AndroidPlugin::Call(std::string_view className, std::string_view method,
                                const PluginArguments& arguments) {
  const auto found = classes.find(className);
  if (found == classes.end()) throw PluginError(Core::Format("No such class: {0}", className));

  const std::string parameters = ParametersOf(arguments);
  for (const Overload& overload : found->second) {
    // The letters must match exactly, with no conversion between number types: an argument of
    // letter "i" does not find a method defined with "l". The bodies rely on this match when they
    // index into their arguments.
    if (overload.method == method && overload.parameters == parameters) return overload.body(arguments);
  }
  throw PluginError(Core::Format("No such method: {0}.{1}({2})", className, method, parameters));
}

void AndroidPlugin::Define(std::string_view className, std::string_view method, std::string_view parameters,
                           Method body) {
  std::vector<Overload>& overloads = classes[std::string(className)];
  // Drops an earlier definition with the same name and letters, so the newest one wins; Call would
  // otherwise stop at the older entry.
  std::erase_if(overloads,
                [&](const Overload& old) { return old.method == method && old.parameters == parameters; });
  overloads.push_back({std::string(method), std::string(parameters), std::move(body)});
}

template <class Function>
void AndroidPlugin::DefineHelper(std::string_view method, std::string_view parameters, Function body) {
  const auto call = [body](const PluginArguments& arguments) -> PluginValue {
    // A function without a result still has to give Call a value, so it returns a default
    // PluginValue.
    if constexpr (std::is_void_v<decltype(body(arguments))>) {
      body(arguments);
      return {};
    } else {
      return body(arguments);
    }
  };
  Define(kRuntimeHelpersClass, method, parameters, {this, call});
}

void AndroidPlugin::DefineSystemInfo() {
  Define(kSystemInfoClass, "getAndroidId", "o", {this, [this] { return device.Id(); }});
  Define(kSystemInfoClass, "getSystemInfoJson", "os", {this, [this] { return SystemInfoJson(); }});
}

void AndroidPlugin::DefineDeviceHelpers() {
  using Arguments = const PluginArguments&;
  // The title and message are arguments 1 and 2; the object in front and the last string are not
  // used.
  DefineHelper("showAlert", "osss", [this](Arguments arguments) {
    AlertShown.Raise(PluginText(arguments[1]), PluginText(arguments[2]));
  });
  DefineHelper("launchWebView", "os",
               [this](Arguments arguments) { device.OpenUrl(PluginText(arguments[1])); });
  DefineHelper("getFreeDiskSpace", "s",
               [](Arguments arguments) { return FreeBytesAt(PluginText(arguments[0])); });
  DefineHelper("getTotalPss", "", [](Arguments) { return ResidentKilobytes(); });

  // A desktop has no install referrer, list of apps, settings page or storage permission.
  DefineHelper("getReferrer", "os", [](Arguments) { return std::string(); });
  DefineHelper("getInstalledApps", "os", [](Arguments) { return std::string(); });
  DefineHelper("openAppSettings", "o", [](Arguments) {});
  // This answer and the one for denied have to agree, so that a caller sees the permission as
  // already given and the request below has nothing to do.
  DefineHelper("isExternalStorageGranted", "o", [](Arguments) { return true; });
  DefineHelper("isExternalStorageDenied", "o", [](Arguments) { return false; });
  DefineHelper("requestExternalStorage", "o", [](Arguments) {});
}

void AndroidPlugin::DefineSharedPreferences() {
  DefineHelper("getSharedPreferenceAsBoolean", "oss", [this](const PluginArguments& arguments) {
    return FileOf(arguments).GetBool(PluginText(arguments[1]));
  });
  DefineHelper("getSharedPreferenceAsInt", "oss", [this](const PluginArguments& arguments) {
    return FileOf(arguments).GetInt(PluginText(arguments[1]));
  });
  DefineHelper("getSharedPreferenceAsString", "oss", [this](const PluginArguments& arguments) {
    return FileOf(arguments).GetString(PluginText(arguments[1]));
  });

  // One body serves the three signatures below. The type the argument holds decides how the value
  // is stored, and the file name comes last, where FileOf looks for it.
  const auto add = [this](const PluginArguments& arguments) {
    Preferences& file = FileOf(arguments);
    const std::string key = PluginText(arguments[1]);
    if (const auto* flag = std::get_if<bool>(&arguments[2])) {
      file.SetBool(key, *flag);
    } else if (const auto* number = std::get_if<std::int32_t>(&arguments[2])) {
      file.SetInt(key, *number);
    } else {
      file.SetString(key, PluginText(arguments[2]));
    }
    file.Save();
  };
  // Each value type needs its own entry, because Call compares the whole letter string.
  for (const char* parameters : {"osbs", "osis", "osss"})
    DefineHelper("addSharedPreference", parameters, add);
}

// Both functions keep the `key` pointer rather than a copy of its text, so it must point to
// something that lasts, such as a literal. The fallback is what the getter gives for a flag that
// was never set.
void AndroidPlugin::DefineFlag(std::string_view getter, std::string_view setter, const char* key,
                               bool fallback) {
  DefineHelper(getter, "os", [=, this](const PluginArguments& arguments) {
    return FileOf(arguments).GetBool(key, fallback);
  });
  DefineHelper(setter, "obs", [=, this](const PluginArguments& arguments) {
    Preferences& file = FileOf(arguments);
    file.SetBool(key, std::get<bool>(arguments[1]));
    file.Save();
  });
}

void AndroidPlugin::DefineText(std::string_view getter, std::string_view setter, const char* key,
                               bool secret) {
  DefineHelper(getter, "os", [=, this](const PluginArguments& arguments) {
    std::string stored = FileOf(arguments).GetString(key);
    // Empty text is stored as it is, even for a secret, so an empty value here means unset or
    // cleared and there is nothing to open.
    if (!secret || stored.empty()) return stored;
    // A stored value that cannot be opened reads as empty text, the same as one never set. The
    // setter must use the same key file.
    return SecretBox(device.DataFolder() / kSecretKeyFile).Open(stored).value_or("");
  });
  DefineHelper(setter, "oss", [=, this](const PluginArguments& arguments) {
    std::string text = PluginText(arguments[1]);
    if (secret && !text.empty()) text = SecretBox(device.DataFolder() / kSecretKeyFile).Seal(text);
    Preferences& file = FileOf(arguments);
    file.SetString(key, text);
    file.Save();
  });
}

// Mixes fixed answers with real ones: the platform and device kind are constant whatever the host
// is, while the model, country, language and ids come from the device.
std::string AndroidPlugin::SystemInfoJson() const {
  const SystemFacts& facts = device.Facts();
  return Core::ToJson(Core::Value::Map({
      {"platform", "android"},
      {"model", facts.model},
      {"hardware", facts.hardware},
      {"device", "tablet"},
      {"manufacturer", facts.manufacturer},
      {"operating_system", facts.operatingSystem},
      {"isJailbroken", false},
      {"userAgent", "Brightwell/" + device.AppVersion()},
      {"androidId", device.Id()},
      {"googleAdId", ""},
      {"country", facts.country},
      {"language", facts.language},
      {"installId", device.InstallId()},
  }));
}

// Takes the file name from the last argument, so every signature that uses it must end with that
// string. An empty name and "default" both lead to default.json.
Preferences& AndroidPlugin::FileOf(const PluginArguments& arguments) {
  const std::string given = PluginText(arguments.back());
  const std::string name = (given.empty() ? "default" : Core::EscapeUrl(given)) + ".json";
  // Creates the Preferences for a name only on first use. Later calls get the same object, so
  // getters see what setters wrote.
  return files.try_emplace(name, device.DataFolder() / "SharedPreferences" / name).first->second;
}

}  // namespace Engine
