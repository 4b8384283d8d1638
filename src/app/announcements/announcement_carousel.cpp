/*
 * Fills the slots of the lobby's announcement carousel, pages through them and tells the opener
 * when it has closed. SetParams takes the list and the starting index, and PopulateAnnouncements
 * then fills the slots around mainMessageIndex. Arrows and drags only change requestedIndexOffset;
 * OnUpdate works that off one page at a time while the animator is idle. A close can be reported
 * by a slot's button, by the pop-up loader or by ClosePopup, and a shared flag lets only the first
 * of them through. The second carousel also counts the slots that are ready, and numbers its
 * fillings so that late answers for an old page are ignored.
 */
#include "app/announcements/announcement_carousel.h"

#include <cmath>

#include "app/analytics/marketing_signals.h"
#include "app/messaging/sdk_listeners.h"
#include "app/messaging/swrve_messaging_service.h"
#include "engine/animation/animator.h"
#include "engine/render/camera.h"
#include "engine/scene/node.h"
#include "plinth/logger/qor_log.h"

namespace Qor::Modules::Messaging::Announcements {
namespace {

using Plinth::Logger::QorLog;
using Services::DeepLinks::DeepLinkSource;

// The remainder takes the sign of the dividend, and the absolute value is kept.
std::int32_t Wrap(std::int32_t value, std::int32_t count) {
  // The test for zero keeps the remainder from dividing by zero. Callers add count first, so a
  // single step back from the start stays positive: with three announcements, -1 + 3 + 0 gives 2,
  // the last one, and 1 + 3 + 2 gives 0, the first.
  return count == 0 ? 0 : std::abs(value % count);
}

}  // namespace

void AnnouncementCarouselItem::Describe(Core::TypeTable<AnnouncementCarouselItem>& type) {
  using Self = AnnouncementCarouselItem;
  type.Base<Engine::Component>()
      .Inject(&Self::Init)
      .Field("swrveConfigurator", &Self::swrveConfigurator)
      .Field("timer", &Self::timer)
      .Field("timerView", &Self::timerView)
      .Field("expectedBackgroundSize", &Self::expectedBackgroundSize)
      .Field("background", &Self::background)
      .Field("popUpSizeScale", &Self::popUpSizeScale);
}

void AnnouncementCarouselItem::Init(JumbotronPopUpLoader& loader) {
  popUpLoader = &loader;
}

void AnnouncementCarouselItem::OnCreate() {
  swrveConfigurator.ButtonClickedEvent.Add(this, &AnnouncementCarouselItem::ButtonClicked);
  // The position and scale set up in the scene are kept as the base that UpdateTimerPosition works
  // from, so filling the slot many times does not scale the timer again and again.
  if (timer) {
    timerPosition = timer->AnchoredPosition();
    timerScale = timer->LocalScale();
  }
}

void AnnouncementCarouselItem::OnDestroy() {
  timerView.Dispose();
}

void AnnouncementCarouselItem::ButtonClicked() {
  // The subscription goes before the event is raised, so a second tap on the same item raises
  // nothing more.
  swrveConfigurator.ButtonClickedEvent.RemoveAll(this);
  ButtonClickedEvent.Raise();
}

// Fills the slot according to the announcement's source. A marketing message calls
// onPopUpAvailable before this method returns, while a promotion passes it on to the loader's
// callback. A caller that counts these calls must have its counter ready beforehand. An empty
// onPopUpAvailable is allowed and is skipped.
void AnnouncementCarouselItem::SetMessage(const AnnouncementModel& announcement,
                                          SwrvePopupResourceContainer& resourceContainer,
                                          Core::Action<> onDeeplinkCompletedCallback,
                                          Core::Action<> onPopUpAvailable) {
  if (announcement.announcementSource == AnnouncementSource::Swrve) {
    // Reset hides the background, so a marketing message has to show it again. For a promotion it
    // stays hidden and only lends the pop-up its place.
    if (background) background->SetActive(true);
    if (announcement.MessageFormat) {
      swrveConfigurator.SetMessage(*announcement.MessageFormat, resourceContainer, DeepLinkSource::Jumbotron,
                                   std::move(onDeeplinkCompletedCallback));
    }
    if (onPopUpAvailable) onPopUpAvailable();
  } else {
    GetNode().SetLocalScale(1.0f);
    LoadPromotionPopUp(announcement, std::move(onPopUpAvailable));
  }
  if (timer) timer->SetActive(announcement.ShowTimer);
  if (!announcement.ShowTimer) return;
  // A countdown still running for the slot's previous announcement is stopped before it gets the
  // new dates.
  if (timerView.IsRunning) timerView.Stop("");
  timerView.UpdateValues(DateToMs(announcement.StartDate), DateToMs(announcement.EndDate),
                         DateToMs(Core::UtcNow()));
  UpdateTimerPosition();
}

void AnnouncementCarouselItem::LoadPromotionPopUp(const AnnouncementModel& announcement,
                                                  Core::Action<> onPopUpAvailable) {
  if (!popUpLoader) return;
  popUpLoader->LoadPopUp(announcement.promotionData,
                         {this,
                          [this, onPopUpAvailable](WeftPopUpInitializer* popUp) {
                            // A pop-up that could not be had leaves the slot empty, but the filling still
                            // completes.
                            if (popUp != nullptr && background) {
                              Engine::Node& node = popUp->GetNode();
                              // In a slot the pop-up is part of the carousel's canvas, and takes the slot's
                              // place and size.
                              if (auto* canvas = node.Get<Engine::Canvas>()) canvas->overrideSorting = false;
                              weftPopupTransform = &node;
                              // The parent comes first, because the position, rotation and scale
                              // set below are local to it.
                              node.SetParent(background->Parent());
                              node.SetLocalPosition(background->LocalPosition());
                              node.SetLocalEuler(background->LocalEuler());
                              node.SetLocalScale(popUpSizeScale);
                              // The countdown stays in front of the pop-up that covers the frame.
                              if (timer && timer->Parent() == node.Parent())
                                timer->SetSiblingIndex(timer->Parent()->ChildCount() - 1);
                            }
                            if (onPopUpAvailable) onPopUpAvailable();
                          }},
                         {});
}

// Keeps the timer in proportion to a background that is drawn larger or smaller than expected. The
// factor is the expected width over the actual one: with 1000 expected and 500 actual it is 2, so
// the timer's offset and scale are both halved. Only the width counts, and both results come from
// the values kept in OnCreate.
void AnnouncementCarouselItem::UpdateTimerPosition() {
  // A width of zero, as before a layout has run, would divide by zero below; the timer then keeps
  // the place it has.
  if (!timer || !background || background->Size().x <= 0) return;
  const float factor = expectedBackgroundSize.x / background->Size().x;
  // An expected width of zero or less gives no usable factor to divide by.
  if (factor <= 0) return;
  timer->SetAnchoredPosition(timerPosition / factor);
  timer->SetLocalScale(timerScale / factor);
}

// Empties the slot before the next filling and at the close. A promotion's pop-up is only let go
// here, not destroyed or moved; the second carousel hands that to the loader in ResetActivePopUps.
void AnnouncementCarouselItem::Reset() {
  swrveConfigurator.Reset();
  if (background) background->SetActive(false);
  if (timer) timer->SetActive(false);
  weftPopupTransform = nullptr;
}

void AnnouncementCarousel::Describe(Core::TypeTable<AnnouncementCarousel>& type) {
  using Self = AnnouncementCarousel;
  type.Base<Plinth::ScreenManagement::PopupScreenView>()
      .Inject(&Self::Init)
      .Field("showNextTrigger", &Self::showNextTrigger)
      .Field("showPreviousTrigger", &Self::showPreviousTrigger)
      .Field("canvas3D", &Self::canvas3D)
      .Field("idleStateName", &Self::idleStateName)
      .Field("mainAnnouncement", &Self::mainAnnouncement)
      .Field("sortedAnnouncementItems", &Self::sortedAnnouncementItems)
      .Field("carouselButtons", &Self::carouselButtons)
      .Field("backgroundShadow", &Self::backgroundShadow)
      .Method("ShowNext", &Self::ShowNext)
      .Method("ShowPrevious", &Self::ShowPrevious);
}

void AnnouncementCarousel::Init(IAnnouncementService& announcementService, Core::SignalBus& signalBus,
                                Engine::MarketingMessages& sdk, Swrve::SwrveMessagingService& service) {
  _announcementService = &announcementService;
  _signalBus = &signalBus;
  messaging = &service;
  // One container serves all the slots of this carousel, and ClosePopup frees it once the slots
  // have been reset.
  _resourceContainer = Core::Make<SwrvePopupResourceContainer>(sdk);
}

void AnnouncementCarousel::OnCreate() {
  // Only the middle item is listened to, so a tap on a neighbour does not start the close from
  // here.
  if (!mainAnnouncement) return;
  mainAnnouncement->ButtonClickedEvent.Add(this, [this] {
    // The button's own completion reports the close, once its action is done.
    linkPending = true;
    StartClosePopup();
  });
}

void AnnouncementCarousel::OnStart() {
  // The base goes first, so that listeners it may put on the close button are there to be removed
  // below.
  PopupScreenView::OnStart();
  // Its own close button and the back key end the announcements' work as a deep link would.
  if (CloseButton) {
    RemoveClickListeners(CloseButton);
    CloseButton->onClick.Add(this, &AnnouncementCarousel::StartClosePopup);
  }
}

// Builds the action that tells the opener about the close. It holds copies of the callback and of
// the shared flag and never touches the carousel itself. All the actions made here share one flag,
// so handing one to each slot still gives a single call.
Core::Action<> AnnouncementCarousel::CloseCallback() const {
  // It outlives the carousel, which a deep link's completion may come after, and it reports once.
  return Core::Action<>::Unowned([callback = _parameters.OnCloseCallback, reported = closeReported] {
    if (std::exchange(*reported, true)) return;
    if (callback) callback();
  });
}

// The checked access throws on an empty list, so callers test Count() first or run only after a
// filling has found announcements.
const AnnouncementModel& AnnouncementCarousel::Main() const {
  return _parameters.Announcements.at(static_cast<std::size_t>(mainMessageIndex));
}

// The neighbours are found by counting from this index, so the order of sortedAnnouncementItems
// decides what lies left and right. If the main item is not in the list, slot 0 is taken as the
// middle.
std::int32_t AnnouncementCarousel::MiddleSlot() const {
  for (std::size_t index = 0; index < sortedAnnouncementItems.size(); ++index) {
    if (sortedAnnouncementItems[index].Get() == mainAnnouncement.Get())
      return static_cast<std::int32_t>(index);
  }
  return 0;
}

void AnnouncementCarousel::SetParams(const std::any& paramsObject) {
  if (IsSecond()) QorLog::LogDebug("Setting Params for AnnouncementCarouselV2");
  // The pointer form of the cast gives null for a wrong or empty payload instead of throwing,
  // which leads to the log line below.
  const auto* parameters = std::any_cast<AnnouncementCarouselParameters>(&paramsObject);
  if (parameters == nullptr)
    return QorLog::LogError("The announcement carousel was opened without parameters");
  _parameters = *parameters;
  if (canvas3D && _parameters.UICamera != nullptr) canvas3D->worldCamera = _parameters.UICamera;
  // With nothing to show, the carousel ends at once and its chain goes on.
  if (_parameters.Announcements.empty()) return StartClosePopup();
  // A lone announcement has nowhere to page to, so the arrows and the side slots are hidden.
  const bool single = _parameters.Announcements.size() == 1;
  if (carouselButtons) carouselButtons->SetActive(!single);
  for (const Core::Ref<AnnouncementCarouselItem>& item : sortedAnnouncementItems) {
    if (item && item.Get() != mainAnnouncement.Get()) item->GetNode().SetActive(!single);
  }
  // An index out of range is pulled to the nearest end: 7 with three announcements becomes 2, and
  // -1 becomes 0. The list is known not to be empty here, so the upper bound is at least 0.
  mainMessageIndex = std::clamp(_parameters.FirstAnnouncement, 0, Count() - 1);
  PopulateAnnouncements();
  if (Reports(Main())) _signalBus->Fire(Analytics::JumbotronShowSignal{{Main().CampaignId()}});
}

// Fills every slot as a ring around the main announcement, first the middle, then rightwards, then
// leftwards. It runs for the opening and again for each page step, so each slot is reset before it
// is filled.
void AnnouncementCarousel::PopulateAnnouncements() {
  const std::int32_t count = Count();
  if (count == 0 || !mainAnnouncement) return;
  const std::int32_t middle = MiddleSlot();
  mainAnnouncement->Reset();
  // The empty last argument means that nobody waits for the slots of this carousel to be ready.
  mainAnnouncement->SetMessage(Main(), *_resourceContainer, CloseCallback(), {});
  // Only the announcement in the middle counts as shown. A neighbour is logged when paging brings
  // it to the middle.
  _announcementService->LogAnnouncementShown(Main());
  const auto slots = static_cast<std::int32_t>(sortedAnnouncementItems.size());
  for (std::int32_t b = 1; middle + b < slots; ++b) {
    AnnouncementCarouselItem* item = sortedAnnouncementItems[static_cast<std::size_t>(middle + b)].Get();
    if (item == nullptr) continue;
    item->Reset();
    // The index wraps around the list, so a short list repeats itself. With two announcements,
    // three slots and the first in the middle, the right slot gets (1 + 2 + 0) % 2 = 1 and the
    // left slot gets (-1 + 2 + 0) % 2 = 1, the same one.
    item->SetMessage(
        _parameters.Announcements[static_cast<std::size_t>(Wrap(b + count + mainMessageIndex, count))],
        *_resourceContainer, CloseCallback(), {});
  }
  for (std::int32_t b = -1; middle + b >= 0; --b) {
    AnnouncementCarouselItem* item = sortedAnnouncementItems[static_cast<std::size_t>(middle + b)].Get();
    if (item == nullptr) continue;
    item->Reset();
    item->SetMessage(
        _parameters.Announcements[static_cast<std::size_t>(Wrap(b + count + mainMessageIndex, count))],
        *_resourceContainer, CloseCallback(), {});
  }
}

// Asks for a page step without taking it; OnUpdate takes it once the animator is idle. Steps asked
// for during an animation add up, and a step back cancels a waiting step forward. The signal names
// the announcement that is in the middle now, not the one to come.
void AnnouncementCarousel::ShowNext() {
  if (_announcementService->AnnouncementCount() < 2 || Count() == 0) return;
  // The second carousel has ends, so waiting steps count against the limit too. With three
  // announcements, index 0 and two steps waiting, 0 + 2 reaches the last index, 2, and the request
  // is dropped.
  if (IsSecond() && mainMessageIndex + requestedIndexOffset >= Count() - 1) return;
  const AnnouncementModel& shown = Main();
  if (Reports(shown)) _signalBus->Fire(Analytics::JumbotronSwipeSignal{{shown.CampaignId()}, "switch right"});
  ++requestedIndexOffset;
}

void AnnouncementCarousel::ShowPrevious() {
  if (_announcementService->AnnouncementCount() < 2 || Count() == 0) return;
  // With index 1 and one step back already waiting, 1 - 1 is below 1, so the first announcement is
  // not passed.
  if (IsSecond() && mainMessageIndex + requestedIndexOffset < 1) return;
  const AnnouncementModel& shown = Main();
  if (Reports(shown)) _signalBus->Fire(Analytics::JumbotronSwipeSignal{{shown.CampaignId()}, "switch left"});
  --requestedIndexOffset;
}

void AnnouncementCarousel::OnUpdate() {
  // After the close the slots are empty and must not be filled again, so waiting steps are left
  // alone.
  if (requestedIndexOffset == 0 || !Animator || closed) return;
  // A step starts only from a settled idle state. This spreads several waiting steps over several
  // animations instead of jumping.
  if (!Animator->CurrentState().IsName(idleStateName) || Animator->IsInTransition()) return;
  if (requestedIndexOffset < 0) {
    // The slots get their new content before the trigger starts the animation, so the animation
    // plays with the new page in place. The offset then moves one towards zero.
    RotateAnnouncements(-1);
    ++requestedIndexOffset;
    Animator->SetTrigger(showPreviousTrigger);
  } else {
    RotateAnnouncements(1);
    --requestedIndexOffset;
    Animator->SetTrigger(showNextTrigger);
  }
}

// The added count keeps a step back from the first announcement positive: with four, -1 + 4 + 0
// gives 3. The second carousel does not wrap, because ShowNext and ShowPrevious refuse steps
// beyond its ends.
void AnnouncementCarousel::RotateAnnouncements(std::int32_t offset) {
  mainMessageIndex = Wrap(offset + Count() + mainMessageIndex, Count());
  PopulateAnnouncements();
}

void AnnouncementCarousel::StartDrag(const Engine::Pointer& data) {
  _startDragPosition = data.position;
}

// A drag to the left brings the next announcement: from x 600 to x 400 the movement is -200, which
// calls ShowNext. The length of the drag does not matter.
void AnnouncementCarousel::EndDrag(const Engine::Pointer& data) {
  const float moved = data.position.x - _startDragPosition.x;
  if (moved < 0) {
    ShowNext();
  } else {
    ShowPrevious();
  }
}

void AnnouncementCarousel::ClosePopup() {
  // The flag is set on entry, so a second call sends no second signal or dismissal, and OnUpdate
  // stops paging.
  if (std::exchange(closed, true)) return;
  if (backgroundShadow) backgroundShadow->SetActive(false);
  if (mainAnnouncement) mainAnnouncement->ButtonClickedEvent.RemoveAll(this);
  if (Count() > 0) {
    const AnnouncementModel& shown = Main();
    if (Reports(shown)) _signalBus->Fire(Analytics::JumbotronClosedSignal{{shown.CampaignId()}});
    // A marketing message is dismissed both with the listener, if there is one, and with the SDK.
    // Promotions have no message format and skip this.
    if (shown.announcementSource == AnnouncementSource::Swrve && shown.MessageFormat && messaging) {
      if (Swrve::SwrveMessageListener* listener = messaging->MessageListener())
        listener->OnDismiss(*shown.MessageFormat);
      messaging->Sdk().Dismiss(*shown.MessageFormat);
    }
  }
  for (const Core::Ref<AnnouncementCarouselItem>& item : sortedAnnouncementItems) {
    if (item) item->Reset();
  }
  // The slots were filled from these resources, so they are reset above before the resources go.
  if (_resourceContainer) _resourceContainer->FreeResources();
  // A close by the carousel's own button or the back key has no link to wait for.
  if (!linkPending) CloseCallback()();
  PopupScreenView::ClosePopup();
}

void AnnouncementCarouselV2::Describe(Core::TypeTable<AnnouncementCarouselV2>& type) {
  using Self = AnnouncementCarouselV2;
  type.Base<AnnouncementCarousel>()
      .Inject(&Self::InitLoader)
      .Field("weftPopUpsContainer", &Self::weftPopUpsContainer)
      .Field("prevButton", &Self::prevButton)
      .Field("nextButton", &Self::nextButton);
}

void AnnouncementCarouselV2::SetParams(const std::any& paramsObject) {
  const auto* parameters = std::any_cast<AnnouncementCarouselParameters>(&paramsObject);
  // The loader is set up before the base class fills the slots, because that filling already asks
  // it for pop-ups.
  if (popUpLoader && weftPopUpsContainer && parameters != nullptr) {
    Core::Ref<AnnouncementCarouselV2> self = this;
    popUpLoader->Initialize(
        *weftPopUpsContainer,
        Core::Action<>::Unowned([self, callback = parameters->OnCloseCallback, reported = closeReported] {
          // This goes through the same flag as CloseCallback, so a close reported here is not
          // reported again by a slot or by ClosePopup.
          if (!std::exchange(*reported, true) && callback) callback();
          if (self) {
            // Set before the close starts, because ClosePopup reads it to decide whether it has to
            // report the close itself.
            self->linkPending = true;
            self->StartClosePopup();
          }
        }));
  }
  AnnouncementCarousel::SetParams(paramsObject);
}

void AnnouncementCarouselV2::ResetActivePopUps() {
  if (!popUpLoader) return;
  for (const AnnouncementModel& announcement : _parameters.Announcements) {
    if (announcement.promotionData) popUpLoader->ResetPopUp(announcement.promotionData);
  }
}

// The number of slots a filling waits for: the middle one and each neighbour that exists. With
// three announcements that is 2 at either end and 3 in between; a lone one gives 1. It has to
// match the ready actions that PopulateAnnouncements hands out, or OnPopUpReady never reaches its
// last step.
std::int32_t AnnouncementCarouselV2::PopUpToShowCount() const {
  return 1 + (mainMessageIndex > 0 ? 1 : 0) + (mainMessageIndex < Count() - 1 ? 1 : 0);
}

// Fills the middle slot and its direct neighbours, without wrapping. At an end of the list the
// outer slot stays empty after its reset.
void AnnouncementCarouselV2::PopulateAnnouncements() {
  const std::int32_t count = Count();
  QorLog::LogDebug("PopulateAnnouncements() for CarouselV2- AnnouncementCount: {0}", count);
  if (count == 0 || !mainAnnouncement) return;
  ResetActivePopUps();
  const std::int32_t middle = MiddleSlot();
  const auto slot = [this](std::int32_t index) -> AnnouncementCarouselItem* {
    // Neighbours of the middle may lie outside the list of slots. They come back as null, which
    // each caller tests.
    if (index < 0 || index >= static_cast<std::int32_t>(sortedAnnouncementItems.size())) return nullptr;
    return sortedAnnouncementItems[static_cast<std::size_t>(index)].Get();
  };
  for (const std::int32_t index : {middle, middle - 1, middle + 1}) {
    if (AnnouncementCarouselItem* item = slot(index)) item->Reset();
  }
  // The counter and the filling's number must be set before the first SetMessage, because a
  // marketing message reports itself ready within that call.
  readyCount = 0;
  const std::uint64_t thisFilling = ++filling;
  const auto ready = [this, thisFilling] {
    return Core::Action<>(this, [this, thisFilling] { OnPopUpReady(thisFilling); });
  };
  mainAnnouncement->SetMessage(Main(), *_resourceContainer, CloseCallback(), ready());
  _announcementService->LogAnnouncementShown(Main());
  if (AnnouncementCarouselItem* left = slot(middle - 1); left && mainMessageIndex > 0) {
    left->SetMessage(_parameters.Announcements[static_cast<std::size_t>(mainMessageIndex - 1)],
                     *_resourceContainer, CloseCallback(), ready());
  }
  if (AnnouncementCarouselItem* right = slot(middle + 1); right && mainMessageIndex < count - 1) {
    right->SetMessage(_parameters.Announcements[static_cast<std::size_t>(mainMessageIndex + 1)],
                      *_resourceContainer, CloseCallback(), ready());
  }
  if (prevButton) prevButton->SetActive(mainMessageIndex != 0);
  // With three announcements the next arrow shows at index 0 and 1 and goes at 2. At index 0 it
  // stays on even for a single announcement, where SetParams turns off carouselButtons instead.
  if (nextButton) nextButton->SetActive(mainMessageIndex == 0 || mainMessageIndex != count - 1);
}

void AnnouncementCarouselV2::OnPopUpReady(std::uint64_t ofFilling) {
  // A pop-up of a filling that a page step has replaced counts for nothing.
  if (ofFilling != filling) return;
  QorLog::LogDebug("PopUp ready {0}", readyCount);
  // The work below runs once per filling, on the last report. On the first of three pages two
  // reports are expected: the first makes the count 1 and returns, the second makes it 2 and goes
  // on.
  if (++readyCount != PopUpToShowCount() || !popUpLoader) return;
  // Only the pop-up in the middle is opened to clicks. A marketing message there has no promotion
  // data and needs nothing from the loader.
  if (Main().promotionData) popUpLoader->AllowClickOnActivePopUp(Main().promotionData);
  popUpLoader->CleanUnusedPopUps();
}

void AnnouncementCarouselV2::OnDestroy() {
  QorLog::LogDebug("OnDestroy() CarouselV2");
  AnnouncementCarousel::OnDestroy();
  // While the application shuts down the loader is left alone; otherwise its pop-ups go with the
  // carousel.
  if (popUpLoader && !Core::Runtime::Current().IsShuttingDown()) popUpLoader->CleanAllPopUps();
}

}  // namespace Qor::Modules::Messaging::Announcements
