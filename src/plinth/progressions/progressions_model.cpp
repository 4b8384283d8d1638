/*
 * Keeps the last reported state of each progression and the rewards of each level, and turns
 * reported actions into events. SetProgression stores before it raises, so a handler that reads
 * the model finds the new state. Maps are handed out as shared pointers.
 */
#include "plinth/progressions/progressions_model.h"

#include <algorithm>

namespace Plinth::Progressions {
namespace {

bool IsFinished(const Progression& progression) {
  return progression.Action == "done" || progression.Action == "completed";
}

}  // namespace

void ProgressionsConfig::Describe(Core::TypeTable<ProgressionsConfig>& type) {
  type.Field("DefaultId", &ProgressionsConfig::DefaultId);
}

void ProgressionsModel::SetProgression(const std::string& id, const Progression& progress,
                                       bool fromContribution, const Rewards::RewardList& rewards) {
  // Stores the new value and judges the old one in a single step. A new id starts from an empty
  // progression, which is not finished. A second "done" in a row therefore raises no second
  // level-up, while a second "up" does.
  const bool wasFinished = IsFinished(std::exchange(progressDict[id], progress));
  if (!fromContribution) return;

  ProgressionUpdated.Raise(id);
  if (progress.Action == "up" || (IsFinished(progress) && !wasFinished)) {
    ProgressionLevelUp.Raise(id, rewards);
    if (progress.IsLast) MaxLevelReached.Raise(id);
  } else if (progress.Action == "down") {
    ProgressionLevelDown.Raise(id);
  }
}

std::optional<Progression> ProgressionsModel::GetProgression(const std::string& id) const {
  const auto found = progressDict.find(id);
  return found != progressDict.end() ? std::optional(found->second) : std::nullopt;
}

void ProgressionMap::AddLevel(std::int32_t level, const std::vector<std::string>& rewards) {
  std::vector<std::string>& known = RewardsPerLevel[level];
  known.insert(known.end(), rewards.begin(), rewards.end());
}

std::int32_t ProgressionMap::GetLevel(std::string_view reward) const {
  for (const auto& [level, rewards] : RewardsPerLevel) {
    if (std::ranges::find(rewards, reward) != rewards.end()) return level;
  }
  return -1;
}

void ProgressionMapsModel::CreateProgressionMap(const std::string& progressionID) {
  // Replaces an earlier map with an empty one; whoever holds the old pointer keeps the old map.
  maps[progressionID] = std::make_shared<ProgressionMap>();
}

std::shared_ptr<ProgressionMap> ProgressionMapsModel::GetMap(const std::string& progressionID) const {
  const auto found = maps.find(progressionID);
  return found != maps.end() ? found->second : nullptr;
}

}  // namespace Plinth::Progressions
