#include "weft/host.h"

#include <utility>

#include "core/runtime.h"

namespace Weft::SDK {
namespace {

Core::Own<WeftMonobehavior>& HostSlot() {
  return Core::Runtime::Current().Local<Core::Own<WeftMonobehavior>>();
}

}  // namespace

void WeftMonobehavior::InitWeft() {
  if (!HostSlot()) HostSlot() = Core::Make<WeftMonobehavior>();
}

void WeftMonobehavior::Init() {
  InitWeft();
  Core::Log(Core::LogLevel::Debug, ">>>>>Weft initialized successfully");
}

WeftMonobehavior* WeftMonobehavior::Instance() {
  return HostSlot().Get();
}

Core::Handle WeftMonobehavior::RunCoroutine(Core::Routine routine) {
  if (const WeftMonobehavior* host = Instance()) return Core::StartRoutine(host, std::move(routine));
  Core::LogWarning(">>>>>Weft instance doesn't exist");
  return {};
}

}  // namespace Weft::SDK
