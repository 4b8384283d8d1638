#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace Testing {

// A peer of the backend on loopback, on a socket of its own, which writes what it likes and reads through a
// receive buffer of the given size, or the system's.
class Peer {
 public:
  explicit Peer(int port, int receiveBuffer = 0);
  Peer(const Peer&) = delete;
  Peer& operator=(const Peer&) = delete;
  ~Peer();

  bool Send(std::string_view bytes) const;
  // Whether the backend has closed the connection, without waiting.
  bool Closed() const;
  // All that came until the backend closed ("<closed>" then ends it), until `wait` passed, or, given an
  // ending, until that came.
  std::string Read(std::chrono::milliseconds wait, std::string_view ending = {}) const;

 private:
  int socket_;
  bool connected = false;
};

// The head of a request of the game's that never comes whole, for a slow sender.
std::string SlowRequestHead(std::string_view lengthHeader);

// Peers that press on a backend until this is destroyed: slow senders, each a byte of a head every 100 ms and
// a new connection whenever the backend closes theirs; connections that send nothing; and readers that ask
// for a bundle and read none of it.
class SlowPeers {
 public:
  struct Counts {
    int senders = 0;
    int silent = 0;
    int readers = 0;
    // The path of a bundle larger than a socket's buffers, for the readers.
    std::string bundlePath;
  };

  SlowPeers(int port, const Counts& counts);
  SlowPeers(const SlowPeers&) = delete;
  SlowPeers& operator=(const SlowPeers&) = delete;
  ~SlowPeers();

  // How often a slow sender was cut and came again.
  int Reconnections() const { return reconnections; }
  // Whether the last silent peer is still connected.
  bool SilentKept() const;
  // Whether the first reader has the start of a reply.
  bool ReaderAnswered() const;

 private:
  std::atomic<bool> done = false;
  std::atomic<int> reconnections = 0;
  std::vector<std::unique_ptr<Peer>> silent;
  std::vector<std::unique_ptr<Peer>> readers;
  std::jthread senders;
};

}  // namespace Testing
