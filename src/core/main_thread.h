// A door to the main thread for callbacks that another thread makes.
#pragma once

#include <exception>
#include <functional>
#include <memory>

#include "core/callback.h"
#include "core/object.h"

namespace Core {

// Runs posted work on the main thread, in the order posted, in the timer phase of a later frame. A poster is
// made on the main thread and may then be copied to and called from any thread; what it posts after the inbox
// or the poster's owner has gone is dropped. The work itself runs on the main thread only, so it may touch
// objects, but a poster must capture nothing that another thread cannot copy.
class MainThreadInbox final : public Object {
 public:
  using Work = std::function<void()>;
  using Poster = std::function<void(Work)>;

  MainThreadInbox();
  ~MainThreadInbox() override;

  // Call these on the main thread; the poster may then be called from any.
  Poster GetPoster() const;
  Poster GetPoster(const Object* owner) const;
  void Post(Work work) const { GetPoster()(std::move(work)); }

  // Called with what a posted work threw; without it, the exception goes to the log as an error.
  Action<std::exception_ptr> onException;

 private:
  struct Queue;

  void OnRetire() override;
  void Deliver();

  std::shared_ptr<Queue> queue;
  Handle delivery;
};

}  // namespace Core
