#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "core/json_mapping.h"
#include "core/routine.h"
#include "core/runtime.h"

namespace Weft::SDK::Utils::Json {

// Reads a record from a JSON text that the parser already holds.
class IJsonParser {
 public:
  virtual ~IJsonParser() = default;

  // The callback runs on the main thread. A text that cannot be read is logged and gives an empty result.
  template <class T>
  Core::Routine Parse(Core::Action<std::optional<T>> callback) const {
    auto result = std::make_shared<T>();
    return Deliver<T>(Read(Core::TypeOf<T>(), result), result, std::move(callback));
  }

 protected:
  // Fills `target`, which it must keep alive, and ends by throwing when that has failed.
  virtual Core::Routine Read(const Core::TypeInfo& type, std::shared_ptr<void> target) const = 0;

 private:
  template <class T>
  static Core::Routine Deliver(Core::Routine reading, std::shared_ptr<T> result,
                               Core::Action<std::optional<T>> callback) {
    std::optional<T> outcome;
    try {
      co_await reading;
      outcome = std::move(*result);
    } catch (const std::exception& error) {
      Core::LogError(error.what());
    }
    callback(outcome);
  }
};

// Parses on a worker thread, with the general mapping of core/json_mapping.h and without null members.
class AsyncJsonParser final : public IJsonParser {
 public:
  explicit AsyncJsonParser(std::string json) : Json(std::move(json)) {}

  std::string Json;

 private:
  Core::Routine Read(const Core::TypeInfo& type, std::shared_ptr<void> target) const override;
};

}  // namespace Weft::SDK::Utils::Json
