// The lobby's banner: one valid announcement at a time, each for its display time, with a change animation
// between two pictures. A tap opens the carousel at the announcement shown.
#pragma once

#include <optional>
#include <string>

#include "app/announcements/announcement_service.h"
#include "engine/animation/animator.h"
#include "engine/render/image.h"
#include "engine/scene/component.h"
#include "plinth/ui/navigation.h"
#include "plinth/views/presenter.h"

namespace Qor::Modules::Messaging::Announcements {

// The presenter's base class names the view and the view holds a presenter, so one of them has to
// be declared ahead.
class AnnouncementView;

// Owns the rotation and its timers; the view only draws and passes on taps. After Dispose it stays
// inactive, as nothing sets disposed back.
class AnnouncementPresenter final : public UI::Presenter<AnnouncementView> {
 public:
  AnnouncementPresenter(IAnnouncementService& announcements, Core::SignalBus& bus,
                        Navigation::INavigationService& navigation);

  void RegisterView(AnnouncementView& registered) override;
  void Dispose() override;
  void ShowNextAnnouncement();
  void ShowCurrentAnnouncement();
  void DelayedInitialization();
  // Empty while there is nothing to show. The reference follows the rotation, so copy the value to
  // keep it.
  const std::optional<AnnouncementModel>& CurrentAnnouncement() const { return _currentAnnouncement; }

  // Carries the next picture, or null for the view's default.
  Core::Event<Core::Own<Engine::Sprite>> OnAnnouncementChange;

 private:
  Core::Routine DisplayTimer(std::int32_t seconds);
  Core::Routine WaitToShow();

  IAnnouncementService& _announcementService;
  Core::SignalBus& _signalBus;
  Navigation::INavigationService& _navigationService;
  std::optional<AnnouncementModel> _currentAnnouncement;
  // Refers to the running display timer and is emptied when that ends by itself.
  Core::Handle displayTimer;
  Core::Handle waitToShow;
  Core::Handle delayedSubscription;
  bool disposed = false;
};

class AnnouncementView final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<AnnouncementView>& type);

  // Null selects the default picture; an unchanged picture plays no animation.
  void SetAnnouncementImage(const Core::Own<Engine::Sprite>& texture);
  void ShowCurrentAnnouncement() { OnClicked.Raise(); }

  Core::Event<> OnClicked;

 private:
  // Called through the injection set up in Describe; it has to run before OnStart, which registers
  // the view.
  void Init(Core::Own<UI::Presenter<AnnouncementView>> presenter) { _presenter = std::move(presenter); }
  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;

  Core::Own<UI::Presenter<AnnouncementView>> _presenter;
  Core::Ref<Engine::Image> _currentPromotionImage;
  // Holds the outgoing picture during the change animation.
  Core::Ref<Engine::Image> _oldPromotionImage;
  Core::Own<Engine::Sprite> _defaultTexture;
  Core::Ref<Engine::Animator> _animator;
  // Has to match a trigger in the animator; the Describe entry makes it a field that can be set
  // from outside.
  std::string _changePromotionTrigger = "Change";
};

}  // namespace Qor::Modules::Messaging::Announcements
