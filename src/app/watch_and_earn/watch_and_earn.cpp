/*
 * Carries a rewarded advert from the player's tap to the payout. A click on the view raises
 * OnAdRequested; the presenter pauses, asks the video service for an advert, and after a success
 * pauses again before giving the tokens to the view. The view shows a dialog, credits the balance
 * when it closes, and then asks for another advert or ends the round. Tokens not yet credited are
 * counted in the presenter's waiting, then in the view's unawarded, so that teardown at either
 * stage can still pay them.
 */
#include "app/watch_and_earn/watch_and_earn.h"

#include <utility>

#include "core/format.h"
#include "core/text.h"
#include "core/timer.h"
#include "core/type_registry.h"
#include "engine/render/graphic.h"
#include "plinth/logger/qor_log.h"

namespace Qor::Modules::WatchAndEarn {
namespace {

using Plinth::QorLog;

constexpr double kBeforeAdvertSeconds = 1;
constexpr double kBeforeRewardSeconds = 1;
constexpr double kAfterRewardSeconds = 2.5;

}  // namespace

// The view

void WatchAndEarnView::Describe(Core::TypeTable<WatchAndEarnView>& type) {
  using Self = WatchAndEarnView;
  // The data name marqueeText belongs to the label _marquee_Text, not to the string member called
  // marqueeText, which has no entry here.
  type.Base<Component>()
      .Inject(&Self::Init)
      .Field("rewardPopupTitle", &Self::_rewardPopupTitle)
      .Field("popupYesButtonText", &Self::_popupYesButtonText)
      .Field("popupNoButtonText", &Self::_popupNoButtonText)
      .Field("noAdAvailableTitle", &Self::_noAdAvailableTitle)
      .Field("noAdAvailableText", &Self::_noAdAvailableText)
      .Field("rewardPopupImagePrefab", &Self::_rewardPopupImagePrefab)
      .Field("featureConfigProxy", &Self::_featureConfigProxy)
      .Field("marqueeText", &Self::_marquee_Text)
      .Field("tokensOrigin", &Self::_tokensOrigin)
      .Field("ropes", &Self::_ropes)
      .Field("OnEnd", &Self::OnEnd)
      .Method("OnClick", &Self::OnClick);
}

void WatchAndEarnView::Init(Core::Own<UI::Presenter<WatchAndEarnView>> made,
                            Plinth::AssetLoading::IAssetLoadingService& assetLoadingService,
                            Plinth::ScreenManagement::IPopupService& popupService, Core::SignalBus& signalBus,
                            FX::IVFXService& vfxService, Plinth::ScreenManagement::IScreenModel&,
                            Plinth::Balance::IBalanceModel& balanceModel) {
  presenter = std::move(made);
  assets = assetLoadingService;
  popups = popupService;
  bus = signalBus;
  vfx = vfxService;
  balance = balanceModel;
}

void WatchAndEarnView::OnStart() {
  // Subscribing comes before RegisterView because the presenter may fire this very signal while
  // registering, and the marquee would miss it.
  bus->Subscribe<Ads::AdsRewardedVideoAvailableSignal>(
      &subscriptions, [this](const Ads::AdsRewardedVideoAvailableSignal& signal) {
        if (signal.PlacementName == _placementName) OnAvailabilityChanged(signal.Available);
      });
  QorLog::AdsLog("WatchAndEarnView.Start subscribed to AdsRewardedVideoAvailableSignal");
  // Registering also sets IsEnabled, so UpdateVisibility has to come after it.
  presenter->RegisterView(*this);
  UpdateVisibility(IsEnabled);
}

void WatchAndEarnView::OnRetire() {
  // The presenter credits what it still has waiting. That amount does not overlap with unawarded,
  // since a reward leaves one count before it enters the other.
  if (presenter) presenter->Dispose();
  presenter.Reset();
  // The reward dialog's buttons are cut with the view; what it showed is still the player's.
  if (unawarded != 0) balance->AdjustBalance(std::exchange(unawarded, 0), "token");
}

void WatchAndEarnView::UpdateVisibility(bool isEnabled) {
  IsEnabled = isEnabled;
  // Without a proxy only isEnabled decides. IsEnabled keeps the caller's value, not the combined
  // result.
  const bool switchedOn = !_featureConfigProxy || _featureConfigProxy->IsActive();
  GetNode().SetActive(isEnabled && switchedOn);
}

void WatchAndEarnView::OnAvailabilityChanged(bool isAvailable) {
  if (!_marquee_Text) return;
  // The signal alone is not enough: the presenter may announce true on registering just because
  // the advert setup was delayed. If its own check then says no, the marquee still reads "CHECK
  // SOON!".
  const bool unavailable = !isAvailable || !IsRewardIdAvailable || !IsRewardIdAvailable();
  marqueeText = unavailable ? "CHECK SOON!" : "WATCH AD";
  _marquee_Text->text = marqueeText;
  if (_ropes) {
    for (Engine::Graphic* rope : _ropes->GetAllInChildren<Engine::Graphic>(Engine::Inactive::Include)) {
      // A graphic on the _ropes node itself is left alone; those below it show only while no
      // advert is available.
      if (rope->HasNode() && &rope->GetNode() != _ropes.Get()) rope->SetEnabled(unavailable);
    }
  }
  QorLog::AdsLog("WatchAndEarnView.OnAvailabilityChanged: Marquee Text = {0}", marqueeText);
}

void WatchAndEarnView::OnClick() {
  // Taps are dropped from the first request until End, which covers the pauses, the advert and the
  // dialogs.
  if (_isCurrentlyRequesting) return;
  _isCurrentlyRequesting = true;
  OnAdRequested.Raise(_triggerFromMain);
}

void WatchAndEarnView::End() {
  OnEnd.Raise();
  _isCurrentlyRequesting = false;
}

void WatchAndEarnView::ShowNoAdvert() {
  // End waits for the dialog to close, so the button stays locked while the message is up.
  popups->ShowContainerDialog(_noAdAvailableTitle, _noAdAvailableText, _popupNoButtonText, nullptr,
                              {.OnClose = {this, &WatchAndEarnView::End}});
}

void WatchAndEarnView::ShowReward(std::int64_t reward, bool isAdAvailable) {
  // Counted before the picture is loaded, so a view retired during the load still pays the reward.
  unawarded += reward;
  assets->InstantiatePrefab(
      _rewardPopupImagePrefab, nullptr,
      {this, [this, reward, isAdAvailable](Engine::Node* picture) {
         // A failed load gives a null picture; the dialog opens without it and the reward still
         // counts.
         if (picture != nullptr) {
           if (auto* image = picture->Get<RewardPopupImage>()) image->SetReward(std::to_string(reward));
         }
         const Core::Ref<Engine::Node> shown = picture;
         const auto closed = [this, reward, shown](bool watchMore) {
           if (shown) shown->Destroy();
           OnRewardClosed(reward, watchMore);
         };
         // With another advert ready the dialog offers two buttons; otherwise it has one, and
         // closing it means no more adverts.
         if (isAdAvailable) {
           popups->ShowContainerDialog(_rewardPopupTitle, "", _popupYesButtonText, _popupNoButtonText,
                                       picture,
                                       {.yesCallback = {this, [closed] { closed(true); }},
                                        .noCallback = {this, [closed] { closed(false); }}});
         } else {
           popups->ShowContainerDialog(_rewardPopupTitle, "", _popupNoButtonText, picture,
                                       {.OnClose = {this, [closed] { closed(false); }}});
         }
       }});
}

void WatchAndEarnView::OnRewardClosed(std::int64_t reward, bool watchMore) {
  // Credited as soon as the dialog closes, ahead of the pause, so the payout does not depend on
  // what follows.
  AwardTheUser(reward);
  Core::After(kAfterRewardSeconds, {&subscriptions, [this, watchMore] {
                                      // Raises the request directly, because OnClick would refuse
                                      // it: _isCurrentlyRequesting is still set from the first
                                      // tap.
                                      if (watchMore) return OnAdRequested.Raise(_triggerFromMore);
                                      End();
                                    }});
}

void WatchAndEarnView::AwardTheUser(std::int64_t tokens) {
  if (_tokensOrigin) vfx->RequestVFX(_tokensOrigin->Position(), FX::VFXType::Tokens);
  // Taken off before the balance changes, so OnRetire will not pay it again. For a single reward
  // of 1000, unawarded goes from 1000 to 0.
  unawarded -= tokens;
  balance->AdjustBalance(tokens, "token");
}

// The presenter

void WatchAndEarnPresenter::RegisterView(WatchAndEarnView& registered) {
  Presenter::RegisterView(registered);
  registered.IsEnabled = adsDataModel.AdsEnabled() && adsDataModel.RewardVideoEnabled();
  registered.OnAdRequested.Add(this, &WatchAndEarnPresenter::RequestAd);
  // Holds a reference that can go empty instead of a bare pointer, so the view gets false once the
  // presenter is gone.
  registered.IsRewardIdAvailable = [presenter = Core::Ref<WatchAndEarnPresenter>(this)] {
    return presenter && presenter->IsRewardIdAvailable();
  };
  if (adsDataModel.IsUserDelayedAdInit() || IsRewardIdAvailable()) {
    signalBus.Fire(Ads::AdsRewardedVideoAvailableSignal{.Available = true, .PlacementName = _placementName});
  }
}

bool WatchAndEarnPresenter::IsRewardIdAvailable() const {
  return rewardedVideos.IsAdAvailableForPlacementName(_placementName, UiElement);
}

void WatchAndEarnPresenter::Dispose() {
  // Drops the delayed steps first. A pending handover to the view will then not run, which is why
  // its tokens are paid from waiting below.
  routines.Clear();
  disposed = true;
  if (waiting != 0) balanceModel.AdjustBalance(std::exchange(waiting, 0), "token");
  Presenter::Dispose();
  if (view) view->OnAdRequested.Remove(this, &WatchAndEarnPresenter::RequestAd);
}

void WatchAndEarnPresenter::RequestAd(const std::string& fromWhere) {
  // The origin is copied into the step, as the caller's string may be gone when the pause ends.
  Core::After(kBeforeAdvertSeconds, {&routines, [this, fromWhere] {
                                       // The success callback owns the presenter, so it survives
                                       // to take a reward that comes after the view has let go of
                                       // it. The other two callbacks only tell the view and do
                                       // nothing without one.
                                       rewardedVideos.ShowRewardVideoAd(
                                           _placementName, UiElement, fromWhere,
                                           {Core::Own(this), &WatchAndEarnPresenter::OnSuccess},
                                           {this,
                                            [this] {
                                              if (view) view->ShowNoAdvert();
                                            }},
                                           {this, [this] {
                                              if (view) view->AdClosedButNoReward();
                                            }});
                                     }});
}

void WatchAndEarnPresenter::OnSuccess(const std::string& amount) {
  // Spaces around the number are removed, so " 250 " pays 250, while "abc" pays
  // kTokensWhenUnreadable.
  const std::int64_t tokens = Core::TryParseInt64(Core::Trim(amount)).value_or(kTokensWhenUnreadable);
  // After Dispose no delayed step should be started and no dialog can be shown, so the reward is
  // paid at once.
  if (disposed) return balanceModel.AdjustBalance(tokens, "token");
  waiting += tokens;
  Core::After(kBeforeRewardSeconds, {&routines, [this, tokens] {
                                       // Leaves this count just before ShowReward adds the same
                                       // amount to unawarded.
                                       waiting -= tokens;
                                       if (view) return view->ShowReward(tokens, IsRewardIdAvailable());
                                       balanceModel.AdjustBalance(tokens, "token");
                                     }});
}

// The reward's picture

void RewardPopupImage::Describe(Core::TypeTable<RewardPopupImage>& type) {
  type.Base<Component>()
      .Field("label", &RewardPopupImage::label)
      .Field("pattern", &RewardPopupImage::pattern);
}

void RewardPopupImage::SetReward(const std::string& chipReward) {
  // With the default pattern, "500" gives "You have earned 500 chips!".
  if (label) label->text = Core::Format(pattern, chipReward);
}

void WatchAndEarnInstaller::InstallBindings(Core::Container& container) {
  // The adverts' own services are bound for the whole app, by its main scene.
  UI::BindViewToPresenter<WatchAndEarnView, WatchAndEarnPresenter>(container);
}

void Register(Core::TypeRegistry& registry) {
  // The presenter is not listed: it is no component and has no Describe, and comes from the
  // installer's binding instead.
  registry.Add<WatchAndEarnView, RewardPopupImage, WatchAndEarnInstaller>();
}

}  // namespace Qor::Modules::WatchAndEarn
