// The carousel of announcements that the lobby opens: one large in the middle and its neighbours at the
// sides, paged by arrows and swipes. The first is a ring of marketing messages; the second a row with ends
// that also shows promotion pop-ups.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/announcements/announcement_service.h"
#include "app/announcements/jumbotron_loader.h"
#include "app/messaging/campaign_popup.h"
#include "engine/input/pointer.h"
#include "engine/render/canvas.h"
#include "plinth/ui/timer_view.h"

namespace Qor::Modules::Messaging::Announcements {

// One slot: a marketing message drawn by the configurator, or a promotion's pop-up in its place.
class AnnouncementCarouselItem final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<AnnouncementCarouselItem>& type);
  // A tick is 100 nanoseconds, so 10,000 of them make a millisecond. The division drops the rest:
  // 25,000 ticks give 2.
  static std::int64_t DateToMs(Core::DateTime time) { return time.Ticks() / 10'000; }

  // The slot should be Reset first, since this does not hide what an earlier announcement left
  // behind.
  void SetMessage(const AnnouncementModel& announcement, SwrvePopupResourceContainer& resourceContainer,
                  Core::Action<> onDeeplinkCompletedCallback, Core::Action<> onPopUpAvailable);
  void Reset();
  Engine::Node* WeftPopupTransform() const { return weftPopupTransform.Get(); }
  void SetWeftPopupTransform(Engine::Node* node) { weftPopupTransform = node; }

  Swrve::SwrvePopupConfigurator swrveConfigurator;
  Core::Ref<Engine::Node> timer;
  UI::TimerView timerView;
  // The background size the timer's place was laid out for. Only the width is used, as the top of
  // the ratio in UpdateTimerPosition.
  Engine::Vec2 expectedBackgroundSize{1000, 600};
  // Also the model for a promotion's pop-up, which takes over its parent, position and rotation
  // even while it is hidden.
  Core::Ref<Engine::Node> background;
  // The local scale a promotion's pop-up gets inside the slot, where 1 would leave it unscaled.
  float popUpSizeScale = 0.87f;
  // Raised for the first click only, as the item stops listening to its configurator then.
  Core::Event<> ButtonClickedEvent;

 private:
  void Init(JumbotronPopUpLoader& loader);
  void OnCreate() override;
  void OnDestroy() override;
  void ButtonClicked();
  void UpdateTimerPosition();
  void LoadPromotionPopUp(const AnnouncementModel& announcement, Core::Action<> onPopUpAvailable);

  Core::Ref<JumbotronPopUpLoader> popUpLoader;
  // The pop-up now standing in this slot, or null for a marketing message, an empty slot or a
  // pop-up still being loaded.
  Core::Ref<Engine::Node> weftPopupTransform;
  // The timer's original place, read once in OnCreate and not changed by later fillings.
  Engine::Vec2 timerPosition{};
  Engine::Vec3 timerScale{1};
};

// Holds what both carousels share: the paging queue, the drag handling, the signals and the close.
// A derived carousel changes the filling through PopulateAnnouncements and the limits and
// reporting through IsSecond.
class AnnouncementCarousel : public Plinth::ScreenManagement::PopupScreenView, public Engine::IDragHandler {
 public:
  static void Describe(Core::TypeTable<AnnouncementCarousel>& type);

  void SetParams(const std::any& paramsObject) override;
  void ShowNext();
  void ShowPrevious();
  void StartDrag(const Engine::Pointer& data);
  void EndDrag(const Engine::Pointer& data);
  void ClosePopup() override;
  void OnDragStart(const Engine::Pointer& pointer) override { StartDrag(pointer); }
  void OnDrag(const Engine::Pointer&) override {}
  void OnDragEnd(const Engine::Pointer& pointer) override { EndDrag(pointer); }

  std::int32_t MainMessageIndex() const { return mainMessageIndex; }
  std::int32_t RequestedIndexOffset() const { return requestedIndexOffset; }
  const AnnouncementCarouselParameters& Parameters() const { return _parameters; }

  std::string showNextTrigger = "ShowNext";
  std::string showPreviousTrigger = "ShowPrevious";
  Core::Ref<Engine::Canvas> canvas3D;
  std::string idleStateName = "Idle";
  Core::Ref<AnnouncementCarouselItem> mainAnnouncement;
  std::vector<Core::Ref<AnnouncementCarouselItem>> sortedAnnouncementItems;
  Core::Ref<Engine::Node> carouselButtons;
  Core::Ref<Engine::Node> backgroundShadow;

 protected:
  void Init(IAnnouncementService& announcementService, Core::SignalBus& signalBus,
            Engine::MarketingMessages& sdk, Swrve::SwrveMessagingService& messaging);
  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;

  // Switches on the ends of the row in ShowNext and ShowPrevious, and the signals for promotions
  // in Reports.
  virtual bool IsSecond() const { return false; }
  // Called for the opening and after every page step, so an override must cope with slots that are
  // already filled.
  virtual void PopulateAnnouncements();
  void RotateAnnouncements(std::int32_t offset);
  const AnnouncementModel& Main() const;
  std::int32_t MiddleSlot() const;
  // The first carousel reports only marketing messages.
  bool Reports(const AnnouncementModel& announcement) const {
    return IsSecond() || announcement.announcementSource == AnnouncementSource::Swrve;
  }
  Core::Action<> CloseCallback() const;
  std::int32_t Count() const { return static_cast<std::int32_t>(_parameters.Announcements.size()); }

  Core::Own<SwrvePopupResourceContainer> _resourceContainer;
  AnnouncementCarouselParameters _parameters;
  // The index of the middle announcement in _parameters.Announcements, kept between 0 and Count()
  // - 1 once there is something to show.
  std::int32_t mainMessageIndex = 0;
  // Page steps asked for but not yet taken, positive for next and negative for previous. OnUpdate
  // brings it back to 0 one step at a time.
  std::int32_t requestedIndexOffset = 0;
  Engine::Vec2 _startDragPosition{};
  Core::Ref<IAnnouncementService> _announcementService;
  Core::Ref<Core::SignalBus> _signalBus;
  Core::Ref<Swrve::SwrveMessagingService> messaging;
  // Set by the first ClosePopup and not cleared again, so a carousel closes once.
  bool closed = false;
  // True when the close was started by an announcement's own action, which then reports the close
  // instead of ClosePopup.
  bool linkPending = false;
  // Shared with the actions handed to the slots and the loader, so it stays valid for those that
  // run after the carousel is gone.
  std::shared_ptr<bool> closeReported = std::make_shared<bool>(false);
};

// The second carousel: three slots in a row with ends, and promotions shown as their own pop-ups.
class AnnouncementCarouselV2 final : public AnnouncementCarousel {
 public:
  static void Describe(Core::TypeTable<AnnouncementCarouselV2>& type);

  void SetParams(const std::any& paramsObject) override;

  Core::Ref<Engine::Node> weftPopUpsContainer;
  Core::Ref<Engine::Node> prevButton;
  Core::Ref<Engine::Node> nextButton;

 protected:
  bool IsSecond() const override { return true; }
  void PopulateAnnouncements() override;
  void OnDestroy() override;

 private:
  void InitLoader(JumbotronPopUpLoader& loader) { popUpLoader = &loader; }
  std::int32_t PopUpToShowCount() const;
  // Parks the pop-ups of every promotion in the carousel.
  void ResetActivePopUps();
  void OnPopUpReady(std::uint64_t ofFilling);

  Core::Ref<JumbotronPopUpLoader> popUpLoader;
  // Ready reports received for the current filling, compared with PopUpToShowCount.
  std::int32_t readyCount = 0;
  // Grows by one with each filling. A report carries the number it was made with, so one from
  // filling 4 is dropped once filling 5 has begun.
  std::uint64_t filling = 0;
};

}  // namespace Qor::Modules::Messaging::Announcements
