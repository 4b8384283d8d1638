// The spin pipeline's signals. Each is a service of the game's container, not a record on the signal bus.
#pragma once

#include "core/event.h"
#include "slots/spin/data.h"

namespace Qor::Slots::Services::Signals {

template <class... Arguments>
class DirectSignal : public Core::Object {
 public:
  void Fire(const Arguments&... arguments) const { Event.Raise(arguments...); }

  Core::Event<Arguments...> Event;
};

// The player, or autoplay, asks for a spin.
class SpinRequestedSignal final : public DirectSignal<> {};

class SpinResultReceivedSignal final : public DirectSignal<SpinResultPtr> {};

// A reply has come from the backend, and is about to be parsed.
class RawSpinResultReceivedSignal final : public DirectSignal<> {};

// A result that the providers take, but that spin analytics does not count.
class SkipSpinResultReceivedAnalyticsSignal final : public DirectSignal<SpinResultPtr> {};

class PickResultReceivedSignal final : public DirectSignal<> {};

}  // namespace Qor::Slots::Services::Signals

namespace Qor::Slots {
using Services::Signals::DirectSignal;
using Services::Signals::PickResultReceivedSignal;
using Services::Signals::RawSpinResultReceivedSignal;
using Services::Signals::SkipSpinResultReceivedAnalyticsSignal;
using Services::Signals::SpinRequestedSignal;
using Services::Signals::SpinResultReceivedSignal;
}  // namespace Qor::Slots
