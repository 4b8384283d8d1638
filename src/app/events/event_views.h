// The parts of the collectable event's dialog: a quest on the row of quests, an item of the shown quest, and
// the shown quest's goal with its machine.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/events/event_data.h"
#include "core/routine.h"
#include "engine/animation/animator.h"
#include "engine/animation/clip_player.h"
#include "engine/audio/sound_source.h"
#include "engine/render/image.h"
#include "engine/render/label.h"
#include "engine/ui/widgets.h"

namespace Qor::Brightwell::Achievements {

// Plays a clip once and ends with it; a player without that clip ends at once.
Core::Routine PlayClip(Core::Ref<Engine::ClipPlayer> player, std::string clip);
// Sets the trigger, waits a frame, then waits until the animator's layer 0 is in that state.
Core::Routine TriggerAndWait(Core::Ref<Engine::Animator> animator, std::string trigger, std::string state);
// Runs the routines side by side on the owner and ends when all have.
Core::Routine WaitForAll(const Core::Object* owner, std::vector<Core::Routine> routines);

class CollectableEventQuestView final : public Engine::Component {
 public:
  enum class State : std::int32_t { Locked, Active, Completed };

  static void Describe(Core::TypeTable<CollectableEventQuestView>& type);

  void SetData(const CollectableQuest& quest, bool isActive, const CollectableQuestsMapping::Entry& entry);
  void SetState(State state);
  void SetReward(std::int64_t reward);
  // These two start at once and return the rest.
  Core::Routine PlayActivateAnimation();
  Core::Routine PlayCompleteAnimation();
  Core::Routine PlayExtraRewardAnimation(std::int64_t reward);
  Core::Routine PlayAnimation(std::string trigger, std::string waitForState);
  Engine::Node* RewardTarget() const { return _rewardTarget.Get(); }

 private:
  Core::Ref<Engine::Animator> _animator;
  Core::Ref<Engine::ClipPlayer> _animationState;
  Core::Ref<Engine::ClipPlayer> _animationLock;
  Core::Ref<Engine::ClipPlayer> _animationChest;
  Core::Ref<Engine::Node> _rewardTarget;
  Core::Ref<Engine::Label> _textReward;
  Core::Ref<Engine::SoundSource> _sfxExtraReward;
  Core::Ref<Engine::SoundSource> _sfxActivate;
  Core::Ref<Engine::SoundSource> _sfxComplete;
  CollectableQuestsMapping::Entry _entry;
  std::optional<State> _state;
};

class CollectableEventItemView final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<CollectableEventItemView>& type);

  void SetData(const CollectableItem& item, std::int32_t collectedCount, Core::Own<Engine::Sprite> icon);
  void SetCount(std::int32_t collectedCount);
  // Counts up to the new number, surplus included, and plays the completion when it is reached.
  Core::Routine PlayCollectAnimation(std::int32_t collectedCount);
  Engine::Image* Icon() const { return _icon.Get(); }
  const std::string& ItemId() const { return _item.Id; }
  bool Completed() const { return _collectedCount >= _item.MinRequired; }

 private:
  Core::Ref<Engine::Image> _icon;
  Core::Ref<Engine::Animator> _animator;
  Core::Ref<Engine::Label> _textCount;
  Core::Ref<Engine::SoundSource> _sfxCollect;
  Core::Ref<Engine::SoundSource> _sfxCompleted;
  CollectableItem _item;
  std::int32_t _collectedCount = 0;
};

class CollectableEventAchievementView final : public Engine::Component {
 public:
  // Given a game id, hands its icon to the callback. It does nothing once its owner has gone.
  using GameIconFunc = Core::Action<const std::string&, Core::Action<Core::Own<Engine::Sprite>>>;

  static void Describe(Core::TypeTable<CollectableEventAchievementView>& type);

  void SetData(const BaseAchievement& achievement, Core::Action<std::string> onPlayGame);
  void SetGameIcon(Core::Own<Engine::Sprite> icon);
  void OnButtonSpinClick();

  // One icon source for every achievement view; the dialog installs it.
  static void SetFunc(GameIconFunc function);
  void GetGameIcon(const std::string& gameId, Core::Action<Core::Own<Engine::Sprite>> callback);

 private:
  Core::Ref<Engine::Label> _textDescription;
  Core::Ref<Engine::Image> _iconGame;
  Core::Ref<Engine::Node> _frameGame;
  Core::Ref<Engine::Button> _buttonPlayGame;
  Core::Action<std::string> _onPlayGame;
  std::string _gameId;
};

}  // namespace Qor::Brightwell::Achievements
