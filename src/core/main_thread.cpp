/*
 * Posters append work to a mutex-guarded queue, and a repeating timer takes the whole queue in one
 * swap and runs it in order. Posters share ownership of the queue, so one that outlives the inbox
 * still finds valid memory, and retirement closes the queue to them.
 */
#include "core/main_thread.h"

#include <mutex>
#include <vector>

#include "core/event.h"
#include "core/runtime.h"
#include "core/timer.h"

namespace Core {

struct MainThreadInbox::Queue {
  std::mutex mutex;
  std::vector<Work> waiting;
  bool open = true;
};

MainThreadInbox::MainThreadInbox() : queue(std::make_shared<Queue>()) {
  delivery = Every(0, {this, &MainThreadInbox::Deliver});
}

MainThreadInbox::~MainThreadInbox() = default;

MainThreadInbox::Poster MainThreadInbox::GetPoster() const {
  return [queue = queue](Work work) {
    const std::scoped_lock lock(queue->mutex);
    if (queue->open) queue->waiting.push_back(std::move(work));
  };
}

MainThreadInbox::Poster MainThreadInbox::GetPoster(const Object* owner) const {
  // The gate is an owned callback, which does nothing once the owner has gone.
  auto gate = std::make_shared<const Action<Work>>(owner, [](const Work& work) { work(); });
  // Copies of the poster share the gate through its pointer, so the Action itself is not copied on
  // another thread.
  return [post = GetPoster(), gate](Work work) { post([gate, work = std::move(work)] { (*gate)(work); }); };
}

void MainThreadInbox::OnRetire() {
  const std::scoped_lock lock(queue->mutex);
  queue->open = false;
  queue->waiting.clear();
}

void MainThreadInbox::Deliver() {
  std::vector<Work> due;
  {
    const std::scoped_lock lock(queue->mutex);
    // Running outside the lock lets work post again without deadlock; what it posts waits for the
    // next delivery.
    due.swap(queue->waiting);
  }
  for (Work& work : due) {
    // Caught per item, so the rest of the batch still runs.
    try {
      work();
    } catch (...) {
      if (onException) {
        onException(std::current_exception());
      } else {
        Detail::LogCurrentException();
      }
    }
  }
}

}  // namespace Core
