/*
 * Ties a progress bar, pooled flying gems, a popup and a brick path together under one presenter,
 * which keeps the running totals. A gem comes from the pool by index, is given a target and a
 * completion callback, and goes back under its index. The bar reports a full state through
 * FillCompleted and the popup reports its end through OnDismiss or a callback, so the steps follow
 * one another by notification. The two presenters stand behind interfaces and learn of their views
 * through RegisterView, so a view has to be registered before a call that needs it.
 */
#pragma once

// Amber Vale's gem collection: every gem and jackpot symbol of a base spin flies into the bar over the reels;
// a full bar moves the heroine one brick along the path, pays the milestone's prize in a popup, or leads into
// the feature that the server names.
#include "core/container.h"
#include "engine/animation/animator.h"
#include "engine/animation/curve.h"
#include "engine/content/template.h"
#include "engine/render/image.h"
#include "engine/render/label.h"
#include "engine/scene/component.h"
#include "games/amber_vale/contracts.h"
#include "host/game_events.h"
#include "host/network_services.h"
#include "slots/audio/animation_driven_audio.h"
#include "slots/audio/audio_sources.h"
#include "slots/autoplay/autoplay.h"
#include "slots/bets/bet_model.h"
#include "slots/bets/bet_up.h"
#include "slots/keypad/executors.h"
#include "slots/keypad/modes.h"
#include "slots/providers/providers.h"
#include "slots/reels/grid_models.h"
#include "slots/reels/spin_scheduler.h"
#include "slots/win_presentation/win_sequence.h"

namespace Qor::Slots::AmberVale {

// A declaration is enough here because the presenter keeps only a reference to the looper; a
// source file that calls it needs the full type.
class IAmberValeWinlinesAnimationLooper;

// Figures for one milestone. Averages and the multiplier are held as text, so a reader gets them
// already formatted, while the level, index and totals stay 64-bit integers.
struct MilestoneTemporaryAnalytics {
  // Assigns a newly made record, which puts each field back to its initializer: numbers to 0 and
  // texts to empty. A field added later is covered as well, as long as it has a default.
  void Clear() { *this = {}; }

  std::int64_t Level = 0;
  std::int64_t BrickPathIndex = 0;
  std::int64_t TotalCollections = 0;
  std::string AverageBetForMilestone;
  std::string AverageBetForLevel;
  std::string WinMultiplier;
  std::int64_t TotalSpinsWon = 0;
  std::int64_t TotalSpinsMade = 0;
};

// The full size depends on the level, so the sizes arrive together with a level in
// SetProgressData. SizeAt answers for a level the caller picks, while ProgressBarSize takes none
// and answers for the bar as it stands. Listeners use FillCompleted and need not compare counts
// themselves.
class AmberValeProgressBarView final : public Engine::Component {
 public:
  static constexpr float PROGRESS_BAR_FILL_TIME = 0.5f;

  static void Describe(Core::TypeTable<AmberValeProgressBarView>& type);

  std::int64_t ProgressBarSize() const;
  std::int64_t LevelIndex() const { return levelIndex; }
  void SetLevelIndex(std::int64_t level);
  std::int64_t SizeAt(std::int64_t level) const;
  std::int64_t PreviousProgressValue() const { return previousProgressValue; }
  void SetProgressData(const Core::Value& sizes, std::int64_t level);
  void SetProgress(double value, bool isInstant);
  void SetMax();
  void SetAnimationTrigger(const std::string& name);
  Engine::Vec3 GetCollectiblePosition() const;
  void UpdateNotificationText();
  void ShowProgressBarNotification();
  void HideNotification();

  // Raised once when the bar is declared full, until it is set again.
  Core::Event<> FillCompleted;
  // This field and the next are public and have no setter, so writing them runs no code in the
  // bar; a change that must be seen at once needs its own call to refresh the display.
  std::int64_t brickroadtotalbets = 0;
  int paylinesCount = 0;

 private:
  void SetFill(float width);
  float Fill() const;

  float maxWidth = 400;
  Engine::Ease easeType = Engine::Ease::OutQuad;
  Core::Ref<Engine::Node> fillImage;
  Core::Ref<Engine::Node> progressBarCollectionPosition;
  Core::Ref<Engine::Node> progressBarNotificationAnimator;
  Core::Ref<Engine::Node> progressBarAnimator;
  std::vector<Core::Ref<Engine::Label>> levelTexts;
  Core::Ref<Engine::Label> currentCountText;
  Core::Ref<Engine::Label> totalCountText;
  std::vector<std::int64_t> progressBarSizes;
  std::int64_t levelIndex = 0;
  std::int64_t currentProgressBarSize = 0;
  std::int64_t previousProgressValue = 0;
  bool actionInvoked = false;
};

// Declared ahead because the gem and the pool refer to each other: the gem holds a reference to
// its pool, and the pool's methods take and return gems.
class IAmberValeFlyingGemsPool;

// A gem on its way from the reels into the bar.
class AmberValeFlyingGemView final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<AmberValeFlyingGemView>& type);
  // The audio controller comes as a pointer and the others as references, so audio is the one
  // dependency that can be null here.
  void Init(const AudioClipNamesConfig& clips, Audio::IAnimationDrivenAudioPlayerController* audio,
            Bets::IBetUpModel& betUp, IAmberValeFlyingGemsPool& pool, Audio::IAudioSources& sources);

  void SetPrize(double winAmount);
  void ApplyDim(int index);
  // The callback is taken by value so that the gem can keep it for the whole flight, which lasts
  // longer than this call. Whatever the callback captures must therefore still exist when the
  // flight ends.
  void FLyMethod(float offset, Engine::Vec3 target, Engine::Vec3 targetScale, Engine::Vec3 targetRotation,
                 float duration, Core::Action<> onComplete, bool isInitialLocked);
  // Gems are reused, so what SetPrize, ApplyDim and FLyMethod change on one would show up again on
  // its next flight unless it is undone. A new visual change made by those methods needs its
  // counterpart here.
  void ResetGem();

 private:
  Core::Own<Engine::Template> arrivalEffect;
  Core::Ref<Engine::Node> jackpotDimGroup;
  Core::Ref<Engine::Label> prizetext;
  float delayBeforeDestroy = 1.1f;
  // A plain pointer to the shared configuration, which must outlive the gem.
  const AudioClipNamesConfig* clips = nullptr;
  Core::Ref<Audio::IAnimationDrivenAudioPlayerController> audio;
  Core::Ref<Bets::IBetUpModel> betUp;
  Core::Ref<IAmberValeFlyingGemsPool> pool;
  Core::Ref<Audio::IAudioSources> audioSources;
  int jackpotIndex = 0;
};

// The index names the kind of gem. Return a gem under the index it was fetched with, because one
// filed under another index would later be handed out as the wrong kind.
class IAmberValeFlyingGemsPool {
 public:
  virtual ~IAmberValeFlyingGemsPool() = default;
  virtual AmberValeFlyingGemView* GetFromPool(int index) = 0;
  virtual void ReturnToPool(AmberValeFlyingGemView& view, int index) = 0;
};

class AmberValeFlyingGemPoolPresenter final : public Engine::Component, public IAmberValeFlyingGemsPool {
 public:
  static void Describe(Core::TypeTable<AmberValeFlyingGemPoolPresenter>& type);
  // Only stores the container. No gem is made at this point; that waits until OnStart calls Grow,
  // so Init has to come before the start of the component.
  void Init(Core::Container& container) { instantiator = container; }

  AmberValeFlyingGemView* GetFromPool(int index) override;
  void ReturnToPool(AmberValeFlyingGemView& view, int index) override;

 private:
  void OnStart() override { Grow(); }
  void Grow();

  int poolCount = 4;
  std::vector<Core::Own<Engine::Template>> flyingGemPrefabs;
  Core::Ref<Engine::Node> poolParent;
  Core::Ref<Core::Container> instantiator;
  // The outer position is the gem index and the inner list holds the gems of that kind that are
  // free to be handed out.
  std::vector<std::vector<Core::Ref<AmberValeFlyingGemView>>> idle;
};

// One popup with three faces: the path milestone, the end of a feature and a jackpot.
class AmberValeJackpotPopupView final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<AmberValeJackpotPopupView>& type);
  void Init(const AudioClipNamesConfig& clips, Audio::IAnimationDrivenAudioPlayerController* audio,
            Qor::Services::NetworkServices::IBalanceModel& balance, IWinDataProvider& wins,
            Keypad::IWinBoxExecutor& winBox);

  // Level and multiplier arrive as finished text, while the win is still a number. The win comes
  // last here but first in AmberValeEmeraldCollectionsView::ShowJackpotPopup, so take care when
  // moving a call from one to the other.
  void ShowSaffronwayPopup(const std::string& level, const std::string& multiplier, std::int64_t win,
                           Core::Action<> onComplete);
  void ShowFeatureWinPopup(int index, std::int64_t win, std::int64_t respinsCount, Core::Action<> onComplete);
  void ShowJackpotWinPopup(int jackpotIndex, std::int64_t winAmount, Core::Action<> onComplete);
  void Hide(int index);
  // The overlay in its colour at this opacity.
  void ApplyAlpha(float value);
  // A dismissed popup is no longer active, so that a later wait does not wait for it.
  void DismissPopup() {
    // The flag drops before the event is raised. A listener that asks IsPopupActive then gets
    // false, and one that opens the next popup and sets the flag keeps it; in the reverse order
    // this line would wipe out that new value.
    isPopupActive = false;
    OnDismiss.Raise();
  }
  bool IsPopupActive() const { return isPopupActive; }
  // Separate from the Show methods, so a flow can mark a popup as active before it appears and a
  // wait that starts in between does not pass too early.
  void SetPopupActive(bool value) { isPopupActive = value; }

  // Raised when a popup has finished hiding.
  Core::Event<> OnDismiss;

 private:
  void Trigger(const Core::Ref<Engine::Node>& node, const char* trigger);
  void ShowOnly(const std::vector<Core::Ref<Engine::Node>>& group, int index);

  // The milestone, feature and jackpot faces each have their own lifetime and extra delay, so
  // tuning one pair leaves the timing of the other two alone.
  float brickRoadPopupLifeTime = 3;
  float brickRoadPopupExtraDelay = 1;
  Core::Ref<Engine::Node> jackpotPopupAnimator;
  Core::Ref<Engine::Label> levelText;
  Core::Ref<Engine::Label> multiplierText;
  Core::Ref<Engine::Label> winAmount;
  Core::Ref<Engine::Node> saffronwayFlow;
  Core::Ref<Engine::Node> featurePopupFlow;
  // Darkens the screen behind a milestone; it clears as the popup goes, when the spin has a win to show.
  Core::Ref<Engine::Node> overlaySprite;
  Engine::Color color{0, 0, 0, 0};
  float featurePopupLifeTime = 3;
  float featurePopupExtraDelay = 1;
  float youWinPopupSfxDelay = 1;
  Core::Ref<Engine::Label> featurePopupWinAmountText;
  std::vector<Core::Ref<Engine::Label>> featurePopupRespinsCountText;
  std::vector<Core::Ref<Engine::Node>> featurePopupGFeatureNameText;
  Core::Ref<Engine::Node> featurePopupAnimator;
  float jackpotPopupLifeTime = 3;
  float jackpotPopupExtraDelay = 1;
  std::vector<Core::Ref<Engine::Node>> jackpotTexts;
  Core::Ref<Engine::Node> jackpotWinAnimator;
  Core::Ref<Engine::Label> jackpotWinAmountText;
  const AudioClipNamesConfig* clips = nullptr;
  Core::Ref<Audio::IAnimationDrivenAudioPlayerController> audio;
  Core::Ref<Qor::Services::NetworkServices::IBalanceModel> balance;
  Core::Ref<Keypad::IWinBoxExecutor> winBox;
  Core::Ref<IWinDataProvider> wins;
  bool isPopupActive = false;
};

// A thin front for the popup: its inline methods hold no state of their own and pass straight
// through to the popup reference. That reference is empty until Init, so none of them may be
// called earlier.
class AmberValeEmeraldCollectionsView final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<AmberValeEmeraldCollectionsView>& type);
  void Init(AmberValeJackpotPopupView& popup, IAmberValeEmeraldCollections& collections);

  void SetPopupActive(bool value) { popup->SetPopupActive(value); }
  // Opens the milestone face through ShowSaffronwayPopup, not the jackpot face that
  // ShowJackpotWinPopup shows. The arguments change order on the way, with the win moving from
  // first to last, and the callback is moved on to avoid a copy.
  void ShowJackpotPopup(std::int64_t win, const std::string& level, const std::string& multiplier,
                        Core::Action<> onComplete) {
    popup->ShowSaffronwayPopup(level, multiplier, win, std::move(onComplete));
  }
  void DismissPopup() { popup->DismissPopup(); }
  AmberValeJackpotPopupView& Popup() const { return *popup; }

 private:
  Core::Ref<AmberValeJackpotPopupView> popup;
};

// Holds the collection's state for the rest of the game, which reads it through the interface: bar
// value, average bet, milestone prize and the flags for finished steps. The conditions in
// conditions.cpp read the average bet and the prize from here, so a change in when these are set
// also changes which branch the flow takes.
class AmberValeCollectionPresenter final : public Core::Object, public IAmberValeEmeraldCollections {
 public:
  static void Describe(Core::TypeTable<AmberValeCollectionPresenter>& type);
  // Audio and the milestone signal are passed as pointers and the rest as references, so only
  // these two can be null on entry.
  void Init(IReelsContainerPM& reels, ISpinDataProvider& spinData, AmberValeProgressBarView& progressBar,
            Qor::Services::NetworkServices::IBalanceModel& balance, IVisibleStoppedTilesModel& stoppedTiles,
            IAmberValeEmeraldBrickPathModel& path, const GemsCollectionConfig& gemsConfig,
            IAmberValeLockSpinPresenter& lockSpin, const AnticipationConfig& anticipation,
            IAmberValeUpdateRemainingSpinsModel& counter, IAmberValeFlyingGemsPool& gemPool,
            Keypad::IGlobalKeypadExecutor& keypad, IAutoSpinModel& autoSpin, IWinDataProvider& wins,
            WinSequence::IWinSequenceModel& winSequence, Audio::IAnimationDrivenAudioPlayerController* audio,
            IAmberValeWinlinesAnimationLooper& looper,
            const Modules::Games::PublishGameMileStoneCompletedSignal* milestoneSignal);

  std::int64_t ProgressBarValue() const override { return progressBarValue; }
  void SetProgressBarValue(std::int64_t value) override { progressBarValue = value; }
  bool IsGameIdle() const override { return isGameIdle; }
  void SetGameIdle(bool idle) override { isGameIdle = idle; }
  std::int64_t AverageBet() const override { return averagebet; }
  // The view's Init takes this presenter's interface, so the presenter has to exist first and
  // receives the view afterwards. Until then GetView has no view to give.
  void RegisterView(AmberValeEmeraldCollectionsView& registered) override { view = registered; }
  std::int64_t GetSaffronwayWinAmount() const override { return saffronwayWinAmount; }
  void CollectInitialLockedGems() override;
  void SetPopupActive() override;
  // Gives out the presenter's own record, not a copy: a caller's write, or its Clear, is seen by
  // everyone who reads the record later.
  MilestoneTemporaryAnalytics& GetMilestoneTemporaryAnalytics() override { return analytics; }
  AmberValeEmeraldCollectionsView* GetView() const override { return view.Get(); }
  // Either flag is enough, so a wait on this also ends when the path has finished while
  // progressUpdated is still false.
  bool IsProgressUpdated() const override { return progressUpdated || pathDone; }
  void OnWinSequenceCompleted() override;

 private:
  void OnSpinStarted();
  void OnSpinDataUpdated();
  void OnSpinCompleted();
  // The tiles are taken by value because a routine can pause and go on after its caller has
  // returned; a reference to the caller's list could be dangling by then.
  Core::Routine FlyGems(std::vector<Core::Ref<ITileView>> tiles);
  void Fly(ITileView& tile, bool isInitialLocked);
  void OnGemFlyComplete();
  void RefreshMilestoneRecord();
  void PublishMilestone(std::int64_t tokensWon);
  std::int64_t GetFreeSpinWonCount() const;
  bool HasTriggeredMiniGame() const;
  void OnProgressBarFillCompleted();
  void StartWrennaSequence();
  void OnWrennaSequenceCompleted();
  void UpdateProgression(std::int64_t prize, Core::Action<> onComplete);
  std::string NextState() const;

  Core::Ref<ISpinDataProvider> spinData;
  Core::Ref<AmberValeProgressBarView> progressBar;
  Core::Ref<Qor::Services::NetworkServices::IBalanceModel> balance;
  Core::Ref<IVisibleStoppedTilesModel> tiles;
  Core::Ref<IAmberValeEmeraldBrickPathModel> path;
  const GemsCollectionConfig* gems = nullptr;
  Core::Ref<IAmberValeLockSpinPresenter> lockSpin;
  float stopDelay = 0;
  Core::Ref<IAmberValeUpdateRemainingSpinsModel> counter;
  Core::Ref<IAmberValeFlyingGemsPool> pool;
  Core::Ref<Keypad::IGlobalKeypadExecutor> keypad;
  Core::Ref<IAutoSpinModel> autoSpin;
  Core::Ref<IWinDataProvider> wins;
  Core::Ref<Audio::IAnimationDrivenAudioPlayerController> audio;
  Core::Ref<IAmberValeWinlinesAnimationLooper> looper;
  const Modules::Games::PublishGameMileStoneCompletedSignal* milestoneSignal = nullptr;
  Core::Ref<AmberValeEmeraldCollectionsView> view;

  Core::Value brickRoadValuesMap = Core::Value::Map();
  // The flow's milestone condition treats an amount above 0 as a completed milestone, so an old
  // amount left here keeps that condition true.
  std::int64_t saffronwayWinAmount = 0;
  bool mileStoneAnalyticsUpdated = false;
  std::int64_t progressBarValue = 0;
  std::int64_t brickPathIndex = 0;
  // At 0 there is no average yet. The conditions that divide by it check for this and answer
  // false.
  std::int64_t averagebet = 0;
  double winMultiplier = 0;
  std::int64_t averageBetForCurrentLevel = 0;
  std::int64_t spinsMadeToReahMilestone = 0;
  bool progressUpdated = false;
  bool wrennaSeqStarted = false;
  bool pathDone = false;
  bool winSequenceDone = false;
  bool isGameIdle = false;
  MilestoneTemporaryAnalytics analytics;
  // Declared last and so destroyed first, while the members above still exist. Add new fields
  // above it to keep that order.
  Core::Scope pathScope{this};
};

class AmberValeBrickPathView;

// The path view's Init takes this interface while the presenter needs the view, so the view cannot
// be supplied at construction and is registered later.
class AmberValeBrickPathPresenter final : public Core::Object, public IAmberValeEmeraldBrickPathModel {
 public:
  void RegisterView(AmberValeBrickPathView& registered) override { view = registered; }
  void MoveTo(int brickIndex) override;
  void AdvanceIndex(int index, std::int64_t level) override;
  void Reset() override;
  void FadeOut() override;

 private:
  Core::Ref<AmberValeBrickPathView> view;
};

// The path of 25 bricks beside the reels: three checkpoints and the castle at its end.
class AmberValeBrickPathView final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<AmberValeBrickPathView>& type);
  void Init(Keypad::IGlobalKeypadExecutor& keypad, IWinDataProvider& wins, ISpinDataProvider& spinData,
            IAmberValeEmeraldBrickPathModel& path, IAutoSpinModel& autoSpin,
            Audio::IAnimationDrivenAudioPlayerController* audio, const AudioClipNamesConfig& clips,
            IAmberValeEmeraldCollections& collections);

  void MoveTo(int index);
  void AdvanceIndex(int index, Core::Action<> onComplete);
  void FadeOut();
  void Unlock();
  // Static, so it works from the brick number alone: it cannot read the view's current index, and
  // callers need no view at hand.
  static int GetCheckpointIndex(int brick);
  int CurrentIndex() const { return currentIndex; }

 private:
  Engine::Vec3 BrickPosition(int index) const;
  void SetOverlay(float alpha);
  void Play(const std::string& clip);
  // How dark the overlay grows over the reels, as a share of full opacity.
  float Darkened() const { return maxAlphaValue > 0 ? finalAlplValue / maxAlphaValue : 0; }

  Core::Ref<Engine::Node> sidePathAnimator;
  Core::Ref<Engine::Node> wrennaAnimator;
  Core::Ref<Engine::Node> wrennaCharacter;
  std::vector<Core::Ref<Engine::Node>> brickPathObjects;
  float wrennaAppearDelay = 0.3f;
  float delayBeforeWrennaJumps = 0.3f;
  float wrennaMoveDuration = 0.3f;
  float extraDelayForCheckpoint = 0.3f;
  float overlayAlphaDuration = 1;
  // Works with maxAlphaValue in Darkened: 180 / 255 gives an opacity of about 0.71. If the maximum
  // is 0 or less, Darkened returns 0, which avoids a division by zero and leaves the overlay
  // clear.
  float finalAlplValue = 180;
  float maxAlphaValue = 255;
  std::vector<Core::Ref<Engine::Node>> checkPointAnimators;
  Engine::Ease wrennaEaseType = Engine::Ease::OutBack;
  Core::Ref<Engine::Node> overlaySprite;
  int currentIndex = 0;
  Core::Ref<Keypad::IGlobalKeypadExecutor> keypad;
  Core::Ref<IWinDataProvider> wins;
  Core::Ref<ISpinDataProvider> spinData;
  Core::Ref<IAutoSpinModel> autoSpin;
  Core::Ref<Audio::IAnimationDrivenAudioPlayerController> audio;
  const AudioClipNamesConfig* clips = nullptr;
  Core::Ref<IAmberValeEmeraldCollections> collections;
};

}  // namespace Qor::Slots::AmberVale
