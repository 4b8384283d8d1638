/*
 * Drives the win panel and a transition object from presenters that hold a reference to their
 * view, which the view sets in its own Init, so a presenter call made before that does nothing.
 * Activating the panel blanks the total; amounts then arrive directly or from a count-up fed by
 * the ticker. One stored completion callback is shared by two endings, a last top bar update or
 * the end of the tween, and whichever comes first uses it up. Scene references are checked before
 * use, so a title may leave out parts of the panel.
 */
#include "games/shared/magic_scatter/panel.h"

#include <utility>

#include "core/numbers.h"
#include "engine/animation/tweens.h"
#include "engine/render/image.h"
#include "slots/utils/formatting_tools.h"

namespace Qor::Slots::MagicScatter {

void NTWinPresnter::Start(std::int64_t winAmount, Core::Action<> onCompleteCallback) {
  if (View) View->ShowWin(std::move(onCompleteCallback));
}

void NTWinPresnter::ActivatePanel() {
  if (View) View->ActivateThePanel(true);
}

void NTWinPresentaionView::Describe(Core::TypeTable<NTWinPresentaionView>& type) {
  using Self = NTWinPresentaionView;
  type.Base<Component>()
      .Inject(&Self::Init)
      .Field("animator", &Self::animator)
      .Field("topBar", &Self::topBar)
      .Field("collectionCounter", &Self::collectionCounter)
      .Field("amountText", &Self::amountText)
      .Field("totalCaption", &Self::totalCaption)
      .Method("OnRowCrackComplete", &Self::OnRowCrackComplete)
      .Method("OnTweenComplete", &Self::OnTweenComplete)
      .Field("BackGroundPanel", &Self::BackGroundPanel)
      .Field("AccumaltedCounterWinAmount", &Self::AccumaltedCounterWinAmount)
      .Field("SpinCounterText", &Self::SpinCounterText)
      .Field("rows", &Self::rows)
      .Field("TOP_BAR_MSG", &Self::TOP_BAR_MSG)
      .Field("TOP_BAR_MSG_ONE", &Self::TOP_BAR_MSG_ONE)
      .Field("hasMessages", &Self::hasMessages);
}

void NTWinPresentaionView::Init(NTWinPresnter& presenter, Animation::ITicker* ticker) {
  presenter.View = *this;
  // The ticker is optional; without one CountUp prepares its tween but no tick ever moves the
  // shown amount.
  if (ticker) _ticker = *ticker;
  if (BackGroundPanel) BackGroundPanel->SetActive(false);
}

// Calling this during a running count restarts the tween with the new range and keeps the existing
// subscription. Until OnTweenComplete unsubscribes, each tick rewrites the amount, replacing
// whatever AnimateTopBar has just shown.
void NTWinPresentaionView::CountUp(std::int64_t from, std::int64_t to, float seconds) {
  _countUpTween.Init(from, to, seconds);
  SubscribeCountUpTweenToTicker(true);
}

void NTWinPresentaionView::SubscribeCountUpTweenToTicker(bool subscribe) {
  // The flag keeps OnTick from being added twice, which would advance the tween twice per tick. It
  // changes only when there is a ticker, so it matches the real subscription.
  if (subscribe == _subscribedToTicker || !_ticker) return;
  _subscribedToTicker = subscribe;
  if (subscribe) {
    _ticker->SecondsTicked.Add(this, &NTWinPresentaionView::OnTick);
  } else {
    _ticker->SecondsTicked.RemoveAll(this);
  }
}

void NTWinPresentaionView::OnTick(float seconds) {
  ShowWinAmount(_countUpTween.Tick(seconds));
}

void NTWinPresentaionView::SetTrigger(const char* trigger) {
  if (animator) animator->SetTrigger(trigger);
}

void NTWinPresentaionView::SetTopBarMsg(const std::string& count) {
  if (!hasMessages || !topBar) return;
  // The count and the message are joined without a space, so the message text has to bring its
  // own. "1" takes the singular text if the title set one; "0", "2" and the rest take TOP_BAR_MSG.
  topBar->text = count + (count == "1" && !TOP_BAR_MSG_ONE.empty() ? TOP_BAR_MSG_ONE : TOP_BAR_MSG);
}

void NTWinPresentaionView::SetTopBarCustomMsg(const std::string& message) {
  if (hasMessages && topBar) topBar->text = message;
}

void NTWinPresentaionView::ClearTopBar() {
  if (hasMessages && topBar) topBar->text.clear();
}

void NTWinPresentaionView::UpdateCollectionCounter(std::int32_t value) {
  if (hasMessages && collectionCounter) collectionCounter->text = std::to_string(value);
}

// Unlike UpdateCollectionCounter, this writes to the same text whether or not the title has
// messages.
void NTWinPresentaionView::SetHUDText(const std::string& message) {
  if (collectionCounter) collectionCounter->text = message;
}

void NTWinPresentaionView::AnimateTopBar(std::int64_t value, bool isDone) {
  SetTrigger("TriggerFX");
  ShowWinAmount(value);
  if (!isDone) return;
  // The callback is taken out of the field before it runs, so it cannot fire a second time from
  // OnTweenComplete, and one stored during the call is not lost.
  const Core::Action<> done = std::exchange(_onCompleteCallback, nullptr);
  if (done) done();
}

// Zero or less shows an empty text and hides the caption, which is how ActivateThePanel clears the
// last total.
void NTWinPresentaionView::ShowWinAmount(std::int64_t winAmount) {
  if (amountText)
    amountText->text = winAmount > 0 ? Utils::FormattingTools::FormatPlainOver10K(winAmount) : "";
  if (totalCaption) totalCaption->SetActive(winAmount > 0);
}

void NTWinPresentaionView::PlayEnlargeAnimation(std::int64_t value) {
  if (AccumaltedCounterWinAmount)
    AccumaltedCounterWinAmount->text = value > 0 ? Utils::FormattingTools::FormatPlainOver10K(value) : "";
  SetTrigger("TriggerValueAnim");
}

void NTWinPresentaionView::TriggerSpinCountHighlight() {
  if (!SpinCounterText) return;
  Engine::Node& counter = *SpinCounterText;
  // Running tweens are cancelled first so that two highlights in quick succession don't both drive
  // the scale. The counter grows to 1.75 in a quarter of a second and returns to 1 in another;
  // both targets are absolute, so a restart halfway still ends at 1.
  Engine::Tweens::Cancel(counter);
  Engine::Tweens::Scale(counter, Engine::Vec3(1.75f), 0.25f).OnComplete({this, [counter = SpinCounterText] {
                                                                           if (counter)
                                                                             Engine::Tweens::Scale(
                                                                                 *counter, Engine::Vec3(1),
                                                                                 0.25f);
                                                                         }});
}

void NTWinPresentaionView::OnRowCrackComplete(std::int32_t row) {
  // A row index outside the list, or an empty slot in it, is ignored.
  if (Core::HasIndex(rows, row) && rows[row]) rows[row]->SetActive(false);
}

void NTWinPresentaionView::OnTweenComplete() {
  const Core::Action<> done = std::exchange(_onCompleteCallback, nullptr);
  // The callback runs while the panel is still active and the count-up still subscribed; both end
  // after it returns, so a panel activated inside the callback is hidden again here.
  if (done) done();
  SubscribeCountUpTweenToTicker(false);
  if (BackGroundPanel) BackGroundPanel->SetActive(false);
}

void NTWinPresentaionView::ActivateThePanel(bool value) {
  if (BackGroundPanel) BackGroundPanel->SetActive(value);
  if (value) {
    // A new round opens without the last one's total or message.
    ShowWinAmount(0);
    // Only titles without messages have the counter text cleared here; with messages it keeps its
    // last value until UpdateCollectionCounter or SetHUDText writes it.
    if (!hasMessages && collectionCounter) collectionCounter->text.clear();
    SetTrigger("TriggerEnabled");
  } else {
    SetTrigger("TriggerDisabled");
  }
}

void NTTransitionAnimationPresenter::AnimateTranstion() {
  if (View) View->RunTransitionAnimation();
}

void NTTransitionAnimationPresenter::ResetAnimateTranstion() {
  if (View) View->ResetTransitionAnimation();
}

void NTTransitionAnimationView::Describe(Core::TypeTable<NTTransitionAnimationView>& type) {
  type.Base<Component>()
      .Inject(&NTTransitionAnimationView::Init)
      .Field("TransitionAnimationObject", &NTTransitionAnimationView::TransitionAnimationObject);
}

void NTTransitionAnimationView::Init(NTTransitionAnimationPresenter& presenter) {
  presenter.View = *this;
  // The transition object starts hidden, whatever state the scene saved it in.
  ResetTransitionAnimation();
}

void NTTransitionAnimationView::RunTransitionAnimation() {
  if (TransitionAnimationObject) TransitionAnimationObject->SetActive(true);
}

void NTTransitionAnimationView::ResetTransitionAnimation() {
  if (TransitionAnimationObject) TransitionAnimationObject->SetActive(false);
}

}  // namespace Qor::Slots::MagicScatter
