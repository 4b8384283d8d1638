// The power-ups sold during a round: three extra balls once the balls are out, two extra daubs per card
// beside them, and the single daub while balls remain. Each purchase pauses the round and locks the main game
// until its balls or daubs are in, and every outcome releases both exactly once.
#pragma once

#include <optional>
#include <string>

#include "engine/animation/clip_player.h"
#include "engine/animation/skeleton.h"
#include "engine/content/template.h"
#include "engine/render/label.h"
#include "engine/ui/widgets.h"
#include "games/video_bingo/boosts/boost_purchase.h"
#include "games/video_bingo/round/commands.h"
#include "games/video_bingo/views/view_bases.h"

namespace com::qorgames::videobingo {

// Two decimals, halves to even.
double RoundPrice(double amount);

// The panel that sells extra balls. Unlike the daub panels below, it has two whole buttons, one
// for a plain purchase and one for credits, and it decides nothing about the sale: the click
// leaves through onExtraBallsBoostSelected, and ExtraBallsBoostMediator has the handlers for the
// purchase, the reply and the release.
class ExtraBallsBoostView final : public VBSceneView {
 public:
  static constexpr char COROUTINES_MANAGER_NAME[] = "com.qorgames.videobingo.ExtraBallsBoostView";
  using OnAnimationComplete = Core::Action<>;

  static void Describe(Core::TypeTable<ExtraBallsBoostView>& type);
  bool InitView() override;
  void Show();
  void Hide(bool hideAnimation);
  // Returns nothing that could be awaited, so the callback is the only way for the caller to learn
  // that the animation has ended. DaubBoostView::Play differs: it returns a routine, which someone
  // has to run.
  void Play(OnAnimationComplete callBack);
  void ShowButtonWithCredit(bool show);
  void ToggleButtonInteractable(bool toggle);
  void OnExtraBallsBoostSelected();
  void OnToggle(bool val) override;
  void ResetView(const ResetViewVO& vo) override;
  void Cleanup() override;
  // The pop-out clip of the device.
  static std::string PopOutClip(bool isPhone);

  OnAnimationComplete _animationCompleteCallback;
  BoostsModel* boostsModel = nullptr;
  VBAudioController* vbAudioController = nullptr;
  // A separate copy from the mediator's field of the same name. Changing one leaves the other as
  // it was, so both have to be set when credits are switched on or off.
  bool IsCreditsEnabled = false;
  Core::Own<injection::Signal<>> onExtraBallsBoostSelected;
  Core::Ref<Engine::Node> extraBallsPanel;
  Core::Ref<Engine::Button> purchaseButton;
  Core::Ref<Engine::Button> purchaseButtonCredit;
  Core::Ref<Engine::ClipPlayer> _panelAnim;

 private:
  Core::Routine HideRoutine();

  Core::Handle hideRoutine;
};

// Drives one purchase through a chain of callbacks, since the shop, the backend, the ball list and
// the pop-out each answer in their own time. A step added here must leave a way to Release on
// success, failure and dialog close alike, or the round stays paused.
class ExtraBallsBoostMediator final : public VBSceneMediator {
 public:
  static constexpr std::int32_t EXTRA_BALLS_COUNT = 3;

  static void Describe(Core::TypeTable<ExtraBallsBoostMediator>& type);
  // Everything that comes as a reference has to exist when the mediator is wired up. The audio
  // controller is the one pointer in the list, so it alone can be null, and code that uses it has
  // to allow for that.
  void Init(ExtraBallsBoostView& view, CallerModel& callerModel, BoostsModel& boostsModel,
            GameModel& gameModel, OutOfBallsSignal& outOfBallsSignal, BallsListUpdated& ballsListUpdated,
            UpdateBallsList& updateBallsList, OnExtraBallsUpdatedSignal& onExtraBallsUpdatedSignal,
            ExtraBallsPurchasedSignal& extraBallsPurchasedSignal,
            ExtraDaubsBoostPurchasedSignal& extraDaubsBoostPurchasedSignal, VbSendAnalytics& vbSendAnalytics,
            StartBallCallerSignal& startBallCallerSignal, PauseGameSignal& pauseGameSignal,
            ResumeGameSignal& resumeGameSignal, ToggleInteraction& toggleInteraction,
            videobingo::ToggleGameEndPanel& toggleGameEndPanel,
            videobingo::ToggleGameEndTimer& toggleGameEndTimer,
            CallerPauseStateUpdate& callerPauseStateUpdate,
            IBingoBoostPurchaseService& bingoBoostPurchaseService, IContainerManager& containerManager,
            IVBNetworkService& networkService, VBAudioController* audioController);
  void OnInit() override;
  void Cleanup() override;

  bool IsCreditsEnabled = false;

 private:
  void OnExtraBallsBoostSelected();
  // The product info is optional even though a result has arrived, so it has to be tested before
  // it is read. A result of false need not come with a product.
  void OnExtraBallsBoostPurchaseResult(bool result, const std::optional<PurchaseProductInfo>& productInfo);
  // A failure is handled in two steps: the error arrives here, and OnPurchaseFailedDialogClosed is
  // a separate handler for the moment the player closes the dialog. Releasing in both would break
  // the rule of one release for each purchase.
  void OnPurchaseFailed(const std::string& error);
  void OnPurchaseFailedDialogClosed();
  void GetExtraBallsSpinData();
  void OnExtraBallsDataReceived(VBSpinResultPtr spinResult);
  void OnExtraBallsUpdated();
  void OnExtraBallsAnimationComplete();
  void OnExtraDaubsBoostPurchased();
  void Release();

  ExtraBallsBoostView* boost = nullptr;
  CallerModel* callerModel = nullptr;
  BoostsModel* boostsModel = nullptr;
  GameModel* gameModel = nullptr;
  Core::Ref<OutOfBallsSignal> outOfBallsSignal;
  Core::Ref<BallsListUpdated> ballsListUpdated;
  Core::Ref<UpdateBallsList> updateBallsList;
  Core::Ref<OnExtraBallsUpdatedSignal> onExtraBallsUpdatedSignal;
  Core::Ref<ExtraBallsPurchasedSignal> extraBallsPurchasedSignal;
  Core::Ref<ExtraDaubsBoostPurchasedSignal> extraDaubsBoostPurchasedSignal;
  Core::Ref<VbSendAnalytics> vbSendAnalytics;
  Core::Ref<StartBallCallerSignal> startBallCallerSignal;
  Core::Ref<PauseGameSignal> pauseGameSignal;
  Core::Ref<ResumeGameSignal> resumeGameSignal;
  Core::Ref<ToggleInteraction> toggleInteraction;
  Core::Ref<videobingo::ToggleGameEndPanel> toggleGameEndPanel;
  Core::Ref<videobingo::ToggleGameEndTimer> toggleGameEndTimer;
  Core::Ref<CallerPauseStateUpdate> callerPauseStateUpdate;
  IBingoBoostPurchaseService* bingoBoostPurchaseService = nullptr;
  IContainerManager* containerManager = nullptr;
  IVBNetworkService* networkService = nullptr;
  VBAudioController* audioController = nullptr;
  // The new list is in: from here on the pop-out's end releases the round.
  bool listApplied = false;
};

// What the two daub boosts share: a panel with one purchase button of three faces, a rig that idles and plays
// its main animation when a purchase arrives, and a burst near its end.
class DaubBoostView : public VBSceneView {
 public:
  using OnAnimationComplete = Core::Action<>;

  static void Describe(Core::TypeTable<DaubBoostView>& type);
  bool InitView() override;
  // Has a shared body, yet both daub boosts override it. A call through a DaubBoostView reference
  // runs the override, and the shared body runs only where an override names DaubBoostView::Show
  // itself.
  virtual void Show();
  void ShowWithFTUE();
  void ShowFTUEButtons(bool show);
  void Hide();
  void OnBoostSelected();
  // Pure virtual, as are SetMainAnimation and the protected hooks below, so this class cannot be
  // created by itself. The shared code decides when a rig idles or plays, and the boost decides
  // which animation that is.
  virtual void SetIdleAnimation() = 0;
  virtual void SetMainAnimation() = 0;
  // A coroutine that takes its callback by value, so the callback is held in the coroutine's own
  // frame. A reference parameter could dangle after the first wait, because the caller's object
  // may be gone by then.
  Core::Routine Play(OnAnimationComplete callBack);
  // Sets the state outright, so calling it twice with the same value changes nothing. The rocket's
  // toggle is a plain forward to it, while the eagle's toggle takes no value and inverts.
  void SetButtonInteractable(bool value);
  void OnToggle(bool val) override;
  void ResetView(const ResetViewVO& vo) override;
  void ResetViewPosition(const ResetViewPositionVO& vo) override;
  void PlayGameStartAnim(const GameStartDataVO& vo) override;
  void Cleanup() override;

  BoostsModel* boostsModel = nullptr;
  VBAudioController* vbAudioController = nullptr;
  OnAnimationComplete _animationCompleteCallback;
  bool IsCreditsEnabled = false;
  Core::Own<injection::Signal<>> onBoostSelected;
  Core::Ref<Engine::Node> panel;
  Core::Ref<Engine::Button> purchaseButton;
  // One button carries three nodes as its faces: buy, buy with credits, and first use. They are
  // nodes and not buttons, so the click handling stays on purchaseButton whichever face shows.
  Core::Ref<Engine::Node> purchaseButtonBuy;
  Core::Ref<Engine::Node> purchaseButtonBuyCredit;
  Core::Ref<Engine::Node> purchaseButtonFTUE;
  Core::Own<Engine::Template> particleBurstPrefab;
  Core::Ref<Engine::Node> particleBurstMarker;
  // Default for a boost that sets nothing else: the rocket keeps 0.2, and the eagle's constructor
  // replaces it with 3.5. It is a plain field and not a virtual like WaitAfterBurst, so it can
  // also be changed on a single object.
  float particleBurstDelay = 0.2f;
  Core::Ref<Engine::Skeleton> _skeletonAnimation;
  Core::Ref<Engine::ClipPlayer> _panelAnim;
  float _currentAnimDuration = 0;
  Core::Ref<Engine::Node> resetTransform;

 protected:
  // From here to AfterPlay are the points where the shared sequence asks the boost for its own
  // answer. They are protected because outside code has no reason to call them; IsAvailable and
  // the two value hooks are const, so asking does not change the view.
  virtual bool IsAvailable() const = 0;
  virtual std::string MainSound() const = 0;
  virtual float WaitAfterBurst() const = 0;
  // Called once the purchase animation has ended.
  virtual void AfterPlay() = 0;
  Core::Routine HideRoutine();

  Core::Handle hideRoutine;
  Core::Handle slideRoutine;
};

// The rocket: two extra daubs on every card in play, once a round, when the balls are out.
class ExtraDaubsBoostView final : public DaubBoostView {
 public:
  static void Describe(Core::TypeTable<ExtraDaubsBoostView>& type);
  bool InitView() override;
  void Show() override;
  void SetIdleAnimation() override;
  void SetMainAnimation() override;
  // Only the rocket overrides the game-over step; the eagle keeps what it inherits. The rocket is
  // offered when the balls are out, so its panel can still be up at that point.
  void PlayGameOverAnim(const GameOverDataVO& vo) override;
  // Takes the wanted state, so repeated calls do no harm. The eagle's method of the same name
  // takes no argument and flips the button, so the two cannot stand in for each other.
  void ToggleButtonInteractable(bool toggle) { SetButtonInteractable(toggle); }
  // The purchase button's click.
  void OnExtraDaubsBoostSelected() { OnBoostSelected(); }

 protected:
  bool IsAvailable() const override;
  std::string MainSound() const override { return "SFX_Rocket"; }
  float WaitAfterBurst() const override { return 2.5f; }
  // The rocket can be bought once a round, so its panel goes away after the animation. The eagle
  // has up to three uses and needs its own ending.
  void AfterPlay() override { Hide(); }
};

// The eagle: one daub anywhere, up to three times a round, each a bigger stage.
class SingleDaubBoostView final : public DaubBoostView {
 public:
  static void Describe(Core::TypeTable<SingleDaubBoostView>& type);
  // The delay is assigned in the constructor body because a derived class cannot name a base
  // class's field in its initializer list. The base default of 0.2 is set first and then replaced
  // by 3.5.
  SingleDaubBoostView() { particleBurstDelay = 3.5f; }
  bool InitView() override;
  void Show() override;
  void SetIdleAnimation() override;
  void SetMainAnimation() override;
  // Inverts the button: a start of the wild ball and its completion make a pair.
  void ToggleButtonInteractable();
  // The purchase button's click.
  void OnSingleDaubBoostSelected() { OnBoostSelected(); }

 protected:
  bool IsAvailable() const override;
  // Not a fixed name like the rocket's, because the eagle has several stages in a round.
  std::string MainSound() const override;
  float WaitAfterBurst() const override { return 2; }
  void AfterPlay() override;
};

// The purchase sequence of the two daub boosts; each names its products, texts and signals.
class DaubBoostMediator : public VBSceneMediator {
 public:
  static void Describe(Core::TypeTable<DaubBoostMediator>& type);
  // Takes the dependencies that both boosts need; each boost's Init takes the rest. Both calls
  // must come before OnInit or any purchase step, because the boosts' overrides use playerModel,
  // gameModel and boostsModel from here alongside their own signals.
  void InjectShared(PlayerModel& playerModel, BoostsModel& boostsModel, GameModel& gameModel,
                    OutOfBallsSignal& outOfBallsSignal, VbSendAnalytics& vbSendAnalytics,
                    OnGuaranteedDaubBallsListUpdated& onGuaranteedDaubBallsListUpdated,
                    UpdateGuaranteedDaub& updateGuaranteedDaub, ApplyGuaranteedDaub& applyGuaranteedDaub,
                    PauseGameSignal& pauseGameSignal, ResumeGameSignal& resumeGameSignal,
                    ToggleInteraction& toggleInteraction, OnValidDaub& onValidDaub,
                    IContainerManager& containerManager,
                    IBingoBoostPurchaseService& bingoBoostPurchaseService, IVBNetworkService& networkService,
                    VBAudioController* audioController);
  void OnInit() override;
  void Cleanup() override;

  // The mediator's own copy; DaubBoostView has another field of the same name, and the two do not
  // follow each other.
  bool IsCreditsEnabled = false;

 protected:
  // Gives the shared steps the boost's view under its base type. It returns a reference, so the
  // view must have been set by the boost's Init before a shared step asks for it.
  virtual DaubBoostView& BoostView() = 0;
  virtual std::string Name() const = 0;
  virtual std::string RunnerName() const = 0;
  // The breadcrumbs of the purchase and of the backend's reply, with the boost's own handler names.
  virtual std::string PurchaseResultText(bool result) const = 0;
  virtual std::string PurchaseFailedText() const = 0;
  virtual std::string DataReceivedText() const = 0;
  virtual std::string DataErrorText() const = 0;
  virtual ENUM_DAUB_TYPE DaubType() const = 0;
  virtual bool FreeUsePending() const = 0;
  virtual void MarkFreeUseMade() = 0;
  virtual void CountPurchase() = 0;
  // The two boosts keep the price differently: the rocket overwrites its amount, while the eagle
  // adds to a running total. Calling this twice for one purchase would leave the rocket's amount
  // unchanged but count the eagle's price twice.
  virtual void KeepPrice(double price) = 0;
  virtual void SendClickAnalytics() = 0;
  virtual void SendBoughtAnalytics() = 0;
  // Returns nothing, because the shop answers later. The answer comes back through the callbacks
  // of ResultHandler and FailHandler.
  virtual void QueryPurchase() = 0;
  virtual void SendPurchaseBegin() = 0;
  // Needs real product info, while SendPurchaseCancel accepts an empty optional. The shared step
  // therefore has to check that the info is there before it reports a success.
  virtual void SendPurchaseSuccess(const PurchaseProductInfo& info) = 0;
  virtual void SendPurchaseCancel(const std::optional<PurchaseProductInfo>& info) = 0;
  virtual void SendPurchaseFail(const std::string& error) = 0;
  // The parameters come by non-const reference, so the boost writes its own part straight into the
  // request that the shared step is building.
  virtual void UseGuaranteedDaub(VBSpinParameters& parameters) = 0;
  virtual void OnNoReply() = 0;
  virtual void DispatchPurchased() = 0;
  virtual void DispatchComplete() = 0;
  virtual void AfterComplete() = 0;

  // The steps that the two boosts share; each boost's handlers, under its own names, call them.
  void Select();
  void HandlePurchaseResult(bool result, const std::optional<PurchaseProductInfo>& productInfo);
  void OnPurchaseFailed(const std::string& error);
  // Reached through RequestSpinData, which each boost forwards to its own named method and from
  // there to here. This step must therefore not call RequestSpinData itself, or the calls would
  // never end.
  void RequestDaubs();
  void HandleReply(VBSpinResultPtr spinResult);
  void OnGuaranteedDaubBallsUpdated();
  // Both boosts enter this step from their animation-complete handler, so the daubs go on the
  // cards only after the purchase animation has played.
  void ApplyDaubs();
  // Both boosts pass on the daubs they hear of through their SwitchCard handlers. Those take the
  // daub by value, and this step only reads it.
  void SeeValidDaub(const DaubVO& daub);
  Core::Routine OnPowerUpDaubCellComplete();
  void Release();
  void RunOnRunner(Core::Routine routine);
  BoostPurchaseFail FailHandler();
  // Each boost's own handlers, handed to the services and signals.
  virtual void RequestSpinData() = 0;
  virtual SpinResultCallback ReplyHandler() = 0;
  virtual BoostPurchaseCallback ResultHandler() = 0;
  virtual DaubBoostView::OnAnimationComplete AnimationCompleteHandler() = 0;
  virtual void ListenForOwnDaub(bool listen) = 0;
  void SendButtonClick(const std::string& element);

  PlayerModel* playerModel = nullptr;
  BoostsModel* boostsModel = nullptr;
  GameModel* gameModel = nullptr;
  Core::Ref<OutOfBallsSignal> outOfBallsSignal;
  Core::Ref<VbSendAnalytics> vbSendAnalytics;
  Core::Ref<OnGuaranteedDaubBallsListUpdated> onGuaranteedDaubBallsListUpdated;
  Core::Ref<UpdateGuaranteedDaub> updateGuaranteedDaub;
  Core::Ref<ApplyGuaranteedDaub> applyGuaranteedDaub;
  Core::Ref<PauseGameSignal> pauseGameSignal;
  Core::Ref<ResumeGameSignal> resumeGameSignal;
  Core::Ref<ToggleInteraction> toggleInteraction;
  Core::Ref<OnValidDaub> onValidDaub;
  IContainerManager* containerManager = nullptr;
  IBingoBoostPurchaseService* bingoBoostPurchaseService = nullptr;
  IVBNetworkService* networkService = nullptr;
  VBAudioController* audioController = nullptr;
  // These three flags belong to one mediator object. The rocket and the eagle each have their own
  // set, so a purchase of one does not disturb the progress of the other.
  bool freeUse = false;
  bool listApplied = false;
  bool ownDaubSeen = false;
};

// Besides the shared purchase, the rocket has to watch for the end of the balls, when its
// introduction may be shown, and for a purchase of extra balls, which puts balls back into play
// and so bears on whether the rocket can be offered.
class ExtraDaubsBoostMediator final : public DaubBoostMediator {
 public:
  static constexpr char COROUTINES_MANAGER_NAME[] = "com.qorgames.videobingo.ExtraDaubsBoostMediator";

  static void Describe(Core::TypeTable<ExtraDaubsBoostMediator>& type);
  void Init(ExtraDaubsBoostView& view, FTUEDataModel& ftueModel,
            ExtraBallsPurchasedSignal& extraBallsPurchased, ExtraDaubsBoostPurchasedSignal& purchased,
            ExtraDaubsBoostCompleteSignal& complete, ShowMainGameRocketPowerupFTUE& showFTUE);
  void OnInit() override;
  void Cleanup() override;

 protected:
  DaubBoostView& BoostView() override { return *boost; }
  std::string Name() const override { return "ExtraDaubsBoostMediator"; }
  // The base class cannot see this class's constant, so the name is handed over through a virtual,
  // as a std::string built from the character array.
  std::string RunnerName() const override { return COROUTINES_MANAGER_NAME; }
  std::string PurchaseResultText(bool result) const override {
    return result ? "[ExtraDaubsBoostMediator]: OnExtraDaubsBoostPurchaseResult: true"
                  : "[ExtraDaubsBoostMediator]: OnExtraDaubsBoostPurchaseResult: false";
  }
  std::string PurchaseFailedText() const override {
    return "[ExtraDaubsBoostMediator]: OnExtraDaubsBoostSelected purchase failed";
  }
  // The text ends in a colon and a space so that the caller can append details of the reply. The
  // error text below stands by itself.
  std::string DataReceivedText() const override {
    return "[ExtraDaubsBoostMediator]: OnExtraDaubBoostDataReceived: ";
  }
  std::string DataErrorText() const override {
    return "[ExtraDaubsBoostMediator]: OnExtraDaubBoostDataReceived: Error";
  }
  ENUM_DAUB_TYPE DaubType() const override { return ENUM_DAUB_TYPE::EXTRADAUBS_BOOST; }
  bool FreeUsePending() const override { return playerModel->ShowFreeExtraDaubPU(); }
  // The mark is kept on the player model and not in this mediator, so it does not vanish when the
  // mediator goes. FreeUsePending asks the same model.
  void MarkFreeUseMade() override { playerModel->IsFTUERocketUsed = true; }
  void CountPurchase() override { ++boostsModel->numberOfExtraDaubsPurchased; }
  // Assigns and does not add, since the rocket is sold once a round. With 1.99 left in the field,
  // a purchase at 4.99 leaves 4.99.
  void KeepPrice(double price) override { gameModel->extraDaubAmount = RoundPrice(price); }
  void SendClickAnalytics() override;
  void SendBoughtAnalytics() override;
  void QueryPurchase() override;
  void SendPurchaseBegin() override { containerManager->SendExtraDaubsBoostPurchaseBeginEvent(); }
  void SendPurchaseSuccess(const PurchaseProductInfo& info) override;
  void SendPurchaseCancel(const std::optional<PurchaseProductInfo>& info) override;
  void SendPurchaseFail(const std::string& error) override;
  void UseGuaranteedDaub(VBSpinParameters& parameters) override;
  void OnNoReply() override;
  void DispatchPurchased() override { purchased->Dispatch(); }
  void DispatchComplete() override { complete->Dispatch(); }
  void AfterComplete() override;

  // The shared code calls this virtual, which goes through the boost's own named method to
  // RequestDaubs in the base class. The detour exists for the name only and adds no behaviour.
  void RequestSpinData() override { GetGuaranteedDaubSpinData(); }
  SpinResultCallback ReplyHandler() override;
  BoostPurchaseCallback ResultHandler() override;
  DaubBoostView::OnAnimationComplete AnimationCompleteHandler() override;
  void ListenForOwnDaub(bool listen) override;

 private:
  void OnExtraDaubsBoostSelected() { Select(); }
  void GetGuaranteedDaubSpinData() { RequestDaubs(); }
  void OnExtraDaubsBoostPurchaseResult(bool result, const std::optional<PurchaseProductInfo>& productInfo) {
    HandlePurchaseResult(result, productInfo);
  }
  // The reply is moved on, so this handler must not touch spinResult after the call. A line that
  // needs the reply has to come before it.
  void OnExtraDaubBoostDataReceived(VBSpinResultPtr spinResult) { HandleReply(std::move(spinResult)); }
  void OnExtraDaubsAnimationComplete() { ApplyDaubs(); }
  void ExtraDaubSwitchCard(DaubVO vo) { SeeValidDaub(vo); }
  void OnOutOfBalls() { ShowRocketFTUE(); }
  void ShowRocketFTUE();
  void CheckRocketAvailability();
  void ShowPowerupFTUE();
  Core::Routine ResumeGame();

  ExtraDaubsBoostView* boost = nullptr;
  FTUEDataModel* ftueModel = nullptr;
  Core::Ref<ExtraBallsPurchasedSignal> extraBallsPurchased;
  Core::Ref<ExtraDaubsBoostPurchasedSignal> purchased;
  Core::Ref<ExtraDaubsBoostCompleteSignal> complete;
  Core::Ref<ShowMainGameRocketPowerupFTUE> showFTUE;
};

// Unlike the rocket, the eagle is sold while balls remain, so it also watches for the cards being
// ready and for the start and end of the wild ball. Its price and count build up over as many as
// three purchases a round.
class SingleDaubBoostMediator final : public DaubBoostMediator {
 public:
  static constexpr char COROUTINES_MANAGER_NAME[] = "com.qorgames.videobingo.SingleDaubBoostMediator";

  static void Describe(Core::TypeTable<SingleDaubBoostMediator>& type);
  void Init(SingleDaubBoostView& view, CallerModel& callerModel, OnCardsReady& cardsReady,
            WildBallStartSignal& wildBallStart, WildBallCompleteSignal& wildBallComplete,
            SingleDaubBoostPurchasedSignal& purchased, SingleDaubBoostCompleteSignal& complete,
            ShowMainGameEaglePowerupFTUE& showFTUE);
  void OnInit() override;
  void Cleanup() override;

 protected:
  DaubBoostView& BoostView() override { return *boost; }
  std::string Name() const override { return "SingleDaubBoostMediator"; }
  std::string RunnerName() const override { return COROUTINES_MANAGER_NAME; }
  std::string PurchaseResultText(bool result) const override {
    return result ? "[SingleDaubBoostMediator]: OnSingleDaubBoostPurchaseResult: true"
                  : "[SingleDaubBoostMediator]: OnSingleDaubBoostPurchaseResult: false";
  }
  std::string PurchaseFailedText() const override {
    return "[SingleDaubBoostMediator]: OnSingleDaubBoostSelected purchase failed";
  }
  std::string DataReceivedText() const override {
    return "[SingleDaubBoostMediator]: OnSingleDaubBoostDataReceived: ";
  }
  std::string DataErrorText() const override {
    return "[SingleDaubBoostMediator]: OnSingleDaubBoostDataReceived: Error";
  }
  ENUM_DAUB_TYPE DaubType() const override { return ENUM_DAUB_TYPE::SINGLEDAUB_BOOST; }
  bool FreeUsePending() const override { return playerModel->ShowFreeSingleDaubPU(); }
  void MarkFreeUseMade() override { playerModel->IsFTUEEagleUsed = true; }
  void CountPurchase() override { ++boostsModel->numberOfSingleDaubsPurchased; }
  // Keeps the round's total and rounds the sum each time, so binary fractions cannot pile up. Two
  // purchases at 0.99 go from 0 to 0.99 and then to 1.98. The total has to start at zero for each
  // round.
  void KeepPrice(double price) override {
    gameModel->singleDaubAmount = RoundPrice(gameModel->singleDaubAmount + price);
  }
  void SendClickAnalytics() override;
  void SendBoughtAnalytics() override;
  void QueryPurchase() override;
  void SendPurchaseBegin() override { containerManager->SendSingleDaubBoostPurchaseBeginEvent(); }
  void SendPurchaseSuccess(const PurchaseProductInfo& info) override;
  void SendPurchaseCancel(const std::optional<PurchaseProductInfo>& info) override;
  void SendPurchaseFail(const std::string& error) override;
  void UseGuaranteedDaub(VBSpinParameters& parameters) override;
  void OnNoReply() override;
  void DispatchPurchased() override { purchased->Dispatch(); }
  void DispatchComplete() override { complete->Dispatch(); }
  void AfterComplete() override;

  void RequestSpinData() override { GetSingleDaubSpinData(); }
  SpinResultCallback ReplyHandler() override;
  BoostPurchaseCallback ResultHandler() override;
  DaubBoostView::OnAnimationComplete AnimationCompleteHandler() override;
  void ListenForOwnDaub(bool listen) override;

 private:
  void OnSingleDaubBoostSelected() { Select(); }
  void GetSingleDaubSpinData() { RequestDaubs(); }
  void OnSingleDaubBoostPurchaseResult(bool result, const std::optional<PurchaseProductInfo>& productInfo) {
    HandlePurchaseResult(result, productInfo);
  }
  void OnSingleDaubBoostDataReceived(VBSpinResultPtr spinResult) { HandleReply(std::move(spinResult)); }
  void OnSingleDaubAnimationComplete() { ApplyDaubs(); }
  void SingleDaubSwitchCard(DaubVO vo) { SeeValidDaub(vo); }
  void CardsReady();
  void CheckEagleAvailability();
  // Differs from the showFTUE signal field below only in the case of its first letter, so take
  // care which of the two a call names.
  void ShowFTUE(FTUEDialogData vo);

  SingleDaubBoostView* boost = nullptr;
  CallerModel* callerModel = nullptr;
  Core::Ref<OnCardsReady> cardsReady;
  Core::Ref<WildBallStartSignal> wildBallStart;
  Core::Ref<WildBallCompleteSignal> wildBallComplete;
  Core::Ref<SingleDaubBoostPurchasedSignal> purchased;
  Core::Ref<SingleDaubBoostCompleteSignal> complete;
  Core::Ref<ShowMainGameEaglePowerupFTUE> showFTUE;
};

}  // namespace com::qorgames::videobingo
