/*
 * Binding goes through Network::Current, so installing also creates the network if needed.
 */
#include "engine/net/register.h"

#include "core/container.h"
#include "engine/net/network.h"

namespace Engine {

void InstallNetwork(Core::Container& container) {
  container.BindInstance(Network::Current());
}

}  // namespace Engine
