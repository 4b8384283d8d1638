// The card machines' process-wide messages: a name with no argument or with one text. A broadcast either
// requires a listener, when finding none is an error, or says that it does not.
#pragma once

#include <string>
#include <string_view>

#include "core/callback.h"

namespace Games::Shared {

enum class MessengerMode { RequireListener, DontRequireListener };

class Messenger {
 public:
  using Listener = Core::Action<const std::string&>;

  // A listener that takes no argument ignores the text. Callbacks end with their owners.
  static void AddListener(const std::string& name, const Listener& listener);
  static void RemoveListener(const std::string& name, const Listener& listener);
  static void Broadcast(const std::string& name, MessengerMode mode = MessengerMode::RequireListener);
  static void Broadcast(const std::string& name, const std::string& argument,
                        MessengerMode mode = MessengerMode::RequireListener);
};

}  // namespace Games::Shared
