/*
 * Runs the events hall, the event's machine inside it and the look of the lobby's entrance to it.
 * The hall's view asks for a machine by raising a request, its presenter creates the prefab, and
 * the view's callback hands the model to the new machine. From there the machine's own presenter
 * shows the event's intro, opens the dialogs and removes the machine once its event is over. When
 * the last machine goes, the hall falls back to the coming-soon one. The presenters must listen
 * before data is set or check for it afterwards, since a raised request or notice is not repeated.
 */
#include "app/events/events_hall.h"

#include "app/events/event_popups.h"
#include "app/host_notifications/notifications.h"
#include "app/messaging/messaging_service.h"
#include "app/sublobby/activation_service.h"
#include "app/users/brightwell_user.h"
#include "core/format.h"
#include "core/pattern.h"
#include "core/signal_bus.h"
#include "core/text.h"
#include "plinth/assets/asset_loading_service.h"
#include "plinth/screens/popup_service.h"
#include "plinth/screens/screen_model.h"
#include "plinth/ui/iris_service.h"

namespace Qor::Modules::Events {
namespace {

using Brightwell::Achievements::CollectableEventModel;
using Brightwell::Achievements::EventDialogHidden;
using Brightwell::Achievements::EventDialogShown;
namespace EventUtils = Brightwell::Achievements::EventUtils;

constexpr char kMachinePrefix[] = "machine_events_";
// A whole asset name, not a prefix. It is used when no event is active and after the last machine
// has gone.
constexpr char kComingSoon[] = "machine_events_comingSoon";

// SpringFling reads Spring Fling.
std::string DisplayName(const std::string& shortCode) {
  std::string words;
  for (const char letter : shortCode) {
    // Puts a space before each capital, so SpringFling becomes " Spring Fling" and loses its
    // leading space below. Capitals in a row are split too: USOpen reads U S Open.
    if (letter >= 'A' && letter <= 'Z') words += ' ';
    words += letter;
  }
  if (!words.empty() && words.front() == ' ') words.erase(0, 1);
  // A code that starts in lower case gets a capital, so springFling also reads Spring Fling. Only
  // the letters a to z are changed.
  if (!words.empty() && words.front() >= 'a' && words.front() <= 'z')
    words.front() = static_cast<char>(words.front() - 'a' + 'A');
  return words;
}

}  // namespace

void EventsLobbyView::Describe(Core::TypeTable<EventsLobbyView>& type) {
  type.Base<Component>()
      .Inject(&EventsLobbyView::Init)
      .Field("_animator", &EventsLobbyView::_animator)
      .Field("_textUnlockedLevel", &EventsLobbyView::_textUnlockedLevel)
      .Field("eventTrigger", &EventsLobbyView::eventTrigger);
}

// The spelling of the level differs from the lobby station's, as it always has.
void EventsLobbyView::SetState(bool isActive) {
  if (_animator) _animator->SetTrigger(isActive ? "unlock" : "lock");
  if (eventTrigger) eventTrigger->SetInteractable(isActive);
  // The label matters only while the entrance is locked.
  if (isActive || !_textUnlockedLevel) return;
  // With a configuration whose level is 20 the label reads "Unlock at level 20". Without the
  // service or its configuration no level is known, and the text falls back to "Coming Soon!".
  const auto& config = events ? events->EventsConfig() : std::optional<EventsConfig>();
  _textUnlockedLevel->text =
      config ? Core::Format("Unlock at level {0}", config->AvailableFromLevel) : std::string("Coming Soon!");
}

void EventsSublobbyView::Describe(Core::TypeTable<EventsSublobbyView>& type) {
  type.Base<BaseView>()
      .Field("_container", &EventsSublobbyView::_container)
      .Field("_audioSourceAmbientAndSound", &EventsSublobbyView::_audioSourceAmbientAndSound);
}

// Needs a listener on EventLogoRequested, because the machine is made by whoever answers that
// request.
void EventsSublobbyView::SetData(const Brightwell::Achievements::IEventModel& model) {
  if (!model.Active()) return AddComingSoonMachine();
  // Null for any other kind of event. Its machine is still requested, but the callback then leaves
  // it without data and out of the list.
  const auto* events = dynamic_cast<const CollectableEventModel*>(&model);
  // The template is chosen by the event's code: SpringFling asks for machine_events_SpringFling.
  EventLogoRequested.Raise(kMachinePrefix + model.ShortCode(), _container.Get(),
                           {this, [this, events](Engine::Node* made) {
                              if (made == nullptr || events == nullptr) return;
                              auto* machine = made->Get<EventSublobbyView>();
                              if (machine == nullptr) return;
                              _eventSublobbyViews.emplace_back(*machine);
                              // Added before the data is set, so the hall already listens when the
                              // machine's presenter reacts to that data.
                              machine->Destroyed.Add(this, &EventsSublobbyView::OnEventMachineDestroyed);
                              machine->SetData(*events);
                            }});
}

void EventsSublobbyView::AddComingSoonMachine() {
  // Passes an empty callback, as this machine takes no data. The presenter therefore tests the
  // callback before it calls it.
  EventLogoRequested.Raise(kComingSoon, _container.Get(), {});
}

void EventsSublobbyView::OnEventMachineDestroyed(EventSublobbyView& view) {
  view.Destroyed.RemoveAll(this);
  // Drops the leaving view along with references whose view has already gone, so that the
  // emptiness test below counts only machines still there.
  std::erase_if(_eventSublobbyViews,
                [&view](const Core::Ref<EventSublobbyView>& each) { return each.Get() == &view || !each; });
  if (_eventSublobbyViews.empty()) AddComingSoonMachine();
}

// The hall's ambient sound gives way to the event's music while the event's dialog is open.
void EventsSublobbyPresenter::OnEventDialogShown() {
  if (auto* ambient = View->AudioSourceAmbientAndSound()) ambient->Stop();
}

void EventsSublobbyPresenter::OnEventDialogHidden() {
  if (auto* ambient = View->AudioSourceAmbientAndSound()) ambient->Play();
}

void EventsSublobbyPresenter::Start() {
  iris.Open();
  // Has to come before SetData below, which raises this request during the call. Without a
  // listener the hall would stay empty.
  View->EventLogoRequested.Add(this, &EventsSublobbyPresenter::OnEventLogoRequested);
  subscriptions.push_back(SignalBus->Subscribe<EventDialogShown>(this, [this] { OnEventDialogShown(); }));
  subscriptions.push_back(SignalBus->Subscribe<EventDialogHidden>(this, [this] { OnEventDialogHidden(); }));
  View->SetData(eventModel);
  CheckFTUE();
  messaging.TriggerInappEvent("Lobby.SubLobby.Enter", {{"SublobbyID", EventsService::SublobbyId}},
                              {.immediate = true, .locations = {Messaging::MessagingAppLocations::Sublobby}});
  SignalBus->Fire(Sublobby::SubLobbyOpenedSignal{EventsService::SublobbyId});
}

void EventsSublobbyPresenter::Dispose() {
  View->EventLogoRequested.RemoveAll(this);
  // The signal bus outlives a visit to the hall, so its subscriptions are cancelled here.
  for (Core::Handle& subscription : subscriptions) subscription.Cancel();
}

// The first visit to the hall finishes the events tutorial.
void EventsSublobbyPresenter::CheckFTUE() {
  if (user.IsFTUEComplete(EventsService::TutorialId)) return;
  // Sent only when the tutorial was still open. Completing it on the next line keeps later visits
  // from sending it again.
  analytics.TriggerEventsEnabledSignal();
  user.CompleteFTUE(EventsService::TutorialId);
}

// A template that the bundles lack leaves the hall empty.
void EventsSublobbyPresenter::OnEventLogoRequested(const std::string& assetName, Engine::Node* parent,
                                                   Core::Action<Engine::Node*> callback) {
  if (!assets.AssetExists(assetName)) {
    // Answers with null instead of staying silent, so the one who asked learns that no machine is
    // coming.
    if (callback) callback(nullptr);
    return;
  }
  assets.InstantiatePrefab(assetName, parent, {this, [callback](Engine::Node* made) {
                                                 if (callback) callback(made);
                                               }});
}

void EventSublobbyView::Describe(Core::TypeTable<EventSublobbyView>& type) {
  type.Base<BaseView>()
      .Method("OnStartButtonClick", &EventSublobbyView::OnStartButtonClick)
      .Method("OnInfoButtonClick", &EventSublobbyView::OnInfoButtonClick);
}

void EventSublobbyView::SetData(const CollectableEventModel& model) {
  // Set before the notice goes out, because the presenter's handler reads the model from the view.
  Model = model;
  DataSet.Raise();
}

void EventSublobbyView::Destroy() {
  // Raised while the node still exists, so that listeners can use the view they are given. The
  // hall removes it from its list at this point.
  Destroyed.Raise(*this);
  GetNode().Destroy();
}

void EventSublobbyPresenter::Start() {
  View->StartButtonClicked.Add(this, &EventSublobbyPresenter::OnStartButtonClicked);
  View->InfoButtonClicked.Add(this, &EventSublobbyPresenter::OnInfoButtonClicked);
  // Covers data that arrives after this presenter has started. The check at the end of Start
  // covers data that was set earlier, so the intro is considered in either order.
  View->DataSet.Add(this, &EventSublobbyPresenter::CheckFTUE);
  hidden = SignalBus->Subscribe<EventDialogHidden>(this, &EventSublobbyPresenter::OnEventDialogHidden);
  if (View->Model) CheckFTUE();
}

void EventSublobbyPresenter::Dispose() {
  View->StartButtonClicked.RemoveAll(this);
  View->InfoButtonClicked.RemoveAll(this);
  View->DataSet.RemoveAll(this);
  hidden.Cancel();
}

void EventSublobbyPresenter::CheckFTUE() {
  if (!View->Model) return;
  const std::string code = View->Model->ShortCode();
  // Each event code has its own key, separate from the hall's tutorial: SpringFling gives
  // SpringFlingIntro. A new event therefore brings its own intro even to a player who knows the
  // hall.
  const std::string key = Core::Format("{0}Intro", code);
  if (user.IsFTUEComplete(key)) return;
  analytics.TriggerScreenOpenSignal("FTUE");
  notifications.ShowNotification("event_intro", HostNotifications::HostNotificationType::FTUE,
                                 {.FTUEId = key,
                                  .OnCloseCallback = {this,
                                                      [this, key] {
                                                        // The intro is marked as completed only when it
                                                        // closes. A player who leaves before that sees it
                                                        // again the next time.
                                                        analytics.TriggerScreenCloseSignal("FTUE");
                                                        ShowInfoDialog();
                                                        user.CompleteFTUE(key);
                                                      }},
                                  .BlockTouches = true,
                                  .AutoClose = false,
                                  .Args = {Core::Value(DisplayName(code))}});
}

void EventSublobbyPresenter::OnStartButtonClicked() {
  if (!View->Model) return;
  const std::string name = EventUtils::GetDialogName(*View->Model);
  // Looks both at the queue and at the popup on show, so a repeated press neither opens a second
  // dialog nor reports another click.
  if (PopupService->IsEnqueued(name) || screenModel.CurrentQueuedPopupId() == name) return;
  analytics.TriggerButtonClickSignal("play");
  PopupService->ShowModalScreen(name, {.enqueue = true, .showSpinner = false, .showOverlayOnload = true});
}

void EventSublobbyPresenter::OnInfoButtonClicked() {
  ShowInfoDialog();
  // Reported here and not in ShowInfoDialog, because closing the intro opens the same dialog
  // without a click on the button.
  analytics.TriggerButtonClickSignal("info");
}

void EventSublobbyPresenter::ShowInfoDialog() {
  // The view itself is tested too, since this also runs from the intro's close callback, which may
  // come after the view has gone.
  if (!View || !View->Model) return;
  const std::string code = View->Model->ShortCode();
  Brightwell::Achievements::EventInfoDialogData data;
  data.ShortCode = code;
  data.Source = Brightwell::Achievements::EventInfoDialogSource::Sublobby;
  // Both names are built from the code: SpringFling names SpringFlingDialog here and opens
  // SpringFlingInfoDialog below.
  data.DialogName = code + "Dialog";
  PopupService->ShowModalScreen(code + "InfoDialog", {.enqueue = false,
                                                      .paramsObject = data,
                                                      .hasOwnDarkOverlay = true,
                                                      .showSpinner = false,
                                                      .showOverlayOnload = true});
}

// An event that ended while its dialog was open leaves the hall when the dialog closes.
void EventSublobbyPresenter::OnEventDialogHidden(const EventDialogHidden& signal) {
  // The machine stays if the closed dialog belonged to another event or if its own event is still
  // active.
  if (!View->Model || signal.EventShortCode != View->Model->ShortCode() || View->Model->Active()) return;
  // Goes through the view's Destroy, not the node's, so that the hall hears of it and can bring in
  // the coming-soon machine.
  View->Destroy();
}

}  // namespace Qor::Modules::Events
