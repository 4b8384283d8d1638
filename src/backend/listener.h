#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <thread>

#include "backend/http.h"

namespace httplib {
class Server;
}

namespace Backend {

// Room for a session's log file.
inline constexpr std::size_t kLargestBody = 4 << 20;
// Beyond this a declared length is refused before any of the body is read.
inline constexpr std::size_t kLargestDrainedBody = 8 * kLargestBody;
// An operation's; bundles are not operations.
inline constexpr std::size_t kLargestReply = 4 << 20;
// For a request to arrive whole from its first byte, and for its whole reply, a bundle perhaps, to be taken.
inline constexpr std::chrono::milliseconds kRequestDeadline{5000};
inline constexpr std::chrono::milliseconds kReplyDeadline{30000};

// An HTTP server on loopback, with threads of its own.
class Listener {
 public:
  // Takes the port, or a free one for 0, and throws if it cannot.
  explicit Listener(int port, std::chrono::milliseconds deadline = kRequestDeadline);
  // Waits for the requests that are being answered.
  ~Listener();

  int Port() const { return port; }
  // The handler runs on several threads at once.
  void Start(std::function<Reply(const Request&)> handler);

 private:
  std::unique_ptr<httplib::Server> server;
  int port;
  int listeningSocket = -1;
  std::thread thread;
};

}  // namespace Backend
