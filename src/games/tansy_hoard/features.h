/*
 * Declares how game flow, presenters and scene components are joined. For the reel swap, pop-ups,
 * counter and bet-up panel, flow calls a presenter behind an interface, and the component puts
 * itself into that presenter's View when it is injected. The collector works from events instead:
 * TNHScarabPresenter listens to reels and spin replies and passes the reel values on to the
 * ITNHCollectionModel it is given. Delayed steps and per-spin subscriptions are held in
 * Core::Scope members, which are cleared to cancel them.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/render/label.h"
#include "engine/ui/widgets.h"
#include "games/tansy_hoard/scarabs.h"
#include "host/network_services.h"
#include "slots/audio/audio_sources.h"
#include "slots/audio/tile_audio.h"
#include "slots/autoplay/autoplay.h"
#include "slots/message_display/message_display.h"
#include "slots/paytable/models.h"
#include "slots/providers/free_spins_model.h"
#include "slots/reels/reel_views.h"
#include "slots/reels/spin_scheduler.h"
#include "slots/spin/signals.h"
#include "slots/win_lines/highlights.h"
#include "slots/win_lines/paylines.h"
#include "slots/win_presentation/tile_highlight.h"
#include "slots/win_presentation/win_lines_looper.h"
#include "slots/win_tiers/presentation.h"

// The title's free games on their own reels, its bet-up panel, its pay table and its win-line loop.
namespace Qor::Slots::TansyHoard {

using Services::Providers::IFreeSpinsModel;

// Swaps the base-game reels for the free-game reels and back; one flag covers both sets.
class TNHReelContainerView final : public Reels::ReelContainerView {
 public:
  static void Describe(Core::TypeTable<TNHReelContainerView>& type);
  // The kit's container view injects itself first.
  void InitPresenter(class TNHFreeGamePresenter& freeGames);

  // Works on the model alone. InitFreeGames is the call that also removes the base reels and
  // switches the roots.
  void RegisterFreeGameReels();
  void UnregisterFreeReels();
  void InitFreeGames();
  void InitBaseGames();

  // Each entry must be set, because registering and unregistering use it without a null check.
  std::vector<Core::Ref<Reels::ReelView>> fsReels;
  // Either root may be missing; the swap then leaves visibility alone and still changes the
  // registered reels.
  Core::Ref<Engine::Node> baseReelsRoot;
  Core::Ref<Engine::Node> freeReelsRoot;

 private:
  // True from registering the free-game reels until they are unregistered.
  bool freeGamesRegistered = false;
};

class ITNHFreeGameModel {
 public:
  virtual ~ITNHFreeGameModel() = default;
  virtual void RegisterFreeGameReels() = 0;
  virtual void UnRegisterFreeGameReels() = 0;
};

// Lets game flow swap the reels without holding the container view. Both calls make the complete
// swap, roots included, and not just the registration that their names mention.
class TNHFreeGamePresenter final : public Core::Object, public ITNHFreeGameModel {
 public:
  void RegisterFreeGameReels() override {
    if (View) View->InitFreeGames();
  }
  void UnRegisterFreeGameReels() override {
    if (View) View->InitBaseGames();
  }
  // Set by the view's InitPresenter. While it is null both calls are ignored.
  Core::Ref<TNHReelContainerView> View;
};

class FSFreeGameView;

class ITNHPopUpModel {
 public:
  virtual ~ITNHPopUpModel() = default;
  virtual void ShowFreeSpinPopUp() = 0;
  virtual void ShowWinPopUp() = 0;
  virtual void HideFreeSpinPopUp() = 0;
  virtual void HideWinPopUp() = 0;
};

// Forwards to the pop-up view. The bodies sit in the source file because the view is only
// forward-declared at this point.
class TNHPopUpPresenter final : public Core::Object, public ITNHPopUpModel {
 public:
  void ShowFreeSpinPopUp() override;
  void ShowWinPopUp() override;
  void HideFreeSpinPopUp() override;
  void HideWinPopUp() override;
  // Show and hide in one call, for callers that hold the state as a bool.
  void ShowWin(bool show) { show ? ShowWinPopUp() : HideWinPopUp(); }
  void ShowFreeSpin(bool show) { show ? ShowFreeSpinPopUp() : HideFreeSpinPopUp(); }
  Core::Ref<FSFreeGameView> View;
};

// Holds the intro and the win pop-up of the free games. Each part of the scene is optional: a
// missing node, label or animator is skipped and the rest still runs.
class FSFreeGameView final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<FSFreeGameView>& type);
  void Init(TNHPopUpPresenter& presenter, IFreeSpinsModel& freeSpins);
  void ShowFreeSpinPopUp();
  void HideFreeSpinPopUp();
  void ShowWinPopUp();
  void HideWinPopUp();

  Core::Ref<Engine::Node> freeSpinIntroPopUp;
  Core::Ref<Engine::Animator> freeSpinPopUpAnimator;
  Core::Ref<Engine::Label> noTextForFreespin;
  Core::Ref<Engine::Node> winPopUp;
  Core::Ref<Engine::Animator> winPopUpAnimator;
  Core::Ref<Engine::Label> winAmoutText;

 private:
  // Read when a pop-up is shown, so the texts reflect that moment and do not follow later updates.
  Core::Ref<IFreeSpinsModel> model;
};

class TNHFreeSpinButtonView;

class ITNHFreeSpinButtonPresenter {
 public:
  virtual ~ITNHFreeSpinButtonPresenter() = default;
  virtual void ShowHideFSButton(bool show) = 0;
};

class TNHFreeSpinButtonPresenter final : public Core::Object, public ITNHFreeSpinButtonPresenter {
 public:
  void ShowHideFSButton(bool show) override;
  Core::Ref<TNHFreeSpinButtonView> View;
};

// Shows the remaining free games against a total that is fixed when the counter appears. The count
// follows the model's Updated event; visibility follows the presenter.
class TNHFreeSpinButtonView final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<TNHFreeSpinButtonView>& type);
  void Init(IFreeSpinsModel& freeSpins, TNHFreeSpinButtonPresenter& presenter);
  void OnFreeSpinEnter();
  void OnFreeSpinExit();
  // Writes the total on both sides of the slash, so it belongs at the start of a round, before
  // games have been used.
  void InitFreeSpinButton();
  void OnFreeSpinUpdated();
  void ShowHideFSButton(bool show);

  Core::Ref<Engine::Node> freeSpinButton;
  Core::Ref<Engine::Label> totalText;
  // The slash and the total, such as "/10". It is empty until the counter is first shown and stays
  // set after the counter is hidden.
  std::string fsCounter;

 private:
  Core::Ref<IFreeSpinsModel> model;
};

class TNHBetupView;

class ITNHBetUpPresenter {
 public:
  virtual ~ITNHBetUpPresenter() = default;
  virtual void ActivateBetupFeature() = 0;
  virtual void UpdateLaunchStatus() = 0;
  virtual void SetProgressBarState() = 0;
  virtual void EnableTopHUDBetUpButton() = 0;
  virtual void HideOrShowToaster(bool show) = 0;
};

// Passes the launch steps on to the bet-up view: activating it, ending its initial launch and
// restoring its bar.
class TNHBetUpPresenter final : public Core::Object, public ITNHBetUpPresenter {
 public:
  void ActivateBetupFeature() override;
  void UpdateLaunchStatus() override;
  void SetProgressBarState() override;
  // This call and the next have no effect through this presenter; the view manages its own toaster
  // and button.
  void EnableTopHUDBetUpButton() override {}
  void HideOrShowToaster(bool) override {}
  Core::Ref<TNHBetupView> View;
};

// A zone model of the title's own, which the installer binds and nothing reads.
class ITNHBetUpModel {
 public:
  virtual ~ITNHBetUpModel() = default;
};
class TNHBetUpModel final : public Core::Object, public ITNHBetUpModel {};

struct BetUpConfigVO {
  static void Describe(Core::TypeTable<BetUpConfigVO>& type) {
    type.Field("BaseGameId", &BetUpConfigVO::BaseGameId);
  }
  std::string BaseGameId;
};

// Tells whether the bet unlocks the pot, and raises it to the unlocking bet in one tap. With fewer than two
// zones there is no unlocking bet: it shows no amount.
class TNHBetupView final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<TNHBetupView>& type);
  void Init(IBetUpModel& betUp, IBetModel& bets, SpinRequestedSignal& spinRequested,
            IAutoSpinModel& autoSpins, TNHBetUpPresenter& presenter);
  // Meant to run once after Init, since it takes over the subscription that Init made and applies
  // the zone recorded by then.
  void ActivateBetupView();
  void TireUpdated(std::int32_t zoneIndex);
  // Only records the zone, so changes of bet before activation start no animation.
  void IntialTireUpdate(std::int32_t zoneIndex) { currentbetIndex = zoneIndex; }
  void SetProgressBarState();
  void OnProgressBarButton();
  // Starts the pop or restarts one in progress; OnUpdate then plays it frame by frame.
  void ShowPopInPopOutEffect() { popElapsed = 0; }
  // While the flag is set, an update with an unchanged bet is still applied.
  void ClearInitialLaunch() { isInitialLaunch = false; }

  Core::Ref<Engine::Animator> betUpPopUpPanelAnimator;
  Core::Ref<Engine::Animator> betUpPanelAnimator;
  Core::Ref<Engine::Animator> toasterAnimator;
  Core::Ref<Engine::Label> betAmountText;
  Core::Ref<Engine::Button> toasterButton;
  Core::Ref<Engine::Node> leftInfoPanel;
  Core::Ref<Engine::Label> rightMessagePanelMainTextField;
  Core::Ref<Engine::Label> rightMessagePanelMultiplierTextField;
  // How long the pop-up panel stays open, in the unit of the frame delta that OnUpdate adds up.
  float delayTimeForPopUpShow = 7;
  Utils::CoinFormat coinFormat = Utils::CoinFormat::B_M_K_C;

 private:
  void OnUpdate() override;
  void CloseAll();
  void ShowMessage();
  void SetToaster(bool show);
  std::string UnlockingBetText() const;
  std::string ToasterText() const;

  Core::Ref<IBetUpModel> betUpModel;
  Core::Ref<IBetModel> betModel;
  Core::Ref<IAutoSpinModel> autoSpinModel;
  // The zone of the last accepted update, or the one recorded before activation. The button raises
  // the bet only while this is 0.
  int currentbetIndex = 0;
  // The zone of the previous full pass of TireUpdated, used to tell a move into zone 1 from a bet
  // change within it.
  int lastBetIndex = 0;
  // True while the pop-up panel is open; timeCounter advances only then.
  bool isBetUpOn = false;
  float timeCounter = 0;
  // Kept in step with the button's interactable state, so a tap can be checked even if no button
  // is assigned.
  bool isToasterButtonEnabled = false;
  // False until TireUpdated has completed a pass, true ever after.
  bool isFirsTimeLaunch = false;
  // The total bet of the last accepted update, against which repeated updates are dropped.
  std::int64_t previousBet = 0;
  bool isInitialLaunch = true;
  // The amount label's scale at rest, replaced in Init if the label is assigned.
  Engine::Vec3 originalScaleValue{1};
  // Time since the pop began. A negative value means that no pop is running.
  float popElapsed = -1;
};

// Fills the pay table's numbers from the models once and leaves them as they are on later visits.
// Closing the page hands the keypad and the sparkle back to the game.
class TNHDynamicPayTable final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<TNHDynamicPayTable>& type);
  void Init(IBetUpModel& betUp, IPaylinesModel& paylines, Keypad::IGlobalKeypadExecutor& keypad,
            ITNHScarabDataModel& data, TNHScarabFeaturePresenter& scarabs);
  void OnPayTableCLosed();

  Core::Ref<Engine::Label> paylineCount;
  Core::Ref<Engine::Label> featureFees;
  Core::Ref<Engine::Label> freeSpinReward3;
  Core::Ref<Engine::Label> freeSpinReward4;
  Core::Ref<Engine::Label> freeSpinReward5;

 private:
  void OnEnable() override;

  Core::Ref<IBetUpModel> betUpModel;
  Core::Ref<IPaylinesModel> paylinesModel;
  Core::Ref<Keypad::IGlobalKeypadExecutor> keypadModes;
  Core::Ref<ITNHScarabDataModel> dataModel;
  Core::Ref<TNHScarabFeaturePresenter> scarabFeature;
  // Set when the numbers have been written; it stays false if the page is enabled before
  // injection.
  bool shown = false;
};

// Loops the win lines with the scarab scatter line first; a stop takes effect at once.
class ITNHWinLinesAnimationLooper {
 public:
  virtual ~ITNHWinLinesAnimationLooper() = default;
  virtual void StartLooping(std::vector<WinLineVO> lines,
                            const InformationPhase::LoopingOptions& options) = 0;
  virtual void StopLooping(Core::Action<> onStopComplete) = 0;
};

// Holds at most one loop at a time. The list of lines doubles as the running state, so releasing
// it is what ends the loop.
class TNHWinLinesAnimationLooper final : public Core::Object, public ITNHWinLinesAnimationLooper {
 public:
  static void Describe(Core::TypeTable<TNHWinLinesAnimationLooper>& type);
  void Init(Core::Container& container);

  void StartLooping(std::vector<WinLineVO> lines, const InformationPhase::LoopingOptions& options) override;
  // The action also runs when there is nothing to stop, so a caller can wait for it in either
  // case.
  void StopLooping(Core::Action<> onStopComplete) override;
  bool IsLooping() const { return static_cast<bool>(winLineVOs); }

  // Raised after the highlight has started and before the sound. The line belongs to the looper's
  // list, so a handler that needs it later should copy it.
  Core::Event<const WinLineVO&> WinlineShown;
  // Tells of a stop, not of the end of a pass: the lines repeat without raising it.
  Core::Event<> WinlinesCompleted;

 private:
  void ChangeLine();
  void OnHighlightCompleted();
  void ShowMessage(const WinLineVO& line);
  std::string SoundSymbolOf(const WinLineVO& line) const;

  Core::Ref<ITileHighlightPresenter> highlight;
  Core::Ref<IVisibleStoppedTilesModel> tiles;
  Core::Ref<Audio::IAudioSources> sources;
  Core::Ref<Audio::ITileAudioProvider> tileAudio;
  Core::Ref<ISpinDataProvider> spinData;
  // This and the next three are optional services and may be null.
  Core::Ref<IPaylinesHighlightPresenter> paylines;
  Core::Ref<MessageDisplay::IMessageDisplayExecutor> messages;
  Core::Ref<WinPresentation::Features::WinLines::IWinMessagePresenter> winMessage;
  Core::Ref<WinTiersSystem::IWinTiersPresentation> tiers;

  // Shared and constant, so a line being shown outlives a stop made by one of its own listeners.
  // Null means that no loop is running.
  std::shared_ptr<const std::vector<WinLineVO>> winLineVOs;
  std::size_t currentIndex = 0;
  // True during the first pass of a loop only.
  bool playWinLineSFX = false;
  // Kept as a member so that either StopLooping or a late ChangeLine can run it, whichever comes
  // first.
  Core::Action<> onStopComplete;
  InformationPhase::LoopingOptions options;
  TileHighlightConfigVO highlightRequest;
  // True only while the highlight's Start is running, which tells an immediate completion from a
  // later one.
  bool startingHighlight = false;
  // Holds the one-frame wait between lines; clearing it cancels that wait.
  Core::Scope delay{this};
};

class CollectionView;
class FlyingScarabView;
class ReelTopView;
class TNHCollectionScript;

// The reel-top collector's model: each reel's top value from the spin replies and the bar's starting fill. It
// collects only while the bet is in an unlocking zone.
class ITNHCollectionModel {
 public:
  virtual ~ITNHCollectionModel() = default;
  virtual void RegisterView(CollectionView& view) = 0;
  virtual void InitializeCollection(const Core::Value& userData) = 0;
  // Replaces the whole list, so values of an earlier reply do not linger.
  virtual void UpdateReelsData(std::vector<std::int64_t> values) = 0;
  virtual void InitProgressBar(double value) = 0;
  virtual void InitPotValue(std::int64_t value) = 0;
};

struct CollectionDataForBet {
  std::vector<std::int64_t> CollectionForEachReel;
};

// Keeps the collector's values whether or not a view is there to show them. It subscribes to the
// bet zones in its constructor, so isCollecting is false until the first update arrives.
class CollectionModelPresenter final : public Core::Object, public ITNHCollectionModel {
 public:
  explicit CollectionModelPresenter(IBetUpModel& betUp);
  // Stores the reference and pushes nothing to the view, so values sent earlier do not appear by
  // registering alone.
  void RegisterView(CollectionView& view) override;
  void InitializeCollection(const Core::Value& userData) override;
  void UpdateReelsData(std::vector<std::int64_t> values) override;
  void InitProgressBar(double value) override;
  void InitPotValue(std::int64_t value) override;

  Core::Ref<CollectionView> collectionView;

  Core::Value data;
  CollectionDataForBet collectionDataForBet;
  // The bar's fill after scaling. The delayed update reads it when it runs.
  float progressBarValue = 0;
  std::int64_t potValue = 0;
  bool isCollecting = false;

 private:
  void BetTierChanged(std::int32_t tier);

  // Owns the delayed first fill of the progress bar.
  Core::Scope delay{this};
};

// One scarab the collector gathered: its cell and what it pays.
struct CollectedScarab {
  GridCoord cell;
  std::int64_t Prize = 0;
};

class ITNHScarabModel {
 public:
  virtual ~ITNHScarabModel() = default;
  virtual void RegisterView(TNHCollectionScript& script) = 0;
  // Queues a flying scarab to be sent to the pot at the end of the spin.
  virtual void AddNewText(FlyingScarabView& scarab) = 0;
  // Pays a reel top's value into the token balance.
  virtual void GiveAway(int reelIndex) = 0;
  // Progress and pot value come from the last reply that carried them, and are 0 before that.
  virtual double GetProgress() const = 0;
  virtual double GetPotValue() const = 0;
  // None when nothing was gathered; each call adds the prizes to the scatter total.
  virtual std::optional<WinLineVO> GetScatterWinLines() = 0;
  // True as soon as a scarab has been gathered, even one with a prize of 0. The total below moves
  // only in GetScatterWinLines, so the two can disagree until that is called.
  virtual bool HasScatterWin() const = 0;
  virtual std::int64_t GetTotalScatterWin() const = 0;
  // None until a collection script has registered.
  virtual const std::vector<Core::Ref<ReelTopView>>* getReelTops() const = 0;
  // Called after each reel's stop has been handled.
  Core::Action<> GoldenScarabCollectionCompleted;
};

// Reacts to the reels by itself: blue scarabs of free games and golden scarabs of the base game that pay are
// gathered as each reel stops. Its scatter total grows only through GetScatterWinLines, which nothing in the
// title calls.
class TNHScarabPresenter final : public Core::Object, public ITNHScarabModel {
 public:
  static void Describe(Core::TypeTable<TNHScarabPresenter>& type);
  void Init(Reels::IReelsContainerPM& reels, IVisibleStoppedTilesModel& tiles, IReelsGridStateModel& grid,
            ISpinDataProvider& spins, ITNHCollectionModel& collection,
            Core::Named<int, "NumberOfReels"> numberOfReels,
            Qor::Services::NetworkServices::IBalanceModel& balance);
  void RegisterView(TNHCollectionScript& script) override;
  void AddNewText(FlyingScarabView& scarab) override;
  void GiveAway(int reelIndex) override;
  const std::vector<Core::Ref<ReelTopView>>* getReelTops() const override;
  double GetProgress() const override { return progress; }
  double GetPotValue() const override { return potValue; }
  std::optional<WinLineVO> GetScatterWinLines() override;
  bool HasScatterWin() const override { return !scatterSymbols.empty(); }
  std::int64_t GetTotalScatterWin() const override { return scatterWinAmount; }
  // Refers to the live list, which grows as reels stop and is emptied when the next spin starts.
  const std::vector<CollectedScarab>& Collected() const { return scatterSymbols; }

 private:
  void UpdateData();
  void OnSpinStarted();
  // Runs from a reel's own stop event, or from OnSpinCompleted for a reel not handled by then.
  // handledReels keeps it to one run for each reel.
  void OnReelStopped(int reel);
  void OnSpinCompleted();

  Core::Ref<IVisibleStoppedTilesModel> stoppedTiles;
  Core::Ref<IReelsGridStateModel> gridState;
  Core::Ref<ISpinDataProvider> spinData;
  Core::Ref<ITNHCollectionModel> collectionModel;
  Core::Ref<Qor::Services::NetworkServices::IBalanceModel> balanceModel;
  Core::Ref<TNHCollectionScript> script;
  int reelCount = 0;
  // The three maps start empty rather than null, so the prizes can be looked up before the first
  // reply arrives.
  Core::Value reelTokenValues = Core::Value::Map();
  Core::Value claimedTokenValues = Core::Value::Map();
  // Kept apart from the map above so that free games read prizes from replies that belong to them
  // or lead into them.
  Core::Value claimedTokenValuesInFreeSpins = Core::Value::Map();
  // What the current spin has gathered, in the order in which the reels were handled.
  std::vector<CollectedScarab> scatterSymbols;
  double progress = 0;
  double potValue = 0;
  // Carries over from spin to spin, since the start of a spin empties the gathered scarabs but not
  // this sum.
  std::int64_t scatterWinAmount = 0;
  // The stop subscriptions of the current spin, made at its start and dropped at its completion.
  Core::Scope reelStops{this};
  // The reels whose stop this spin has handled.
  std::vector<bool> handledReels;
  // The short wait between the end of the spin and the script's collection.
  Core::Scope collection{this};
};

}  // namespace Qor::Slots::TansyHoard
