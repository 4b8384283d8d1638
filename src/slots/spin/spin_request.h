// What a spin or a pick sends: the message for the host, and the query beside it.
#pragma once

#include <optional>

#include "host/game_features.h"
#include "host/spin_message.h"
#include "slots/spin/remote_config.h"
#include "slots/spin/spin_service.h"

namespace Qor::Slots::Services::Messages {

using Qor::GameIntegration::GameProvider;
using Qor::GameIntegration::SpinRequestMessage;

namespace SpinMessageFactory {

// Nothing for a provider whose dialect the kit does not speak.
std::optional<SpinRequestMessage> Build(GameProvider gameProvider, const RemoteConfigVO& config,
                                        const SpinParameters& spin);
SpinRequestMessage BuildVennelMessage(const RemoteConfigVO& config, const SpinParameters& spin);
SpinRequestMessage BuildApex5Message(const RemoteConfigVO& config, const SpinParameters& spin);

}  // namespace SpinMessageFactory

Qor::GameIntegration::ForcedOutcomeVO ForcedOutcomeParams(const RemoteConfigVO& config);

TextMap SpinQuery(const SpinParameters& spin, bool isAutoSpin,
                  const Modules::Games::IBigWinMomentModel* bigWinMoment);
// Adds the entries as "a:1,b:2", unless there are none or the query has the key already.
void AddEntriesToQuery(TextMap& query, const std::string& key, const TextMap& entries);

}  // namespace Qor::Slots::Services::Messages
