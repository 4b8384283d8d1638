/*
 * Pays out a won result from a popup. SetParams keeps the parameters and fills in the texts and
 * the trophy; until then a click on the collect button does nothing. The click travels as an event
 * from the view to the presenter, which asks the service and answers through one of two callbacks.
 * Success plays the token effects and closes the popup once the last has ended; failure shows a
 * message and closes the popup when that is dismissed.
 */
#include "app/prize_sprint/prize_sprint_winner.h"

#include "core/format.h"

namespace Qor::Modules::PrizeSprint {

void PrizeSprintWinnerPopupPresenter::RegisterView(PrizeSprintWinnerPopupView& registered) {
  Presenter::RegisterView(registered);
  registered.OnCollectClicked.Add(this, &PrizeSprintWinnerPopupPresenter::CollectButtonClicked);
}

void PrizeSprintWinnerPopupPresenter::CollectButtonClicked(const ResultPtr& reward, Core::Action<> complete,
                                                           Core::Action<> onError) {
  Plinth::QorLog::LeaveBreadcrumbTrail();
  // Sent before the request, so it goes out whether or not the collect succeeds.
  service.SendCelebrationCollectSignal();
  service.CollectResult(reward->AssignedId(), "celebration_popup",
                        {this,
                         [this, reward, complete] {
                           // The result leaves the list before complete() runs, so code called
                           // from there no longer finds it. After a failure it stays in the list.
                           std::erase(service.CurrentResults(), reward);
                           complete();
                         }},
                        {this, [this, onError] {
                           popups.ShowMessageDialog("Reward collect has failed", "Please, try again later",
                                                    {.buttonText = "OK", .onClose = onError});
                         }});
}

void PrizeSprintWinnerPopupPresenter::Dispose() {
  service.SendCelebrationClosedSignal();
  if (view) view->OnCollectClicked.RemoveAll(this);
}

void PrizeSprintWinnerPopupView::TierImages::Describe(Core::TypeTable<TierImages>& type) {
  type.Field("tier", &TierImages::tier)
      .Field("trophySprite", &TierImages::trophySprite)
      .Field("plusSprite", &TierImages::plusSprite);
}

void PrizeSprintWinnerPopupView::Describe(Core::TypeTable<PrizeSprintWinnerPopupView>& type) {
  type.Base<PopupScreenView>()
      .Inject(&Self::Init)
      .Field("rankPositionText", &Self::rankPositionText)
      .Field("rewardText", &Self::rewardText)
      .Field("expirationInfoText", &Self::expirationInfoText)
      .Field("CollectButton", &Self::CollectButton)
      .Field("ExpirationTimeString", &Self::ExpirationTimeString)
      .Field("ExpirationTimeFormat", &Self::ExpirationTimeFormat)
      .Field("TrophyImage", &Self::TrophyImage)
      .Field("PlusImage", &Self::PlusImage)
      .Field("TrophySprites", &Self::TrophySprites)
      .Method("CollectButtonClicked", &Self::CollectButtonClicked);
}

void PrizeSprintWinnerPopupView::Init(Core::Own<UI::Presenter<PrizeSprintWinnerPopupView>> made,
                                      FX::IVFXService& vfxService,
                                      Plinth::Balance::IBalanceModel& balanceModel) {
  presenter = std::move(made);
  vfx = vfxService;
  balance = balanceModel;
  presenter->RegisterView(*this);
}

void PrizeSprintWinnerPopupView::SetParams(const std::any& paramsObject) {
  const auto* given = std::any_cast<PrizeSprintWinnerPopupParams>(&paramsObject);
  // any_cast on a pointer gives null for another type instead of throwing. The popup then stays as
  // it is, and the base class isn't called either.
  if (given == nullptr || !given->Result) return;
  params = *given;
  const IResultDataModel& result = *params->Result;
  if (rankPositionText) rankPositionText->text = std::to_string(result.Rank());
  if (rewardText) rewardText->text = ThousandsText(result.ChipReward());
  if (expirationInfoText) {
    expirationInfoText->text =
        Core::Format(ExpirationTimeString, result.ExpirationDate().ToString(ExpirationTimeFormat));
  }
  PopupScreenView::SetParams(paramsObject);
  const auto found = std::ranges::find(TrophySprites, params->Tier, &TierImages::tier);
  // The texts are set by now; a tier without an entry just leaves both images as they were.
  if (found == TrophySprites.end()) return;
  if (TrophyImage) TrophyImage->sprite = found->trophySprite;
  if (PlusImage) {
    PlusImage->GetNode().SetActive(params->TrophyPlus);
    if (params->TrophyPlus) PlusImage->sprite = found->plusSprite;
  }
}

void PrizeSprintWinnerPopupView::CollectButtonClicked() {
  // Nothing here resets collecting, so one popup sends one request at most.
  if (collecting || !params) return;
  collecting = true;
  if (CollectButton) CollectButton->SetInteractable(false);
  if (CloseButton) CloseButton->SetInteractable(false);
  if (params->OnCollect) params->OnCollect();
  // The success callback captures its own copy, so it doesn't depend on params when the answer
  // comes.
  const ResultPtr result = params->Result;
  OnCollectClicked.Raise(
      result, {this, [this, result] { TriggerTokensFx(result->ChipReward(), result->MedallionReward()); }},
      {this, &Self::StartClosePopup});
}

void PrizeSprintWinnerPopupView::TriggerTokensFx(std::int64_t chipsAward, std::int32_t medallionAward) {
  const Engine::Vec3 origin = CollectButton ? CollectButton->GetNode().Position() : GetNode().Position();
  _collectPending = effects->Play(
      *vfx, *balance, origin, chipsAward, medallionAward,
      {this, [this](FX::VFXType type) { RegisterOnVfxEndEvent(type, {this, &Self::EndCollect}); }});
  // With two effects to wait for, EndCollect counts from 2 to 1 to 0 and closes on the second.
  // With none, no end would arrive, so the popup has to close here.
  if (_collectPending == 0) StartClosePopup();
}

void PrizeSprintWinnerPopupView::RegisterOnVfxEndEvent(FX::VFXType type, Core::Action<> callback) {
  effects->RegisterOnVfxEndEvent(*vfx, type, std::move(callback));
}

void PrizeSprintWinnerPopupView::EndCollect() {
  if (--_collectPending <= 0) StartClosePopup();
}

void PrizeSprintWinnerPopupView::ClosePopup() {
  // Copied first, so OnComplete can run after the base class has closed the popup, whatever that
  // does to the members.
  const std::optional<PrizeSprintWinnerPopupParams> kept = params;
  PopupScreenView::ClosePopup();
  if (kept && kept->OnComplete) kept->OnComplete();
}

void PrizeSprintWinnerPopupView::OnDestroy() {
  if (presenter) presenter->Dispose();
  PopupScreenView::OnDestroy();
}

}  // namespace Qor::Modules::PrizeSprint
