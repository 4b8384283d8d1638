// The wheel titles' tasks and conditions, which each title names with its own prefix.
#pragma once

#include <string>

namespace Core {
class TypeRegistry;
}

namespace Qor::Slots::ZelWheel {

struct TitleNames {
  // Goes before every name but the two below.
  std::string prefix;
  std::string analyticsTask;
  std::string waitForSpinTask;

  std::string operator()(const std::string& name) const { return prefix + name; }
};

// The components of the wheel and of the line display, under their own names, and the tasks and conditions
// under the title's.
void Register(Core::TypeRegistry& registry, const TitleNames& names);

void RegisterWheelTasks(Core::TypeRegistry& registry, const TitleNames& names);
void RegisterLineTasks(Core::TypeRegistry& registry, const TitleNames& names);

}  // namespace Qor::Slots::ZelWheel
