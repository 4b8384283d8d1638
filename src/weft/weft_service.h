#pragma once

#include <memory>
#include <optional>

#include "core/object.h"
#include "weft/client.h"
#include "weft/environment.h"

namespace Weft::SDK {

// Include the header of the family that you ask for.
namespace betconfig {
class WeftBetconfig;
}
namespace jackpots {
class WeftJackpots;
}
namespace logging {
class WeftLogging;
}
namespace slots {
class WeftSlots;
}
namespace users {
class WeftUsers;
}
namespace videobingo {
class WeftVideobingo;
}

// Hands out new clients for one environment. None of them holds the master secret.
class IWeftService {
 public:
  using Options = std::optional<WeftOptions>;

  virtual ~IWeftService() = default;

  // Reaches every client that has no options of its own, also those built earlier.
  virtual void SetDebug(bool debug) = 0;

  virtual Core::Own<users::WeftUsers> GetWeftUserClient(const Options& options = {}) = 0;
  virtual Core::Own<betconfig::WeftBetconfig> GetWeftBetconfigClient(const Options& options = {}) = 0;
  virtual Core::Own<jackpots::WeftJackpots> GetWeftJackpotsClient(const Options& options = {}) = 0;
  virtual Core::Own<slots::WeftSlots> GetWeftSlotsClient(const Options& options = {}) = 0;
  virtual Core::Own<videobingo::WeftVideobingo> GetWeftVideobingoClient(const Options& options = {}) = 0;
  virtual Core::Own<logging::WeftLogging> GetWeftLoggingClient(const Options& options = {}) = 0;
};

// The factory for the environment that it is given. Creating one also starts the request host.
class WeftService final : public Core::Object, public IWeftService {
 public:
  explicit WeftService(const WeftEnvironment& env);

  void SetDebug(bool debug) override;

  Core::Own<users::WeftUsers> GetWeftUserClient(const Options& options = {}) override;
  Core::Own<betconfig::WeftBetconfig> GetWeftBetconfigClient(const Options& options = {}) override;
  Core::Own<jackpots::WeftJackpots> GetWeftJackpotsClient(const Options& options = {}) override;
  Core::Own<slots::WeftSlots> GetWeftSlotsClient(const Options& options = {}) override;
  Core::Own<videobingo::WeftVideobingo> GetWeftVideobingoClient(const Options& options = {}) override;
  Core::Own<logging::WeftLogging> GetWeftLoggingClient(const Options& options = {}) override;

 private:
  WeftClient Connection(const Options& options) const;

  WeftEnvironment env;
  std::shared_ptr<WeftOptions> weftOptions = std::make_shared<WeftOptions>();
};

}  // namespace Weft::SDK
