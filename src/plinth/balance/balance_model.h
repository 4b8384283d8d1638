#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "core/event.h"
#include "plinth/utils/service_config.h"

namespace Plinth::Balance {

struct BalanceUpdate {
  std::string BalanceId;
  std::int64_t OldValue = 0;
  std::int64_t Value = 0;
};

// The default balance, and those that are fetched at start-up.
struct BalanceConfig : Utils::ServiceConfig {};

// The device's copy of the player's balances; the backend's replies overwrite it. An empty id means the
// default one. Every write is announced, even one that changes nothing.
class IBalanceModel {
 public:
  virtual ~IBalanceModel() = default;

  virtual const std::string& DefaultBalanceId() const = 0;
  // An unknown id logs an error and reads as 0.
  virtual std::int64_t GetBalance(const std::string& balanceId = "") const = 0;
  virtual bool HasBalance(std::int64_t amount, const std::string& balanceId = "") const = 0;
  // The first set of an id announces the new value as the old one too.
  virtual void SetBalance(std::int64_t newBalance, const std::string& balanceId = "") = 0;
  virtual void AdjustBalance(std::int64_t amount, const std::string& balanceId = "") = 0;

  // Raised in this order, with the old value before the new.
  Core::Event<std::string, std::int64_t, std::int64_t> BalanceUpdated;
  Core::Event<std::int64_t, std::int64_t> DefaultBalanceUpdated;
  Core::Event<BalanceUpdate> BalanceUpdatedStream;
  // Raised after those, with the id, when a balance is set outright, as from the backend, rather than
  // adjusted.
  Core::Event<std::string> BalanceSet;
};

class BalanceModel final : public Core::Object, public IBalanceModel {
 public:
  explicit BalanceModel(const BalanceConfig& config) : defaultBalanceId(config.DefaultId) {}

  const std::string& DefaultBalanceId() const override { return defaultBalanceId; }
  void SetDefaultBalanceId(std::string balanceId) { defaultBalanceId = std::move(balanceId); }

  std::int64_t GetBalance(const std::string& balanceId = "") const override;
  bool HasBalance(std::int64_t amount, const std::string& balanceId = "") const override;
  void SetBalance(std::int64_t newBalance, const std::string& balanceId = "") override;
  void AdjustBalance(std::int64_t amount, const std::string& balanceId = "") override;

 private:
  std::string Resolve(const std::string& balanceId) const {
    return balanceId.empty() ? defaultBalanceId : balanceId;
  }
  void Store(const BalanceUpdate& update);

  std::string defaultBalanceId;
  std::map<std::string, std::int64_t> balances;
};

}  // namespace Plinth::Balance
