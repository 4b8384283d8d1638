/*
 * Holds a game's list of coin values and its base bet behind an interface that can be read and
 * written. The plain struct carries the authored data and its defaults. AvailableCoinValuesConfig
 * takes such a struct by value and serves the reads and writes from that copy. Nothing here checks
 * or sorts what is set, so callers must pass lists that are already in order.
 */
#pragma once

#include <cstdint>
#include <vector>

#include "core/type_table.h"

namespace Qor::Slots::Bets {

// A game's coin values and base bet: authored, or taken from the init reply.
class IAvailableCoinValuesConfigVO {
 public:
  virtual ~IAvailableCoinValuesConfigVO() = default;

  virtual const std::vector<std::int32_t>& GetCoinValues() const = 0;
  virtual void SetCoinValues(std::vector<std::int32_t> allowedMultipliers) = 0;
  virtual bool ShouldUseConfiguredBaseBet() const = 0;
  virtual void SetShouldUseConfiguredBaseBet(bool use) = 0;
  virtual std::int32_t GetConfiguredBaseBet() const = 0;
  virtual void SetConfiguredBaseBet(std::int32_t baseBet) = 0;
  virtual bool GetBetDataFromServer() const = 0;
  virtual void SetBetDataFromServer(bool fromServer) = 0;
};

// The authored values.
struct AvailableCoinValuesConfigVO {
  static void Describe(Core::TypeTable<AvailableCoinValuesConfigVO>& type) {
    using Self = AvailableCoinValuesConfigVO;
    type.Field("RetrieveBetDataFromServer", &Self::RetrieveBetDataFromServer)
        .Field("availableCoinValues", &Self::availableCoinValues)
        .Field("ConfiguredBaseBet", &Self::ConfiguredBaseBet)
        .Field("useConfiguredBaseBet", &Self::useConfiguredBaseBet);
  }

  bool RetrieveBetDataFromServer = false;
  // Ascending.
  std::vector<std::int32_t> availableCoinValues;
  // Takes effect in LoadAvailableCoinValuesTask only when useConfiguredBaseBet is true; otherwise
  // the bet model keeps the base bet it already has.
  std::int32_t ConfiguredBaseBet = 50;
  bool useConfiguredBaseBet = false;
};

// A running game's own copy of them, so that an init reply never changes loaded content.
class AvailableCoinValuesConfig final : public Core::Object, public IAvailableCoinValuesConfigVO {
 public:
  explicit AvailableCoinValuesConfig(AvailableCoinValuesConfigVO authored) : values(std::move(authored)) {}

  // The reference stays bound to the live list, so a later SetCoinValues changes what it shows and
  // invalidates iterators into it.
  const std::vector<std::int32_t>& GetCoinValues() const override { return values.availableCoinValues; }
  // The list replaces the old one whole. It must ascend, because the level search stops at the
  // first total above the amount: with 1, 10, 5 it would never get to 5 once 10 is too dear.
  void SetCoinValues(std::vector<std::int32_t> allowedMultipliers) override {
    values.availableCoinValues = std::move(allowedMultipliers);
  }
  bool ShouldUseConfiguredBaseBet() const override { return values.useConfiguredBaseBet; }
  void SetShouldUseConfiguredBaseBet(bool use) override { values.useConfiguredBaseBet = use; }
  std::int32_t GetConfiguredBaseBet() const override { return values.ConfiguredBaseBet; }
  void SetConfiguredBaseBet(std::int32_t baseBet) override { values.ConfiguredBaseBet = baseBet; }
  bool GetBetDataFromServer() const override { return values.RetrieveBetDataFromServer; }
  void SetBetDataFromServer(bool fromServer) override { values.RetrieveBetDataFromServer = fromServer; }

 private:
  AvailableCoinValuesConfigVO values;
};

}  // namespace Qor::Slots::Bets
