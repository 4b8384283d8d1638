// Work that spans frames, written as a coroutine:
//
//   Core::Routine Blink() {
//     co_await Core::Seconds(0.5f);
//     co_await Core::Until([this] { return ready; });
//     co_await FadeOut();  // another routine
//   }
//   Core::Handle blinking = Core::StartRoutine(this, Blink());
//
// A routine outlives its call: take parameters by value, and do not write one as a capturing lambda.
#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "core/object.h"
#include "core/timer.h"

namespace Core {
namespace Detail {

class RunningRoutine;

// What a suspended routine waits for. It lives in the routine's own frame.
class Wait {
 public:
  virtual bool IsOver() = 0;
  virtual bool IsAtEndOfFrame() const { return false; }
  // Such a wait is also asked between frames, as soon as background work ends.
  virtual bool IsWokenByBackgroundWork() const { return false; }

  bool await_ready() { return false; }
  template <class Promise>
  void await_suspend(std::coroutine_handle<Promise> routine) {
    Suspend(*routine.promise().running, routine);
  }
  void await_resume() const {
    if (error) std::rethrow_exception(error);
  }

  // Set when IsOver threw; the routine gets it.
  std::exception_ptr error;

 protected:
  Wait() = default;
  Wait(const Wait&) = default;
  ~Wait() = default;

 private:
  void Suspend(RunningRoutine& running, std::coroutine_handle<> innermost);
};

}  // namespace Detail

class [[nodiscard]] Routine {
 public:
  struct promise_type {
    struct ReturnToParent {
      bool await_ready() const noexcept { return false; }
      void await_suspend(std::coroutine_handle<promise_type> self) const noexcept;
      void await_resume() const noexcept {}
    };

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() const noexcept { return {}; }
    ReturnToParent final_suspend() const noexcept { return {}; }
    void return_void() const {}
    void unhandled_exception() { error = std::current_exception(); }

    Detail::RunningRoutine* running = nullptr;
    std::coroutine_handle<> parent;
    std::exception_ptr error;
  };

  Routine(Routine&& other) noexcept : frame(std::exchange(other.frame, nullptr)) {}
  Routine& operator=(Routine other) noexcept {
    std::swap(frame, other.frame);
    return *this;
  }
  ~Routine();

  // Awaiting a routine runs it in place; its exception reaches the one that waits.
  bool await_ready() const { return !frame; }
  void await_suspend(std::coroutine_handle<promise_type> parent) const;
  void await_resume() const;

 private:
  friend class Detail::RunningRoutine;

  explicit Routine(std::coroutine_handle<promise_type> frame) : frame(frame) {}

  std::coroutine_handle<promise_type> frame;
};

// Runs the routine up to its first wait. It ends with its owner, or through the handle; stopped from inside
// itself, it runs on to its next wait. An exception that leaves it is logged.
Handle StartRoutine(const Object* owner, Routine routine);

class NextFrame final : public Detail::Wait {
 public:
  bool IsOver() override { return true; }
};

// Until this frame has been drawn.
class EndOfFrame final : public Detail::Wait {
 public:
  bool IsOver() override { return true; }
  bool IsAtEndOfFrame() const override { return true; }
};

// Game time, which follows the time scale. It lasts at least until the next frame.
class Seconds final : public Detail::Wait {
 public:
  explicit Seconds(double seconds);
  bool IsOver() override;

 private:
  double due;
};

class RealSeconds final : public Detail::Wait {
 public:
  explicit RealSeconds(double seconds);
  bool IsOver() override;

 private:
  double due;
};

// Asks the predicate at once and then once a frame.
template <class Predicate>
class Until final : public Detail::Wait {
 public:
  explicit Until(Predicate predicate) : predicate(std::move(predicate)) {}
  bool IsOver() override { return static_cast<bool>(predicate()); }
  bool await_ready() { return IsOver(); }

 private:
  Predicate predicate;
};

// Runs `work` on another thread, where it must touch no Object, and goes on with its result, or its
// exception, as soon as the work ends: between frames or in the next frame, so that quick work costs the
// routine no frame of its own.
template <class Result>
class InBackground final : public Detail::Wait {
 public:
  explicit InBackground(std::function<Result()> work) : state(std::make_shared<State>()) {
    RunInBackground(
        [state = state, work = std::move(work)] {
          try {
            state->result.emplace(work());
          } catch (...) {
            state->failure = std::current_exception();
          }
        },
        Action<>::Unowned([state = state] { state->ended = true; }));
  }
  bool IsOver() override { return state->ended; }
  bool IsWokenByBackgroundWork() const override { return true; }
  Result await_resume() {
    if (state->failure) std::rethrow_exception(state->failure);
    return std::move(*state->result);
  }

 private:
  // Shared with the work, which may outlive the routine.
  struct State {
    std::optional<Result> result;
    std::exception_ptr failure;
    bool ended = false;
  };
  std::shared_ptr<State> state;
};

// Until a routine or timer that was started separately has ended, in whatever way.
inline auto Finished(Handle work) {
  return Until([work = std::move(work)] { return !work.IsActive(); });
}

// Until an operation, which is anything with `IsDone()`, is done. It must outlive the wait.
template <class Operation>
  requires requires(const Operation& operation) { operation.IsDone(); }
auto Finished(const Operation& operation) {
  return Until([&operation] { return operation.IsDone(); });
}

}  // namespace Core
