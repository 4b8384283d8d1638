/*
 * Keeps the gifted spins button in step with the model and tells the host how a gift goes, through
 * published delegates and fired signals. Init stores the dependencies and joins the model and
 * activation events. OnCreate then joins the popup signals and uses the container that Init
 * stored, so Init has to run first. A gift ends either when the model announces completion or when
 * the game's activation returns to NotRequested with spins left. Both ways publish a conclusion
 * first and then run EndGift.
 */
#include "slots/gifted_spins/button.h"

#include "core/format.h"
#include "engine/scene/context.h"
#include "engine/scene/scene.h"
#include "host/game_events.h"
#include "host/game_signals.h"
#include "slots/reels/spin_scheduler.h"

namespace Qor::Slots::GiftedSpins {

namespace Games = Modules::Games;

void GiftedSpinsButtonView::Describe(Core::TypeTable<GiftedSpinsButtonView>& type) {
  using Self = GiftedSpinsButtonView;
  type.Base<Component>()
      .Inject(&Self::Init)
      .Field("spinsCountText", &Self::spinsCountText)
      .Field("giftedSpinsGroup", &Self::giftedSpinsGroup)
      .Method("StopReelsSpin", &Self::StopReelsSpin);
}

void GiftedSpinsButtonView::Init(IGiftedSpinsModel& spins,
                                 Modules::GiftedSpins::IGiftedSpinDataModel& giftData,
                                 IGiftedSpinsService& giftService, IBetModel& betModel,
                                 Games::IGameActivationModel& activationModel, Core::Container& container) {
  model = spins;
  gift = giftData;
  service = giftService;
  bets = betModel;
  activation = activationModel;
  game = container;
  // GiftedSpinsUpdated is raised by RequestSpins and by UpdateGiftedSpinsModel, so the text
  // follows both the start of a gift and each spin that is counted.
  spins.GiftedSpinsUpdated.Add(this, &GiftedSpinsButtonView::OnUpdated);
  spins.OnSpinsCompleted.Add(this, &GiftedSpinsButtonView::OnSpinsCompleted);
  activationModel.StateChanged.Add(this, &GiftedSpinsButtonView::OnGameStateChanged);
}

void GiftedSpinsButtonView::OnCreate() {
  game->Signals().Subscribe<Games::GiftedSpinsPopupOpenedSignal>(this, &GiftedSpinsButtonView::OnPopupOpened);
  game->Signals().Subscribe<Games::GiftedSpinsPopupClosedSignal>(this, &GiftedSpinsButtonView::OnPopupClosed);
  // The node is looked up once and kept. ToggleSideBar copes with a null result, so a scene
  // without the side bar still works.
  sideBar = Engine::Scene::Current().FindByName(SIDE_BAR_NAME);
  betSetup = game->Create<Bets::LoadAvailableCoinValuesTask>();
}

template <class Delegate, class... Arguments>
void GiftedSpinsButtonView::Publish(const Arguments&... arguments) const {
  // The delegate is found by its type at the time of the call, and the arguments go to it in the
  // order given here.
  if (const Delegate* publish = game->TryResolve<Delegate>()) (*publish)(arguments...);
}

void GiftedSpinsButtonView::StopReelsSpin() {
  // Resolved when the button is pressed, which is why Init does not take the scheduler.
  game->Resolve<ISpinScheduler>().RequestQuickStop();
}

void GiftedSpinsButtonView::OnUpdated() {
  ToggleGiftSpinButton(model->IsGiftedSpins());
  // With 7 spins left of 10 the text reads "7/10". When the last spin is counted the group is
  // hidden and the text is left at "1/10".
  if (model->IsGiftedSpins())
    spinsCountText->text = Core::Format("{0}/{1}", model->SpinsLeft(), gift->TotalSpinsWon());
}

void GiftedSpinsButtonView::OnPopupOpened() {
  Publish<Games::PublishGiftSpinPopUpShowSignal>(
      service->GetFromWhereGiftedSpinTrigger(), service->GetTriggerPointGiftedSpinTrigger(),
      gift->TotalSpinsWon(), bets->CurrentTotalBet(), gift->GiftKey());
  // Leaving the signal here makes this handler run for the first popup only.
  game->Signals().Unsubscribe<Games::GiftedSpinsPopupOpenedSignal>(this,
                                                                   &GiftedSpinsButtonView::OnPopupOpened);
  ToggleSideBar(false);
}

void GiftedSpinsButtonView::OnPopupClosed() {
  Publish<Games::PublishGiftSpinPlayStartedSignal>("PlayNow", gift->TotalSpinsWon(), bets->CurrentTotalBet(),
                                                   gift->GiftKey());
  // The side bar stays hidden while the gifted spins are played; EndGift brings it back.
  game->Signals().Unsubscribe<Games::GiftedSpinsPopupClosedSignal>(this,
                                                                   &GiftedSpinsButtonView::OnPopupClosed);
}

void GiftedSpinsButtonView::OnSpinsCompleted() {
  // The conclusion reports the current total bet, so it has to go out before betSetup restores the
  // player's own.
  PublishConclusion("Completed");
  game->Signals().Fire(Games::GiftedSpinEndedSignal{activation->GameId(), gift->TotalSpinsWon(),
                                                    gift->TotalWinFromGiftedSpins()});
  EndGift();
  betSetup->Execute();
}

void GiftedSpinsButtonView::OnGameStateChanged(Games::GameActivationState state) {
  // A gift that ran to its end has no spins left and returns here, so it is not reported as
  // aborted as well.
  if (state != Games::GameActivationState::NotRequested || !model || !model->IsGiftedSpins()) return;
  PublishConclusion("Aborted");
  EndGift();
  activation->StateChanged.RemoveAll(this);
}

void GiftedSpinsButtonView::PublishConclusion(const std::string& completionMethod) const {
  Publish<Games::PublishGiftSpinConcludedSignal>(gift->TotalWinFromGiftedSpins(), "", gift->TotalSpinsWon(),
                                                 bets->CurrentTotalBet(), gift->GiftKey(), completionMethod);
}

void GiftedSpinsButtonView::EndGift() {
  service->SetGiftedSpinsEnabled(activation->GameId(), false);
  ToggleSideBar(true);
}

void GiftedSpinsButtonView::ToggleSideBar(bool value) const {
  if (sideBar) sideBar->SetActive(value);
  // The host gets the opposite of value: showing the side bar publishes false, hiding it publishes
  // true. This goes out even if no side bar node was found.
  Publish<Games::PublishToggleSideWidgetBar>(!value);
}

void InstallGiftedSpins(Core::Container& container) {
  container.DeclareSignal<Games::GiftedSpinStartedSignal, Games::GiftedSpinEndedSignal,
                          Games::GiftedSpinsPopupOpenedSignal, Games::GiftedSpinsPopupClosedSignal>();
  container.Bind<GiftedSpinsModel>().As<IGiftedSpinsModel>();
  container.Bind<GiftedButtonPresenter>().As<IGiftedButtonPresenter>().Eager();
  // Inactive nodes are searched too, so a button that starts hidden is found. The presenter bound
  // above needs this view in its constructor.
  auto* view =
      Engine::DefaultParent(container)->GetInChildren<IGiftedSpinButtonView>(Engine::Inactive::Include);
  if (view != nullptr) container.BindInstance(*view);
}

}  // namespace Qor::Slots::GiftedSpins
