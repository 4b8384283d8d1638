// The typed end of an operation. Only generated sources include this, to keep the mapping out of headers.
#pragma once

#include <concepts>
#include <memory>
#include <string>
#include <vector>

#include "core/runtime.h"
#include "core/timer.h"
#include "weft/family_client.h"
#include "weft/json/json_helpers.h"

namespace Weft::SDK {

// A payload without a model of its own is a free map, and no other kind of value.
template <class Payload>
Payload ParsePayload(const std::string& json) {
  Payload payload = Utils::Json::JsonHelpers::AutoDeserialize<Payload>(json);
  if constexpr (std::same_as<Payload, Core::Value>) {
    if (!payload.IsMap()) throw Core::ConversionError("The reply is not a JSON object.");
  }
  return payload;
}

namespace Detail {

template <class Result>
void ReadInto(Result& read) {
  if constexpr (HasPayload<Result>) {
    read.*Result::kPayload = ParsePayload<PayloadOf<Result>>(read.getResponseJson());
  }
}

template <class Result>
void DeliverReply(const Core::Detail::ClosurePointer& callback, const Operation& operation,
                  WeftResponse& response) {
  Result result;
  result.WeftResponse = std::move(response);
  if constexpr (HasPayload<Result>) {
    ReadPayload(operation, result.WeftResponse, &result,
                [](void* target) { ReadInto(*static_cast<Result*>(target)); });
  }
  const ResultCallback<Result> typed(callback);
  typed(result);
}

// What a reading on another thread brings back beside the result.
struct ReadingOutcome {
  bool read = false;
  // For the main thread's log.
  std::vector<std::string> errors;
};

// The same, with the payload read on another thread; the callback and the log of a body that could not be
// read follow on the main thread, in a later frame.
template <class Result>
void DeliverReplyLater(const Core::Detail::ClosurePointer& callback, const Operation& operation,
                       WeftResponse& response) {
  if constexpr (!HasPayload<Result>) {
    DeliverReply<Result>(callback, operation, response);
  } else {
    // The result and what reading it brought, for the work and then for the delivery.
    struct Reading {
      Result result;
      ReadingOutcome outcome;
    };
    auto reading = std::make_shared<Reading>();
    reading->result.WeftResponse = std::move(response);
    if (!IsPayloadToRead(operation, reading->result.WeftResponse)) {
      const ResultCallback<Result> typed(callback);
      return typed(reading->result);
    }
    Core::RunInBackground(
        [reading] {
          Utils::Json::JsonHelpers::KeptLogLines kept;
          try {
            ReadInto(reading->result);
            reading->outcome.read = true;
          } catch (const std::exception&) {
            reading->outcome.read = false;
          }
          reading->outcome.errors = std::move(kept.errors);
        },
        Core::Action<>::Unowned([reading, callback, &operation] {
          for (const std::string& line : reading->outcome.errors) Core::LogError(line);
          if (!reading->outcome.read) LogUnreadableReply(operation, reading->result.WeftResponse);
          const ResultCallback<Result> typed(callback);
          typed(reading->result);
        }));
  }
}

}  // namespace Detail

// Turns a reply into the operation's result and hands it to the callback, whatever the reply holds.
template <class Result>
ReplyHandler ReplyHandlerFor(const ResultCallback<Result>& callback) {
  return {callback.Erased(), &Detail::DeliverReply<Result>, &Detail::DeliverReplyLater<Result>};
}

}  // namespace Weft::SDK
