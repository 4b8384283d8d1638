#pragma once

#include "core/container.h"

namespace Qor::Slots {

// Binds a delegate type to a method of one of the container's services, which is made on first use:
//   BindDelegate<ShowBalance>(container, &BalancePM::ShowBalance);
template <class Delegate, class Method, class Service>
void BindDelegate(Core::Container& container, Method Service::* method) {
  container.BindMethod<Delegate>(
      [method](Core::Container& game) { return Delegate(&game.Resolve<Service>(), method); });
}

}  // namespace Qor::Slots
