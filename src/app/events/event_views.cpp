/*
 * Fills and animates the pieces of the event's dialog. SetData puts a view straight into its
 * resting look, while the Play routines carry it from one look to the next and end when the clips
 * or animator have settled. Those routines rest on the three helpers near the top, which treat an
 * absent player, clip or animator as already finished, so a sequence waiting on them goes on. Game
 * icons come through one function shared by the achievement views, which has to be installed
 * before a view asks for an icon.
 */
#include "app/events/event_views.h"

#include <algorithm>

#include "core/format.h"
#include "core/runtime.h"
#include "plinth/logger/qor_log.h"

namespace Qor::Brightwell::Achievements {
namespace {

using Plinth::QorLog;

// Separates the end of the counting animation from the completion sound and animation of an item.
constexpr float kCompletionPauseSeconds = 1;

void Play(const Core::Ref<Engine::SoundSource>& sound) {
  if (sound) sound->Play();
}

// Shown on a loop until told otherwise.
void Loop(const Core::Ref<Engine::ClipPlayer>& player, const std::string& clip) {
  if (player && player->FindClip(clip) != nullptr) player->Play(clip);
}

// An absent animator counts as being in the state. Otherwise the waits that use this would never
// end.
bool InState(const Core::Ref<Engine::Animator>& animator, std::string_view state) {
  return !animator || animator->CurrentState(0).IsName(state);
}

// Gives the function a type of its own, under which the current runtime holds it. SetFunc writes
// it and GetGameIcon reads it.
struct SharedGameIcons {
  CollectableEventAchievementView::GameIconFunc function;
};

}  // namespace

Core::Routine PlayClip(Core::Ref<Engine::ClipPlayer> player, std::string clip) {
  if (!player || player->FindClip(clip) == nullptr) co_return;
  player->Play(clip);
  // The reference is tested again each time because the player may go away in mid-clip, which also
  // ends the wait.
  co_await Core::Until([player, clip] { return !player || !player->IsPlaying(clip); });
}

Core::Routine TriggerAndWait(Core::Ref<Engine::Animator> animator, std::string trigger, std::string state) {
  if (!animator) co_return;
  animator->SetTrigger(trigger);
  // The animator needs a frame to act on the trigger. Checked at once, it could still report the
  // state from before.
  co_await Core::NextFrame();
  co_await Core::Until([animator, state] { return InState(animator, state); });
}

Core::Routine WaitForAll(const Core::Object* owner, std::vector<Core::Routine> routines) {
  // The count is shared because the started routines and this one each need it for as long as they
  // run. An empty list starts at 0 and ends at once.
  auto left = std::make_shared<std::int32_t>(static_cast<std::int32_t>(routines.size()));
  for (Core::Routine& routine : routines) {
    // The lambda captures nothing and takes its values as parameters. Parameters are kept in the
    // coroutine's frame, whereas captures would die with the temporary lambda at its first
    // suspension.
    Core::StartRoutine(owner, [](Core::Routine inner, std::shared_ptr<std::int32_t> count) -> Core::Routine {
      co_await inner;
      --*count;
    }(std::move(routine), left));
  }
  co_await Core::Until([left] { return *left < 1; });
}

void CollectableEventQuestView::Describe(Core::TypeTable<CollectableEventQuestView>& type) {
  using Self = CollectableEventQuestView;
  type.Base<Component>()
      .Field("_animator", &Self::_animator)
      .Field("_animationState", &Self::_animationState)
      .Field("_animationLock", &Self::_animationLock)
      .Field("_animationChest", &Self::_animationChest)
      .Field("_rewardTarget", &Self::_rewardTarget)
      .Field("_textReward", &Self::_textReward)
      .Field("_sfxExtraReward", &Self::_sfxExtraReward)
      .Field("_sfxActivate", &Self::_sfxActivate)
      .Field("_sfxComplete", &Self::_sfxComplete);
}

void CollectableEventQuestView::SetData(const CollectableQuest& quest, bool isActive,
                                        const CollectableQuestsMapping::Entry& entry) {
  // Stored before SetState, which takes its clip names from the entry.
  _entry = entry;
  // A quest counts as completed only once its reward is collected. One that is finished but still
  // owes its reward shows as active if it is the active quest, and as locked otherwise.
  const State state = quest.Completed && quest.RewardCollected ? State::Completed
                      : isActive                               ? State::Active
                                                               : State::Locked;
  SetState(state);
  SetReward(quest.Reward());
}

void CollectableEventQuestView::SetState(State state) {
  // Keeps a running loop from starting over. The state is empty at first, so the first call gets
  // through even for Locked.
  if (_state == state) return;
  switch (state) {
    case State::Locked:
      Loop(_animationState, _entry.animationLocked);
      break;
    case State::Active:
      Loop(_animationState, _entry.animationActive);
      break;
    case State::Completed:
      Loop(_animationState, _entry.animationCompleted);
      break;
    default:
      QorLog::LogError("Not implemented quest state: {0}", static_cast<std::int32_t>(state));
  }
  // The animator receives the enum's number: Locked is 0, Active 1 and Completed 2. Reordering the
  // enum would change what the animator is told.
  if (_animator) _animator->SetInt("state", static_cast<std::int32_t>(state));
  if (_animationLock) _animationLock->GetNode().SetActive(state == State::Locked);
  _state = state;
}

void CollectableEventQuestView::SetReward(std::int64_t reward) {
  // The label's first picture, a coin, stands before the amount.
  if (_textReward) _textReward->text = "<size=30><sprite index=0></size>" + Core::FormatNumber(reward, "N0");
}

// An ordinary function, not a coroutine, so the state and the sound change within the call. A
// later SetState(Active) then returns early and leaves the transition alone. The parts run side by
// side, and the slowest one decides when the routine ends.
Core::Routine CollectableEventQuestView::PlayActivateAnimation() {
  _state = State::Active;
  Play(_sfxActivate);
  std::vector<Core::Routine> parts;
  parts.push_back(PlayClip(_animationState, _entry.animationLockedToActive));
  parts.push_back(PlayClip(_animationLock, "end"));
  parts.push_back(PlayAnimation("activate", "active"));
  return WaitForAll(this, std::move(parts));
}

Core::Routine CollectableEventQuestView::PlayCompleteAnimation() {
  _state = State::Completed;
  Play(_sfxComplete);
  std::vector<Core::Routine> parts;
  parts.push_back(PlayClip(_animationState, _entry.animationActiveToCompleted));
  parts.push_back(PlayAnimation("complete", "completed"));
  return WaitForAll(this, std::move(parts));
}

Core::Routine CollectableEventQuestView::PlayExtraRewardAnimation(std::int64_t reward) {
  SetReward(reward);
  Play(_sfxExtraReward);
  co_await PlayClip(_animationChest, "accrual");
  // The accrual clip plays once, so the chest has to be put back on its idle loop.
  Loop(_animationChest, "idle");
}

Core::Routine CollectableEventQuestView::PlayAnimation(std::string trigger, std::string waitForState) {
  return TriggerAndWait(_animator, std::move(trigger), std::move(waitForState));
}

void CollectableEventItemView::Describe(Core::TypeTable<CollectableEventItemView>& type) {
  using Self = CollectableEventItemView;
  type.Base<Component>()
      .Field("_icon", &Self::_icon)
      .Field("_animator", &Self::_animator)
      .Field("_textCount", &Self::_textCount)
      .Field("_sfxCollect", &Self::_sfxCollect)
      .Field("_sfxCompleted", &Self::_sfxCompleted);
}

void CollectableEventItemView::SetData(const CollectableItem& item, std::int32_t collectedCount,
                                       Core::Own<Engine::Sprite> icon) {
  // Stored first, because SetCount and Completed both read MinRequired from it.
  _item = item;
  // Surplus is hidden here: with 5 required, 7 shows as 5/5 and -1 as 0/5. The inner max keeps the
  // upper bound from falling below 0, since std::clamp needs ordered bounds.
  SetCount(std::clamp(collectedCount, 0, std::max(item.MinRequired, 0)));
  if (_animator) _animator->SetBool("completed", Completed());
  if (_icon) _icon->sprite = std::move(icon);
}

void CollectableEventItemView::SetCount(std::int32_t collectedCount) {
  _collectedCount = collectedCount;
  if (_textCount) _textCount->text = Core::Format("{0}/{1}", collectedCount, _item.MinRequired);
}

Core::Routine CollectableEventItemView::PlayCollectAnimation(std::int32_t collectedCount) {
  // Read before SetCount overwrites the count that Completed compares.
  const bool wasComplete = Completed();
  SetCount(collectedCount);
  Play(_sfxCollect);
  if (_animator) _animator->SetTrigger("collect");
  co_await Core::NextFrame();
  // An item that was already full settles in a different state from one still being filled, so
  // waiting for the wrong name would not end.
  const std::string rest = wasComplete ? "idle-full" : "idle";
  co_await Core::Until([this, rest] { return InState(_animator, rest); });
  // Completion plays only when the requirement is crossed. With 5 required, 3 to 5 plays it, while
  // 3 to 4 and 5 to 6 stop here.
  if (collectedCount < _item.MinRequired || wasComplete) co_return;
  co_await Core::Seconds(kCompletionPauseSeconds);
  Play(_sfxCompleted);
  if (_animator) _animator->SetBool("completed", true);
  co_await Core::NextFrame();
  co_await Core::Until([this] { return InState(_animator, "idle-full"); });
}

void CollectableEventAchievementView::Describe(Core::TypeTable<CollectableEventAchievementView>& type) {
  using Self = CollectableEventAchievementView;
  type.Base<Component>()
      .Field("_textDescription", &Self::_textDescription)
      .Field("_iconGame", &Self::_iconGame)
      .Field("_frameGame", &Self::_frameGame)
      .Field("_buttonPlayGame", &Self::_buttonPlayGame)
      .Method("OnButtonSpinClick", &Self::OnButtonSpinClick);
}

void CollectableEventAchievementView::SetData(const BaseAchievement& achievement,
                                              Core::Action<std::string> onPlayGame) {
  _onPlayGame = std::move(onPlayGame);
  if (_textDescription) _textDescription->text = achievement.Description;
  // Only a goal tied to exactly one game can offer a machine to play. With none or several the id
  // stays empty, which hides the frame and the button below.
  _gameId = achievement.GameIds.size() == 1 ? achievement.GameIds.front() : std::string();
  if (!_gameId.empty()) GetGameIcon(_gameId, {this, &CollectableEventAchievementView::SetGameIcon});
  if (_frameGame) _frameGame->SetActive(!_gameId.empty());
  if (_buttonPlayGame) _buttonPlayGame->GetNode().SetActive(!_gameId.empty());
}

void CollectableEventAchievementView::SetGameIcon(Core::Own<Engine::Sprite> icon) {
  if (_iconGame) _iconGame->sprite = std::move(icon);
}

// The button stays off until the dialog closes.
void CollectableEventAchievementView::OnButtonSpinClick() {
  if (_buttonPlayGame) _buttonPlayGame->SetInteractable(false);
  if (_onPlayGame) _onPlayGame(_gameId);
}

void CollectableEventAchievementView::SetFunc(GameIconFunc function) {
  Core::Runtime::Current().Local<SharedGameIcons>().function = std::move(function);
}

void CollectableEventAchievementView::GetGameIcon(const std::string& gameId,
                                                  Core::Action<Core::Own<Engine::Sprite>> callback) {
  const GameIconFunc& function = Core::Runtime::Current().Local<SharedGameIcons>().function;
  // With no function installed the callback never runs, so a caller must not depend on an answer.
  if (function) function(gameId, std::move(callback));
}

}  // namespace Qor::Brightwell::Achievements
