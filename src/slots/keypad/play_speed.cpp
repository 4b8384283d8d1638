/*
 * Connects the autoplay and fast play models to their controls. Requests run from a view through
 * its presentation model to the game model, and changes come back as events that the view
 * subscribed to in Init, so Init has to run before a tap is handled. AutoSpinPresenter serves
 * AutoSpin, and AutoSpinButtonPM serves AutoSpinWidgetView, with a spin counter whose end it times
 * itself. In both views, the number of spins left is written only when the model reports it.
 */
#include "slots/keypad/play_speed.h"

#include "core/format.h"
#include "engine/input/input.h"
#include "engine/render/image.h"

namespace Qor::Slots::Keypad {
namespace {

// These have to match the trigger names set up on the selector's animator.
constexpr char kOpenSelectorTrigger[] = "OpenAutoSpinPanel";
constexpr char kCloseSelectorTrigger[] = "CloseAutoSpinPanel";

// Raises the state before the count, so a listener to both knows whether autoplay runs when the
// number arrives.
void ReportAutoplay(const IAutoSpinModel& model, IAutoplayRequests& listeners) {
  listeners.AutoplayStateUpdated.Raise(model.IsAutoSpins());
  listeners.SpinLeftUpdated.Raise(model.SpinsLeft());
}

void AnimateSelector(Engine::Animator& animator, const KeypadSounds& sounds, bool open) {
  animator.SetTrigger(open ? kOpenSelectorTrigger : kCloseSelectorTrigger);
  sounds.Play(open ? UserInteractionSFX::AutoplayMenuOpened : UserInteractionSFX::AutoplayMenuClosed);
}

}  // namespace

AutoSpinPresenter::AutoSpinPresenter(IAutoSpinModel& model, SpinRequestedSignal& spinRequested)
    : model(model), spinRequested(spinRequested) {
  // Capturing model by reference binds to the model itself, not to the constructor's parameter, so
  // the callback can use it for as long as the model lives.
  model.AutoSpinsUpdated.Add(this, [this, &model] { ReportAutoplay(model, *this); });
  model.AutoSpinsCancelled.Add(this, [this] { AutoplayCancelled.Raise(); });
}

void AutoSpinPresenter::RequestStartAutoSpins(int spinsRequested) {
  // The count goes to the model before the signal fires, so whoever handles the spin request finds
  // autoplay already asked for.
  model.RequestAutoSpins(spinsRequested);
  spinRequested.Fire();
}

AutoSpinButtonPM::AutoSpinButtonPM(IAutoSpinModel& model, SpinRequestedSignal& spinRequested,
                                   IReelsContainerPM* reels)
    : model(model), spinRequested(spinRequested), reels(reels) {
  model.AutoSpinsUpdated.Add(this, &AutoSpinButtonPM::OnAutoSpinsUpdated);
  // A cancellation hides the counter at once, without waiting for the reels.
  model.AutoSpinsCancelled.Add(this, &AutoSpinButtonPM::EndCounter);
}

void AutoSpinButtonPM::RequestStartAutoSpins(int spinsRequested) {
  model.RequestAutoSpins(spinsRequested);
  // Updates from the model never show the counter, so it has to be shown here.
  AutoSpinsCounterVisibilityRequested.Raise(true);
  spinRequested.Fire();
}

void AutoSpinButtonPM::HideAutoSpinCounter() {
  if (model.IsAutoSpins()) AutoSpinsCounterVisibilityRequested.Raise(false);
}

void AutoSpinButtonPM::ShowAutoSpinCounter() {
  if (model.IsAutoSpins()) AutoSpinsCounterVisibilityRequested.Raise(true);
}

void AutoSpinButtonPM::OnAutoSpinsUpdated() {
  ReportAutoplay(model, *this);
  // Drops an earlier wait first. Without this, autoplay restarted during its last spin would lose
  // its counter when those reels complete, and repeated updates would pile up subscriptions. With
  // no reels given, nothing is waited for and the counter stays up until a cancellation or an
  // explicit hide.
  waitForReels.Cancel();
  if (!model.IsAutoSpins() && reels != nullptr)
    waitForReels = reels->Completed.Add(this, &AutoSpinButtonPM::EndCounter);
}

void AutoSpinButtonPM::EndCounter() {
  // Makes the wait a single one: later spins outside autoplay no longer reach this method.
  waitForReels.Cancel();
  AutoSpinsCounterVisibilityRequested.Raise(false);
}

void AutoSpin::Describe(Core::TypeTable<AutoSpin>& type) {
  using Self = AutoSpin;
  type.Base<BaseButtonElement>()
      .Inject(&Self::Init)
      .Field("AutoSpinInProgress", &Self::AutoSpinInProgress)
      .Field("AutoSpinNotInProgress", &Self::AutoSpinNotInProgress)
      .Field("SelectionPanelAnimator", &Self::SelectionPanelAnimator)
      .Field("SpinsLeftText", &Self::SpinsLeftText)
      .Method("RequestAutospins", &Self::RequestAutospins)
      .Method("RequestStopAutoSpin", &Self::RequestStopAutoSpin)
      .Method("ToggleSpinSelectionPanel", &Self::ToggleSpinSelectionPanel);
}

void AutoSpin::Init(IAutospinPresenter& autospinPresenter, Audio::IAudioSources& sources,
                    Audio::IAudioClipModel& clips) {
  presenter = autospinPresenter;
  sounds = {clips, sources};
  presenter->SpinLeftUpdated.Add(this, [this](int spins) {
    SpinsLeftText.SetText(Core::ToText(spins));
    SetSelectorOpen(false);
  });
  // A game ends autoplay before a feature that waits for the player: a stop key showing then would stop
  // nothing.
  presenter->AutoplayCancelled.Add(this, [this] {
    // After RequestStopAutoSpin the stop key is already off, so the cancellation it causes changes
    // nothing here.
    if (AutoSpinInProgress && AutoSpinInProgress->ActiveSelf()) ShowStopped();
  });
}

// Disable ends in this class's Show, so AutoSpinNotInProgress comes back, but with its button not
// interactable until something enables it.
void AutoSpin::ShowStopped() {
  SetActiveIfPresent(AutoSpinInProgress, false);
  Disable();
}

void AutoSpin::RequestAutospins(int count) {
  presenter->RequestStartAutoSpins(count);
  sounds.Play(UserInteractionSFX::AutoplaySelection);
}

void AutoSpin::RequestStopAutoSpin() {
  // The look changes before the request, so a mode set in answer to the cancellation is not
  // overwritten.
  ShowStopped();
  presenter->RequestCancelAutoPlay();
  sounds.Play(UserInteractionSFX::AutoplayStopped);
}

void AutoSpin::OnUpdate() {
  BaseButtonElement::OnUpdate();
  const Engine::Input& input = Engine::Input::Current();
  if (!selectorOpened || !input.PointerPressed()) return;
  const Engine::Node* pressed = input.NodeAt(input.GetPointer().position);
  // A press on nothing counts as outside. Presses within the node are left alone; otherwise a
  // press on the toggle would close the selector and its click would open it again.
  if (pressed == nullptr || !pressed->IsWithin(GetNode())) SetSelectorOpen(false);
}

void AutoSpin::SetSelectorOpen(bool open) {
  // Stores the new value and compares the old one. The repeated closing at each count report thus
  // plays no sound and sets no trigger when the selector is already closed.
  if (std::exchange(selectorOpened, open) == open) return;
  const Engine::Node& panel = SelectionPanelAnimator->GetNode();
  // Inactive choices are included, so one that becomes active later already has the right state.
  for (auto* choice : panel.GetAllInChildren<Engine::Button>(Engine::Inactive::Include))
    choice->interactable = open;
  // A close trigger that no transition has used up yet would shut the panel right after it opens.
  if (open) SelectionPanelAnimator->ResetTrigger(kCloseSelectorTrigger);
  AnimateSelector(*SelectionPanelAnimator, sounds, open);
}

void AutoSpinWidgetView::Describe(Core::TypeTable<AutoSpinWidgetView>& type) {
  using Self = AutoSpinWidgetView;
  type.Base<Engine::Component>()
      .Inject(&Self::Init)
      .Field("AutoSpinCounterView", &Self::AutoSpinCounterView)
      .Field("SelectionPanel", &Self::SelectionPanel)
      .Field("SelectionPanelAnimator", &Self::SelectionPanelAnimator)
      .Field("SpinsLeftText", &Self::SpinsLeftText)
      .Method("RequestAutospins", &Self::RequestAutospins)
      .Method("RequestStopAutoSpin", &Self::RequestStopAutoSpin)
      .Method("ToggleSpinSelectionPanel", &Self::ToggleSpinSelectionPanel)
      .Method("DeactivateAutoSpinsRemainingWidget", &Self::DeactivateAutoSpinsRemainingWidget);
}

void AutoSpinWidgetView::Init(IAutoSpinButtonPM& buttonPM, Audio::IAudioSources& sources,
                              Audio::IAudioClipModel& clips) {
  pm = buttonPM;
  sounds = {clips, sources};
  pm->SpinLeftUpdated.Add(this, [this](int spins) {
    SpinsLeftText.SetText(Core::ToText(spins));
    SetSelectorOpen(false);
  });
  // The event says enabled while the switch takes disabled, hence the negation.
  pm->EnabledUpdated.Add(
      this, [this](bool enabled) { GetNode().Require<ButtonSwitch>().SetDisabledState(!enabled); });
  pm->AutoSpinsCounterVisibilityRequested.Add(
      this, [this](bool visible) { SetActiveIfPresent(AutoSpinCounterView, visible); });
}

void AutoSpinWidgetView::RequestAutospins(int count) {
  pm->RequestStartAutoSpins(count);
  sounds.Play(UserInteractionSFX::AutoplaySelection);
}

void AutoSpinWidgetView::RequestStopAutoSpin() {
  // Leaves the counter alone: the cancellation comes back through AutoSpinButtonPM, which asks for
  // it to be hidden.
  pm->RequestCancelAutoPlay();
  sounds.Play(UserInteractionSFX::AutoplayStopped);
}

// Acts only on a real change, as AutoSpin does, but leaves the interactable flags of the choices
// as they are.
void AutoSpinWidgetView::SetSelectorOpen(bool open) {
  if (std::exchange(selectorOpened, open) != open) AnimateSelector(*SelectionPanelAnimator, sounds, open);
}

FastPlayButtonPM::FastPlayButtonPM(IFastplayModel& fastplayModel) : fastplayModel(fastplayModel) {
  // Reports what the model holds, whoever changed it, and not what the button asked for.
  fastplayModel.Updated.Add(this, [this](bool on) { FastPlayUpdated.Raise(on); });
}

void FastPlayButtonView::Describe(Core::TypeTable<FastPlayButtonView>& type) {
  using Self = FastPlayButtonView;
  type.Base<Engine::Component>()
      .Inject(&Self::Init)
      .Field("enabledSprite", &Self::enabledSprite)
      .Field("disabledSprite", &Self::disabledSprite)
      .Method("OnTouch", &Self::OnTouch);
}

void FastPlayButtonView::Init(IFastPlayButtonPM& fastPlayButtonPM, Audio::IAudioSources& sources,
                              Audio::IAudioClipModel& clips) {
  pm = fastPlayButtonPM;
  sounds = {clips, sources};
  pm->FastPlayUpdated.Add(this, &FastPlayButtonView::OnFastPlayUpdated);
  pm->EnabledUpdated.Add(
      this, [this](bool enabled) { GetNode().Require<Engine::Button>().interactable = enabled; });
}

// A touch only asks the model to toggle. Sprite and sound follow from the model's answer, so a
// change made elsewhere updates the image and is heard too.
void FastPlayButtonView::OnFastPlayUpdated(bool on) {
  GetNode().Require<Engine::Image>().sprite = on ? enabledSprite : disabledSprite;
  sounds.Play(on ? UserInteractionSFX::FastplayOn : UserInteractionSFX::FastplayOff);
}

}  // namespace Qor::Slots::Keypad
