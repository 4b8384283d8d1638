/*
 * Gives the parts of the title a common vocabulary, so that they depend on contracts and plain
 * records and not on each other's classes. Server replies are read with the keys below into the
 * progress and chest records, which the models then hand around. Work that takes time, such as a
 * level change or a map move, reports its end through a callback, while news for several listeners
 * travels through the public events of the map and picker models. The progress record is shared by
 * pointer and changed in place, so a change by one holder is seen by all.
 */
#pragma once

// What the parts of Larkmere know of each other: the server's keys, the progress record that the whole title
// reads, and the contracts of the collection, the bar, the map and the chest picker.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/callback.h"
#include "core/event.h"
#include "engine/math.h"
#include "slots/spin/data.h"

namespace Engine {
// Declared only, since nothing here needs more than a pointer to it.
class Node;
}

namespace Qor::Slots::Larkmere {

namespace LMConstants {
// These are character arrays, so == between two of them compares addresses; compare through
// std::string or std::string_view. The text must match exactly, including case.
inline constexpr char RANDOM_WILDS_KEY[] = "extraWilds";
inline constexpr char X_KEY[] = "x";
inline constexpr char Y_KEY[] = "y";
inline constexpr char RANDOM_WILD_POOL_ID[] = "RandomWild";
inline constexpr char RANDOM_WILD_APPEAR_FX_ID[] = "RandomWildFx";
inline constexpr char JACKPOT_WON_KEY[] = "jackpotWon";
// Singular, unlike CO_ORDINATES below, which is "coordinates"; mixing them up looks for a
// different field.
inline constexpr char JACKPOT_CORD_KEY[] = "coordinate";
inline constexpr char JACKPOT_TYPE_WON_KEY[] = "jackpot";
inline constexpr char JACKPOT_WIN_AMOUNT_KEY[] = "amount";
inline constexpr char REPLACEMENT_SYMBOL_KEY[] = "replacementSymbol";
inline constexpr char REPLACEMENT_SYMBOL_PLACE_HOLDER_KEY[] = "RE";
inline constexpr char PROGRESSION_KEY[] = "progression";
inline constexpr char STEP_KEY[] = "step";
inline constexpr char AVERAGE_BET[] = "averageBet";
inline constexpr char CURRENCY[] = "currency";
inline constexpr char NEW_CURRENCY[] = "newCurrency";
inline constexpr char CO_ORDINATES[] = "coordinates";
// Has the same text as CURRENCY_AMOUNT, so a change to the field's name must be made in both.
inline constexpr char CURRENCY_INIT[] = "currencyAmount";
inline constexpr char CURRENCY_AMOUNT[] = "currencyAmount";
inline constexpr char BETS_KEY[] = "bets";
inline constexpr char MULTIPLIER_KEY[] = "multiplier";
inline constexpr char SUPER_FREE_SPINS_GAME_STATE[] = "SUPERFREESPINS";
inline constexpr char FREE_GAME_STATE[] = "FREESPINS";
inline constexpr char BASE_GAME_STATE[] = "BASEGAME";
// Plural, and a different field from PROGRESSION_KEY, which is "progression".
inline constexpr char PROGRESSIONS_KEY[] = "progressions";
inline constexpr char SUPER_FREE_SPINS[] = "superFreespins";
inline constexpr char SUPER_FREE_SPINS_AWARDED[] = "freespinsAwarded";
inline constexpr char LEVEL_COST[] = "levelCost";
// The constant is spelt differently from its text, "wanderingWilds"; the text is what gets
// compared.
inline constexpr char WONDERING_WILDS_KEY[] = "wanderingWilds";
// Short names like ID, OLD and NEW become visible wherever this namespace is opened with a using
// directive, as in map.cpp, so a local of the same name hides them.
inline constexpr char ID[] = "id";
inline constexpr char OLD[] = "old";
inline constexpr char NEW[] = "new";
inline constexpr char TRIGGER_ENTRY[] = "TriggerEntry";
inline constexpr char TRIGGER_EXIT[] = "TriggerExit";
inline constexpr char LEVEL_ID[] = "level";
inline constexpr char AVERAGE_BET_FOR_PROGRESSION[] = "averageBetForProgression";
inline constexpr char CHESTS_OPENED_IN_PREVIOUS_STEPS[] = "previousStepsChests";
inline constexpr char CHESTS_OPENED_IN_CURRENT_STEP[] = "openedChests";
inline constexpr char CHESTS[] = "chests";
inline constexpr char NEW_PICK[] = "newPick";
inline constexpr char COLLECT_ALL_PICKS[] = "collectAllPicks";
inline constexpr char BOOSTER_KEY[] = "booster";
inline constexpr char INDEX_KEY[] = "index";
inline constexpr char VALUE_KEY[] = "value";
inline constexpr char TOKENS[] = "TOKENS";
inline constexpr char CHEST_IDLE_ANIMATION[] = "Chest_Idle";
inline constexpr char CHEST_LOOP_ANIMATION[] = "Chest_Loop";
inline constexpr char CHEST_DIM_ANIMATION[] = "Chest_BW";
inline constexpr char CHEST_REVEAL_ANIMATION[] = "Chest_Reveal";
// The map's nodes pass these four texts to their animators as trigger names, so they have to agree
// with the animators' own triggers.
inline constexpr char NODE_LOCK_ANIMATION[] = "TGR_PathPoint_Idle";
inline constexpr char NODE_WIN_ANIMATION[] = "TGR_PathPointWIN";
inline constexpr char NODE_WIN_IDLE_ANIMATION[] = "TGR_PathPoint_WinIdle";
inline constexpr char CHARACTER_TRIGGER_WIN_ANIMATION[] = "TGR_CheckpointWIN";
inline constexpr char SCATTER_FREE_SPINS_KEY[] = "scatterToFreespins";
inline constexpr char FREE_SPINS_KEY[] = "freespins";
inline constexpr char RUNNING_TOTAL_WIN_KEY[] = "runningTotalWin";
}  // namespace LMConstants

inline constexpr int kReelCount = 5;
// Steps run from 0 to 4. The map gives ten nodes to each, hence 50 in all.
inline constexpr int kStepCount = 5;

// One step of a level, from the init reply.
struct ProgressionDataVo {
  // This type and ProgressionDataVO differ in name only by the case of the last letter: this one
  // describes what a step demands and awards, the other where the player stands. A default step
  // has a null Size and no free spin counts, so test the pointer before reading through it.
  std::int64_t GetFreeSpinCountForLevel(std::int64_t level) const;

  // The currency that fills the bar of each level; shared by the five steps.
  std::shared_ptr<const std::vector<std::int64_t>> Size;
  // The super free spins that completing this step awards on each level.
  std::vector<std::int64_t> FreeSpinsCount;
};

// The player's progress, which the whole title shares and changes in place.
struct ProgressionDataVO {
  // One heart. Several hearts on the same reel are separate entries under that reel's key, so a
  // reel with three of them has a list of three.
  struct CollectionSymbolInfo {
    std::int64_t X = 0;
    std::int64_t Y = 0;
    std::int64_t Amount = 0;
  };

  // 0-based, 0 to 4.
  std::int64_t Step = 0;
  // 0-based.
  std::int64_t Level = 0;
  std::int64_t AverageBet = 0;
  std::int64_t Currency = 0;
  std::int64_t NewCurrency = 0;
  // The hearts of the last base-game spin, by reel; absent until a spin carries them.
  std::optional<std::map<std::int32_t, std::vector<CollectionSymbolInfo>>> CoOrdinates;
};

struct ChestDataVo {
  std::int32_t Index = 0;
  std::string Booster;
  std::int64_t Value = 0;
  // Equal only if index, booster and value all match; the same chest with another value counts as
  // different.
  bool operator==(const ChestDataVo&) const = default;
};

class ILMDynamicDataModel {
 public:
  virtual ~ILMDynamicDataModel() = default;
  // Takes the list by value, so a caller that is done with it can move it in.
  virtual void PopulateProgressionData(std::vector<ProgressionDataVo> data) = 0;
  // An empty step for an index outside the five.
  virtual ProgressionDataVo GetProgressionDataForStep(std::int64_t step) const = 0;
  virtual std::vector<std::int64_t> GetFreeSpinCountsForLevel(std::int64_t level) const = 0;
  // Returns a reference into the model, so copy it to keep it past the next
  // SetScatterFreeSpinCounts. An absent list and a present but empty one are different answers.
  virtual const std::optional<std::vector<std::int64_t>>& ScatterFreeSpinCounts() const = 0;
  virtual void SetScatterFreeSpinCounts(std::optional<std::vector<std::int64_t>> counts) = 0;
  virtual std::int64_t TotalLevelsCount() const = 0;
};

class ILMProgressBar {
 public:
  virtual ~ILMProgressBar() = default;
  virtual void InitializeProgressBar(std::int32_t currentLevel, std::vector<std::int64_t> sizes) = 0;
  virtual void PlayProgressBarAnimation(const std::string& trigger) = 0;
  virtual Engine::Vec3 CollectibleTargetPosition() const = 0;
  // Takes the value that the bar should stand at, whereas AddToBar takes a difference: from 40,
  // SetBar(50, false) and AddToBar(10) both aim at 50.
  virtual void SetBar(std::int64_t value, bool isInit) = 0;
  virtual void AddToBar(std::int64_t add) = 0;
  virtual std::int64_t CurrentProgressBarFillValue() const = 0;
  // Levels are 32-bit here but 64-bit in ProgressionDataVO, so moving one across needs a
  // conversion.
  virtual std::int32_t CurrentLevel() const = 0;
  virtual void SetCurrentLevel(std::int32_t level) = 0;
  virtual std::int64_t CurrentLevelCollectionCount() const = 0;
  virtual void SetMax() = 0;
  virtual void Reset() = 0;
};

class ILMNotifications {
 public:
  virtual ~ILMNotifications() = default;
  virtual void ShowNotificationAtPosition(Engine::Vec3 position, Engine::Node* parent,
                                          const std::string& notificationText, bool invert,
                                          float dismissTime) = 0;
};

class ILMCollectionModel {
 public:
  virtual ~ILMCollectionModel() = default;
  // Gives access to the live record, not a snapshot. To compare progress before and after a spin,
  // copy the struct, since a copied pointer follows the changes.
  virtual std::shared_ptr<ProgressionDataVO> CurrentProgressionStatus() const = 0;
  virtual void SetCurrentProgressionStatus(std::shared_ptr<ProgressionDataVO> status) = 0;
  virtual bool IsLevelCompleted() const = 0;
  virtual std::int64_t SpinCounter() const = 0;
  // The work may outlast the call, as with ResetMap below, so whatever depends on it belongs in
  // onComplete and not after the call.
  virtual void IncrementLevel(Core::Action<> onComplete) = 0;
  virtual void ResetMap(Core::Action<> onComplete) = 0;
};

// map.h includes this header, so the view is only declared here; including map.h in return would
// make a cycle.
class LMMapView;

class ILMMapModel {
 public:
  virtual ~ILMMapModel() = default;
  virtual std::int64_t CurrentNodeIndex() const = 0;
  virtual void RegisterView(LMMapView& view) = 0;
  virtual void InitMap(std::int32_t stepIndex, std::int32_t chestsRevealed) = 0;
  virtual void AdvanceToNextMilestone(Core::Action<> onComplete) = 0;
  virtual void ToggleEnabledMapNodes(bool value) = 0;
  virtual void ResetMap(Core::Action<> onComplete) = 0;

  // Carries the starting index, as a count of nodes that are already unlocked.
  Core::Event<std::int32_t> OnMapInitialised;
  // LMMapPresenter raises this after the caller's own callback has run, with the index already
  // moved.
  Core::Event<std::int32_t> OnMapUpdated;
};

class LMPickerView;

class ILMPickerModel {
 public:
  virtual ~ILMPickerModel() = default;
  // Chests opened that the map has not yet moved past. The map's advance adds this count to its
  // index and then sets it to 0, so read it before an advance ends if it is needed later.
  virtual std::int32_t ChestsRevealed() const = 0;
  virtual void SetChestsRevealed(std::int32_t count) = 0;
  virtual void OnLevelComplete() = 0;
  virtual bool IsPickerOpen() const = 0;
  virtual bool PickerOpenedAtLeastOnce() const = 0;
  virtual std::int64_t TotalWinAmount() const = 0;
  virtual void SetTotalWinAmount(std::int64_t amount) = 0;
  virtual void RegisterView(LMPickerView& view) = 0;
  // Returns the chests by value, so changing the result leaves the model alone.
  virtual std::vector<ChestDataVo> GetChestDataForStep(std::int32_t stepIndex) const = 0;
  virtual void InitPreviousOpenedChests(std::vector<std::vector<ChestDataVo>> chests) = 0;
  virtual bool IsPickCallActive() const = 0;
  virtual void SetPickCallActive(bool active) = 0;

  // Several parts listen to each of these.
  Core::Event<> OnPickerOpened;
  // The chest is passed by reference, so a handler that needs it after the call should copy it.
  Core::Event<const ChestDataVo&> OnPickSuccess;
  Core::Event<const SpinResultPtr&> OnPickResponseReceived;
  Core::Event<std::int32_t> OnPickerSelection;
};

class ILMMetaGameNotifications {
 public:
  virtual ~ILMMetaGameNotifications() = default;
  virtual std::int64_t AverageBet() const = 0;
  virtual void SetAverageBet(std::int64_t bet) = 0;
  virtual std::int64_t CurrentStep() const = 0;
  virtual void SetCurrentStep(std::int64_t step) = 0;
};

class ILMWelcomeNotification {
 public:
  virtual ~ILMWelcomeNotification() = default;
  virtual void ShowWelcomeNotification() = 0;
  virtual void HideNotification() = 0;
  virtual bool IsNotificationShown() const = 0;
};

// Reading the server's records.
std::int64_t ReadInt(const Core::Value& value);
// Every place of `token` in an authored text.
std::string ReplaceText(std::string text, std::string_view token, std::string_view with);
// The state is a view, so constants such as FREE_GAME_STATE can be passed as they are, without
// building a string.
bool IsState(const SpinResultPtr& result, std::string_view state);

}  // namespace Qor::Slots::Larkmere
