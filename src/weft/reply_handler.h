// The typed end of an operation. Only generated sources include this, to keep the mapping out of headers.
#pragma once

#include <concepts>
#include <string>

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

// What every operation's handler is. Only `deliver` depends on the result's type.
struct TypedReply {
  using Deliver = void (*)(const Core::Detail::ClosurePointer& callback, const Operation& operation,
                           WeftResponse& response);

  void operator()(const Operation& operation, WeftResponse& response) const {
    deliver(callback, operation, response);
  }

  Core::Detail::ClosurePointer callback;
  Deliver deliver = nullptr;
};

template <class Result>
void DeliverReply(const Core::Detail::ClosurePointer& callback, const Operation& operation,
                  WeftResponse& response) {
  Result result;
  result.WeftResponse = std::move(response);
  if constexpr (HasPayload<Result>) {
    ReadPayload(operation, result.WeftResponse, &result, [](void* target) {
      Result& read = *static_cast<Result*>(target);
      read.*Result::kPayload = ParsePayload<PayloadOf<Result>>(read.getResponseJson());
    });
  }
  const ResultCallback<Result> typed(callback);
  typed(result);
}

}  // namespace Detail

// Turns a reply into the operation's result and hands it to the callback, whatever the reply holds.
template <class Result>
ReplyHandler ReplyHandlerFor(const ResultCallback<Result>& callback) {
  return Detail::TypedReply{callback.Erased(), &Detail::DeliverReply<Result>};
}

}  // namespace Weft::SDK
