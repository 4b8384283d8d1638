/*
 * Changes listener lists by copy and swap, and runs the untyped phase of a dispatch. A dispatch in
 * progress finishes over the list it read.
 */
#include "games/video_bingo/injection/signal.h"

#include <algorithm>

namespace com::qorgames::videobingo::injection {
namespace Detail {

void ListenerList::AddUnique(const Core::Detail::ClosurePointer& callback) {
  if (callback.closure == nullptr) return;
  if (items != nullptr && std::ranges::find(*items, callback) != items->end()) return;
  auto grown = std::make_shared<Items>(items != nullptr ? *items : Items());
  grown->push_back(callback);
  items = std::move(grown);
}

void ListenerList::Remove(const Core::Detail::ClosurePointer& callback) {
  if (items == nullptr) return;
  const auto found = std::ranges::find(*items, callback);
  if (found == items->end()) return;
  auto shrunk = std::make_shared<Items>(*items);
  shrunk->erase(shrunk->begin() + (found - items->begin()));
  // Write stores null for an emptied list, which keeps Empty() true to the count.
  Write(std::move(shrunk));
}

}  // namespace Detail

void BaseSignal::Dispatch(const SignalArguments* arguments) {
  Detail::ListenerList::Call<IBaseSignal&, const SignalArguments*>(baseListener.Read(), *this, arguments);
  // Signal's typed once phase sets this flag too, so a dispatch nested in either phase leaves the
  // once-listeners to the outer one.
  if (callingOnce) return;
  const auto once = onceBaseListener.Read();
  {
    // The destructor resets the flag even when a listener throws.
    const Detail::OncePhase phase(callingOnce);
    Detail::ListenerList::Call<IBaseSignal&, const SignalArguments*>(once, *this, arguments);
  }
  onceBaseListener.Clear();
}

void BaseSignal::RemoveAllListeners() {
  baseListener.Clear();
  onceBaseListener.Clear();
}

}  // namespace com::qorgames::videobingo::injection
