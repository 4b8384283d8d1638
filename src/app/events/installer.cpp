/*
 * Binds the collectable event core and the events hall into the container, and adds their
 * installers and views to the type registry. AchievementsInstaller covers the model, the network
 * and event services, the dialogs and their signals; EventsInstaller covers the hall and the
 * service that opens it. The second leans on the first, because EventsService and the hall's
 * presenter take the CollectableEventModel bound there. Register needs no container and only adds
 * types.
 */
#include "app/events/installer.h"

#include "app/audio/music.h"
#include "app/events/achievement_tracking.h"
#include "app/events/event_analytics.h"
#include "app/events/event_debug_panel.h"
#include "app/events/event_dialogs.h"
#include "app/events/event_network.h"
#include "app/events/event_panel.h"
#include "app/events/event_popups.h"
#include "app/events/event_services.h"
#include "app/events/event_signals.h"
#include "app/events/events_hall.h"
#include "app/events/events_service.h"
#include "app/host_notifications/notifications.h"
#include "app/hud/hud_controller.h"
#include "app/messaging/messaging_service.h"
#include "app/sublobby/sublobby_activation.h"
#include "app/users/brightwell_user.h"
#include "core/type_registry.h"
#include "plinth/assets/asset_loading_service.h"
#include "plinth/balance/balance_service.h"
#include "plinth/feature_config/feature_config_model.h"
#include "plinth/progressions/progressions_model.h"
#include "plinth/screens/popup_service.h"
#include "plinth/screens/screen_model.h"
#include "plinth/ui/iris_service.h"

namespace Qor::Brightwell::Achievements {

void AchievementsInstaller::InstallBindings(Core::Container& container) {
  container.Bind<AchievementTrackingService>().As<IAchievementTrackingService>();
  container.Bind<EventNetworkService>().As<IEventNetworkService, IBaseItemNetworkService>();
  // One binding answers for five types, from the concrete model that EventsService takes to the
  // plain IEventModel that the hall view accepts. Removing a name breaks whoever asks by it.
  container.Bind<CollectableEventModel>()
      .As<CollectableEventModel, ICollectableEventModel, IQuestEventModel<CollectableEvent>,
          IEventModelOf<CollectableEvent>, IEventModel>();
  container.Bind<CollectableEventService>()
      .As<ICollectableEventService, IQuestEventService<CollectableEvent>, IEventService<CollectableEvent>,
          CollectableEventService>()
      .Eager();
  // Bound under no interface, so it relies on Eager to be created at all.
  container.Bind<CollectableEventDebugPanel>().Eager();
  // The machine's presenter asks for exactly this type, so the two more specific analytics
  // bindings below do not replace it.
  container.Bind<BaseEventAnalyticsService>().As<BaseEventAnalyticsService>();
  container.Bind<QuestEventAnalyticsService>().As<QuestEventAnalyticsService>();
  container.Bind<CollectableEventAnalyticsService>().As<CollectableEventAnalyticsService>();
  using Views::BindViewToPresenter;
  // A new dialog needs a pairing here and its view in Register as well.
  BindViewToPresenter<CollectableEventPanelView, CollectableEventPanelPresenter>(container);
  BindViewToPresenter<CollectableEventDialogView, CollectableEventDialogPresenter>(container);
  BindViewToPresenter<CollectableEventGiftboxDialogView, CollectableEventGiftboxDialogPresenter>(container);
  BindViewToPresenter<CollectableEventRewardDialogView, CollectableEventRewardDialogPresenter>(container);
  BindViewToPresenter<EventInfoDialogView, EventInfoDialogPresenter>(container);
  BindViewToPresenter<EventCompletionDialogView, EventCompletionDialogPresenter>(container);
  // EventDialogHidden is what the machine's presenter handles, so the hall depends on this
  // declaration too.
  container
      .DeclareSignal<TopBarEventsPanelShow, TopBarEventsPanelHide, EventDialogShown, EventDialogHidden>();
  container.DeclareSignal<EventScreenAnalyticSignal, EventButtonClickAnalyticSignal,
                          CollectableEventItemDroppedAnalyticSignal, CollectableEventNodeAnalyticSignal,
                          CollectableEventNodeRewardCompletionAnalyticSignal,
                          CollectableEventMinBetPopupAnalyticSignal>();
}

}  // namespace Qor::Brightwell::Achievements

namespace Qor::Modules::Events {

void EventsInstaller::InstallBindings(Core::Container& container) {
  // Bound under the class as well as the interface, because ShowLobbyEventsFTUETask calls
  // GoToLobbyHall, which IEventsService does not offer.
  container.Bind<EventsService>().As<IEventsService, EventsService>().Eager();
  container.Bind<EventsAnalyticsService>().As<EventsAnalyticsService>().Eager();
  // Fired by EventsAnalyticsService::TriggerEventsEnabledSignal, bound just above.
  container.DeclareSignal<EventsEnabledAnalyticSignal>();
  Brightwell::Views::BindViewToPresenter<EventsSublobbyView, EventsSublobbyPresenter>(container);
  Brightwell::Views::BindViewToPresenter<EventSublobbyView, EventSublobbyPresenter>(container);
}

void Register(Core::TypeRegistry& registry) {
  using namespace Brightwell::Achievements;
  // Presenters and services are left out, as they come from the container.
  registry
      .Add<EventsInstaller, AchievementsInstaller, EventsLobbyView, EventsSublobbyView, EventSublobbyView>();
  // Being listed does not imply a presenter: the quest, item and achievement views have no pairing
  // above.
  registry
      .Add<CollectableEventQuestView, CollectableEventItemView, CollectableEventAchievementView,
           CollectableEventDialogView, CollectableEventGiftboxDialogView, CollectableEventRewardDialogView,
           EventCompletionDialogView, EventInfoDialogView, CollectableEventPanelView, TopBarEventsItem>();
}

}  // namespace Qor::Modules::Events
