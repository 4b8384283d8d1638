// What the clients of all families have in common. See docs/backend-client.md.
#pragma once

#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "core/callback.h"
#include "weft/operation.h"

namespace Weft::SDK {

struct WeftEnvironment;

template <class Result>
using ResultCallback = Core::Action<const Result&>;

// A result with a payload points at it with `kPayload`.
template <class Result>
concept HasPayload = requires { Result::kPayload; };

template <HasPayload Result>
using PayloadOf = std::remove_cvref_t<decltype(*(std::declval<Result&>().*Result::kPayload))>;

// The base of every family's client. A request that it has started goes on without it.
class FamilyClient : public Core::Object {
 public:
  explicit FamilyClient(WeftClient weftClient) : weftClient(std::move(weftClient)) {}

  // Holds for every request that is started while it is on. MasterSigning turns it off again reliably.
  void SetOperateAsMaster(bool on) { weftClient.OperateAsMaster(on); }
  // Replies to requests started while it is on are read on another thread, and their callbacks come a frame
  // or more after the reply, so that a frame in which a large reply arrives stays short. For replies that
  // come every few seconds, such as polls.
  void SetReadRepliesInBackground(bool on) { readRepliesInBackground = on; }

 protected:
  void Send(const Operation& operation, OperationArguments arguments, ReplyHandler handler) const;

 private:
  WeftClient weftClient;
  bool readRepliesInBackground = false;
};

// Signs a client's requests with the master secret until the end of the block. A request takes its secret
// as it starts, so the block need not last until the reply.
class MasterSigning {
 public:
  explicit MasterSigning(FamilyClient& client) : client(client) { client.SetOperateAsMaster(true); }
  MasterSigning(const MasterSigning&) = delete;
  MasterSigning& operator=(const MasterSigning&) = delete;
  ~MasterSigning() { client.SetOperateAsMaster(false); }

 private:
  FamilyClient& client;
};

// Reads the replies of the requests started in the block on another thread (SetReadRepliesInBackground).
class BackgroundReading {
 public:
  explicit BackgroundReading(FamilyClient& client) : client(client) {
    client.SetReadRepliesInBackground(true);
  }
  BackgroundReading(const BackgroundReading&) = delete;
  BackgroundReading& operator=(const BackgroundReading&) = delete;
  ~BackgroundReading() { client.SetReadRepliesInBackground(false); }

 private:
  FamilyClient& client;
};

enum class MasterSecret { Without, With };

WeftClient ConnectionTo(const WeftEnvironment& environment, WeftOptions options, MasterSecret masterSecret);

// Builds a client from given settings. Every form throws std::invalid_argument when the endpoint is not a
// web address.
template <class Client>
class ClientBuilder {
 public:
  Core::Own<Client> Build(std::string region, std::string stage, std::string_view endpoint, std::string appId,
                          std::string appSecret, std::string userSecret, std::string masterSecret,
                          WeftOptions options) const {
    return Core::Make<Client>(WeftClient().initializeWithOptions(region, stage, endpoint, appId, appSecret,
                                                                 userSecret, masterSecret, options));
  }

  Core::Own<Client> Build(std::string region, std::string stage, std::string_view endpoint, std::string appId,
                          std::string appSecret, std::string userSecret, WeftOptions options) const {
    return Build(region, stage, endpoint, appId, appSecret, userSecret, "", options);
  }

  // The two forms above, with the values of an environment.
  Core::Own<Client> Build(const WeftEnvironment& environment, WeftOptions options,
                          MasterSecret masterSecret = MasterSecret::Without) const {
    return Core::Make<Client>(ConnectionTo(environment, std::move(options), masterSecret));
  }
};

// A development backend. Without secrets, a client built from these cannot send.
struct BuilderDefaults {
  static constexpr const char* REGION = "us-east-1";
  static constexpr const char* STAGE = "integration";
  static constexpr const char* END_POINT = kDevelopmentEndPoint;
  static constexpr const char* APP_ID = "brightwell-hall";
  static constexpr const char* APP_SECRET = "";
  static constexpr const char* USER_SECRET = "";
  static constexpr const char* MASTER_SECRET = "";
};

// The builder of a family's client, which can also do without settings.
template <class Client>
class FamilyClientBuilder : public ClientBuilder<Client>, public BuilderDefaults {
 public:
  using ClientBuilder<Client>::Build;

  Core::Own<Client> Build(WeftOptions options = {}) const {
    return Build(REGION, STAGE, END_POINT, APP_ID, APP_SECRET, USER_SECRET, MASTER_SECRET, options);
  }
};

}  // namespace Weft::SDK
