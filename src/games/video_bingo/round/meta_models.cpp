#include "games/video_bingo/round/meta_models.h"

#include <algorithm>

#include "core/type_table.h"
#include "games/video_bingo/services/logging.h"

namespace com::qorgames::videobingo::meta {

std::int32_t NodeProgressionModel::SubNodeShare() const {
  if (!subNodeStatus || subNodeStatus->empty()) return 0;
  return collections->maxRequired / static_cast<std::int32_t>(subNodeStatus->size());
}

bool NodeProgressionModel::CanAutoOpenMetagame() const {
  if (subNodeStatus && !subNodeStatus->empty()) {
    try {
      return std::min(collections->GetCollectiblesCount(), collections->maxRequired) >= SubNodeShare();
    } catch (const std::exception& error) {
      VBLog::LeaveBreadcrumb(std::string(" CheckAutoOpenOnSubNode  exception   :::   ") + error.what());
      return false;
    }
  }
  return collections->GetCollectiblesCount() >= collections->maxRequired;
}

bool NodeProgressionModel::IsCurrentNodeUnlocked() const {
  if (subNodeStatus && !subNodeStatus->empty())
    return GetSubNodeCollectibleCount() >= collections->maxRequired;
  if (currentNodeStatus == ENUM_NODE_PROGRESSION_STATUS::UNLOCKED ||
      currentNodeStatus == ENUM_NODE_PROGRESSION_STATUS::INPROGRESS)
    return true;
  return collections->GetCollectiblesCount() >= collections->maxRequired;
}

std::int32_t NodeProgressionModel::GetSubNodeCollectibleCount() const {
  std::int32_t count = collections->GetCollectiblesCount();
  if (!subNodeStatus) return count;
  for (const auto& [id, status] : *subNodeStatus) {
    if (status != Core::EnumName(ENUM_NODE_PROGRESSION_STATUS::LOCKED)) count += SubNodeShare();
  }
  return count;
}

}  // namespace com::qorgames::videobingo::meta
