#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/date_time.h"
#include "core/value.h"

namespace Core {
template <class T>
class TypeTable;
}

namespace Weft::SDK {

// A reply as it arrived.
struct WeftResponse {
  // The HTTP status; 0 when there was no answer.
  std::int64_t ResponseCode = 0;
  std::string Json;
  // The reply's "Current-Server-Time" header; empty when it had none.
  std::string ServerTimeUTC;
};

// The backend's error body.
struct WeftError {
  static void Describe(Core::TypeTable<WeftError>& type);

  // As JSON.
  std::string ToString() const;

  std::int32_t code = 0;
  std::string message;
};

// A date in the form that the backend's database stores.
struct IsoDateTime {
  static void Describe(Core::TypeTable<IsoDateTime>& type);

  Core::DateTime IsoDate;
};

// The outcome of a backend call. Whatever the body holds, no accessor throws or logs.
struct WeftBaseResult {
  std::int64_t ResponseStatusCode() const { return WeftResponse.ResponseCode; }
  const std::string& getResponseJson() const { return WeftResponse.Json; }
  // Code 0 and a fixed message when the body is no error object.
  SDK::WeftError WeftError() const;

  // The envelope's "code", or else the status.
  std::int64_t getWeftCode() const;
  // The JSON text in the envelope's "data", or else "{}".
  std::string getWeftDataJson() const;
  // The map in the envelope's "meta" text: empty when there is none, null when it holds something else.
  Core::Value getMetadata() const;
  // From the metadata, or else from the reply's header.
  std::optional<Core::DateTime> getServerTimeUtc() const;

  SDK::WeftResponse WeftResponse;
};

}  // namespace Weft::SDK
