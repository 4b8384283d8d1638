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

// Turns a reply into the operation's result and hands it to the callback, whatever the reply holds.
template <class Result>
ReplyHandler ReplyHandlerFor(const ResultCallback<Result>& callback) {
  return [callback](const Operation& operation, const WeftResponse& response) {
    Result result;
    result.WeftResponse = response;
    if constexpr (HasPayload<Result>) {
      ReadPayload(operation, response, [&result] {
        result.*Result::kPayload = ParsePayload<PayloadOf<Result>>(result.getResponseJson());
      });
    }
    callback(result);
  };
}

}  // namespace Weft::SDK
