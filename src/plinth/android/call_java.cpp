/*
 * Passes calls on to the Android plugin and checks that each answer has the type the caller asked
 * for. The templates in the header hand Invoke a sample value of the wanted type; Invoke compares
 * its variant index with that of the result, so the std::get in the header finds the alternative
 * it expects. The logging switch lives in the current runtime.
 */
#include "plinth/android/call_java.h"

#include <array>

#include "core/runtime.h"
#include "core/text.h"
#include "engine/device/device.h"

namespace Plinth::Plugins::Android {
namespace {

struct CallJavaState {
  bool logCalls = false;
};

// In the order of the alternatives of Engine::PluginValue.
constexpr std::array<std::string_view, 6> kJavaTypeNames{"void",  "Boolean", "Int32",
                                                         "Int64", "String",  "Object"};

// Writes one argument for the log. A bool takes the integral overload along with the numbers. An
// object shows only its lowercase class name: "com.example.Activity" becomes "activity", and a
// name without a dot is kept whole because npos + 1 wraps to 0.
struct JavaArgumentText {
  std::string operator()(std::monostate) const { return "null"; }
  std::string operator()(const std::string& text) const { return "\"" + text + "\""; }
  std::string operator()(const JavaObject& object) const {
    return Core::ToLower(object.className.substr(object.className.rfind('.') + 1));
  }
  std::string operator()(std::integral auto value) const { return Core::ToText(value); }
};

// Both setters take the activity, the secret and the file name.
JavaArguments WithoutSecrets(std::string_view method, JavaArguments args) {
  const bool takesSecret = method == "setWEFTSessionToken" || method == "setGuestModeSeed";
  // The arguments were passed by value, so the erasure touches only the logged copy and the plugin
  // still receives all of them.
  if (takesSecret && args.size() > 1) args.erase(args.begin() + 1);
  return args;
}

}  // namespace

bool CallJava::LogCalls() {
  return Core::Runtime::Current().Local<CallJavaState>().logCalls;
}

void CallJava::SetLogCalls(bool on) {
  Core::Runtime::Current().Local<CallJavaState>().logCalls = on;
}

JavaClass CallJava::GetClass(std::string_view javaClassName) {
  if (!Engine::Device::Current().plugin.HasClass(javaClassName)) {
    throw Engine::PluginError(Core::Format("No such class: {0}", javaClassName));
  }
  return {std::string(javaClassName)};
}

std::string CallJava::FormatParameters(const JavaArguments& args) {
  std::vector<std::string> pieces;
  for (const Engine::PluginValue& argument : args) pieces.push_back(std::visit(JavaArgumentText(), argument));
  return Core::Join(pieces, ",");
}

Engine::PluginValue CallJava::Invoke(Target target, std::string_view className, std::string_view method,
                                     const JavaArguments& args, const Engine::PluginValue& wanted) {
  // The sample's index picks the name: a std::int64_t sample has index 3 and gives "Int64", an
  // empty one has index 0 and gives "void".
  const std::string_view typeName = kJavaTypeNames.at(wanted.index());
  if (LogCalls()) {
    const std::string_view verb = target == Target::Instance ? "Call" : "Call static";
    const std::string owner = target == Target::ClassName ? std::string(className) + "." : "";
    Core::Log(Core::LogLevel::Debug, Core::Format("{0} {1} {2}{3}({4})", verb, typeName, owner, method,
                                                  FormatParameters(WithoutSecrets(method, args))));
  }

  Engine::PluginValue result = Engine::Device::Current().plugin.Call(className, method, args);
  // Nothing is converted, so an Int32 result throws where Int64 was wanted. The Java method has
  // already run by then.
  if (std::holds_alternative<std::monostate>(wanted) || result.index() == wanted.index()) return result;
  throw Engine::PluginError(Core::Format("{0}.{1} does not return {2}", className, method, typeName));
}

}  // namespace Plinth::Plugins::Android
