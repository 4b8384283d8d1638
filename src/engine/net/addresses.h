// This machine's network interfaces and name resolution. All of it blocks the calling thread.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

namespace Engine {

class NetworkError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct NetworkInterface {
  std::string name;
  bool isUp = false;
  bool isLoopback = false;
  // Raw bytes; empty when the interface has none.
  std::string hardwareAddress;
  // IPv4 and IPv6, as text.
  std::vector<std::string> addresses;
};

// In the system's order.
std::vector<NetworkInterface> NetworkInterfaces();

std::string HostName();

// The host's addresses as text. Throws NetworkError when the name is unknown.
std::vector<std::string> ResolveHost(const std::string& host);

// Connects to the host's first address, hangs up, and returns the address that this end used.
// Throws NetworkError.
std::string LocalAddressTowards(const std::string& host, int port);

}  // namespace Engine
