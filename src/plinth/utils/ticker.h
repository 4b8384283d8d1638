#pragma once

#include <cstddef>
#include <vector>

#include "core/callback.h"
#include "core/container.h"

namespace Plinth::Utils {

// The subscribers of a ticker. Unlike an Event it is walked in place: one that is added during a pass runs
// in that pass, one that is removed does not, and one that is removed while it runs ends the pass.
class TickList {
 public:
  using Handler = Core::Action<float>;

  template <class Owner, class Function>
  Core::Handle Add(Owner* owner, Function function) {
    return Add(Handler(owner, std::move(function)));
  }
  Core::Handle Add(const Handler& handler);

  // Removes the first matching subscription, if there is one.
  template <class Owner, class Method>
  void Remove(Owner* owner, Method method) {
    Remove(Handler(owner, method));
  }
  void Remove(const Handler& handler);
  void Clear();

  void Raise(float seconds);

 private:
  // A removed handler leaves an empty place until the next pass, so that positions hold during one.
  std::vector<Handler> registeredTickables;
};

// Hands each frame's game time, in seconds, to plain objects.
class ITicker {
 public:
  virtual ~ITicker() = default;

  TickList SecondsTicked;
};

class Ticker final : public Core::Object, public ITicker, public Core::ITickable, public Core::IDisposable {
 public:
  void Tick() override;
  void Dispose() override { SecondsTicked.Clear(); }
};

}  // namespace Plinth::Utils
