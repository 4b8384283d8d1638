/*
 * Turns animator states into the events the presenters wait for. Each animation marker reports
 * that its state was entered, is nearly over or was left, and the views connect these reports to
 * their own events each time they are shown. The handlers belong to showing, which Open and Close
 * clear, so a past showing raises nothing more. An audio component adds the feature's sounds when
 * it is injected.
 */
#include "slots/coin_pixie/views.h"

#include "core/numbers.h"

namespace Qor::Slots::Features::CoinPixie {

void CoinPixieAnimationEvent::OnStateEnter(Engine::Animator& animator, const Engine::StateInfo& state,
                                           int layer) {
  MechanimAnimationEvent::OnStateEnter(animator, state, layer);
  // A state entered again reports its end again.
  isCompleteAnim = false;
}

void CoinPixieAnimationEvent::OnStateUpdate(Engine::Animator& animator, const Engine::StateInfo& state,
                                            int layer) {
  constexpr float kNearlyOver = 0.9f;
  // Updates keep coming after the mark, so the flag limits the event to one per entry: times of
  // 0.5, 0.92 and 0.97 raise it at 0.92 only.
  if (state.normalizedTime >= kNearlyOver && !isCompleteAnim) {
    isCompleteAnim = true;
    OnStateComplete.Raise(animator, state, layer);
  }
  MechanimAnimationEvent::OnStateUpdate(animator, state, layer);
}

void CoinPixieView::Describe(Core::TypeTable<CoinPixieView>& type) {
  type.Base<Component>().Field("root", &CoinPixieView::root);
}

void CoinPixieView::Open() {
  // Handlers of the last showing go first, or reopening would leave two on each event.
  showing.Clear();
  root->SetActive(true);
}

void CoinPixieView::Close() {
  showing.Clear();
  root->SetActive(false);
}

void CoinPixieTokenAwardView::Describe(Core::TypeTable<CoinPixieTokenAwardView>& type) {
  using Self = CoinPixieTokenAwardView;
  type.Base<CoinPixieView>()
      .Inject(&Self::Init)
      .Field("bonusPoint", &Self::bonusPoint)
      .Field("rewardPoint", &Self::rewardPoint)
      .Field("coinFormat", &Self::coinFormat);
}

void CoinPixieTokenAwardView::ShowAwardToken() {
  Open();
  totalSequenceAmout = 0;
  currentSequenceWinAmount = 0;
  CurrentViewSequenceComplete.Clear();

  const Engine::Animator& animator = GetAnimator();
  const MechanimAnimationEvent::StateEvent::Handler revealOver{&showing, [this] { OnRevealOver(); }};
  idleComplete = RequireMarker<CoinPixieTokenAwardIdleAnimEvent>(animator).OnStateComplete.Add(
      &showing, [this] { OnIdleComplete(); });
  OnMarkerExited<CoinPixieTokenAwardSimpleWinOneAnimEvent>(animator, revealOver);
  OnMarkerExited<CoinPixieTokenAwardSimpleWinTwoAnimEvent>(animator, revealOver);
  OnMarkerExited<CoinPixieTokenAwardMidWinAnimEvent>(animator, revealOver);
  OnMarkerExited<CoinPixieTokenAwardBigWinAnimEvent>(animator, revealOver);
  // A fake-out has no amount, so it skips OnRevealOver and leaves the meter alone.
  OnMarkerExited<CoinPixieAwardFakeOutAnimEvent>(animator,
                                                 {&showing, [this] { CurrentViewSequenceComplete.Raise(); }});
  OnMarkerExited<CoinPixieTokenAwardMeterDropAnimEvent>(animator, {&showing, [this] { OnMeterDropped(); }});
}

void CoinPixieTokenAwardView::SetTokenAwardAnimTextValue(std::int64_t value) {
  bonusPoint->text = Utils::FormattingTools::FormatCoins(value, coinFormat);
}

void CoinPixieTokenAwardView::OnIdleComplete() {
  // The first idle ends the intro. Later ones must not count as the end of a reveal, and the
  // cancel precedes the event because that starts the first reveal.
  idleComplete.Cancel();
  CurrentViewSequenceComplete.Raise();
}

void CoinPixieTokenAwardView::OnRevealOver() {
  // The amount is set to 0 as it is added, so it counts once: after reveals of 200 and 500 the
  // total is 700.
  totalSequenceAmout = Core::SaturatingAdd(totalSequenceAmout, std::exchange(currentSequenceWinAmount, 0));
  rewardPoint->text = Utils::FormattingTools::FormatCoins(totalSequenceAmout, coinFormat);
  // Raised last, since the handler may set the next amount at once.
  CurrentViewSequenceComplete.Raise();
}

void CoinPixieTokenAwardView::OnMeterDropped() {
  rewardPoint->text.clear();
  // Closed before the event, inside which the next award may open the view again.
  Close();
  CurrentViewSequenceComplete.Raise();
}

void CoinPixieTokenMultipierView::Describe(Core::TypeTable<CoinPixieTokenMultipierView>& type) {
  using Self = CoinPixieTokenMultipierView;
  type.Base<CoinPixieView>()
      .Inject(&Self::Init)
      .Field("viewEntryTextField", &Self::viewEntryTextField)
      .Field("viewExitTextField", &Self::viewExitTextField);
}

void CoinPixieTokenMultipierView::ShowAwardMultipier(int multiplierValue) {
  Open();
  const Engine::Animator& animator = GetAnimator();
  // Entry and exit are reported when nearly over, the slam at its true start and end.
  RequireMarker<TokenMultipierCoinIdleAnimStateEvent>(animator).OnStateComplete.Add(
      &showing, [this] { EntryViewSequenceComplete.Raise(); });
  RequireMarker<TokenMultipierPixieExitAnimStateEvent>(animator).OnStateComplete.Add(
      &showing, [this] { ExitViewSequenceComplete.Raise(); });
  auto& slam = RequireMarker<TokenMultiplierCoinSlamStateEvent>(animator);
  slam.OnStateEntered.Add(&showing, [this] { SlamViewSequenceOnEnter.Raise(); });
  slam.OnStateExited.Add(&showing, [this] { OnSlamOver(); });

  // A factor of 3 reads "3x".
  viewEntryTextField->text = Core::ToText(multiplierValue) + "x";
  viewExitTextField->text = viewEntryTextField->text;
}

// Closes first, since the next spin may begin inside the event.
void CoinPixieTokenMultipierView::OnSlamOver() {
  Close();
  SlamViewSequenceComplete.Raise();
}

void CoinPixieAudio::Describe(Core::TypeTable<CoinPixieAudio>& type) {
  type.Base<Component>().Inject(&CoinPixieAudio::Init).Field("audioConfig", &CoinPixieAudio::audioConfig);
}

// audioConfig has to be set by the time this runs.
void CoinPixieAudio::Init(Audio::IAddFeatureAudio& featureAudio) {
  for (const Audio::AnimationDrivenAudioVO& audio : audioConfig->audios)
    featureAudio.AddAnimationDrivenFeatureAudio(audio);
}

}  // namespace Qor::Slots::Features::CoinPixie
