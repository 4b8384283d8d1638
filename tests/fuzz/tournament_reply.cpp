// A reply of the tournament, read as its service reads it: the ranks around the player with the reward table
// and its tier, the client's configuration, and the rewards listed for the player.
#include "app/prize_sprint/prize_sprint_data.h"
#include "reply.h"
#include "weft/families/rewards.h"
#include "weft/families/sprintprize.h"

namespace {

namespace Sprint = Qor::Modules::PrizeSprint;
namespace Model = Weft::SDK::sprintprize::Model;
namespace Rewards = Weft::SDK::rewards::Model;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return Fuzz::ReadReply(data, size, [](const std::string& body) {
    if (const auto ranks = Fuzz::Payload<Model::SprintPrizeV1RanksModel>(body)) {
      std::vector<Sprint::RewardInfoDataModel> rows;
      for (const Model::SprintPrizeV1RewardDefinitionModel& row : ranks->rewardDefinitions) {
        rows.push_back({.RankFrom = row.startPosition,
                        .RankTo = row.endPosition,
                        .ChipReward = row.amount,
                        .MedallionReward = row.amountMedallions});
      }
      Sprint::TotalRewardsOf(rows);
      Sprint::TierTitle(Sprint::GetTrophyTier(ranks->tier.value_or("")), true);
      (ranks->endDate - ranks->currentDate).TotalSeconds();
    }
    Fuzz::Payload<Model::SprintPrizeV1ClientConfModel>(body);
    Fuzz::Payload<Rewards::RewardsV1UserRewardsModel>(body);
  });
}
