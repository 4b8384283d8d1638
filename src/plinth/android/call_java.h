#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/device/android_plugin.h"

namespace Plinth::Plugins::Android {

using JavaObject = Engine::PluginObject;
using JavaArguments = Engine::PluginArguments;

// A class of the plugin that is known to exist.
struct JavaClass {
  std::string name;
};

// The one door to the app's Android plugin. A result is nothing, a string, a bool, or a 32-bit or 64-bit
// integer. An unknown class or method, wrong arguments and a wrong result type throw Engine::PluginError.
class CallJava {
 public:
  // When on, each call writes a line to the engine's log before it is made.
  static bool LogCalls();
  static void SetLogCalls(bool on);

  static JavaObject CurrentActivity() { return Engine::AndroidPlugin::Activity(); }
  static JavaClass GetClass(std::string_view javaClassName);

  template <class T = void>
  static T CallStatic(std::string_view javaClassName, std::string_view methodName,
                      const JavaArguments& args = {}) {
    return Call<T>(Target::ClassName, javaClassName, methodName, args);
  }
  template <class T = void>
  static T CallStatic(const JavaClass& javaClass, std::string_view methodName,
                      const JavaArguments& args = {}) {
    return Call<T>(Target::Class, javaClass.name, methodName, args);
  }
  template <class T = void>
  static T CallMethod(const JavaObject& instance, std::string_view methodName,
                      const JavaArguments& args = {}) {
    return Call<T>(Target::Instance, instance.className, methodName, args);
  }

  static std::string FormatParameters(const JavaArguments& args);

 private:
  enum class Target { ClassName, Class, Instance };

  template <class T>
  static T Call(Target target, std::string_view className, std::string_view method,
                const JavaArguments& args) {
    if constexpr (std::is_void_v<T>) {
      Invoke(target, className, method, args, {});
    } else {
      return std::get<T>(Invoke(target, className, method, args, T{}));
    }
  }

  // The result is of the same type as `wanted`, unless that is nothing.
  static Engine::PluginValue Invoke(Target target, std::string_view className, std::string_view method,
                                    const JavaArguments& args, const Engine::PluginValue& wanted);
};

}  // namespace Plinth::Plugins::Android
