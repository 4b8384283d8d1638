/*
 * Turns the backend's JSON into a tree of event, quests and achievements, and works out progress,
 * the active quest and token rewards from it. Reading starts at ReadCollectableEvent and goes down
 * through ReadQuest to ReadAchievement; at each level the kind is checked before the shared fields
 * and then the level's own fields are filled. Ordinary fields fall back to empty values, while a
 * wrong kind or an unusable lifetime throws and ends the whole read. After that the Progress
 * numbers steer the lookups: an event's Progress picks its quest. The mappings at the end find art
 * and animation names by item id or quest position.
 */
#include "app/events/event_data.h"

#include <algorithm>

#include "app/events/achievement_tracking.h"
#include "core/format.h"
#include "engine/render/sprite.h"
#include "plinth/logger/qor_log.h"

namespace Qor::Brightwell::Achievements {
namespace {

using Core::Value;
using Plinth::QorLog;

constexpr char kCollectable[] = "COLLECTABLE";
constexpr char kSpin[] = "SPIN";
constexpr char kNamespace[] = "Qor::Brightwell::Achievements::";

// Values of the wrong kind read as empty, as absent keys do.
std::string TextOf(const Value& object, std::string_view key) {
  return object[key].TryText().value_or("");
}
std::int64_t LongOf(const Value& object, std::string_view key) {
  return object[key].TryInt64().value_or(0);
}
std::int32_t IntOf(const Value& object, std::string_view key) {
  return object[key].TryInt32().value_or(0);
}
bool BoolOf(const Value& object, std::string_view key) {
  return object[key].TryBool().value_or(false);
}

// An entry that is not text becomes an empty string instead of being skipped, so later entries
// keep their positions. The streak relies on this, as it is cut by count.
std::vector<std::string> TextsOf(const Value& object, std::string_view key) {
  std::vector<std::string> texts;
  if (!object[key].IsArray()) return texts;
  for (const Value& item : object[key].Items()) texts.push_back(item.TryText().value_or(""));
  return texts;
}

// The kind that the object's "type" names, compared exactly.
void CheckKind(const Value& object, std::string_view declared, std::string_view expected) {
  // Tested first so that a value without a type gets its own message, apart from the one for a
  // wrong type.
  if (!object.IsMap() || !object.Contains("type")) throw EventReadError("invalid object");
  // A type that is not text gives an empty optional, which equals no expected kind, so it is
  // refused as well.
  if (object["type"].TryText() != expected) {
    // The declared name serves only this message, which for a quest ends in
    // 'Qor::Brightwell::Achievements::IQuest'.
    throw EventReadError(Core::Format("Cannot populate JSON object onto type '{0}'",
                                      std::string(kNamespace) + std::string(declared)));
  }
}

// Expects a newly made item, since rewards are appended to whatever is there. Fields are set
// directly, so reading raises no ProgressUpdated.
void ReadBase(const Value& object, BaseItem& item) {
  item.Id = TextOf(object, "_id");
  item.Description = TextOf(object, "description");
  if (object["rewards"].IsArray()) {
    for (const Value& reward : object["rewards"].Items())
      item.Rewards.push_back({.Type = TextOf(reward, "type"), .Value = LongOf(reward, "value")});
  }
  item.Progress = LongOf(object, "progress");
  item.Completed = BoolOf(object, "completed");
  item.RewardCollected = BoolOf(object, "rewardCollected");
}

// Spin achievements are the one kind accepted; another kind throws, and with it the quest and the
// event around it fail to read.
Core::Own<BaseAchievement> ReadAchievement(const Value& object) {
  CheckKind(object, "IAchievement", kSpin);
  auto achievement = Core::Make<SpinAchievement>();
  ReadBase(object, *achievement);
  achievement->MaxProgress = LongOf(object, "maxProgress");
  achievement->GameIds = TextsOf(object, "gameIds");
  // A customData map without minBet still sets the optional, with a minimum of 0; without a map
  // the optional stays absent.
  if (object["customData"].IsMap())
    achievement->CustomData = CustomData{LongOf(object["customData"], "minBet")};
  return achievement;
}

Core::Own<Quest> ReadQuest(const Value& object) {
  CheckKind(object, "IQuest", kCollectable);
  auto quest = Core::Make<CollectableQuest>();
  ReadBase(object, *quest);
  if (object["achievements"].IsArray()) {
    for (const Value& each : object["achievements"].Items())
      quest->Achievements.push_back(ReadAchievement(each));
  }
  if (object["items"].IsArray()) {
    // Unlike quests and achievements, items go through no kind check; an absent field leaves empty
    // text or 0.
    for (const Value& item : object["items"].Items()) {
      quest->Items.push_back({.Id = TextOf(item, "id"),
                              .Name = TextOf(item, "name"),
                              .MinRequired = IntOf(item, "minRequired"),
                              .MaxCap = IntOf(item, "maxCap")});
    }
  }
  quest->Streak = TextsOf(object, "streak");
  quest->BaseItemReward = LongOf(object, "baseItemReward");
  quest->ExtraItemReward = LongOf(object, "extraItemReward");
  quest->CollectedCount = LongOf(object, "collectedCount");
  return quest;
}

// The lifetime has no default: a value that is not an integer throws, where other fields would
// read as 0.
Modules::Utils::LifeSpan ReadLifeTime(const Value& value) {
  if (!value.IsInteger()) {
    throw EventReadError(Core::Format("Failed to convert {0} from {1} to {2}", value,
                                      Core::KindName(value.GetKind()), "LifeSpan"));
  }
  return Modules::Utils::LifeSpan::FromMilliseconds(static_cast<double>(value.ToInt64()));
}

}  // namespace

// Both sides are converted before dividing, since integer division would turn 3 of 4 into 0
// instead of 0.75.
float BaseItem::Progress01() const {
  return static_cast<float>(Progress) / static_cast<float>(GetMaxProgress());
}

// The limit is applied before the comparison, so a repeated excess is no change: with a maximum of
// 5, a progress of 7 is stored as 5, and a second 7 raises nothing. There is no lower limit here.
bool BaseItem::UpdateProgress(std::int64_t progress, bool completed, bool rewardCollected) {
  const std::int64_t bounded = std::min(progress, GetMaxProgress());
  const bool changed = bounded != Progress || completed != Completed || rewardCollected != RewardCollected;
  Progress = bounded;
  Completed = completed;
  RewardCollected = rewardCollected;
  // Raised after all three fields are stored, so handlers read the new state from the item.
  if (changed) ProgressUpdated.Raise(*this);
  return changed;
}

// The quest keeps ownership; the pointer is good only as long as the quest holds that achievement.
BaseAchievement* Quest::TryGetAchievement(const std::string& achievementId) const {
  for (const Core::Own<BaseAchievement>& achievement : Achievements) {
    if (achievement->Id == achievementId) return achievement.Get();
  }
  return nullptr;
}

// Replaces the achievement count that Quest uses: items capped at 3 and 4 give a maximum of 7
// drops. Progress01 and UpdateProgress pick this up through the virtual call.
std::int64_t CollectableQuest::GetMaxProgress() const {
  std::int64_t sum = 0;
  for (const CollectableItem& item : Items) sum += item.MaxCap;
  return sum;
}

std::vector<std::string> CollectableQuest::GetCollectedStreak() const {
  // Clamping keeps the iterators inside the streak: with 5 entries, a count of 8 takes all 5 and a
  // count of -1 takes none.
  const auto count =
      static_cast<std::size_t>(std::clamp<std::int64_t>(CollectedCount, 0, std::ssize(Streak)));
  return {Streak.begin(), Streak.begin() + static_cast<std::ptrdiff_t>(count)};
}

// Builds the collected streak anew on each call; to count several items, fetch it once and use the
// overload below, as ExtraReward does.
std::int32_t CollectableQuest::GetItemCollectedCount(const std::string& itemId) const {
  return GetItemCollectedCount(itemId, GetCollectedStreak());
}

std::int32_t CollectableQuest::GetItemCollectedCount(const std::string& itemId,
                                                     const std::vector<std::string>& collectedStreak) {
  return static_cast<std::int32_t>(std::ranges::count(collectedStreak, itemId));
}

// With 2 and 3 items required and 10 tokens for each, the base is 10 * 5 = 50.
std::int64_t CollectableQuest::BaseReward() const {
  std::int64_t required = 0;
  for (const CollectableItem& item : Items) required += item.MinRequired;
  return BaseItemReward * required;
}

std::int64_t CollectableQuest::ExtraReward() const {
  const std::vector<std::string> collected = GetCollectedStreak();
  std::int64_t extra = 0;
  // Each item's surplus is held at 0 or more, so a shortfall in one never cancels a surplus in
  // another. With 2 and 3 required and 4 and 1 collected, the extra is 2 + 0, which at 5 tokens
  // each pays 10.
  for (const CollectableItem& item : Items)
    extra += std::max(0, GetItemCollectedCount(item.Id, collected) - item.MinRequired);
  return ExtraItemReward * extra;
}

Quest* QuestEvent::ActiveQuest() const {
  // With three quests, 0 to 2 are valid positions; 3 means that all are done and gives null.
  if (Progress < 0 || Progress >= std::ssize(Quests)) return nullptr;
  return Quests[static_cast<std::size_t>(Progress)].Get();
}

BaseItem* QuestEvent::TryGetItem(const std::string& itemId) const {
  // The cast is needed because this const method hands out a pointer through which the item can be
  // changed.
  if (Id == itemId) return const_cast<QuestEvent*>(this);
  Quest* active = ActiveQuest();
  if (active == nullptr) return nullptr;
  if (active->Id == itemId) return active;
  return active->TryGetAchievement(itemId);
}

// A quest of another kind would leave a null in its place, so positions here match those in
// Quests.
std::vector<CollectableQuest*> CollectableEvent::GetQuests() const {
  std::vector<CollectableQuest*> quests;
  for (const Core::Own<Quest>& quest : Quests) quests.push_back(dynamic_cast<CollectableQuest*>(quest.Get()));
  return quests;
}

CollectableQuest* CollectableEvent::GetActiveQuest() const {
  return dynamic_cast<CollectableQuest*>(ActiveQuest());
}

CollectableQuest* CollectableEvent::GetLastQuest() const {
  // Calling back() on an empty vector is undefined, hence the test first.
  return Quests.empty() ? nullptr : dynamic_cast<CollectableQuest*>(Quests.back().Get());
}

Core::Own<CollectableEvent> ReadCollectableEvent(const Value& json) {
  CheckKind(json, "IEvent", kCollectable);
  auto event = Core::Make<CollectableEvent>();
  ReadBase(json, *event);
  event->ShortCode = TextOf(json, "shortCode");
  event->LifeTime = ReadLifeTime(json["lifeTime"]);
  if (json["quests"].IsArray()) {
    for (const Value& quest : json["quests"].Items()) event->Quests.push_back(ReadQuest(quest));
  }
  return event;
}

namespace EventUtils {

// With three achievements, a progress of 1 gives the second and 3 gives null. A single achievement
// is returned whatever the progress, which matters for a collectable quest, whose progress counts
// drops and can run past the list.
BaseAchievement* GetActiveAchievement(const Quest* quest) {
  if (quest == nullptr) return nullptr;
  const auto count = std::ssize(quest->Achievements);
  if (quest->Progress >= 0 && quest->Progress < count)
    return quest->Achievements[static_cast<std::size_t>(quest->Progress)].Get();
  return count == 1 ? quest->Achievements.front().Get() : nullptr;
}

// The three names below derive from the short code alone: "abc" gives "abcDialog", "abcInfoDialog"
// and "music_abc". Dialogs and clips must be named to match.
std::string GetDialogName(const IEventModel& model) {
  return model.ShortCode() + "Dialog";
}
std::string GetInfoDialogName(const IEventModel& model) {
  return model.ShortCode() + "InfoDialog";
}
std::string GetMusicClipName(const IEventModel& model) {
  return "music_" + model.ShortCode();
}

}  // namespace EventUtils

void CollectableItemsMapping::Entry::Describe(Core::TypeTable<Entry>& type) {
  type.Field("id", &Entry::id).Field("icon", &Entry::icon);
}

void CollectableItemsMapping::Describe(Core::TypeTable<CollectableItemsMapping>& type) {
  type.Field("_items", &CollectableItemsMapping::_items);
}

// An entry without an icon counts as missing, so a result that is not null has an icon. It points
// into _items and is invalidated if that vector reallocates.
const CollectableItemsMapping::Entry* CollectableItemsMapping::TryGetEntry(const std::string& itemId) const {
  const auto found = std::ranges::find(_items, itemId, &Entry::id);
  if (found == _items.end()) {
    QorLog::LogError("Failed to find entry for item: {0}", itemId);
    return nullptr;
  }
  if (!found->icon) {
    QorLog::LogError("Empty entry for item: {0}", itemId);
    return nullptr;
  }
  return &*found;
}

// Adds no log of its own, as TryGetEntry has already reported the cause of a null.
Core::Own<Engine::Sprite> CollectableItemsMapping::GetIcon(const std::string& itemId) const {
  const Entry* entry = TryGetEntry(itemId);
  return entry != nullptr ? entry->icon : nullptr;
}

void CollectableQuestsMapping::Entry::Describe(Core::TypeTable<Entry>& type) {
  type.Field("animationLocked", &Entry::animationLocked)
      .Field("animationLockedToActive", &Entry::animationLockedToActive)
      .Field("animationActive", &Entry::animationActive)
      .Field("animationActiveToCompleted", &Entry::animationActiveToCompleted)
      .Field("animationCompleted", &Entry::animationCompleted);
}

void CollectableQuestsMapping::Describe(Core::TypeTable<CollectableQuestsMapping>& type) {
  type.Field("_quests", &CollectableQuestsMapping::_quests);
}

// Takes a signed 64-bit index, the type of an event's Progress, so a negative value is caught here
// rather than wrapping to a huge position.
const CollectableQuestsMapping::Entry* CollectableQuestsMapping::TryGetEntry(std::int64_t index) const {
  if (index < 0 || index >= std::ssize(_quests)) {
    QorLog::LogError("Failed to find entry for quest: {0}", index);
    return nullptr;
  }
  return &_quests[static_cast<std::size_t>(index)];
}

}  // namespace Qor::Brightwell::Achievements
