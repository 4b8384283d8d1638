/*
 * Rotates announcements through the lobby banner and opens the carousel. Registering a view shows
 * the first announcement and starts a timer; when it ends, the presenter asks the service for the
 * next one and starts another. Pictures reach the view through OnAnnouncementChange, and taps come
 * back through OnClicked. If the service had nothing at first, its delayed initialization event
 * starts the rotation later. Dispose ends the subscriptions and both routines.
 */
#include "app/announcements/announcement_banner.h"

#include "app/analytics/marketing_signals.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"

namespace Qor::Modules::Messaging::Announcements {

AnnouncementPresenter::AnnouncementPresenter(IAnnouncementService& announcements, Core::SignalBus& bus,
                                             Navigation::INavigationService& navigation)
    : _announcementService(announcements), _signalBus(bus), _navigationService(navigation) {
  // The handle is kept so that Dispose can end the subscription before the service calls a
  // disposed presenter.
  delayedSubscription =
      announcements.DelayedInitializationEvent.Add(this, &AnnouncementPresenter::DelayedInitialization);
}

void AnnouncementPresenter::RegisterView(AnnouncementView& registered) {
  Presenter::RegisterView(registered);
  // The view has to be listening before ShowNextAnnouncement runs, or it would miss the first
  // picture.
  OnAnnouncementChange.Add(&registered, &AnnouncementView::SetAnnouncementImage);
  registered.OnClicked.Add(this, &AnnouncementPresenter::ShowCurrentAnnouncement);
  ShowNextAnnouncement();
}

void AnnouncementPresenter::ShowNextAnnouncement() {
  if (disposed) return;
  // With nothing current the rotation starts from the first announcement, so it also restarts
  // there after the service has run out.
  _currentAnnouncement = _currentAnnouncement ? _announcementService.GetNextAnnouncement(_currentAnnouncement)
                                              : _announcementService.GetFirstAnnouncement();
  if (!_currentAnnouncement) {
    // Null tells the view to show its default picture. No timer is started here, so the rotation
    // rests until this method is called again, for example by DelayedInitialization.
    OnAnnouncementChange.Raise(nullptr);
    return;
  }
  OnAnnouncementChange.Raise(_currentAnnouncement->Texture);
  // A call from outside the timer may find one still running; without the cancel two timers would
  // advance the banner.
  displayTimer.Cancel();
  displayTimer = Core::StartRoutine(this, DisplayTimer(_currentAnnouncement->DisplayTime));
}

Core::Routine AnnouncementPresenter::DisplayTimer(std::int32_t seconds) {
  // A display time of 0 is over one displayed frame later.
  if (seconds > 0) {
    co_await Core::Seconds(seconds);
  } else {
    co_await Core::EndOfFrame();
  }
  // The handle is cleared first, because ShowNextAnnouncement cancels displayTimer and would
  // otherwise cancel the routine it is running in.
  displayTimer = {};
  ShowNextAnnouncement();
}

void AnnouncementPresenter::ShowCurrentAnnouncement() {
  if (disposed || !_currentAnnouncement) return;
  const AnnouncementModel& shown = *_currentAnnouncement;
  std::string campaignId;
  // The id comes from a different place for each source: Weft uses the promotion's id or an empty
  // string, the others the message's campaign number or -1.
  if (shown.announcementSource == AnnouncementSource::Weft) {
    campaignId = shown.promotionData ? shown.promotionData->Id : "";
  } else {
    campaignId = shown.MessageFormat ? std::to_string(shown.MessageFormat->campaignId) : "-1";
  }
  _signalBus.Fire(Analytics::JumbotronTriggerSignal{{campaignId}});
  _announcementService.ShowAnnouncements(_currentAnnouncement);
}

void AnnouncementPresenter::DelayedInitialization() {
  // If an announcement is already up, the rotation is running and needs no second start.
  if (disposed || _currentAnnouncement) return;
  ShowNextAnnouncement();
  // The banner is filled wherever the player is, but the carousel opens by itself only on the
  // dashboard.
  if (_navigationService.CurrentLocation() != "DASHBOARD") return;
  waitToShow.Cancel();
  waitToShow = Core::StartRoutine(this, WaitToShow());
}

Core::Routine AnnouncementPresenter::WaitToShow() {
  Core::Ref<UI::Dashboard::DashboardStateControl> control;
  if (Engine::Scene* scene = Engine::Scene::TryCurrent())
    control = scene->Find<UI::Dashboard::DashboardStateControl>();
  co_await Core::EndOfFrame();
  while (!control || !control->CanShowAnnouncements()) co_await Core::EndOfFrame();
  waitToShow = {};
  // Read after the wait, so the carousel opens at the announcement that is current by then.
  _announcementService.ShowAnnouncements(_currentAnnouncement);
}

void AnnouncementPresenter::Dispose() {
  // Set before anything is taken down, so a late call to the public methods returns early.
  disposed = true;
  if (view) {
    OnAnnouncementChange.RemoveAll(view.Get());
    view->OnClicked.RemoveAll(this);
  }
  delayedSubscription.Cancel();
  waitToShow.Cancel();
  displayTimer.Cancel();
}

void AnnouncementView::Describe(Core::TypeTable<AnnouncementView>& type) {
  type.Base<Engine::Component>()
      .Inject(&AnnouncementView::Init)
      .Field("_currentPromotionImage", &AnnouncementView::_currentPromotionImage)
      .Field("_oldPromotionImage", &AnnouncementView::_oldPromotionImage)
      .Field("_defaultTexture", &AnnouncementView::_defaultTexture)
      .Field("_animator", &AnnouncementView::_animator)
      .Field("_changePromotionTrigger", &AnnouncementView::_changePromotionTrigger)
      .Method("ShowCurrentAnnouncement", &AnnouncementView::ShowCurrentAnnouncement);
}

// Both images start with the default, so the first change has a picture to animate away from.
void AnnouncementView::OnCreate() {
  if (_currentPromotionImage) _currentPromotionImage->sprite = _defaultTexture;
  if (_oldPromotionImage) _oldPromotionImage->sprite = _defaultTexture;
}

void AnnouncementView::OnStart() {
  if (_presenter) _presenter->RegisterView(*this);
}

void AnnouncementView::OnDestroy() {
  if (_presenter) _presenter->Dispose();
}

void AnnouncementView::SetAnnouncementImage(const Core::Own<Engine::Sprite>& texture) {
  if (!_currentPromotionImage) return;
  const Core::Own<Engine::Sprite>& front = _currentPromotionImage->sprite;
  // The same picture again, as when a single announcement repeats, must not play the change
  // animation.
  if (texture && texture == front.Get()) return;
  if (!texture && front == _defaultTexture.Get()) {
    _currentPromotionImage->sprite = _defaultTexture;
    return;
  }
  // The back image takes the outgoing picture before the next line replaces it; in the other order
  // both would show the new one.
  if (_oldPromotionImage) _oldPromotionImage->sprite = front;
  _currentPromotionImage->sprite = texture ? texture : _defaultTexture;
  if (_animator) _animator->SetTrigger(_changePromotionTrigger);
}

}  // namespace Qor::Modules::Messaging::Announcements
