/*
 * Answers questions about milestones and about progress through nodes. Statuses are kept as text
 * and parsed on each lookup, and the counts come from the collections model, which the progress
 * model only points to and which must outlive it. When a node has sub-nodes, each stands for an
 * equal share of the required count.
 */
#include "games/video_bingo/round/meta_models.h"

#include <algorithm>

#include "core/type_table.h"
#include "games/video_bingo/services/logging.h"

namespace com::qorgames::videobingo::meta {

std::int32_t MetagameModel::GetMilestoneIndex(std::int32_t levelId) const {
  const auto found = std::ranges::find(mileStones, levelId, &MileStonePopupInfo::levelId);
  return found == mileStones.end() ? -1 : static_cast<std::int32_t>(found - mileStones.begin());
}

// Looks at the first entry of the level only, so an intro entry behind an ordinary one of the same
// level is not seen.
bool MetagameModel::IsIntroMileStone(std::int32_t levelId) const {
  const std::int32_t index = GetMilestoneIndex(levelId);
  return index != -1 && mileStones[static_cast<std::size_t>(index)].isIntroPopup;
}

ENUM_NODE_PROGRESSION_STATUS ParseNodeStatus(const std::string& text) {
  return Core::ParseEnum<ENUM_NODE_PROGRESSION_STATUS>(text, true)
      .value_or(ENUM_NODE_PROGRESSION_STATUS::LOCKED);
}

ENUM_NODE_PROGRESSION_STATUS NodeProgressionModel::GetNodeStatus(std::int32_t nodeId) const {
  const auto found = nodeStatus.find(nodeId);
  return found == nodeStatus.end() ? ENUM_NODE_PROGRESSION_STATUS::LOCKED : ParseNodeStatus(found->second);
}

ENUM_NODE_PROGRESSION_STATUS NodeProgressionModel::GetSubNodeStatus(std::int32_t subNodeId) const {
  if (!subNodeStatus) return ENUM_NODE_PROGRESSION_STATUS::LOCKED;
  const auto found = subNodeStatus->find(subNodeId);
  return found == subNodeStatus->end() ? ENUM_NODE_PROGRESSION_STATUS::LOCKED
                                       : ParseNodeStatus(found->second);
}

std::int32_t NodeProgressionModel::SubNodeShare() const {
  if (!subNodeStatus || subNodeStatus->empty()) return 0;
  // Whole division drops the remainder: 12 over 4 sub-nodes gives 3, and 10 over 3 also gives 3.
  // The check above prevents division by zero.
  return collections->maxRequired / static_cast<std::int32_t>(subNodeStatus->size());
}

bool NodeProgressionModel::CanAutoOpenMetagame() const {
  if (subNodeStatus && !subNodeStatus->empty()) {
    try {
      // One share is enough here: with 12 required and 4 sub-nodes, 3 collectibles return true.
      return std::min(collections->GetCollectiblesCount(), collections->maxRequired) >= SubNodeShare();
    } catch (const std::exception& error) {
      VBLog::LeaveBreadcrumb(std::string(" CheckAutoOpenOnSubNode  exception   :::   ") + error.what());
      return false;
    }
  }
  return collections->GetCollectiblesCount() >= collections->maxRequired;
}

bool NodeProgressionModel::IsCurrentNodeUnlocked() const {
  // Once a sub-node map is set, even an empty one, currentNodeStatus is ignored and the count
  // decides.
  if (subNodeStatus) return GetSubNodeCollectibleCount() >= collections->maxRequired;
  if (currentNodeStatus == ENUM_NODE_PROGRESSION_STATUS::UNLOCKED ||
      currentNodeStatus == ENUM_NODE_PROGRESSION_STATUS::INPROGRESS)
    return true;
  return collections->GetCollectiblesCount() >= collections->maxRequired;
}

std::int32_t NodeProgressionModel::GetSubNodeCollectibleCount() const {
  std::int32_t count = collections->GetCollectiblesCount();
  if (!subNodeStatus) return count;
  for (const auto& [id, status] : *subNodeStatus) {
    // Any status but LOCKED earns a share. With 3 held, 12 required and 2 of 4 sub-nodes open, the
    // count is 3 + 2 * 3 = 9.
    if (ParseNodeStatus(status) != ENUM_NODE_PROGRESSION_STATUS::LOCKED) count += SubNodeShare();
  }
  return count;
}

}  // namespace com::qorgames::videobingo::meta
