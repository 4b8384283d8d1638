// What the fuzzers of the backend client's replies share: a runtime whose log goes nowhere, and a body read
// as one result's payload, as the client reads it. Reading may throw std::exception and nothing else.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "core/runtime.h"
#include "weft/reply_handler.h"

namespace Fuzz {

// Runs `step`, which may fail as a reply that does not fit fails.
template <class Step>
void Try(Step step) {
  try {
    step();
  } catch (const std::exception&) {
  }
}

// The payload of a result, or none when the body does not fit it.
template <class Model>
std::optional<Model> Payload(const std::string& body) {
  try {
    return Weft::SDK::ParsePayload<Model>(body);
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

// Calls `read` with the body of each input, in a runtime of its own.
template <class Read>
int ReadReply(const std::uint8_t* data, std::size_t size, Read read) {
  Core::Runtime runtime;
  runtime.Logged.Add(Core::Action<Core::LogLevel, std::string_view>::Unowned([] {}));
  read(std::string(reinterpret_cast<const char*>(data), size));
  return 0;
}

}  // namespace Fuzz
