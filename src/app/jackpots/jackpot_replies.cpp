/*
 * Turns the backend's configuration, status and claim replies into the models that the jackpot
 * service works with. A missing required number or flag fails the whole reply, including the tiers
 * already read, so no partly read model comes out. Optional values, such as a minimum bet or a
 * past winner's amount, become zero instead.
 */
#include "app/jackpots/jackpot_replies.h"

namespace Qor::Services::ProgressiveJackpot {
namespace {

namespace Wire = Weft::SDK::jackpots::Model;

constexpr char kSymbolKey[] = "symbol";
constexpr char kSizeKey[] = "size";
constexpr char kMinimumBetKey[] = "minimumBet";

std::optional<ProgressiveJackpotTierConfigModel> ReadTierConfig(const Wire::JackpotConfigItemModel& item) {
  const Core::Value& qualified = item.qualified;
  // An absent minimum means 0, but one that is present and can't be read as an integer rejects the
  // tier. A minimumBet of 50 gives 50, and no such key gives 0.
  const std::optional<std::int64_t> minimumBet =
      qualified.Contains(kMinimumBetKey) ? qualified[kMinimumBetKey].TryInt64() : 0;
  if (!item.seed || !item.feedRate || !item.amount || !minimumBet) return std::nullopt;

  ProgressiveJackpotTierConfigModel tier{.Tier = item.tier,
                                         .StartDate = item.startDate,
                                         .CurrentDate = item.currentDate,
                                         .Seed = *item.seed,
                                         .FeedRate = *item.feedRate,
                                         .LastFeed = *item.amount,
                                         .MinimumBet = *minimumBet};
  // A symbol needs a readable size beside it. A tier without a symbol gets no trigger and is still
  // valid.
  if (qualified.Contains(kSymbolKey)) {
    const std::optional<std::string> symbol = qualified[kSymbolKey].TryText();
    const std::optional<std::int32_t> size = qualified[kSizeKey].TryInt32();
    if (!symbol || !size) return std::nullopt;
    tier.AddTrigger(*symbol, *size);
  }
  return tier;
}

}  // namespace

std::optional<ProgressiveJackpotConfigModel> ReadReply(const Wire::JackpotConfigModel& reply) {
  // A reply without tiers is valid and means that there is no jackpot, so the caller gets a model
  // and not nothing.
  ProgressiveJackpotConfigModel config{.GameID = reply.gameId, .JackpotAvailable = !reply.tiers.empty()};
  // The first tier decides for the whole game. Availability is tested first because front() on an
  // empty list is undefined.
  config.IsSlotsGame = config.JackpotAvailable && reply.tiers.front().qualified.Contains(kSymbolKey);
  for (const Wire::JackpotConfigItemModel& item : reply.tiers) {
    const std::optional<ProgressiveJackpotTierConfigModel> tier = ReadTierConfig(item);
    if (!tier) return std::nullopt;
    config.AddTier(*tier);
  }
  return config;
}

std::optional<ProgressiveJackpotStatusModel> ReadReply(const Wire::JackpotStatusModel& reply) {
  ProgressiveJackpotStatusModel status{reply.gameId};
  status.TierStatus.reserve(reply.tiers.size());
  for (const Wire::JackpotStatusItemModel& item : reply.tiers) {
    if (!item.amount) return std::nullopt;
    ProgressiveJackpotTierStatusModel tier{item.tier, *item.amount, item.startDate, item.currentDate};
    if (item.winner)
      tier.LastWinner = {item.winner->name, item.winner->amountWon.value_or(0), item.winner->winDate};
    status.AddTierStatus(std::move(tier));
  }
  return status;
}

std::optional<ClaimProgressiveJackpotResultModel> ReadReply(const Wire::JackpotClaimModel& reply) {
  // Tests that the flags are present, not that they are true. A refused claim is still a readable
  // reply, and the service's ClaimTier judges it.
  if (!reply.amount || !reply.approved || !reply.locked) return std::nullopt;
  return ClaimProgressiveJackpotResultModel{.GameID = reply.gameId,
                                            .Tier = reply.tier,
                                            .ClaimDate = reply.nextDate,
                                            .Amount = *reply.amount,
                                            .Approved = *reply.approved,
                                            .Locked = *reply.locked};
}

}  // namespace Qor::Services::ProgressiveJackpot
