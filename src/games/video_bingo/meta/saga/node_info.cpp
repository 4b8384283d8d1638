/*
 * Fills the panel that shows the current node's name, collectible counter and token award, and
 * holds the counting rules that the map's tooltip shares. A refresh signal leads to
 * UpdateNodeInfo, which reads the models anew and hands finished texts to the view, so no totals
 * are kept here. A spin result changes just the panel's visibility. Collectibles spent on
 * completed sub-nodes are added back to those still held, so that the counter covers the whole
 * node.
 */
#include "games/video_bingo/meta/saga/views.h"

#include <fmt/format.h>

#include <algorithm>

#include "games/video_bingo/meta/panels.h"
#include "games/video_bingo/meta/saga/screen_parts.h"
#include "games/video_bingo/round/caller.h"
#include "games/video_bingo/round/models.h"
#include "games/video_bingo/round/signals.h"
#include "games/video_bingo/services/logging.h"
#include "games/video_bingo/views/references.h"

namespace com::qorgames::videobingo::meta::hiddenobject {

using namespace sagaScreen;

// Information panel

void MetaSagaNodeInfoView::Describe(Core::TypeTable<MetaSagaNodeInfoView>& type) {
  type.Base<VBSceneView>()
      .Field("TxtNodeName", &MetaSagaNodeInfoView::TxtNodeName)
      .Field("TxtCollectibles", &MetaSagaNodeInfoView::TxtCollectibles)
      .Field("TxtTokens", &MetaSagaNodeInfoView::TxtTokens)
      .Field("canShowAccumulatedReward", &MetaSagaNodeInfoView::canShowAccumulatedReward);
}

void MetaSagaNodeInfoView::SetNodeInfo(const std::string& name, const std::string& collectibles,
                                       const std::string& tokens) {
  // An empty name means leave the name text as it is, which the accumulated reward display relies
  // on; the other two texts are replaced even when empty.
  if (!name.empty()) parts::SetText(TxtNodeName, name);
  parts::SetText(TxtCollectibles, collectibles);
  parts::SetText(TxtTokens, tokens);
}

void MetaSagaNodeInfoMediator::Describe(Core::TypeTable<MetaSagaNodeInfoMediator>& type) {
  type.Base<VBSceneMediator>().Inject(&MetaSagaNodeInfoMediator::Init);
}

void MetaSagaNodeInfoMediator::Init(MetaSagaNodeInfoView& view, MetaSagaModel& model,
                                    CollectionsModel& newCollections, INodeProgressionModel& newProgression,
                                    UpdateSagaNodeInfo& newUpdate, ProcessMetaSagaSpinResult& newProcess) {
  info = &view;
  sagaModel = &model;
  collections = &newCollections;
  progression = &newProgression;
  updateNodeInfo = &newUpdate;
  processResult = &newProcess;
}

void MetaSagaNodeInfoMediator::OnInit() {
  VBSceneMediator::OnInit();
  info->InitView();
  updateNodeInfo->AddListener(this, &MetaSagaNodeInfoMediator::UpdateNodeInfo);
  processResult->AddListener(this, &MetaSagaNodeInfoMediator::ProcessSagaSpinResult);
}

// Pointers may still be null if Init has not run. Errors are logged inside the try block so that
// the base cleanup is reached either way.
void MetaSagaNodeInfoMediator::Cleanup() {
  try {
    if (updateNodeInfo) updateNodeInfo->RemoveListener(this, &MetaSagaNodeInfoMediator::UpdateNodeInfo);
    if (processResult) processResult->RemoveListener(this, &MetaSagaNodeInfoMediator::ProcessSagaSpinResult);
  } catch (const std::exception& error) {
    VBLog::LogHandledException(LogException("[MetaSagaNodeInfoMediator]: Cleanup: Error", error));
  }
  VBSceneMediator::Cleanup();
}

// Gives the progress on the current node: collectibles held now plus those already spent on its
// completed sub-nodes. With 2 held, sub-nodes 1 and 2 completed at a cost of 4 and 5, and sub-node
// 3 open, the result is 2 + 5 + 4 = 11. Without level information or a current sub-node it is just
// the number held.
std::int32_t CountedSagaCollectibles(const MetaSagaModel& sagaModel, const INodeProgressionModel& progression,
                                     const CollectionsModel& collections) {
  std::int32_t counted = collections.GetCollectiblesCount();
  const MetagameSagaLevelInfo* level = sagaModel.GetLevelInfo(progression.CurrentNode());
  if (level == nullptr || !sagaModel.HasCurrentSubLevel()) return counted;
  for (std::int32_t id = sagaModel.currentSubLevel->id; id >= 1; --id) {
    // An open sub-node's collectibles are still among those held until its completion is reported and
    // spends them, so only a completed one adds its requirement.
    if (progression.GetSubNodeStatus(id) != Status::COMPLETED) continue;
    if (const SagaSubNodeInfo* sub = level->SubNode(id)) counted += sub->collectiblesRequired;
  }
  return counted;
}

// Spent collectibles count towards the current node alone; for another node just those held are
// compared. A current node that needs 15 with 11 counted has 4 left, and with 17 counted the
// result stops at 0 instead of going negative.
std::int32_t SagaCollectiblesLeft(const MetaSagaModel& sagaModel, const INodeProgressionModel& progression,
                                  const CollectionsModel& collections, std::int32_t nodeId) {
  const std::int32_t counted = nodeId == progression.CurrentNode()
                                   ? CountedSagaCollectibles(sagaModel, progression, collections)
                                   : collections.GetCollectiblesCount();
  return std::max(0, sagaModel.GetCollectiblesRequiredForLevel(nodeId) - counted);
}

std::int32_t MetaSagaNodeInfoMediator::CountedCollectibles() const {
  return CountedSagaCollectibles(*sagaModel, *progression, *collections);
}

void MetaSagaNodeInfoMediator::UpdateNodeInfo() {
  // ProcessSagaSpinResult may have hidden the panel, so a refresh shows it again.
  info->GetNode().SetActive(true);
  const std::int32_t level = progression->CurrentNode();
  const std::int32_t required = sagaModel->GetCollectiblesRequiredForLevel(level);
  // The count is capped at the requirement: 17 collected of 15 reads 15/15.
  const std::string counter = fmt::format("{}/{}", std::min(CountedCollectibles(), required), required);
  if (info->canShowAccumulatedReward) {
    const std::int32_t last = sagaModel->GetTotalLevelCount();
    // In this mode the award covers the whole map: the last level's own award is added to what
    // GetLevelAwards gives for it. The counter still belongs to the current node.
    info->SetNodeInfo("", counter,
                      parts::Amount(sagaModel->GetLevelAwards(last) + sagaModel->GetAwardForLevel(last)));
  } else {
    info->SetNodeInfo(sagaModel->GetNodeName(level), counter,
                      parts::Amount(sagaModel->GetAwardForLevel(level)));
  }
}

// Hides the panel once the game is complete and shows it after other results; the texts wait for
// UpdateNodeInfo.
void MetaSagaNodeInfoMediator::ProcessSagaSpinResult() {
  info->GetNode().SetActive(!sagaModel->isMetaGameComplete());
}

}  // namespace com::qorgames::videobingo::meta::hiddenobject
