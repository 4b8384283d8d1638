#pragma once

#include "core/container.h"

namespace Injection::QORSignalExtensions {

// Declares a signal, and fires each one again as each of its base types, which must be declared elsewhere.
template <class Signal, class... Parents>
void DeclareSignal(Core::Container& container) {
  container.DeclareSignal<Signal>();
  Core::SignalBus& bus = container.Signals();
  bus.Subscribe<Signal>(&bus, [&bus](const Signal& signal) { (bus.Fire<Parents>(signal), ...); });
}

}  // namespace Injection::QORSignalExtensions
