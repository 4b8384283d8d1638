#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "core/callback.h"

namespace Core {

// Game time follows the time scale and stands still between frames; real time counts through any pause.
enum class Clock { Game, Real };

// Timers fire on the main thread, in the order they fall due and never in the frame that started them. They
// end with the callback's owner or through the handle.
Handle After(double seconds, Action<> callback, Clock clock = Clock::Game);
// Fires at most once a frame; beats that were missed are dropped.
Handle Every(double seconds, Action<> callback, Clock clock = Clock::Game);

// Runs `work` on another thread, where it must touch no Object, and calls `done` on the main thread once the
// frame that started it is over: between frames, or in a later frame's update. `done` calls come in the order
// in which their work was started. When `work` throws, the exception is logged and `done` is still called.
Handle RunInBackground(std::function<void()> work, Action<> done);

// The same for work with a result, which `done` is given; when `work` throws, `done` gets a default result.
template <class Result>
Handle RunInBackground(std::function<Result()> work, std::type_identity_t<Action<Result>> done) {
  auto result = std::make_shared<Result>();
  return RunInBackground(std::function<void()>([result, work = std::move(work)] { *result = work(); }),
                         Action<>::Unowned([result, done = std::move(done)] { done(*result); }));
}

}  // namespace Core
