#include "support/backend/slow_peers.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

namespace Testing {

using SteadyClock = std::chrono::steady_clock;
using std::chrono::milliseconds;

Peer::Peer(int port, int receiveBuffer) : socket_(::socket(AF_INET, SOCK_STREAM, 0)) {
  if (receiveBuffer > 0) setsockopt(socket_, SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof receiveBuffer);
  sockaddr_in address{.sin_family = AF_INET, .sin_port = htons(static_cast<std::uint16_t>(port))};
  inet_pton(AF_INET, "127.0.0.1", &address.sin_addr);
  connected = connect(socket_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
}

Peer::~Peer() {
  close(socket_);
}

bool Peer::Send(std::string_view bytes) const {
  return connected && send(socket_, bytes.data(), bytes.size(), MSG_NOSIGNAL) == std::ssize(bytes);
}

bool Peer::Closed() const {
  char byte = 0;
  const ssize_t got = recv(socket_, &byte, 1, MSG_PEEK | MSG_DONTWAIT);
  return !connected || got == 0 || (got < 0 && errno != EAGAIN);
}

std::string Peer::Read(milliseconds wait, std::string_view ending) const {
  const SteadyClock::time_point until = SteadyClock::now() + wait;
  std::string received;
  for (;;) {
    if (!ending.empty() && received.ends_with(ending)) return received;
    const auto left = std::chrono::duration_cast<milliseconds>(until - SteadyClock::now()).count();
    pollfd polled{.fd = socket_, .events = POLLIN, .revents = 0};
    if (left <= 0 || poll(&polled, 1, static_cast<int>(left)) <= 0) return received;
    char bytes[4096];
    const ssize_t got = recv(socket_, bytes, sizeof bytes, 0);
    if (got <= 0) return received + "<closed>";
    received.append(bytes, static_cast<std::size_t>(got));
  }
}

std::string SlowRequestHead(std::string_view lengthHeader) {
  return "POST /local/balance/v1/balance HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n" +
         std::string(lengthHeader) + "\r\n";
}

SlowPeers::SlowPeers(int port, const Counts& counts) {
  for (int i = 0; i < counts.silent; ++i) silent.push_back(std::make_unique<Peer>(port));
  const std::string request = "GET " + counts.bundlePath + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
  for (int i = 0; i < counts.readers; ++i) {
    readers.push_back(std::make_unique<Peer>(port, 4096));
    readers.back()->Send(request);
  }
  senders = std::jthread([this, port, count = counts.senders] {
    const std::string head = SlowRequestHead("Content-Length: 100\r\n");
    std::vector<std::unique_ptr<Peer>> peers;
    std::vector<std::size_t> sent(static_cast<std::size_t>(count), 0);
    for (int i = 0; i < count; ++i) peers.push_back(std::make_unique<Peer>(port));
    while (!done) {
      for (std::size_t i = 0; i < peers.size(); ++i) {
        if (peers[i]->Closed() || sent[i] == head.size()) {
          peers[i] = std::make_unique<Peer>(port);
          sent[i] = 0;
          ++reconnections;
        }
        peers[i]->Send(head.substr(sent[i]++, 1));
      }
      for (int wait = 0; wait < 10 && !done; ++wait) std::this_thread::sleep_for(milliseconds(10));
    }
  });
}

SlowPeers::~SlowPeers() {
  done = true;
}

bool SlowPeers::SilentKept() const {
  return !silent.empty() && !silent.back()->Closed();
}

bool SlowPeers::ReaderAnswered() const {
  return !readers.empty() && readers.front()->Read(milliseconds(200)).starts_with("HTTP/1.1 200");
}

}  // namespace Testing
