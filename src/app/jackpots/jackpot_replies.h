// Reads the backend's replies into the app's models. Each gives nothing when a needed value is missing.
#pragma once

#include <optional>

#include "host/jackpots.h"
#include "weft/families/jackpots_models.h"

namespace Qor::Services::ProgressiveJackpot {

std::optional<ProgressiveJackpotConfigModel> ReadReply(
    const Weft::SDK::jackpots::Model::JackpotConfigModel& reply);
std::optional<ProgressiveJackpotStatusModel> ReadReply(
    const Weft::SDK::jackpots::Model::JackpotStatusModel& reply);
std::optional<ClaimProgressiveJackpotResultModel> ReadReply(
    const Weft::SDK::jackpots::Model::JackpotClaimModel& reply);

}  // namespace Qor::Services::ProgressiveJackpot
