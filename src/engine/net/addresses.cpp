/*
 * Wraps the system's C calls for interfaces, name lookup and sockets. ResolveHost and
 * LocalAddressTowards both start from LookUpHost, which throws on failure and returns a list that
 * frees itself; AddressText turns IP addresses into text for all callers. NetworkInterfaces
 * reports failure as an empty list instead of throwing.
 */
#include "engine/net/addresses.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <netdb.h>
#include <netpacket/packet.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <memory>

namespace Engine {
namespace {

using AddressList = std::unique_ptr<addrinfo, decltype(&freeaddrinfo)>;

constexpr timeval kConnectTimeout{.tv_sec = 10};

std::string AddressText(const sockaddr& address) {
  std::array<char, NI_MAXHOST> text{};
  const socklen_t size = address.sa_family == AF_INET ? sizeof(sockaddr_in) : sizeof(sockaddr_in6);
  // Asking for the numeric form avoids a reverse lookup of the name.
  getnameinfo(&address, size, text.data(), text.size(), nullptr, 0, NI_NUMERICHOST);
  return text.data();
}

AddressList LookUpHost(const std::string& host, int port) {
  // Naming one socket type stops the lookup from listing the same address once for each type.
  const addrinfo hints{.ai_socktype = SOCK_STREAM};
  addrinfo* found = nullptr;
  if (const int code = getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found); code != 0) {
    throw NetworkError("Cannot resolve " + host + ": " + gai_strerror(code));
  }
  return {found, freeaddrinfo};
}

void AddInterfaceAddress(NetworkInterface& interface, const sockaddr& address) {
  if (address.sa_family == AF_PACKET) {
    const auto& link = reinterpret_cast<const sockaddr_ll&>(address);
    // The stated length is capped at the array's size, so the copy stays inside it.
    const std::size_t length = std::min<std::size_t>(link.sll_halen, sizeof(link.sll_addr));
    interface.hardwareAddress.assign(link.sll_addr, link.sll_addr + length);
  } else if (address.sa_family == AF_INET || address.sa_family == AF_INET6) {
    interface.addresses.push_back(AddressText(address));
  }
}

}  // namespace

std::vector<NetworkInterface> NetworkInterfaces() {
  ifaddrs* first = nullptr;
  if (getifaddrs(&first) != 0) return {};
  const std::unique_ptr<ifaddrs, decltype(&freeifaddrs)> list(first, freeifaddrs);

  std::vector<NetworkInterface> interfaces;
  for (const ifaddrs* entry = first; entry != nullptr; entry = entry->ifa_next) {
    // The system lists an interface once for each address, so entries with the same name are
    // merged into one.
    auto interface = std::ranges::find(interfaces, entry->ifa_name, &NetworkInterface::name);
    // Inserting may move the vector's storage, so the iterator is taken anew from the result.
    if (interface == interfaces.end()) interface = interfaces.insert(interface, {.name = entry->ifa_name});
    // Running is stricter than switched on: an interface with its cable out counts as down.
    interface->isUp = (entry->ifa_flags & IFF_RUNNING) != 0;
    interface->isLoopback = (entry->ifa_flags & IFF_LOOPBACK) != 0;
    if (entry->ifa_addr != nullptr) AddInterfaceAddress(*interface, *entry->ifa_addr);
  }
  return interfaces;
}

std::string HostName() {
  std::array<char, 256> name{};
  // The last byte is held back as a terminator, since a name that is cut short may arrive without
  // one.
  gethostname(name.data(), name.size() - 1);
  return name.data();
}

std::vector<std::string> ResolveHost(const std::string& host) {
  const AddressList found = LookUpHost(host, 0);
  std::vector<std::string> addresses;
  for (const addrinfo* entry = found.get(); entry != nullptr; entry = entry->ai_next) {
    addresses.push_back(AddressText(*entry->ai_addr));
  }
  return addresses;
}

std::string LocalAddressTowards(const std::string& host, int port) {
  const AddressList remote = LookUpHost(host, port);
  const int connection = socket(remote->ai_family, SOCK_STREAM | SOCK_CLOEXEC, 0);
  // On Linux the send timeout also limits connect, so a host that never answers holds the caller
  // for about ten seconds here.
  setsockopt(connection, SOL_SOCKET, SO_SNDTIMEO, &kConnectTimeout, sizeof(kConnectTimeout));

  sockaddr_storage storage{};
  auto& local = reinterpret_cast<sockaddr&>(storage);
  socklen_t size = sizeof(storage);
  // Connecting makes the system choose a route and with it the local address, which getsockname
  // then reads.
  const bool connected = connect(connection, remote->ai_addr, remote->ai_addrlen) == 0 &&
                         getsockname(connection, &local, &size) == 0;
  // Saved before close, which may overwrite errno.
  const int failure = errno;
  close(connection);
  if (!connected) throw NetworkError("Cannot connect to " + host + ": " + std::strerror(failure));
  return AddressText(local);
}

}  // namespace Engine
