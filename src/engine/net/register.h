#pragma once

namespace Core {
class Container;
}

namespace Engine {

// Binds the runtime's Network.
void InstallNetwork(Core::Container& container);

}  // namespace Engine
