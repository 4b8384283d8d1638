// What the round and its screens read of the meta game that runs beside it: whether it is finished, and how
// far the player has come toward its next node, and the signals that it raises.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "core/enum.h"
#include "core/value.h"
#include "games/video_bingo/injection/signal.h"
#include "games/video_bingo/round/caller.h"

namespace com::qorgames::videobingo::meta {

CORE_ENUM(ENUM_NODE_PROGRESSION_STATUS, LOCKED = 0, UNLOCKED = 1, INPROGRESS = 2, COMPLETED = 3);

class IMetaGameModel {
 public:
  virtual ~IMetaGameModel() = default;
  // The running meta game is finished.
  virtual bool isMetaGameComplete() const = 0;
};

class MetagameModel final : public VBModel, public IMetaGameModel {
 public:
  bool isMetaGameComplete() const override { return complete; }

  bool complete = false;
};

class INodeProgressionModel {
 public:
  using SubNodeStatusMap = std::map<std::int32_t, std::string>;

  virtual ~INodeProgressionModel() = default;
  // Whether the collectibles reach the next step: a sub-node's share of the required count, or the whole.
  virtual bool CanAutoOpenMetagame() const = 0;
  virtual bool IsCurrentNodeUnlocked() const = 0;
  // From sub-node id to the name of its status; none without sub-nodes.
  virtual const std::optional<SubNodeStatusMap>& SubNodeStatus() const = 0;
  // The collectibles held, with each sub-node that is open counted as its share of the required count.
  virtual std::int32_t GetSubNodeCollectibleCount() const = 0;
};

class NodeProgressionModel final : public VBModel, public INodeProgressionModel {
 public:
  explicit NodeProgressionModel(CollectionsModel& collectionsModel) : collections(&collectionsModel) {}

  bool CanAutoOpenMetagame() const override;
  bool IsCurrentNodeUnlocked() const override;
  const std::optional<SubNodeStatusMap>& SubNodeStatus() const override { return subNodeStatus; }
  std::int32_t GetSubNodeCollectibleCount() const override;

  ENUM_NODE_PROGRESSION_STATUS currentNodeStatus = ENUM_NODE_PROGRESSION_STATUS::LOCKED;
  std::optional<SubNodeStatusMap> subNodeStatus;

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
  virtual void SetOption(E_MetaGameOptions option) = 0;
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
};

class OnMetaSpinResult final : public injection::Signal<std::shared_ptr<IMetaSpinResultVO>> {};

// Collected and required, raised by the running meta game when its progress changes.
class OnMetaGameProgressUpdate final : public injection::Signal<float, float> {};
class OnUpdateProgressionData final : public injection::Signal<> {};
class OpenProgressionMiniGame final : public injection::Signal<> {};
class OnTLCCompleteSignal final : public injection::Signal<> {};
class NodeStatus final : public injection::Signal<> {};

}  // namespace com::qorgames::videobingo::meta
