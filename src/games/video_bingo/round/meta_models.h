// What the round and its screens read of the meta game that runs beside it: whether it is finished, and how
// far the player has come toward its next node, and the signals that it raises.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/enum.h"
#include "core/value.h"
#include "games/video_bingo/injection/signal.h"
#include "games/video_bingo/round/caller.h"
#include "games/video_bingo/round/records.h"

namespace com::qorgames::videobingo::meta {

CORE_ENUM(ENUM_NODE_PROGRESSION_STATUS, LOCKED = 0, UNLOCKED = 1, INPROGRESS = 2, COMPLETED = 3);

// One milestone popup: the node whose completion (or whose start, for an intro) shows it.
struct MileStonePopupInfo {
  MileStonePopupInfo(std::int32_t levelId, bool isIntroPopup)
      : levelId(levelId), isIntroPopup(isIntroPopup) {}

  std::int32_t levelId = 0;
  bool isIntroPopup = false;
};

// How a node map is spread over its screens.
struct NodeProgressionScreenInfo {
  NodeProgressionScreenInfo(std::int32_t levelsPerScreen, std::int32_t numScreens)
      : levelsPerScreen(levelsPerScreen), numScreens(numScreens) {}

  std::int32_t levelsPerScreen = 1;
  std::int32_t numScreens = 1;
};

// The running meta game's progress: its current node, its milestones and whether it is finished. Each meta
// game derives its own model from MetagameModel.
class IMetaGameModel {
 public:
  virtual ~IMetaGameModel() = default;
  virtual void ResetOnNodeComplete() = 0;
  virtual void ResetOnSave() = 0;
  // Whether a popup entry has the level.
  virtual bool isAMileStone(std::int32_t levelId) const = 0;
  // The first popup entry of the level, or -1.
  virtual std::int32_t GetMilestoneIndex(std::int32_t levelId) const = 0;
  virtual bool IsIntroMileStone(std::int32_t levelId) const = 0;
  virtual std::int32_t GetCollectiblesRequiredForLevel(std::int32_t level) const = 0;
  virtual bool isMetaGameComplete() const = 0;
  virtual void SetMetaGameComplete(bool complete) = 0;
  virtual std::int32_t CurrentLevel() const = 0;
  virtual void SetCurrentLevel(std::int32_t level) = 0;
  virtual std::vector<VBMilestoneDataVO>& MileStoneData() = 0;
  virtual std::vector<MileStonePopupInfo>& MileStones() = 0;
};

class MetagameModel : public VBModel, public IMetaGameModel {
 public:
  void ResetOnNodeComplete() override {}
  void ResetOnSave() override {}
  bool isAMileStone(std::int32_t levelId) const override { return GetMilestoneIndex(levelId) != -1; }
  std::int32_t GetMilestoneIndex(std::int32_t levelId) const override;
  bool IsIntroMileStone(std::int32_t levelId) const override;
  std::int32_t GetCollectiblesRequiredForLevel(std::int32_t) const override { return 0; }
  bool isMetaGameComplete() const override { return complete; }
  void SetMetaGameComplete(bool value) override { complete = value; }
  std::int32_t CurrentLevel() const override { return currentLevel; }
  void SetCurrentLevel(std::int32_t level) override { currentLevel = level; }
  std::vector<VBMilestoneDataVO>& MileStoneData() override { return mileStoneData; }
  std::vector<MileStonePopupInfo>& MileStones() override { return mileStones; }

  std::string type;
  std::string id;
  std::string gameVersion;
  std::int32_t currentLevel = 0;
  std::vector<VBMilestoneDataVO> mileStoneData;
  std::vector<MileStonePopupInfo> mileStones;
  bool complete = false;
  std::int32_t ftueId = 0;
};

// Node statuses travel as the names of ENUM_NODE_PROGRESSION_STATUS and are read ignoring case; a text that
// names none of them reads as LOCKED.
ENUM_NODE_PROGRESSION_STATUS ParseNodeStatus(const std::string& text);

class INodeProgressionModel {
 public:
  using SubNodeStatusMap = std::map<std::int32_t, std::string>;
  using NodeStatusMap = std::map<std::int32_t, std::string>;

  virtual ~INodeProgressionModel() = default;
  // Whether the collectibles reach the next step: a sub-node's share of the required count, or the whole.
  virtual bool CanAutoOpenMetagame() const = 0;
  virtual bool IsCurrentNodeUnlocked() const = 0;
  // From sub-node id to the name of its status; none without sub-nodes.
  virtual const std::optional<SubNodeStatusMap>& SubNodeStatus() const = 0;
  virtual void SetSubNodeStatus(std::optional<SubNodeStatusMap> status) = 0;
  // The collectibles held, with each sub-node that is open counted as its share of the required count.
  virtual std::int32_t GetSubNodeCollectibleCount() const = 0;
  virtual const NodeStatusMap& NodeStatus() const = 0;
  virtual void SetNodeStatus(NodeStatusMap status) = 0;
  // The first node not completed; 0 when all are.
  virtual std::int32_t CurrentNode() const = 0;
  virtual void SetCurrentNode(std::int32_t node) = 0;
  virtual ENUM_NODE_PROGRESSION_STATUS CurrentNodeStatus() const = 0;
  virtual void SetCurrentNodeStatus(ENUM_NODE_PROGRESSION_STATUS status) = 0;
  // LOCKED for a node that the table lacks.
  virtual ENUM_NODE_PROGRESSION_STATUS GetNodeStatus(std::int32_t nodeId) const = 0;
  virtual ENUM_NODE_PROGRESSION_STATUS GetSubNodeStatus(std::int32_t subNodeId) const = 0;
  // None until a map sets it.
  virtual std::optional<NodeProgressionScreenInfo>& ScreenInfo() = 0;
};

class NodeProgressionModel final : public VBModel, public INodeProgressionModel {
 public:
  explicit NodeProgressionModel(CollectionsModel& collectionsModel) : collections(&collectionsModel) {}

  bool CanAutoOpenMetagame() const override;
  bool IsCurrentNodeUnlocked() const override;
  const std::optional<SubNodeStatusMap>& SubNodeStatus() const override { return subNodeStatus; }
  void SetSubNodeStatus(std::optional<SubNodeStatusMap> status) override {
    subNodeStatus = std::move(status);
  }
  std::int32_t GetSubNodeCollectibleCount() const override;
  const NodeStatusMap& NodeStatus() const override { return nodeStatus; }
  void SetNodeStatus(NodeStatusMap status) override { nodeStatus = std::move(status); }
  std::int32_t CurrentNode() const override { return currentNode; }
  void SetCurrentNode(std::int32_t node) override { currentNode = node; }
  ENUM_NODE_PROGRESSION_STATUS CurrentNodeStatus() const override { return currentNodeStatus; }
  void SetCurrentNodeStatus(ENUM_NODE_PROGRESSION_STATUS status) override { currentNodeStatus = status; }
  ENUM_NODE_PROGRESSION_STATUS GetNodeStatus(std::int32_t nodeId) const override;
  ENUM_NODE_PROGRESSION_STATUS GetSubNodeStatus(std::int32_t subNodeId) const override;
  std::optional<NodeProgressionScreenInfo>& ScreenInfo() override { return screenInfo; }

  NodeStatusMap nodeStatus;
  std::optional<SubNodeStatusMap> subNodeStatus;
  std::int32_t currentNode = 1;
  ENUM_NODE_PROGRESSION_STATUS currentNodeStatus = ENUM_NODE_PROGRESSION_STATUS::LOCKED;
  std::optional<NodeProgressionScreenInfo> screenInfo;

 private:
  // The required count's share of one sub-node; 0 without sub-nodes.
  std::int32_t SubNodeShare() const;

  CollectionsModel* collections;
};

CORE_ENUM(E_MetaGameOptions, Click = 0, Save = 1);

// The meta-game parameters of a session state or of a request.
class IMiniGameSpinParams {
 public:
  virtual ~IMiniGameSpinParams() = default;
  virtual std::string GetMiniGameEngine() const = 0;
  virtual std::string GetMiniGameType() const = 0;
  virtual void SetMiniGameEngine(const std::string& name) = 0;
  virtual void SetMiniGameType(const std::string& name) = 0;
  // Click stores "click", Save "save"; any other value keeps the option.
  virtual void SetOption(E_MetaGameOptions option) = 0;
  // Marks the current node complete in the game's own record.
  virtual void SetCurrentNodeComplete() = 0;
  virtual bool IsTlcFTUEActive() const = 0;
  virtual void SetTlcFTUEActive(bool active) = 0;
  virtual std::int32_t GetCurrentMetagameLevel() const = 0;
  virtual bool IsMetaGameComplete() const = 0;
  virtual const std::map<std::int32_t, std::string>& GetLevelStatus() const = 0;
};

// A meta game's request to the backend; each meta game has its own.
class IMiniGameRoot {
 public:
  virtual ~IMiniGameRoot() = default;
  // Its own parameters; none when it has none.
  virtual IMiniGameSpinParams* GetMiniGameSpinParams() = 0;
  // The request as it is sent.
  virtual Core::Value ToValue() const = 0;
};

// A meta game's reply, from which it builds its screen.
class IMetaSpinResultVO {
 public:
  virtual ~IMetaSpinResultVO() = default;
  // Collectible id to count held after the move; none when the reply has none.
  virtual std::optional<std::map<std::int32_t, std::int32_t>> GetCollectibles() const = 0;
  virtual std::int64_t GetTokenBalance() const = 0;
  virtual bool IsTLCCompleted() const = 0;
  virtual std::int32_t GetCurrentLevel() const = 0;
  // The reply as it came, for the breadcrumbs.
  virtual Core::Value ToValue() const = 0;
};

class OnMetaSpinResult final : public injection::Signal<std::shared_ptr<IMetaSpinResultVO>> {};

// Collected and required, raised by the running meta game when its progress changes.
class OnMetaGameProgressUpdate final : public injection::Signal<float, float> {};
class OnUpdateProgressionData final : public injection::Signal<> {};
class OpenProgressionMiniGame final : public injection::Signal<> {};
class OnTLCCompleteSignal final : public injection::Signal<> {};
// The statuses of a map's nodes, by node id, and whether a table with every node completed finishes the meta
// game.
class NodeStatus final : public injection::Signal<std::map<std::int32_t, std::string>, bool> {};

}  // namespace com::qorgames::videobingo::meta
