#pragma once

#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/event.h"
#include "engine/device/preferences.h"

namespace Engine {

class Device;

// An object on the plugin's side, such as the activity.
struct PluginObject {
  std::string className;

  bool operator==(const PluginObject&) const = default;
};

using PluginValue = std::variant<std::monostate, bool, std::int32_t, std::int64_t, std::string, PluginObject>;
using PluginArguments = std::vector<PluginValue>;

// An unknown class or method, or arguments that fit none of its forms.
class PluginError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Stands in for the app's Android plugin: a table of methods by class and name over stored files. Guest
// mode is on until it is switched off. The session token and the guest seed are encrypted at rest.
class AndroidPlugin final : public Core::Object {
 public:
  using Method = Core::Callback<PluginValue(const PluginArguments&)>;

  explicit AndroidPlugin(Device& device);

  static PluginObject Activity() { return {"android.app.Activity"}; }

  bool HasClass(std::string_view className) const { return classes.contains(className); }
  PluginValue Call(std::string_view className, std::string_view method, const PluginArguments& arguments);

  // Adds a method, or replaces the one with the same parameters. These are one letter each: "o" an object,
  // "s" a text (which may be absent), "b" a bool, "i" a 32-bit and "l" a 64-bit integer.
  void Define(std::string_view className, std::string_view method, std::string_view parameters, Method body);

  // The title and body of a native alert.
  Core::Event<std::string, std::string> AlertShown;

 private:
  struct Overload {
    std::string method;
    std::string parameters;
    Method body;
  };

  void DefineSystemInfo();
  void DefineDeviceHelpers();
  void DefineSharedPreferences();
  void DefineFlag(std::string_view getter, std::string_view setter, const char* key, bool fallback);
  void DefineText(std::string_view getter, std::string_view setter, const char* key, bool secret);
  template <class Function>
  void DefineHelper(std::string_view method, std::string_view parameters, Function body);

  std::string SystemInfoJson() const;
  // The shared-preferences file that a call names in its last argument.
  Preferences& FileOf(const PluginArguments& arguments);

  Device& device;
  std::map<std::string, std::vector<Overload>, std::less<>> classes;
  std::map<std::string, Preferences> files;
};

}  // namespace Engine
