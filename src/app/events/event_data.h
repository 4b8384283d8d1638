// The timed event the player takes part in: an ordered list of quests, each with its achievements and the
// collectable items that the backend drops into it, read from the backend's JSON and held by the event model.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/utility/life_span.h"
#include "core/event.h"
#include "core/object.h"
#include "core/type_table.h"
#include "core/value.h"
#include "engine/content/asset.h"

namespace Engine {
class Sprite;
}

namespace Qor::Slots::Services::Data {
struct SpinResultVO;
}

namespace Qor::Brightwell::Achievements {

struct SpinData;
class BaseItem;
class BaseAchievement;

using ItemProgressUpdated = Core::Event<BaseItem&>;
using AchievementProgressTracked = Core::Event<BaseAchievement&, std::int64_t>;

struct RewardParams {
  std::string Type;
  std::int64_t Value = 0;
};

struct CustomData {
  // The least total bet of a spin that counts.
  std::int64_t MinBet = 0;
};

struct CollectableItem {
  std::string Id;
  std::string Name;
  std::int32_t MinRequired = 0;
  std::int32_t MaxCap = 0;
};

class Quest;

// Anything that moves on towards a maximum: an event, a quest or an achievement.
class IItem {
 public:
  virtual ~IItem() = default;

  virtual std::int64_t GetMaxProgress() const = 0;
  // Progress over the maximum, in single precision; a maximum of 0 gives a value that is not finite.
  virtual float Progress01() const = 0;
  // Applies a state from the backend: the progress no higher than the maximum. Raises ProgressUpdated and
  // answers true when anything changed.
  virtual bool UpdateProgress(std::int64_t progress, bool completed, bool rewardCollected) = 0;
};

class IAchievement : public virtual IItem {
 public:
  // Offers a spin to the achievement, which raises ProgressTracked when the spin counts.
  virtual void TrackProgress(const SpinData& spinData) = 0;
};

class IQuest : public virtual IItem {
 public:
  // The first with that id, or null.
  virtual BaseAchievement* TryGetAchievement(const std::string& achievementId) const = 0;
};

// A quest that pays for the items collected into it.
class ICollectableQuest : public virtual IQuest {
 public:
  virtual std::int64_t Reward() const = 0;
  virtual std::int32_t GetItemCollectedCount(const std::string& itemId) const = 0;
  virtual void MarkItemsCollected() = 0;
};

class IEvent : public virtual IItem {
 public:
  virtual bool NeedCollectRewards() const = 0;
};

// An event made of quests, one of them active at a time.
class IQuestEvent : public virtual IEvent {
 public:
  // Null once every quest is done, or while the progress lies outside the list.
  virtual Quest* ActiveQuest() const = 0;
  // Finds the event itself, the active quest or one of the active quest's achievements; null otherwise.
  virtual BaseItem* TryGetItem(const std::string& itemId) const = 0;
};

// What every event, quest and achievement has: its id, its rewards and how far it has come.
class BaseItem : public Core::Object, public virtual IItem {
 public:
  float Progress01() const override;
  bool UpdateProgress(std::int64_t progress, bool completed, bool rewardCollected) override;

  std::string Id;
  std::string Description;
  std::vector<RewardParams> Rewards;
  std::int64_t Progress = 0;
  bool Completed = false;
  bool RewardCollected = false;
  ItemProgressUpdated ProgressUpdated;
};

class BaseAchievement : public BaseItem, public IAchievement {
 public:
  std::int64_t GetMaxProgress() const override { return MaxProgress; }

  void TrackProgress(const SpinData& spinData) override;

  std::int64_t MaxProgress = 0;
  // Empty for every game.
  std::vector<std::string> GameIds;
  // Absent when the JSON has none.
  std::optional<Achievements::CustomData> CustomData;
  AchievementProgressTracked ProgressTracked;

 protected:
  virtual bool ValidateCommonParams(const SpinData& spinData);
  virtual bool ValidateTargetGames(const std::string& gameId);
  // Names of the game modes whose spins count; none counts nothing.
  virtual std::vector<std::string> GetValidSpinTypes() const { return {}; }
  virtual bool ValidateSpinType(const Slots::Services::Data::SpinResultVO& spinResult);
  virtual bool ValidateMinBet(std::int64_t currentTotalBet);
  virtual bool ValidateCurrentProgress() const { return !Completed; }
  virtual std::int64_t GetProgressDelta(const SpinData& spinData) = 0;
  virtual bool ValidateProgressDelta(std::int64_t progressDelta) const { return progressDelta >= 0; }
};

// One for each base-game spin.
class SpinAchievement final : public BaseAchievement {
 protected:
  std::vector<std::string> GetValidSpinTypes() const override;
  std::int64_t GetProgressDelta(const SpinData&) override { return 1; }
};

class Quest : public BaseItem, public virtual IQuest {
 public:
  std::int64_t GetMaxProgress() const override { return static_cast<std::int64_t>(Achievements.size()); }
  BaseAchievement* TryGetAchievement(const std::string& achievementId) const override;

  std::vector<Core::Own<BaseAchievement>> Achievements;
};

// A quest that the backend drops items into, in the order of its streak. Its progress counts the drops.
class CollectableQuest final : public Quest, public ICollectableQuest {
 public:
  std::int64_t GetMaxProgress() const override;

  // The first CollectedCount entries of the streak.
  std::vector<std::string> GetCollectedStreak() const;
  std::int32_t GetItemCollectedCount(const std::string& itemId) const override;
  static std::int32_t GetItemCollectedCount(const std::string& itemId,
                                            const std::vector<std::string>& collectedStreak);
  // Tokens for the required items, whatever has been collected.
  std::int64_t BaseReward() const;
  // Tokens for the items collected beyond those required.
  std::int64_t ExtraReward() const;
  std::int64_t Reward() const override { return BaseReward() + ExtraReward(); }
  void MarkItemsCollected() override { CollectedCount = Progress; }

  std::vector<CollectableItem> Items;
  std::vector<std::string> Streak;
  std::int64_t BaseItemReward = 0;
  std::int64_t ExtraItemReward = 0;
  std::int64_t CollectedCount = 0;
};

class Event : public BaseItem, public virtual IEvent {
 public:
  bool NeedCollectRewards() const override { return Completed && !RewardCollected; }

  Modules::Utils::LifeSpan LifeTime;
  std::string ShortCode;
};

// An event of quests. Its progress is the index of the active quest.
class QuestEvent : public Event, public IQuestEvent {
 public:
  std::int64_t GetMaxProgress() const override { return static_cast<std::int64_t>(Quests.size()); }
  Quest* ActiveQuest() const override;
  BaseItem* TryGetItem(const std::string& itemId) const override;

  std::vector<Core::Own<Quest>> Quests;
};

class CollectableEvent final : public QuestEvent {
 public:
  std::vector<CollectableQuest*> GetQuests() const;
  CollectableQuest* GetActiveQuest() const;
  // Null for an event without quests.
  CollectableQuest* GetLastQuest() const;
};

// Thrown for JSON that is not an event of a kind the client knows.
class EventReadError : public std::runtime_error {
 public:
  using runtime_error::runtime_error;
};

// Reads an event object as the backend sends it. Throws EventReadError.
Core::Own<CollectableEvent> ReadCollectableEvent(const Core::Value& json);

// The current event, if any.
class IEventModel {
 public:
  virtual ~IEventModel() = default;

  // Only while an event is present.
  virtual std::string ShortCode() const = 0;
  virtual bool Exists() const = 0;
  virtual bool Active() const = 0;
};

// The current event of one kind, with its countdown.
template <class TEvent>
class IEventModelOf : public IEventModel {
 public:
  virtual TEvent* Data() const = 0;
  // Replaces the event whole; null clears it.
  virtual void SetData(Core::Own<TEvent> event) = 0;
  // Raises TimeExpired once the time is over, TimeChanged before.
  virtual void UpdateLifeTime() = 0;

  Core::Event<> DataChanged;
  Core::Event<Modules::Utils::LifeSpan> TimeChanged;
  Core::Event<> TimeExpired;
};

template <class TQuestEvent>
class IQuestEventModel : public IEventModelOf<TQuestEvent> {};

// Holds the event; TInterface is the model interface that the concrete model answers to.
template <class TEvent, class TInterface = IEventModelOf<TEvent>>
class BaseEventModel : public Core::Object, public TInterface {
 public:
  std::string ShortCode() const override { return data ? data->ShortCode : std::string(); }
  bool Exists() const override { return static_cast<bool>(data); }
  // A completed event stays active until its reward is collected, whatever the time left.
  bool Active() const override {
    if (!data) return false;
    if (data->Completed) return !data->RewardCollected;
    return !data->LifeTime.Expired();
  }

  TEvent* Data() const override { return data.Get(); }
  void SetData(Core::Own<TEvent> event) override {
    data = std::move(event);
    this->DataChanged.Raise();
  }
  void UpdateLifeTime() override {
    if (!data) return;
    if (data->LifeTime.Expired()) return this->TimeExpired.Raise();
    this->TimeChanged.Raise(data->LifeTime);
  }

 private:
  Core::Own<TEvent> data;
};

template <class TQuestEvent, class TInterface = IQuestEventModel<TQuestEvent>>
class QuestEventModel : public BaseEventModel<TQuestEvent, TInterface> {};

class ICollectableEventModel : public IQuestEventModel<CollectableEvent> {};

class CollectableEventModel final : public QuestEventModel<CollectableEvent, ICollectableEventModel> {};

namespace EventUtils {

// The achievement at the quest's progress, or the only one.
BaseAchievement* GetActiveAchievement(const Quest* quest);
std::string GetDialogName(const IEventModel& model);
std::string GetInfoDialogName(const IEventModel& model);
std::string GetMusicClipName(const IEventModel& model);

}  // namespace EventUtils

// Each collectable item's icon, as the event's art names it.
struct CollectableItemsMapping {
  struct Entry {
    static void Describe(Core::TypeTable<Entry>& type);
    std::string id;
    Core::Own<Engine::Sprite> icon;
  };
  static void Describe(Core::TypeTable<CollectableItemsMapping>& type);

  // Logs a missing or empty entry.
  const Entry* TryGetEntry(const std::string& itemId) const;
  Core::Own<Engine::Sprite> GetIcon(const std::string& itemId) const;

  std::vector<Entry> _items;
};

// The animation states of each quest's node, by the quest's position.
struct CollectableQuestsMapping {
  struct Entry {
    static void Describe(Core::TypeTable<Entry>& type);
    std::string animationLocked;
    std::string animationLockedToActive;
    std::string animationActive;
    std::string animationActiveToCompleted;
    std::string animationCompleted;
  };
  static void Describe(Core::TypeTable<CollectableQuestsMapping>& type);

  // Logs an index beyond the list.
  const Entry* TryGetEntry(std::int64_t index) const;

  std::vector<Entry> _quests;
};

// The parameters of an event's dialogs.
struct BaseEventDialogData {
  std::string ShortCode;
};

}  // namespace Qor::Brightwell::Achievements
