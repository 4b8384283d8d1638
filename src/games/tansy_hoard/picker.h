/*
 * Declares the parts of a picking bonus: the outcome data, the tile, the flying text, and a
 * presenter and view pair. Other code talks to the presenter, which holds a reference to the view
 * and forwards to it. The view owns the state of the round, labels the tiles and launches the
 * texts, which report back to it when they land. Callbacks passed in as actions tell the caller
 * when a stage is over, and an event announces the final reveal.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/content/template.h"
#include "engine/render/label.h"
#include "engine/ui/widgets.h"
#include "games/tansy_hoard/scarabs.h"
#include "host/game_events.h"
#include "host/network_services.h"
#include "slots/audio/animation_driven_audio.h"
#include "slots/game_integration/pause.h"

// The super bonus board: fifteen tiles on which the player picks what the backend has already decided.
namespace Qor::Slots::TansyHoard {

// One outcome of the board. Neither a pick nor a boost is a multiplier.
struct PickData {
  // From sets at most one of the two flags and fills only the amount that goes with it; the other
  // amounts stay 0.
  bool isPick = false;
  std::int32_t multiplier = 0;
  std::int32_t extraPick = 0;
  bool isBooster = false;
  std::int32_t booster = 0;

  static PickData From(const Core::Value& pick);
  bool IsMultiplier() const { return !isPick && !isBooster; }
};

class TNHPickerView;

// One tile of the board. It holds what it displays and its own multiplier, but decides nothing:
// the view tells it what to reveal and when it may be tapped. References to its parts may be
// empty, in which case that part of the display is skipped.
class TNHPickerManager final : public Engine::Component {
 public:
  static constexpr char TRIGGER_PRESSED[] = "Pressed";
  static constexpr char TRIGGER_NORMAL[] = "Normal";
  static constexpr char TRIGGER_SIMPLE_REVEAL[] = "TriggerSimpleReveal";

  static void Describe(Core::TypeTable<TNHPickerManager>& type);
  void Reset();
  void SetInteractable(bool interactable);
  bool IsMultiPlier() const { return isMultiPlier; }
  int GetMultiplierValue() const { return multiPlierValue; }
  int GetPickerID() const { return pickerID; }
  void ButtonPressed() { Trigger(TRIGGER_PRESSED); }
  // Sets the same trigger as ButtonPressed, so a tile drawn by the countdown opens like a tapped
  // one.
  void PressedReveal() { Trigger(TRIGGER_PRESSED); }
  void SimpleReveal() { Trigger(TRIGGER_SIMPLE_REVEAL); }
  void SetMultiplierValue(int n);
  void SetExtraPickValue(int n);
  void SetBoosterValue(int);
  void UpdateBoosterValue(int b);
  void Show(const PickData& pick);
  std::string Text() const;

  Core::Ref<Engine::Label> textMultiplier;
  Core::Ref<Engine::Animator> pickerAnimator;
  Core::Ref<Engine::Node> boosterShow;
  // Must equal the tile's position in pickerManagersList, because a multiplier's flight looks up
  // its starting point with it.
  int pickerID = 0;

 private:
  void Trigger(const char* name);

  bool isMultiPlier = false;
  // Means something only while isMultiPlier is set; Reset brings it back to 1.
  int multiPlierValue = 1;
};

// A value that flies from a tile to the multiplier collector or to the pick counter.
class TNHPickerFlyingText final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<TNHPickerFlyingText>& type);
  void startMoving(Engine::Vec3 target, int m) { Move(target, m, FLYING_TEXT_TIME, false); }
  // Reverse means towards the pick counter, and the flag passed here selects OnPickCollected on
  // landing.
  void startMovingReverse(Engine::Vec3 target, int n) { Move(target, n, FLYING_TEXT_TIME_REVERSE, true); }
  void SetValueText(const std::string& text);
  void ReseetValueText() { SetValueText(""); }
  void CachePickerViewReference(TNHPickerView& view) { pickerView = view; }

  Core::Ref<Engine::Label> tokenText;
  float FLYING_TEXT_TIME = 0.7f;
  float FLYING_TEXT_TIME_REVERSE = 0.75f;

 private:
  void Move(Engine::Vec3 target, int value, float seconds, bool reverse);
  void OnUpdate() override;

  Core::Ref<TNHPickerView> pickerView;
  Flight flight;
  int carried = 0;
  // Chooses the receiver on landing: the pick counter if true, the multiplier total if false.
  bool toPickCounter = false;
};

// The stages of the bonus as outside code drives them. The two calls that take an action report
// their end through it; the others return nothing to wait on.
class ITNHPickerPresenter {
 public:
  virtual ~ITNHPickerPresenter() = default;
  virtual void ShowHidePickerFeature(bool flag, Core::Action<> onComplete) = 0;
  virtual void ShowPickerFeaturePopUP(bool flag) = 0;
  virtual void ShowPickerFeatureWinPopUP(bool flag) = 0;
  virtual void PopulatePickerData() = 0;
  virtual void StartCollection(Core::Action<> onComplete) = 0;
  virtual void StartTimerFromTask() = 0;
  virtual void RevealAllPicker() = 0;
};

// The board that the game-completed step waits on: it says when it has shown what was not picked.
class PickerPresenter {
 public:
  virtual ~PickerPresenter() = default;
  Core::Event<> pickerGameCompleted;
};

// Keeps no state of the round, only the link to the view. It serves both those who drive the board
// and those who wait for its end.
class TNHPickerPresenter final : public Core::Object, public ITNHPickerPresenter, public PickerPresenter {
 public:
  // Filled in by the view's Init. While it is empty, plain calls do nothing and callbacks run at
  // once.
  Core::Ref<TNHPickerView> View;

  void ShowHidePickerFeature(bool flag, Core::Action<> onComplete) override;
  void ShowPickerFeaturePopUP(bool flag) override;
  void ShowPickerFeatureWinPopUP(bool flag) override;
  void PopulatePickerData() override;
  void StartCollection(Core::Action<> onComplete) override;
  void StartTimerFromTask() override;
  void RevealAllPicker() override;
};

// Holds a whole round: the outcomes still to come, the tiles still free, the totals and the
// countdown. Taps and the countdown meet in Pick, which is the one place where an outcome is used
// up.
class TNHPickerView final : public Engine::Component {
 public:
  static constexpr int TOTAL_INITIAL_PICK = 3;
  static constexpr float TOTAL_TIMER_TIME = 7.0f;

  static void Describe(Core::TypeTable<TNHPickerView>& type);
  // Has to run before the board is used, because the services stored here are later called without
  // a test. The two publish events are the exception and may be null.
  void Init(TNHPickerPresenter& presenter, ISpinDataProvider& spins, IBetModel& bets,
            ITNHScarabFeatureManager& scarabs, Audio::IAnimationDrivenAudioPlayerController& audio,
            const Modules::Games::PublishMinigameBeginEvent* publishBegin,
            const Modules::Games::PublishMinigameEndedEvent* publishEnded,
            Qor::Services::NetworkServices::IBalanceModel& balance,
            GameIntegration::Model::IGamePauseModel& pause);

  void populatePickerFeatureData();
  void ShowHidePickerFeature(bool flag, Core::Action<> onComplete);
  void ShowPickerFeaturePopUP(bool flag);
  void ShowPickerFeatureWinPopUP(bool flag);
  void StartCollection(Core::Action<> then);
  void StartTimer(float duration, Core::Action<> onComplete);
  // Also discards the callback, so a stopped countdown cannot be resumed, only started anew.
  void StopTimer();
  void RevealAll();
  void OnPickerClicked(int pickerID);
  void ForTimerReveal(int pickerID);
  void TimerCompleted();
  void OnMultiplierCollected(int m);
  void OnPickCollected(int n);
  void CollectMultiplier(int m);
  void ShowPopInPopOutEffect();
  void ShowPopUpEffectForPickerCollection();
  void OnGamePaused() { paused = true; }
  void OnGameResumed() { paused = false; }

  std::int64_t TotalPickCount() const { return totalPickCount; }
  int PickerCount() const { return pickerCount; }
  const std::string& TimerText() const { return shownTimer; }

  // The order matters, since a tile's position here is the id that a tap passes in.
  std::vector<Core::Ref<TNHPickerManager>> pickerManagersList;
  Core::Ref<Engine::Node> pickerFeatureMainObject;
  Core::Ref<Engine::Node> keyPadObject;
  Core::Ref<Engine::Node> ScarabTriggerPopUp;
  Core::Ref<Engine::Node> ScarabTriggerWinPopUp;
  Core::Ref<Engine::Label> ScarabTriggerWinText;
  Core::Ref<Engine::Animator> mainAnimator;
  Core::Ref<Engine::Label> totalWinText;
  Core::Ref<Engine::Label> pickNumberText;
  Core::Ref<Engine::Label> multiplierCollectorText;
  Core::Ref<Engine::Label> multiplierText;
  Core::Ref<Engine::Label> seedValueText;
  Core::Ref<Engine::Label> totalValueText;
  Core::Own<Engine::Template> flyingTextObject;
  // Matched to the tiles by position. It may be shorter or have empty entries; the flight then
  // starts at the tile itself.
  std::vector<Core::Ref<Engine::Node>> flyingTextPositionList;
  Core::Ref<Engine::Node> totalTarget;
  Core::Ref<Engine::Node> PickTarget;
  Core::Ref<Engine::Animator> multiplierGlowAnimator;
  Core::Ref<Engine::Animator> PotGlowAnimator;
  Core::Ref<Engine::Label> timerText;
  // Upper limit of the seconds displayed, not the length of the countdown. A timer of 12 seconds
  // would show 00:10 until fewer than 10 remain, while the 7 seconds of a pick stay below the
  // limit.
  float countDownDuration = 10;

 private:
  void OnUpdate() override;
  void Pick(int pickerID, bool fromTap);
  void ShowPickCount();
  void SetTimerText(const std::string& text);
  void Fly(int pickerID, const std::string& text, Engine::Node* target, int value, bool reverse);
  void ApplyBoost(int b);
  void Pop(Engine::Label* label, Engine::Vec3 rest, float& elapsed);
  static void SetShow(Engine::Animator* animator, bool show);

  Core::Ref<TNHPickerPresenter> presenterRef;
  Core::Ref<ISpinDataProvider> spinData;
  Core::Ref<IBetModel> betModel;
  Core::Ref<ITNHScarabFeatureManager> scarabFeature;
  Core::Ref<Audio::IAnimationDrivenAudioPlayerController> audioPlayer;
  const Modules::Games::PublishMinigameBeginEvent* begin = nullptr;
  const Modules::Games::PublishMinigameEndedEvent* ended = nullptr;
  Core::Ref<Qor::Services::NetworkServices::IBalanceModel> balanceModel;

  std::vector<Core::Ref<TNHPickerManager>> currentButtonList;
  // Multipliers only, in the order they were picked; this is the list a boost goes through.
  std::vector<Core::Ref<TNHPickerManager>> alreadyRevealedList;
  // Ids still free to pick, from which the countdown draws. Rebuilt each time the board is shown.
  std::vector<int> listOfRemainingIndexes;
  std::vector<PickData> pickerList;
  std::vector<PickData> unPickerList;
  // The amount paid, taken from the spin data and not worked out from the multipliers.
  std::int64_t Won = 0;
  std::int64_t Value = 0;
  // Position in pickerList of the next outcome; the round is over once it reaches the size of that
  // list.
  std::size_t currentIndex = 0;
  int lastPickerID = -1;
  bool isTriggeredFromTimer = false;
  int pickerCount = 0;
  // Sum of the collected multipliers and boosts, not a number of picks; that is pickerCount.
  std::int64_t totalPickCount = 0;
  Core::Action<> onComplete;
  Core::Action<> onCompleteCollection;

  // The countdown: how far it has run, and what it calls at its end.
  bool timing = false;
  // Holds up only the countdown; picks do not check it.
  bool paused = false;
  float timerValue = 0;
  float timerDuration = 0;
  Core::Action<> timerDone;
  std::string shownTimer;
  Engine::Vec3 scaleMultiplierTarget{1};
  Engine::Vec3 scalePickerTarget{1};
  // Seconds into the pop, with a negative value meaning that none is running.
  float collectorPop = -1;
  float counterPop = -1;
  // Ties the delayed callbacks, which capture this, to the view. As the last member it is
  // destroyed before the others they use.
  Core::Scope timers{this};
};

}  // namespace Qor::Slots::TansyHoard
