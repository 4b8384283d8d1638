/*
 * Runs the purchasable boosts of a bingo round, extra balls and two kinds of guaranteed daub, each
 * split into a view with its buttons and animations and a mediator that drives the purchase. A
 * press pauses the round and blocks main-game interaction, then a purchase, or a pending free use
 * of a daub boost, leads to a network request. The reply is handed on by signal, the signal that
 * comes back starts the view's animation, and the animation's callback lets the round go on. An
 * exit from this chain has to lift both the pause and the block. The daub boosts share one
 * sequence in DaubBoostView and DaubBoostMediator, with hooks for what differs. A view's InitView
 * creates the signal its mediator listens to, so it has to run before the listeners are added.
 */
#include "games/video_bingo/screens/boosts.h"

#include <cmath>

#include "games/video_bingo/animation/skeleton.h"
#include "games/video_bingo/audio/audio_controller.h"
#include "games/video_bingo/injection/keep.h"
#include "games/video_bingo/round/host_analytics.h"
#include "games/video_bingo/services/logging.h"
#include "games/video_bingo/services/routines.h"
#include "weft/json/json_helpers.h"

namespace com::qorgames::videobingo {
namespace {

constexpr char kPurchaseErrorTitle[] = "Purchase error";
constexpr char kPurchaseErrorMessage[] =
    "An error happened wile processing your purchase, please, try again later";

// An empty reference is passed over, so a scene without this button still works; the node and
// sound helpers below treat a missing target the same way.
void BoostInteractable(const Core::Ref<Engine::Button>& button, bool value) {
  if (button) button->SetInteractable(value);
}

void BoostActive(const Core::Ref<Engine::Node>& node, bool value) {
  if (node) node->SetActive(value);
}

void BoostSound(VBAudioController* audio, const std::string& clip) {
  if (audio != nullptr) audio->PlaySound(clip);
}

// Used for the breadcrumbs that record a network reply; callers check the result pointer first,
// because a reference is needed here.
std::string ReplyJson(const VBSpinResult& result) {
  return Weft::SDK::Utils::Json::JsonHelpers::Serialize(result);
}

// Waits while the clip plays; a missing player or clip ends at once.
Core::Routine WhileClipPlays(Core::Ref<Engine::ClipPlayer> player, std::string clip) {
  // The player and the clip name are taken by value, so the coroutine's own frame holds them while
  // it is suspended across frames.
  if (!player || player->FindClip(clip) == nullptr) co_return;
  player->Play(clip);
  // One frame passes before IsPlaying is first asked, so that the clip just started has a frame to
  // get going. The player is tested again on each pass because the wait spans many frames.
  co_await Core::NextFrame();
  while (player && player->IsPlaying(clip)) co_await Core::NextFrame();
}

// The callbacks by which a daub boost's own handlers, under their own names, hear its reply, its purchase,
// its animation and its own valid daubs.
template <class M>
SpinResultCallback ReplyTo(M* mediator, void (M::*handler)(VBSpinResultPtr)) {
  // The mediator goes in twice: as the first argument of the callback and as the object the lambda
  // calls the handler on. The result is moved on, so the handler takes it over without another
  // copy of the pointer.
  return SpinResultCallback(
      mediator, [mediator, handler](VBSpinResultPtr result) { (mediator->*handler)(std::move(result)); });
}

template <class M>
BoostPurchaseCallback PurchaseTo(M* mediator,
                                 void (M::*handler)(bool, const std::optional<PurchaseProductInfo>&)) {
  return BoostPurchaseCallback(
      mediator, [mediator, handler](bool result, const std::optional<PurchaseProductInfo>& info) {
        (mediator->*handler)(result, info);
      });
}

template <class M>
DaubBoostView::OnAnimationComplete AnimationTo(M* mediator, void (M::*handler)()) {
  return DaubBoostView::OnAnimationComplete(mediator, [mediator, handler] { (mediator->*handler)(); });
}

// Adds or removes one handler by the same object and member pointer, so that a removal matches the
// earlier addition. Both directions go through here, which keeps the two from drifting apart.
template <class M>
void ListenForDaubs(OnValidDaub& onValidDaub, bool listen, M* mediator, void (M::*handler)(DaubVO)) {
  if (listen) {
    onValidDaub.AddListener(mediator, handler);
  } else {
    onValidDaub.RemoveListener(mediator, handler);
  }
}

}  // namespace

// Rounds to whole hundredths, which keeps binary fractions from piling up when prices are added:
// 0.1 + 0.2 gives 0.30000000000000004, times 100 rounds to 30, and back comes 0.3. In the default
// rounding mode an exact half goes to the even neighbour.
double RoundPrice(double amount) {
  return std::nearbyint(amount * 100) / 100;
}

// The extra balls.

void ExtraBallsBoostView::Describe(Core::TypeTable<ExtraBallsBoostView>& type) {
  using Self = ExtraBallsBoostView;
  type.Base<VBSceneView>()
      .Field("extraBallsPanel", &Self::extraBallsPanel)
      .Field("purchaseButton", &Self::purchaseButton)
      .Field("purchaseButtonCredit", &Self::purchaseButtonCredit)
      .Field("_panelAnim", &Self::_panelAnim)
      .Method("OnExtraBallsBoostSelected", &Self::OnExtraBallsBoostSelected);
}

// Phones have a clip of their own for leaving the screen, while Show uses one pop-in clip for both
// layouts.
std::string ExtraBallsBoostView::PopOutClip(bool isPhone) {
  return isPhone ? "ExtraBallsBoostPopOut_Phone" : "ExtraBallsBoostPopOut";
}

bool ExtraBallsBoostView::InitView() {
  VBSceneView::InitView();
  SetUIObjectId(UIConstants::MAIN_GAME_EXTRA_BALLS_POWERUP_PANEL);
  // A fresh signal is made on each InitView, so listeners added before this call would be left on
  // the old one.
  onExtraBallsBoostSelected = Core::Make<injection::Signal<>>();
  // Both buttons lead to the same handler, since ShowButtonWithCredit puts at most one of them on
  // screen. Removing this view's handlers first keeps a repeated InitView from making one press
  // count twice.
  for (const auto* button : {&purchaseButton, &purchaseButtonCredit}) {
    if (!*button) continue;
    (*button)->onClick.RemoveAll(this);
    (*button)->onClick.Add(this, &ExtraBallsBoostView::OnExtraBallsBoostSelected);
  }
  // Starts hidden without a clip; the out-of-balls signal brings the panel in later.
  Hide(false);
  return true;
}

void ExtraBallsBoostView::Show() {
  // The mediator connects this method directly to the out-of-balls signal, so the availability
  // check has to be made here and not by a caller.
  if (boostsModel == nullptr || !boostsModel->isExtraBallsAvailable()) return;
  // A pop-out still under way would switch the panel off again at its end, after it had just been
  // shown.
  hideRoutine.Cancel();
  ShowButtonWithCredit(true);
  BoostActive(extraBallsPanel, true);
  ToggleButtonInteractable(true);
  if (_panelAnim && _panelAnim->FindClip("ExtraBallsBoostPopIn") != nullptr)
    _panelAnim->Play("ExtraBallsBoostPopIn");
  BoostSound(vbAudioController, "TripleBloop");
}

// The buttons are disabled first on both paths, so a press during the pop-out starts no second
// purchase. Without animation the panel goes at once, and a stored completion callback is neither
// called nor dropped.
void ExtraBallsBoostView::Hide(bool hideAnimation) {
  ToggleButtonInteractable(false);
  if (hideAnimation) {
    // One that is leaving already ends hidden, and takes the callback along.
    if (!hideRoutine.IsActive()) hideRoutine = StartRoutine(HideRoutine());
    return;
  }
  BoostActive(extraBallsPanel, false);
  ShowButtonWithCredit(false);
}

// A panel that is already inactive skips the clip but still goes on to the callback, so a round
// waiting on Play is not left standing.
Core::Routine ExtraBallsBoostView::HideRoutine() {
  if (extraBallsPanel && extraBallsPanel->ActiveSelf())
    co_await WhileClipPlays(_panelAnim, PopOutClip(ConfigModel::isPhone()));
  // The callback is taken out of the field before it runs. It leads back into Hide(true) on this
  // view, and the emptied field means that it cannot be run a second time from there.
  if (OnAnimationComplete callback = std::exchange(_animationCompleteCallback, {})) callback();
  BoostActive(extraBallsPanel, false);
  ShowButtonWithCredit(false);
}

// The boost's purchase animation is its pop-out. The callback has to be stored before Hide,
// because HideRoutine reads it; a pop-out already running picks it up at its end too.
void ExtraBallsBoostView::Play(OnAnimationComplete callBack) {
  _animationCompleteCallback = std::move(callBack);
  Hide(true);
}

// With show true exactly one of the two is chosen: IsCreditsEnabled true gives the credit button,
// false the plain one. With show false both go.
void ExtraBallsBoostView::ShowButtonWithCredit(bool show) {
  if (purchaseButton) purchaseButton->GetNode().SetActive(show && !IsCreditsEnabled);
  if (purchaseButtonCredit) purchaseButtonCredit->GetNode().SetActive(show && IsCreditsEnabled);
}

void ExtraBallsBoostView::ToggleButtonInteractable(bool toggle) {
  BoostInteractable(purchaseButton, toggle);
  BoostInteractable(purchaseButtonCredit, toggle);
}

// Disabled here, before the signal goes out, so a quick second press cannot open another purchase.
// The mediator's Release enables the buttons again if the purchase comes to nothing.
void ExtraBallsBoostView::OnExtraBallsBoostSelected() {
  ToggleButtonInteractable(false);
  if (onExtraBallsBoostSelected) onExtraBallsBoostSelected->Dispatch();
}

void ExtraBallsBoostView::OnToggle(bool val) {
  ToggleButtonInteractable(val);
}

// The callback is dropped before hiding, so an animation cut short by the reset cannot carry the
// previous round on into the new one.
void ExtraBallsBoostView::ResetView(const ResetViewVO&) {
  hideRoutine.Cancel();
  _animationCompleteCallback = {};
  Hide(false);
}

void ExtraBallsBoostView::Cleanup() {
  hideRoutine.Cancel();
  // The signal is emptied and released here, which is why the mediator's Cleanup tests it before
  // removing its listener: the view may have been cleaned up first.
  if (onExtraBallsBoostSelected) onExtraBallsBoostSelected->RemoveAllListeners();
  onExtraBallsBoostSelected = nullptr;
  _panelAnim = nullptr;
  VBSceneView::Cleanup();
}

void ExtraBallsBoostMediator::Describe(Core::TypeTable<ExtraBallsBoostMediator>& type) {
  type.Base<VBSceneMediator>().Inject(&ExtraBallsBoostMediator::Init);
}

void ExtraBallsBoostMediator::Init(
    ExtraBallsBoostView& view, CallerModel& caller, BoostsModel& boosts, GameModel& game,
    OutOfBallsSignal& outOfBalls, BallsListUpdated& listUpdated, UpdateBallsList& updateList,
    OnExtraBallsUpdatedSignal& extraBallsUpdated, ExtraBallsPurchasedSignal& extraBallsPurchased,
    ExtraDaubsBoostPurchasedSignal& extraDaubsPurchased, VbSendAnalytics& analytics,
    StartBallCallerSignal& startBallCaller, PauseGameSignal& pause, ResumeGameSignal& resume,
    ToggleInteraction& toggle, videobingo::ToggleGameEndPanel& togglePanel,
    videobingo::ToggleGameEndTimer& toggleTimer, CallerPauseStateUpdate& callerPause,
    IBingoBoostPurchaseService& purchases, IContainerManager& manager, IVBNetworkService& network,
    VBAudioController* audio) {
  // The fields in the tie and the arguments after it stand in the same order, one argument for one
  // field. A new dependency has to go into the same position in both lists. The audio controller
  // alone comes as a pointer, and its uses here allow for null.
  injection::Keep(std::tie(boost, callerModel, boostsModel, gameModel, outOfBallsSignal, ballsListUpdated,
                           updateBallsList, onExtraBallsUpdatedSignal, extraBallsPurchasedSignal,
                           extraDaubsBoostPurchasedSignal, vbSendAnalytics, startBallCallerSignal,
                           pauseGameSignal, resumeGameSignal, toggleInteraction, toggleGameEndPanel,
                           toggleGameEndTimer, callerPauseStateUpdate, bingoBoostPurchaseService,
                           containerManager, networkService, audioController),
                  view, caller, boosts, game, outOfBalls, listUpdated, updateList, extraBallsUpdated,
                  extraBallsPurchased, extraDaubsPurchased, analytics, startBallCaller, pause, resume, toggle,
                  togglePanel, toggleTimer, callerPause, purchases, manager, network, audio);
}

void ExtraBallsBoostMediator::OnInit() {
  VBSceneMediator::OnInit();
  // The credit setting and the models are handed to the view before InitView, because its first
  // Hide already works with the buttons, and Show later reads boostsModel.
  IsCreditsEnabled = containerManager->IsCreditsEnabled();
  boost->IsCreditsEnabled = IsCreditsEnabled;
  boost->boostsModel = boostsModel;
  boost->vbAudioController = audioController;
  boost->InitView();
  using Self = ExtraBallsBoostMediator;
  // Possible only after InitView, which creates this signal.
  boost->onExtraBallsBoostSelected->AddListener(this, &Self::OnExtraBallsBoostSelected);
  outOfBallsSignal->AddListener(boost, &ExtraBallsBoostView::Show);
  extraDaubsBoostPurchasedSignal->AddListener(this, &Self::OnExtraDaubsBoostPurchased);
}

void ExtraBallsBoostMediator::Cleanup() {
  // An exception while listeners are removed is logged and goes no further, so the base Cleanup
  // below still runs.
  try {
    using Self = ExtraBallsBoostMediator;
    if (boost->onExtraBallsBoostSelected)
      boost->onExtraBallsBoostSelected->RemoveListener(this, &Self::OnExtraBallsBoostSelected);
    if (outOfBallsSignal) outOfBallsSignal->RemoveListener(boost, &ExtraBallsBoostView::Show);
    if (extraDaubsBoostPurchasedSignal)
      extraDaubsBoostPurchasedSignal->RemoveListener(this, &Self::OnExtraDaubsBoostPurchased);
    // This listener is there only between a reply and the list update that answers it, so it
    // matters when the scene closes in that gap.
    if (ballsListUpdated) ballsListUpdated->RemoveListener(this, &Self::OnExtraBallsUpdated);
  } catch (const std::exception& error) {
    VBLog::LogHandledException(LogException("[ExtraBallsBoostMediator]: Cleanup: Error", error));
  }
  VBSceneMediator::Cleanup();
}

// Buying extra daubs can end the offer of extra balls; the panel leaves only if the model now says
// so, and otherwise stays as it is.
void ExtraBallsBoostMediator::OnExtraDaubsBoostPurchased() {
  if (!boostsModel->isExtraBallsAvailable()) boost->Hide(true);
}

// Pauses and blocks the round before the purchase opens. From here three ways lead on: a bought
// product keeps the pause until the animation is over, while a cancellation, or an error once its
// dialog is closed, ends in Release.
void ExtraBallsBoostMediator::OnExtraBallsBoostSelected() {
  containerManager->SendAnalyticSignal(ButtonClickAnalyticSignal(
      containerManager->GetTokenBalance(), containerManager->GetCreditBalance(), gameModel->tlcName,
      gameModel->metagameType, gameModel->VBSessionID, "extraBalls", "ingame"));
  pauseGameSignal->Dispatch(ENUM_PAUSE_TYPE::PURCHASING);
  toggleInteraction->Dispatch({UIConstants::MAIN_GAME, false});
  BoostSound(audioController, "Click");
  vbSendAnalytics->Dispatch({VB_ANALYTICS_EVENTS::PowerupExtraBallsClick, {}});
  containerManager->SendExtraBallsBoostPurchaseBeginEvent();
  bingoBoostPurchaseService->QueryForExtraBallsPurchase(
      BoostPurchaseCallback(this,
                            [this](bool result, const std::optional<PurchaseProductInfo>& info) {
                              OnExtraBallsBoostPurchaseResult(result, info);
                            }),
      BoostPurchaseFail(this, [this](const std::string& error) { OnPurchaseFailed(error); }));
}

void ExtraBallsBoostMediator::OnExtraBallsBoostPurchaseResult(
    bool result, const std::optional<PurchaseProductInfo>& info) {
  if (result && info) {
    // Adds to what earlier extra-ball purchases of the game have cost, rounded to hundredths: 4.99
    // already spent plus 4.99 makes 9.98.
    gameModel->extraBallsAmount = RoundPrice(gameModel->extraBallsAmount + info->Price);
    VBLog::LeaveBreadcrumb("[ExtraBallsBoostMediator]: OnExtraBallsBoostPurchaseResult: true");
    containerManager->SendExtraBallsBoostPurchaseSuccessEvent(info->Id, static_cast<float>(info->Price),
                                                              info->TransactionId);
    // No Release on this path: the round stays paused while the balls are fetched, and
    // OnExtraBallsAnimationComplete resumes it.
    GetExtraBallsSpinData();
    vbSendAnalytics->Dispatch({VB_ANALYTICS_EVENTS::PowerupExtraBalls, {}});
    return;
  }
  // A result without product information is how the purchase services report a failure: a cancellation.
  containerManager->SendExtraBallsBoostPurchaseCancelEvent(info ? info->Id : "",
                                                           info ? static_cast<float>(info->Price) : 0.0f);
  VBLog::LeaveBreadcrumb("[ExtraBallsBoostMediator]: OnExtraBallsBoostPurchaseResult: false");
  Release();
}

// The round stays paused while the error dialog is open; closing it brings the Release.
void ExtraBallsBoostMediator::OnPurchaseFailed(const std::string& error) {
  containerManager->SendExtraBallsBoostPurchaseFailEvent(error);
  containerManager->ShowMessageDialog(kPurchaseErrorTitle, kPurchaseErrorMessage, "OK",
                                      Core::Action<>(this, [this] { OnPurchaseFailedDialogClosed(); }));
}

void ExtraBallsBoostMediator::OnPurchaseFailedDialogClosed() {
  VBLog::LeaveBreadcrumb("[ExtraBallsBoostMediator]: OnExtraBallsBoostSelected purchase failed");
  Release();
}

// Undoes the press: buttons, main-game interaction and the PURCHASING pause. The pause type has to
// be the one given to pauseGameSignal when the boost was selected.
void ExtraBallsBoostMediator::Release() {
  boost->ToggleButtonInteractable(true);
  toggleInteraction->Dispatch({UIConstants::MAIN_GAME, true});
  resumeGameSignal->Dispatch(ENUM_PAUSE_TYPE::PURCHASING);
}

void ExtraBallsBoostMediator::GetExtraBallsSpinData() {
  VBSpinParameters parameters(gameModel->betPerCard(), 1);
  parameters.applyExtraBall = true;
  parameters.cardCount = gameModel->cardsSelected;
  // Cleared before the request goes out, so the reply handler cannot mistake the list update of an
  // earlier purchase for its own.
  listApplied = false;
  networkService->UseExtraBall(parameters, SpinResultCallback(this, [this](VBSpinResultPtr result) {
                                 OnExtraBallsDataReceived(std::move(result));
                               }));
}

void ExtraBallsBoostMediator::OnExtraBallsDataReceived(VBSpinResultPtr spinResult) {
  // The way out when no balls arrive: the game end panel comes back up and the round is released,
  // so the player can still finish.
  const auto noReply = [this] {
    toggleGameEndPanel->Dispatch(true);
    Release();
  };
  try {
    if (!spinResult) {
      VBLog::LeaveBreadcrumb("[ExtraBallsBoostMediator]: OnExtraBallsDataReceived: HasException");
      noReply();
      return;
    }
    VBLog::LeaveBreadcrumb("[ExtraBallsBoostMediator]: OnExtraBallsDataReceived: " + ReplyJson(*spinResult));
    // Counted before the signals go out, so their listeners already see this purchase in the
    // model.
    ++boostsModel->numberOfExtraBallsPurchased;
    // The listener has to be in place before updateBallsList is dispatched, since the answer may
    // come during that very dispatch.
    ballsListUpdated->AddListener(this, &ExtraBallsBoostMediator::OnExtraBallsUpdated);
    updateBallsList->Dispatch(spinResult);
    extraBallsPurchasedSignal->Dispatch();
  } catch (const std::exception& error) {
    VBLog::LogHandledException(
        LogException("[ExtraBallsBoostMediator]: OnExtraBallsDataReceived: Error", error));
    // Takes the one-time listener off again in case the exception came before the update did; left
    // on, it would react to a later list update.
    ballsListUpdated->RemoveListener(this, &ExtraBallsBoostMediator::OnExtraBallsUpdated);
    // Before the list was in nothing else would let the round go on.
    if (!listApplied) noReply();
  }
}

void ExtraBallsBoostMediator::OnExtraBallsUpdated() {
  // Listens for one update only; the next purchase adds the listener anew.
  ballsListUpdated->RemoveListener(this, &ExtraBallsBoostMediator::OnExtraBallsUpdated);
  // From here on the animation's callback resumes the round, so a later exception in
  // OnExtraBallsDataReceived must not release it as well.
  listApplied = true;
  onExtraBallsUpdatedSignal->Dispatch();
  // The end-of-game countdown and panel are taken down before the animation starts, because the
  // round now has balls to call again.
  toggleGameEndTimer->Dispatch(false);
  toggleGameEndPanel->Dispatch(false);
  boost->Play(ExtraBallsBoostView::OnAnimationComplete(this, [this] { OnExtraBallsAnimationComplete(); }));
}

// Puts the round back in motion in one go: the caller's button pause, the interaction block and
// the purchase pause are lifted before the caller is started.
void ExtraBallsBoostMediator::OnExtraBallsAnimationComplete() {
  callerPauseStateUpdate->Dispatch(false, ENUM_CALLER_PAUSE_TYPE::BUTTON);
  toggleInteraction->Dispatch({UIConstants::MAIN_GAME, true});
  resumeGameSignal->Dispatch(ENUM_PAUSE_TYPE::PURCHASING);
  // Called from inside the pop-out that is ending, mainly to be sure that the buttons are off;
  // HideRoutine goes on to switch the panel off itself.
  boost->Hide(true);
  // The new balls are added to whatever is left, and before the start signal, so its listeners
  // find the raised count. With 0 left the count becomes EXTRA_BALLS_COUNT.
  callerModel->setRemainingBallCount(callerModel->remainingBallCount() + EXTRA_BALLS_COUNT);
  startBallCallerSignal->Dispatch();
  if (audioController != nullptr) audioController->PlayVocal("ExtraBalls");
}

// The daub boosts' views.

void DaubBoostView::Describe(Core::TypeTable<DaubBoostView>& type) {
  using Self = DaubBoostView;
  type.Base<VBSceneView>()
      .Field("panel", &Self::panel)
      .Field("purchaseButton", &Self::purchaseButton)
      .Field("purchaseButtonBuy", &Self::purchaseButtonBuy)
      .Field("purchaseButtonBuyCredit", &Self::purchaseButtonBuyCredit)
      .Field("purchaseButtonFTUE", &Self::purchaseButtonFTUE)
      .Field("particleBurstPrefab", &Self::particleBurstPrefab)
      .Field("particleBurstMarker", &Self::particleBurstMarker)
      .Field("particleBurstDelay", &Self::particleBurstDelay)
      .Field("_skeletonAnimation", &Self::_skeletonAnimation)
      .Field("_panelAnim", &Self::_panelAnim)
      .Field("resetTransform", &Self::resetTransform)
      .Method("OnBoostSelected", &Self::OnBoostSelected);
}

// Shared setup for both daub boosts. The two derived views call it first and then replace the
// click handler set here with their own.
bool DaubBoostView::InitView() {
  VBSceneView::InitView();
  onBoostSelected = Core::Make<injection::Signal<>>();
  if (purchaseButton) {
    purchaseButton->onClick.RemoveAll(this);
    purchaseButton->onClick.Add(this, &DaubBoostView::OnBoostSelected);
  }
  // A skeleton assigned in the scene is kept; otherwise the first one below this node is taken,
  // inactive ones included, since the panel may be switched off at this point.
  if (!_skeletonAnimation)
    _skeletonAnimation = GetNode().GetInChildren<Engine::Skeleton>(Engine::Inactive::Include);
  if (_skeletonAnimation) {
    for (Engine::Graphic* graphic :
         _skeletonAnimation->GetNode().GetAllInChildren<Engine::Graphic>(Engine::Inactive::Include))
      graphic->sortingLayer = Engine::SortLayer::UI;
  }
  // Sets the buy buttons to their normal state, then leaves the panel off and the button dead
  // until Show.
  ShowFTUEButtons(false);
  SetButtonInteractable(false);
  BoostActive(panel, false);
  return true;
}

// Does not stop a running pop-out itself. The derived Show methods cancel hideRoutine before they
// come here, or its end would switch the panel off again.
void DaubBoostView::Show() {
  BoostActive(panel, true);
  SetButtonInteractable(true);
  if (_panelAnim && _panelAnim->FindClip("PopIn") != nullptr) _panelAnim->Play("PopIn");
}

void DaubBoostView::ShowWithFTUE() {
  ShowFTUEButtons(true);
  Show();
}

// One of the three is on at a time: show true gives the FTUE button, show false the credit or the
// plain buy button by IsCreditsEnabled. All three are only faces; the clicks are taken by
// purchaseButton.
void DaubBoostView::ShowFTUEButtons(bool show) {
  BoostActive(purchaseButtonFTUE, show);
  BoostActive(purchaseButtonBuy, !show && !IsCreditsEnabled);
  BoostActive(purchaseButtonBuyCredit, !show && IsCreditsEnabled);
}

void DaubBoostView::Hide() {
  SetButtonInteractable(false);
  // A node that is not active in the hierarchy skips the pop-out, and the panel is switched off at
  // once.
  if (!GetNode().ActiveInHierarchy()) {
    hideRoutine.Cancel();
    BoostActive(panel, false);
    return;
  }
  // A second call during the pop-out lets the running one finish instead of starting the clip
  // over.
  if (!hideRoutine.IsActive()) hideRoutine = StartRoutine(HideRoutine());
}

Core::Routine DaubBoostView::HideRoutine() {
  if (!panel || !panel->ActiveSelf()) co_return;
  co_await WhileClipPlays(_panelAnim, "PopOut");
  BoostActive(panel, false);
}

// The button goes dead before the signal is sent, so one press gives one purchase; the mediator
// enables it again.
void DaubBoostView::OnBoostSelected() {
  BoostSound(vbAudioController, "Click");
  SetButtonInteractable(false);
  if (onBoostSelected) onBoostSelected->Dispatch();
}

void DaubBoostView::SetButtonInteractable(bool value) {
  BoostInteractable(purchaseButton, value);
}

void DaubBoostView::OnToggle(bool val) {
  SetButtonInteractable(val);
}

void DaubBoostView::ResetView(const ResetViewVO&) {
  ShowFTUEButtons(false);
}

// Takes only x from the reset marker and keeps this node's own y and z. Without a marker the
// position stays untouched.
void DaubBoostView::ResetViewPosition(const ResetViewPositionVO&) {
  if (!resetTransform) return;
  Engine::Vec3 position = GetNode().LocalPosition();
  position.x = resetTransform->LocalPosition().x;
  GetNode().SetLocalPosition(position);
}

void DaubBoostView::PlayGameStartAnim(const GameStartDataVO& vo) {
  // A slide still running is stopped first, otherwise two routines would move the same node at
  // once.
  slideRoutine.Cancel();
  slideRoutine = StartRoutine(SlideLocalX(GetNode(), initPosition.x, vo.animDuration));
}

// The purchase animation: the main animation of the stage, a burst shortly before its end, and the callback
// once the burst has had its time.
Core::Routine DaubBoostView::Play(OnAnimationComplete callBack) {
  _animationCompleteCallback = std::move(callBack);
  // Has to come before the wait is worked out, as it sets _currentAnimDuration.
  SetMainAnimation();
  BoostSound(vbAudioController, MainSound());
  // The burst starts particleBurstDelay seconds before the animation ends: a duration of 2.0 with
  // a delay of 0.5 waits 1.5. Without a skeleton the duration is 0, so any delay of 0 or more
  // brings the burst at once.
  const float wait = _currentAnimDuration - particleBurstDelay;
  if (wait > 0) co_await Core::Seconds(wait);
  if (particleBurstPrefab && particleBurstMarker) {
    Engine::Node& burst = particleBurstPrefab->Instantiate(particleBurstMarker.Get());
    burst.SetLocalScale(1);
    burst.SetLocalPosition(Engine::Vec3(0));
    // The burst outlives the wait below by half a second, so it is not removed at the moment the
    // callback runs.
    burst.DestroyAfter(WaitAfterBurst() + 0.5);
  }
  co_await Core::Seconds(WaitAfterBurst());
  // Emptied before the call, so the callback runs once. AfterPlay comes after it and therefore
  // sees whatever the callback has changed.
  if (OnAnimationComplete callback = std::exchange(_animationCompleteCallback, {})) callback();
  AfterPlay();
}

void DaubBoostView::Cleanup() {
  // Only the hide and slide routines are stopped here. The purchase animation runs on the
  // mediator's runner, which DaubBoostMediator::Cleanup removes.
  hideRoutine.Cancel();
  slideRoutine.Cancel();
  if (onBoostSelected) onBoostSelected->RemoveAllListeners();
  onBoostSelected = nullptr;
  _skeletonAnimation = nullptr;
  _panelAnim = nullptr;
  VBSceneView::Cleanup();
}

void ExtraDaubsBoostView::Describe(Core::TypeTable<ExtraDaubsBoostView>& type) {
  type.Base<DaubBoostView>().Method("OnExtraDaubsBoostSelected",
                                    &ExtraDaubsBoostView::OnExtraDaubsBoostSelected);
}

bool ExtraDaubsBoostView::InitView() {
  DaubBoostView::InitView();
  SetUIObjectId(UIConstants::MAIN_GAME_ROCKET_POWERUP_PANEL);
  if (purchaseButton) {
    // Takes off the handler the base InitView has just added; with both in place one press would
    // dispatch the signal twice.
    purchaseButton->onClick.RemoveAll(this);
    purchaseButton->onClick.Add(this, &ExtraDaubsBoostView::OnExtraDaubsBoostSelected);
  }
  return true;
}

bool ExtraDaubsBoostView::IsAvailable() const {
  return boostsModel != nullptr && boostsModel->isExtraDaubsAvailable();
}

// An unavailable boost returns before anything is touched, so callers may ask to show it without
// checking first.
void ExtraDaubsBoostView::Show() {
  if (!IsAvailable()) return;
  hideRoutine.Cancel();
  DaubBoostView::Show();
  SetIdleAnimation();
}

void ExtraDaubsBoostView::SetIdleAnimation() {
  if (!_skeletonAnimation) return;
  StartRigAnimation(*_skeletonAnimation, "Idle1", true);
  _skeletonAnimation->SetToSetupPose();
}

// One stage only, so the clip name is fixed. A missing skeleton gives a duration of 0, and Play
// then does not wait for an animation.
void ExtraDaubsBoostView::SetMainAnimation() {
  _currentAnimDuration = _skeletonAnimation ? StartRigAnimation(*_skeletonAnimation, "Main1", false) : 0;
}

// When the game is over the boost leaves, whatever it still has on offer.
void ExtraDaubsBoostView::PlayGameOverAnim(const GameOverDataVO&) {
  Hide();
}

void SingleDaubBoostView::Describe(Core::TypeTable<SingleDaubBoostView>& type) {
  type.Base<DaubBoostView>().Method("OnSingleDaubBoostSelected",
                                    &SingleDaubBoostView::OnSingleDaubBoostSelected);
}

bool SingleDaubBoostView::InitView() {
  DaubBoostView::InitView();
  SetUIObjectId(UIConstants::MAIN_GAME_EAGLE_POWERUP_PANEL);
  if (purchaseButton) {
    purchaseButton->onClick.RemoveAll(this);
    purchaseButton->onClick.Add(this, &SingleDaubBoostView::OnSingleDaubBoostSelected);
  }
  return true;
}

bool SingleDaubBoostView::IsAvailable() const {
  return boostsModel != nullptr && boostsModel->isSingleDaubAvailable();
}

void SingleDaubBoostView::Show() {
  if (!IsAvailable()) return;
  hideRoutine.Cancel();
  SetIdleAnimation();
  if (_skeletonAnimation) _skeletonAnimation->SetToSetupPose();
  DaubBoostView::Show();
}

// The idle clip shows the stage that the next purchase would bring, hence the count plus one: with
// 0 bought it is Idle1, with 2 bought Idle3.
void SingleDaubBoostView::SetIdleAnimation() {
  if (!_skeletonAnimation || boostsModel == nullptr) return;
  StartRigAnimation(*_skeletonAnimation,
                    "Idle" + std::to_string(boostsModel->numberOfSingleDaubsPurchased + 1), true);
}

// Here the count is used as it stands, because HandleReply calls CountPurchase before the
// animation starts: a count of 2 plays Main2, and MainSound gives SFX_WildBall2. Without a model
// stage 1 is taken.
void SingleDaubBoostView::SetMainAnimation() {
  const std::int32_t stage = boostsModel != nullptr ? boostsModel->numberOfSingleDaubsPurchased : 1;
  _currentAnimDuration =
      _skeletonAnimation ? StartRigAnimation(*_skeletonAnimation, "Main" + std::to_string(stage), false) : 0;
}

std::string SingleDaubBoostView::MainSound() const {
  return "SFX_WildBall" +
         std::to_string(boostsModel != nullptr ? boostsModel->numberOfSingleDaubsPurchased : 1);
}

// Flips the current state instead of setting one. It is tied to both the start and the completion
// of a wild ball, so the two signals have to come in pairs: the first turns an enabled button off,
// the second on again.
void SingleDaubBoostView::ToggleButtonInteractable() {
  if (purchaseButton) purchaseButton->SetInteractable(!purchaseButton->IsInteractable());
}

// Another stage waits for the next purchase; after the third the panel leaves.
void SingleDaubBoostView::AfterPlay() {
  if (IsAvailable()) {
    // Goes back from the FTUE face to the normal buy button, so the next stage is offered for
    // purchase.
    ShowFTUEButtons(false);
    SetIdleAnimation();
  } else {
    Hide();
  }
}

// The daub boosts' purchase sequence.

void DaubBoostMediator::Describe(Core::TypeTable<DaubBoostMediator>& type) {
  type.Base<VBSceneMediator>().Inject(&DaubBoostMediator::InjectShared);
}

// Holds the dependencies both daub boosts need; the derived Init methods add their own. As with
// the extra balls, the tied fields and the arguments must keep the same order.
void DaubBoostMediator::InjectShared(PlayerModel& player, BoostsModel& boosts, GameModel& game,
                                     OutOfBallsSignal& outOfBalls, VbSendAnalytics& analytics,
                                     OnGuaranteedDaubBallsListUpdated& listUpdated,
                                     UpdateGuaranteedDaub& updateDaubs, ApplyGuaranteedDaub& applyDaubs,
                                     PauseGameSignal& pause, ResumeGameSignal& resume,
                                     ToggleInteraction& toggle, OnValidDaub& validDaub,
                                     IContainerManager& manager, IBingoBoostPurchaseService& purchases,
                                     IVBNetworkService& network, VBAudioController* audio) {
  injection::Keep(std::tie(playerModel, boostsModel, gameModel, outOfBallsSignal, vbSendAnalytics,
                           onGuaranteedDaubBallsListUpdated, updateGuaranteedDaub, applyGuaranteedDaub,
                           pauseGameSignal, resumeGameSignal, toggleInteraction, onValidDaub,
                           containerManager, bingoBoostPurchaseService, networkService, audioController),
                  player, boosts, game, outOfBalls, analytics, listUpdated, updateDaubs, applyDaubs, pause,
                  resume, toggle, validDaub, manager, purchases, network, audio);
}

// Reaches the concrete view through BoostView, so the derived Init must have set it by now. The
// derived OnInit methods call this first, because InitView creates the onBoostSelected signal they
// listen to.
void DaubBoostMediator::OnInit() {
  VBSceneMediator::OnInit();
  IsCreditsEnabled = containerManager->IsCreditsEnabled();
  DaubBoostView& boost = BoostView();
  boost.IsCreditsEnabled = IsCreditsEnabled;
  boost.boostsModel = boostsModel;
  boost.InitView();
  boost.vbAudioController = audioController;
}

void DaubBoostMediator::Cleanup() {
  try {
    // This runner carries the purchase animation and the wait after the daubs, both of which use
    // the mediator, so it goes before the listeners do.
    CoroutineManager::RemoveManager(RunnerName());
    // ListenForOwnDaub dereferences onValidDaub, so the null check has to be made here.
    if (onValidDaub) ListenForOwnDaub(false);
    if (onGuaranteedDaubBallsListUpdated)
      onGuaranteedDaubBallsListUpdated->RemoveListener(this,
                                                       &DaubBoostMediator::OnGuaranteedDaubBallsUpdated);
  } catch (const std::exception& error) {
    VBLog::LogHandledException(LogException("[" + Name() + "]: Cleanup: Error", error));
  }
  VBSceneMediator::Cleanup();
}

// Routines that belong to the purchase run under the mediator's own runner name rather than on the
// view, which lets Cleanup remove them together.
void DaubBoostMediator::RunOnRunner(Core::Routine routine) {
  CoroutineManager::StartCoroutine(RunnerName(), std::move(routine));
}

BoostPurchaseFail DaubBoostMediator::FailHandler() {
  return BoostPurchaseFail(this, [this](const std::string& error) { OnPurchaseFailed(error); });
}

void DaubBoostMediator::SendButtonClick(const std::string& element) {
  containerManager->SendAnalyticSignal(ButtonClickAnalyticSignal(
      containerManager->GetTokenBalance(), containerManager->GetCreditBalance(), gameModel->tlcName,
      gameModel->metagameType, gameModel->VBSessionID, element, "ingame"));
}

// The common start of a daub purchase. A pending free use goes straight to the network request,
// with no click analytics, no begin event and no shop query.
void DaubBoostMediator::Select() {
  pauseGameSignal->Dispatch(ENUM_PAUSE_TYPE::PURCHASING);
  toggleInteraction->Dispatch({UIConstants::MAIN_GAME, false});
  // Decided once, at the press, and kept in a field: HandleReply reads it much later to mark the
  // free use as made, when asking again might give another answer.
  freeUse = FreeUsePending();
  if (freeUse) {
    RequestSpinData();
    return;
  }
  SendClickAnalytics();
  SendPurchaseBegin();
  QueryPurchase();
}

// A result counts as bought only if it also brings product information; anything else is reported
// as a cancellation and releases the round. After a success the pause stays until AfterComplete.
void DaubBoostMediator::HandlePurchaseResult(bool result, const std::optional<PurchaseProductInfo>& info) {
  if (result && info) {
    KeepPrice(info->Price);
    VBLog::LeaveBreadcrumb(PurchaseResultText(true));
    SendPurchaseSuccess(*info);
    RequestSpinData();
    SendBoughtAnalytics();
    return;
  }
  SendPurchaseCancel(info);
  VBLog::LeaveBreadcrumb(PurchaseResultText(false));
  Release();
}

// The release waits until the player has closed the dialog, so the round does not run on behind
// it.
void DaubBoostMediator::OnPurchaseFailed(const std::string& error) {
  SendPurchaseFail(error);
  containerManager->ShowMessageDialog(kPurchaseErrorTitle, kPurchaseErrorMessage, "OK",
                                      Core::Action<>(this, [this] {
                                        VBLog::LeaveBreadcrumb(PurchaseFailedText());
                                        Release();
                                      }));
}

// The common way out when no daubs come: it gives back the button, the main-game interaction and
// the PURCHASING pause that Select and the press took.
void DaubBoostMediator::Release() {
  BoostView().SetButtonInteractable(true);
  toggleInteraction->Dispatch({UIConstants::MAIN_GAME, true});
  resumeGameSignal->Dispatch(ENUM_PAUSE_TYPE::PURCHASING);
}

// Clears listApplied before the request, since HandleReply judges by it whether this reply's daubs
// have gone in. The derived hook picks the network call and may still change the parameters.
void DaubBoostMediator::RequestDaubs() {
  VBSpinParameters parameters(gameModel->betPerCard(), 1);
  listApplied = false;
  UseGuaranteedDaub(parameters);
}

void DaubBoostMediator::HandleReply(VBSpinResultPtr spinResult) {
  try {
    if (!spinResult) {
      OnNoReply();
      return;
    }
    VBLog::LeaveBreadcrumb(DataReceivedText() + ReplyJson(*spinResult));
    // The count goes up, and a free use is marked as made, only once a reply is there; a missing
    // reply leaves both untouched. It also comes before the animation, whose stage may depend on
    // it.
    CountPurchase();
    if (freeUse) MarkFreeUseMade();
    // Added before the dispatch, because the update that answers it may come while the dispatch is
    // still running.
    onGuaranteedDaubBallsListUpdated->AddListener(this, &DaubBoostMediator::OnGuaranteedDaubBallsUpdated);
    updateGuaranteedDaub->Dispatch(spinResult);
    DispatchPurchased();
  } catch (const std::exception& error) {
    VBLog::LogHandledException(LogException(DataErrorText(), error));
    onGuaranteedDaubBallsListUpdated->RemoveListener(this, &DaubBoostMediator::OnGuaranteedDaubBallsUpdated);
    // Before the daubs were in nothing else would let the round go on.
    if (!listApplied) Release();
  }
}

// One update for one purchase: the listener leaves, listApplied tells HandleReply that the
// sequence now carries on by itself, and the animation starts. Its callback leads to the next step
// of the derived mediator.
void DaubBoostMediator::OnGuaranteedDaubBallsUpdated() {
  onGuaranteedDaubBallsListUpdated->RemoveListener(this, &DaubBoostMediator::OnGuaranteedDaubBallsUpdated);
  listApplied = true;
  RunOnRunner(BoostView().Play(AnimationCompleteHandler()));
}

// The boost's numbers are daubed now. Whether or not one of them was still free to daub, the round goes on
// once the auto-daub has returned.
void DaubBoostMediator::ApplyDaubs() {
  // Reset before listening, so a daub seen in an earlier purchase does not count for this one.
  ownDaubSeen = false;
  ListenForOwnDaub(true);
  applyGuaranteedDaub->Dispatch(DaubType());
  // Listening covers just the dispatch above. If no valid daub came the listener is still on, and
  // it must not stay to hear the player's own daubs.
  ListenForOwnDaub(false);
  if (!ownDaubSeen) VBLog::LeaveBreadcrumb("[" + Name() + "]: the boost's numbers were all daubed already");
  RunOnRunner(OnPowerUpDaubCellComplete());
}

// The first valid daub after the apply step tells whether the boost's own numbers were daubed.
void DaubBoostMediator::SeeValidDaub(const DaubVO& daub) {
  if (daub.daubType == DaubType()) ownDaubSeen = true;
  ListenForOwnDaub(false);
}

// Leaves the daubs 1.7 seconds on screen before the completion signal and the return of
// interaction. Resuming the round is left to AfterComplete, which the two boosts do differently,
// so a new daub boost must lift the PURCHASING pause there.
Core::Routine DaubBoostMediator::OnPowerUpDaubCellComplete() {
  co_await Core::Seconds(1.7f);
  DispatchComplete();
  toggleInteraction->Dispatch({UIConstants::MAIN_GAME, true});
  AfterComplete();
}

void ExtraDaubsBoostMediator::Describe(Core::TypeTable<ExtraDaubsBoostMediator>& type) {
  type.Base<DaubBoostMediator>().Inject(&ExtraDaubsBoostMediator::Init);
}

// Takes only what this boost needs beyond the shared set; the objects are kept as plain pointers
// and not owned here.
void ExtraDaubsBoostMediator::Init(ExtraDaubsBoostView& view, FTUEDataModel& ftue,
                                   ExtraBallsPurchasedSignal& extraBalls,
                                   ExtraDaubsBoostPurchasedSignal& bought,
                                   ExtraDaubsBoostCompleteSignal& done,
                                   ShowMainGameRocketPowerupFTUE& showTutorial) {
  boost = &view;
  ftueModel = &ftue;
  extraBallsPurchased = &extraBalls;
  purchased = &bought;
  complete = &done;
  showFTUE = &showTutorial;
}

void ExtraDaubsBoostMediator::OnInit() {
  DaubBoostMediator::OnInit();
  boost->onBoostSelected->AddListener(this, &ExtraDaubsBoostMediator::OnExtraDaubsBoostSelected);
  // Once extra balls are bought this boost leaves, without a check of its availability.
  extraBallsPurchased->AddListener(boost, &DaubBoostView::Hide);
  outOfBallsSignal->AddListener(this, &ExtraDaubsBoostMediator::OnOutOfBalls);
}

// Takes off its own listeners before the base Cleanup. The view's signal may already be gone, as
// the view's Cleanup sets it to null.
void ExtraDaubsBoostMediator::Cleanup() {
  if (boost->onBoostSelected)
    boost->onBoostSelected->RemoveListener(this, &ExtraDaubsBoostMediator::OnExtraDaubsBoostSelected);
  if (extraBallsPurchased) extraBallsPurchased->RemoveListener(boost, &DaubBoostView::Hide);
  if (outOfBallsSignal) outOfBallsSignal->RemoveListener(this, &ExtraDaubsBoostMediator::OnOutOfBalls);
  DaubBoostMediator::Cleanup();
}

// Three cases: outside a free round session the normal availability check decides; inside one a
// pending free use shows the tutorial and the boost with its FTUE button; inside one without a
// free use nothing changes.
void ExtraDaubsBoostMediator::ShowRocketFTUE() {
  if (!playerModel->IsFreeRoundSession()) {
    CheckRocketAvailability();
  } else if (playerModel->ShowFreeExtraDaubPU()) {
    showFTUE->Dispatch(ftueModel->FreeExtraDaubPowerupVO);
    ShowPowerupFTUE();
  }
}

// First-time users and players with a free use still pending do not get the paid offer. For the
// others Show still asks the model whether the boost is available.
void ExtraDaubsBoostMediator::CheckRocketAvailability() {
  if (playerModel->IsFirstTimeUser || playerModel->ShowFreeExtraDaubPU()) {
    boost->Hide();
  } else {
    boost->Show();
  }
}

// The FTUE face is set before the panel appears, so the buy button does not flash up first.
void ExtraDaubsBoostMediator::ShowPowerupFTUE() {
  vbSendAnalytics->Dispatch({VB_ANALYTICS_EVENTS::FtueMain, {std::string("complete")}});
  boost->ShowFTUEButtons(true);
  boost->Show();
}

void ExtraDaubsBoostMediator::SendClickAnalytics() {
  SendButtonClick("doubledaub");
  vbSendAnalytics->Dispatch({VB_ANALYTICS_EVENTS::PowerupRocketClick, {}});
}

void ExtraDaubsBoostMediator::SendBoughtAnalytics() {
  vbSendAnalytics->Dispatch({VB_ANALYTICS_EVENTS::PowerupRocket, {}});
}

void ExtraDaubsBoostMediator::QueryPurchase() {
  bingoBoostPurchaseService->QueryForExtraDaubsPurchase(ResultHandler(), FailHandler());
}

void ExtraDaubsBoostMediator::SendPurchaseSuccess(const PurchaseProductInfo& info) {
  containerManager->SendExtraDaubsBoostPurchaseSuccessEvent(info.Id, static_cast<float>(info.Price),
                                                            info.TransactionId);
}

// A cancellation may come without product information; the event then carries an empty id and a
// price of 0.
void ExtraDaubsBoostMediator::SendPurchaseCancel(const std::optional<PurchaseProductInfo>& info) {
  containerManager->SendExtraDaubsBoostPurchaseCancelEvent(info ? info->Id : "",
                                                           info ? static_cast<float>(info->Price) : 0.0f);
}

void ExtraDaubsBoostMediator::SendPurchaseFail(const std::string& error) {
  containerManager->SendExtraDaubsBoostPurchaseFailEvent(error);
}

void ExtraDaubsBoostMediator::UseGuaranteedDaub(VBSpinParameters& parameters) {
  networkService->UseGuaranteedExtraDaub(parameters, ReplyHandler());
}

void ExtraDaubsBoostMediator::OnNoReply() {
  VBLog::LeaveBreadcrumb("[ExtraDaubsBoostMediator]: OnExtraDaubBoostDataReceived: HasException");
  Release();
}

// Runs on the view's own routines, not on the mediator's runner.
void ExtraDaubsBoostMediator::AfterComplete() {
  boost->StartRoutine(ResumeGame());
}

// The round resumes one frame after interaction came back, and the panel leaves after that: this
// boost is not offered again at once, unlike the single daub with its stages.
Core::Routine ExtraDaubsBoostMediator::ResumeGame() {
  co_await Core::NextFrame();
  resumeGameSignal->Dispatch(ENUM_PAUSE_TYPE::PURCHASING);
  boost->Hide();
}

void SingleDaubBoostMediator::Describe(Core::TypeTable<SingleDaubBoostMediator>& type) {
  type.Base<DaubBoostMediator>().Inject(&SingleDaubBoostMediator::Init);
}

void SingleDaubBoostMediator::Init(SingleDaubBoostView& view, CallerModel& caller, OnCardsReady& ready,
                                   WildBallStartSignal& wildStart, WildBallCompleteSignal& wildComplete,
                                   SingleDaubBoostPurchasedSignal& bought,
                                   SingleDaubBoostCompleteSignal& done,
                                   ShowMainGameEaglePowerupFTUE& showTutorial) {
  boost = &view;
  callerModel = &caller;
  cardsReady = &ready;
  wildBallStart = &wildStart;
  wildBallComplete = &wildComplete;
  purchased = &bought;
  complete = &done;
  showFTUE = &showTutorial;
}

void SingleDaubBoostMediator::OnInit() {
  DaubBoostMediator::OnInit();
  boost->onBoostSelected->AddListener(this, &SingleDaubBoostMediator::OnSingleDaubBoostSelected);
  using Self = SingleDaubBoostMediator;
  // Start and completion share one method that flips the button, so the boost cannot be bought
  // while a wild ball is in play. Both listeners have to be added and removed together.
  wildBallStart->AddListener(boost, &SingleDaubBoostView::ToggleButtonInteractable);
  wildBallComplete->AddListener(boost, &SingleDaubBoostView::ToggleButtonInteractable);
  // Opposite to the extra balls, which the same signal brings in: with no balls left the single
  // daub gives up its place.
  outOfBallsSignal->AddListener(boost, &DaubBoostView::Hide);
  cardsReady->AddListener(this, &Self::CardsReady);
  showFTUE->AddListener(this, &Self::ShowFTUE);
}

void SingleDaubBoostMediator::Cleanup() {
  if (boost->onBoostSelected)
    boost->onBoostSelected->RemoveListener(this, &SingleDaubBoostMediator::OnSingleDaubBoostSelected);
  using Self = SingleDaubBoostMediator;
  if (wildBallStart) wildBallStart->RemoveListener(boost, &SingleDaubBoostView::ToggleButtonInteractable);
  if (wildBallComplete)
    wildBallComplete->RemoveListener(boost, &SingleDaubBoostView::ToggleButtonInteractable);
  if (outOfBallsSignal) outOfBallsSignal->RemoveListener(boost, &DaubBoostView::Hide);
  if (cardsReady) cardsReady->RemoveListener(this, &Self::CardsReady);
  if (showFTUE) showFTUE->RemoveListener(this, &Self::ShowFTUE);
  DaubBoostMediator::Cleanup();
}

// A saved game reloaded in the main game with no ball left keeps the boost hidden, as the
// out-of-balls signal would have done in a running round. Otherwise the usual check decides.
void SingleDaubBoostMediator::CardsReady() {
  if (gameModel->gameLoadState == GameLoadState::GameSavedReload &&
      gameModel->gameState == ENUM_GAME_STATE::MAIN_GAME && !callerModel->isBallAvailable()) {
    boost->Hide();
    return;
  }
  CheckEagleAvailability();
}

// Besides first-time users and pending free uses, a round in which extra balls were bought no
// longer offers this boost. Show still applies the model's own limit.
void SingleDaubBoostMediator::CheckEagleAvailability() {
  if (playerModel->IsFirstTimeUser || playerModel->ShowFreeSingleDaubPU() ||
      boostsModel->numberOfExtraBallsPurchased > 0) {
    boost->Hide();
  } else {
    boost->Show();
  }
}

// The dialog data is not needed; the signal serves only as the moment to show the boost with its
// FTUE button.
void SingleDaubBoostMediator::ShowFTUE(FTUEDialogData) {
  boost->ShowWithFTUE();
}

void SingleDaubBoostMediator::SendClickAnalytics() {
  SendButtonClick("singledaub");
  vbSendAnalytics->Dispatch({VB_ANALYTICS_EVENTS::PowerupEagleClick, {}});
}

void SingleDaubBoostMediator::SendBoughtAnalytics() {
  vbSendAnalytics->Dispatch({VB_ANALYTICS_EVENTS::PowerupEagle, {}});
}

void SingleDaubBoostMediator::QueryPurchase() {
  bingoBoostPurchaseService->QueryForSingleDaubPurchase(ResultHandler(), FailHandler());
}

void SingleDaubBoostMediator::SendPurchaseSuccess(const PurchaseProductInfo& info) {
  containerManager->SendSingleDaubBoostPurchaseSuccessEvent(info.Id, static_cast<float>(info.Price),
                                                            info.TransactionId);
}

void SingleDaubBoostMediator::SendPurchaseCancel(const std::optional<PurchaseProductInfo>& info) {
  containerManager->SendSingleDaubBoostPurchaseCancelEvent(info ? info->Id : "Single daub",
                                                           info ? static_cast<float>(info->Price) : 0.0f);
}

void SingleDaubBoostMediator::SendPurchaseFail(const std::string& error) {
  containerManager->SendSingleDaubBoostPurchaseFailEvent(error);
}

void SingleDaubBoostMediator::UseGuaranteedDaub(VBSpinParameters& parameters) {
  networkService->UseGuaranteedSingleDaub(parameters, ReplyHandler());
}

void SingleDaubBoostMediator::OnNoReply() {
  VBLog::LogHandledException(
      LogException("[SingleDaubBoostMediator]: SingleDaubBoostData Response HasException"));
  toggleInteraction->Dispatch({UIConstants::MAIN_GAME, true});
  resumeGameSignal->Dispatch(ENUM_PAUSE_TYPE::PURCHASING);
}

// The button is enabled and the round resumed at once, with no hiding: the view's AfterPlay has
// already set up the next stage, or sent the panel away if none is left.
void SingleDaubBoostMediator::AfterComplete() {
  boost->SetButtonInteractable(true);
  resumeGameSignal->Dispatch(ENUM_PAUSE_TYPE::PURCHASING);
}

// These small overrides exist because the base cannot name the derived handlers: each binds the
// shared sequence to the handler of its own boost, so the network reply, the shop result and the
// animation's end come back to this class.
SpinResultCallback ExtraDaubsBoostMediator::ReplyHandler() {
  return ReplyTo(this, &ExtraDaubsBoostMediator::OnExtraDaubBoostDataReceived);
}

BoostPurchaseCallback ExtraDaubsBoostMediator::ResultHandler() {
  return PurchaseTo(this, &ExtraDaubsBoostMediator::OnExtraDaubsBoostPurchaseResult);
}

DaubBoostView::OnAnimationComplete ExtraDaubsBoostMediator::AnimationCompleteHandler() {
  return AnimationTo(this, &ExtraDaubsBoostMediator::OnExtraDaubsAnimationComplete);
}

// Both directions pass the same member function, which the removal needs in order to find what was
// added. The signal must not be null here.
void ExtraDaubsBoostMediator::ListenForOwnDaub(bool listen) {
  ListenForDaubs(*onValidDaub, listen, this, &ExtraDaubsBoostMediator::ExtraDaubSwitchCard);
}

SpinResultCallback SingleDaubBoostMediator::ReplyHandler() {
  return ReplyTo(this, &SingleDaubBoostMediator::OnSingleDaubBoostDataReceived);
}

BoostPurchaseCallback SingleDaubBoostMediator::ResultHandler() {
  return PurchaseTo(this, &SingleDaubBoostMediator::OnSingleDaubBoostPurchaseResult);
}

DaubBoostView::OnAnimationComplete SingleDaubBoostMediator::AnimationCompleteHandler() {
  return AnimationTo(this, &SingleDaubBoostMediator::OnSingleDaubAnimationComplete);
}

// Uses a handler of its own, so each daub boost hears the valid daubs under its own name and can
// be taken off without touching the other.
void SingleDaubBoostMediator::ListenForOwnDaub(bool listen) {
  ListenForDaubs(*onValidDaub, listen, this, &SingleDaubBoostMediator::SingleDaubSwitchCard);
}

}  // namespace com::qorgames::videobingo
