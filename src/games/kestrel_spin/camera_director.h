// The camera that shows one place of the title's scene at a time.
#pragma once

namespace Core {
class TypeRegistry;
}  // namespace Core

namespace Qor::Slots::KestrelSpin {

void RegisterCameraDirector(Core::TypeRegistry& registry);

}  // namespace Qor::Slots::KestrelSpin
