#include "slots/debug/register.h"

#include "slots/debug/bootstrap.h"
#include "slots/sequences/registry.h"

namespace Qor::Slots {

void RegisterDebug(Core::TypeRegistry& registry) {
  using namespace Debug;
  RFKTask<DebugPrintLogTask>(registry, "DebugPrintLog", {RFKParameter<std::string>("message")});
}

}  // namespace Qor::Slots
