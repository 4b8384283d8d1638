// The events hall: its entrance in the lobby, the hall with the running event's machine, and that machine.
#pragma once

#include <string>
#include <vector>

#include "app/events/event_analytics.h"
#include "app/events/event_data.h"
#include "app/events/event_signals.h"
#include "app/events/events_service.h"
#include "engine/animation/animator.h"
#include "engine/audio/sound_source.h"
#include "engine/render/label.h"
#include "engine/ui/widgets.h"
#include "plinth/views/view.h"

namespace Plinth::AssetLoading {
// A name is enough for this and the other forward-declared interfaces, since the header only holds
// or passes references to them. Code that calls their methods has to include their own headers.
class IAssetLoadingService;
}

namespace Plinth::ScreenManagement {
class IScreenModel;
}

namespace Qor::Modules::Messaging {
class IMessagingService;
}

namespace Qor::Modules::Events {

// Locked, with its unlock level, until the feature is open to the player.
class EventsLobbyView final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<EventsLobbyView>& type);

  void SetState(bool isActive);

 private:
  // Has to come before OnStart, which reads the stored service. If it comes later or not at all,
  // the view starts locked.
  void Init(IEventsService& service) { events = service; }
  // An empty reference counts as not available, so the view starts locked instead of reading
  // through null. Availability is asked once here; a level reached afterwards needs another
  // SetState call to show.
  void OnStart() override { SetState(events && events->IsFeatureAvailable()); }

  Core::Ref<Engine::Animator> _animator;
  Core::Ref<Engine::Label> _textUnlockedLevel;
  Core::Ref<Engine::Button> eventTrigger;
  Core::Ref<IEventsService> events;
};

// Declared ahead because the hall keeps references to its machines, while the machine's class is
// defined further down.
class EventSublobbyView;

class EventsSublobbyView final : public Brightwell::Views::BaseView {
 public:
  static void Describe(Core::TypeTable<EventsSublobbyView>& type);

  // Takes the general event interface, whereas a machine's SetData asks for the collectable model
  // itself.
  void SetData(const Brightwell::Achievements::IEventModel& model);
  void AddComingSoonMachine();
  // Has the parameter that EventSublobbyView::Destroyed raises, so it can serve as that event's
  // listener.
  void OnEventMachineDestroyed(EventSublobbyView& view);
  Engine::SoundSource* AudioSourceAmbientAndSound() const { return _audioSourceAmbientAndSound.Get(); }

  // The asset, the parent, and what to hand the object made, or null.
  Core::Event<std::string, Engine::Node*, Core::Action<Engine::Node*>> EventLogoRequested;

 private:
  Core::Ref<Engine::Node> _container;
  Core::Ref<Engine::SoundSource> _audioSourceAmbientAndSound;
  std::vector<Core::Ref<EventSublobbyView>> _eventSublobbyViews;
};

class EventsSublobbyPresenter final : public Brightwell::Views::BasePresenter<EventsSublobbyView> {
 public:
  // The services, the user and the model are kept as plain references, so they must outlive the
  // presenter.
  EventsSublobbyPresenter(Plinth::AssetLoading::IAssetLoadingService& assets,
                          Brightwell::Achievements::CollectableEventModel& eventModel,
                          UI::Iris::IUIIrisService& iris, Messaging::IMessagingService& messaging,
                          BrightwellUsers::IBrightwellUser& user, EventsAnalyticsService& analytics)
      : assets(assets),
        eventModel(eventModel),
        iris(iris),
        messaging(messaging),
        user(user),
        analytics(analytics) {}

  void Start() override;
  void Dispose() override;

 private:
  void CheckFTUE();
  // Matches the parameters of EventLogoRequested. The callback may be handed null when no object
  // was made, so whoever supplies it must accept that.
  void OnEventLogoRequested(const std::string& assetName, Engine::Node* parent,
                            Core::Action<Engine::Node*> callback);
  void OnEventDialogShown();
  void OnEventDialogHidden();

  Plinth::AssetLoading::IAssetLoadingService& assets;
  Brightwell::Achievements::CollectableEventModel& eventModel;
  UI::Iris::IUIIrisService& iris;
  Messaging::IMessagingService& messaging;
  BrightwellUsers::IBrightwellUser& user;
  EventsAnalyticsService& analytics;
  std::vector<Core::Handle> subscriptions;
};

// The machine of the running event, with its start and information buttons.
class EventSublobbyView final : public Brightwell::Views::BaseView {
 public:
  static void Describe(Core::TypeTable<EventSublobbyView>& type);

  void SetData(const Brightwell::Achievements::CollectableEventModel& model);
  // The view only turns the click into an event. What starting means is left to the presenter's
  // OnStartButtonClicked, and the information button is split in the same way.
  void OnStartButtonClick() { StartButtonClicked.Raise(); }
  void OnInfoButtonClick() { InfoButtonClicked.Raise(); }
  void Destroy();

  Core::Event<> StartButtonClicked;
  Core::Event<> InfoButtonClicked;
  // Passes the machine itself, because the hall holds a list of them and has to know which one has
  // gone.
  Core::Event<EventSublobbyView&> Destroyed;
  // The model is const here, so code that reaches the event through this view can read it but not
  // change its progress.
  Core::Ref<const Brightwell::Achievements::CollectableEventModel> Model;
  // Set once the model is known.
  Core::Event<> DataSet;
};

class EventSublobbyPresenter final : public Brightwell::Views::BasePresenter<EventSublobbyView> {
 public:
  EventSublobbyPresenter(BrightwellUsers::IBrightwellUser& user,
                         HostNotifications::IHostNotificationsService& notifications,
                         Plinth::ScreenManagement::IScreenModel& screenModel,
                         Brightwell::Achievements::BaseEventAnalyticsService& analytics)
      : user(user), notifications(notifications), screenModel(screenModel), analytics(analytics) {}

  void Start() override;
  void Dispose() override;
  // Public, unlike the method of the same name in the hall's presenter, so code outside this
  // presenter can ask for the check as well.
  void CheckFTUE();

 private:
  void OnStartButtonClicked();
  void OnInfoButtonClicked();
  void ShowInfoDialog();
  void OnEventDialogHidden(const Brightwell::Achievements::EventDialogHidden& signal);

  BrightwellUsers::IBrightwellUser& user;
  HostNotifications::IHostNotificationsService& notifications;
  Plinth::ScreenManagement::IScreenModel& screenModel;
  Brightwell::Achievements::BaseEventAnalyticsService& analytics;
  Core::Handle hidden;
};

}  // namespace Qor::Modules::Events
