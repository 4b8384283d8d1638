/*
 * Keeps, for each event name, the handlers registered under it and carries events to them in the
 * order they joined. An event goes out at once through TriggerEvent, or waits in a queue that the
 * late update drains through the same method. Registration has to come first, since both ways turn
 * down a name that is not in the table. The last part builds an event from a class name and one
 * argument, for callers that know it only as text.
 */
#include "games/juniper_bingo/events.h"

#include <functional>
#include <typeinfo>
#include <unordered_map>

#include "core/runtime.h"
#include "core/text.h"
#include "core/type_info.h"

namespace Games::JuniperBingo {

// The cast finds out whether the listener is also a Core::Object. If so, IsAlive follows that
// object through the Ref; if not, the handler counts as alive while it is held, so such a listener
// has to detach before it is destroyed.
BingoEventHandler::BingoEventHandler(IBingoEventListener& listener)
    : listener(&listener), owner(dynamic_cast<const Core::Object*>(&listener)) {
  if (owner != nullptr) alive = owner;
}

bool BingoEventHandler::operator()(const IBingoEvent& evt) const {
  // A default-built handler has no listener and stops here too. False lets the delivery go on to
  // the next handler.
  if (!IsAlive()) return false;
  return listener->HandleEvent(evt);
}

void BingoEventManager::Describe(Core::TypeTable<BingoEventManager>& type) {
  type.Base<Engine::Component>()
      .Field("LimitQueueProcesing", &BingoEventManager::LimitQueueProcesing)
      .Field("QueueProcessTime", &BingoEventManager::QueueProcessTime);
}

bool BingoEventManager::AddListener(IBingoEventListener* listener, std::string_view eventName,
                                    const BingoEventHandler& handler) {
  if (listener == nullptr || eventName.empty()) {
    Core::LogError("Event Manager: AddListener failed due to no listener or event name specified.");
    return false;
  }
  auto found = m_listenerTable.find(eventName);
  if (found == m_listenerTable.end())
    found = m_listenerTable.emplace(std::string(eventName), std::vector<BingoEventHandler>{}).first;
  std::vector<BingoEventHandler>& handlers = found->second;
  // A listener whose object has gone no longer holds its place: a new one made where it was must be heard.
  std::erase_if(handlers, [](const BingoEventHandler& held) { return !held.IsAlive(); });
  // Handlers compare by listener address alone, so one listener holds at most one place per name
  // and hears an event once.
  if (std::ranges::find(handlers, handler) != handlers.end()) {
    Core::LogWarning(Core::Format("Event Manager: Listener: {0} is already in list for event: {1}",
                                  Core::ShortName(typeid(*listener)), eventName));
    return false;
  }
  handlers.push_back(handler);
  return true;
}

bool BingoEventManager::AddListener(IBingoEventListener* listener, std::string_view eventName) {
  // A null listener cannot be bound, so an empty handler goes along and the other overload logs
  // the error.
  if (listener == nullptr) return AddListener(listener, eventName, BingoEventHandler());
  return AddListener(listener, eventName, BingoEventHandler(*listener));
}

bool BingoEventManager::DetachListener(IBingoEventListener*, std::string_view eventName,
                                       const BingoEventHandler& handler) {
  const auto found = m_listenerTable.find(eventName);
  if (found == m_listenerTable.end()) return false;
  std::vector<BingoEventHandler>& handlers = found->second;
  const auto match = std::ranges::find(handlers, handler);
  if (match == handlers.end()) return false;
  // The name stays in the table even when its last handler goes, so TriggerEvent still answers
  // true for it and QueueEvent still accepts it.
  handlers.erase(match);
  return true;
}

bool BingoEventManager::DetachListener(IBingoEventListener* listener, std::string_view eventName) {
  if (listener == nullptr) return false;
  return DetachListener(listener, eventName, BingoEventHandler(*listener));
}

bool BingoEventManager::DetachAllListeners() {
  m_listenerTable.clear();
  // Waiting events go too; left in the queue, they would find an empty table and each be logged as
  // an error.
  m_eventQueue.clear();
  return true;
}

bool BingoEventManager::DetachAllListeners(std::string_view eventName) {
  const auto found = m_listenerTable.find(eventName);
  if (found == m_listenerTable.end()) return false;
  // Only the handlers go. The name and its queued events stay, and those events then reach nobody
  // unless a listener registers again first.
  found->second.clear();
  return true;
}

// True means that the name is in the table, not that a listener took the event.
bool BingoEventManager::TriggerEvent(const IBingoEvent& evt) {
  const std::string name = evt.GetName();
  const auto found = m_listenerTable.find(name);
  if (found == m_listenerTable.end()) return false;
  Core::Log(Core::LogLevel::Debug, "Triggering Event: " + name);
  // A copy, so that a listener that goes away while the event travels does not disturb the walk.
  const std::vector<BingoEventHandler> handlers = found->second;
  // Handlers detached during the walk are still in the copy and are called if alive, while those
  // added wait for the next event.
  for (const BingoEventHandler& handler : handlers) {
    if (handler(evt)) break;
  }
  return true;
}

bool BingoEventManager::QueueEvent(std::shared_ptr<const IBingoEvent> evt) {
  if (evt == nullptr) return false;
  const std::string name = evt->GetName();
  // The check is made on queueing, so for a name new to the table a listener that registers later
  // in the frame is too late.
  if (!m_listenerTable.contains(name)) {
    Core::LogError("EventManager: QueueEvent failed due to no listeners for event: " + name);
    return false;
  }
  m_eventQueue.push_back(std::move(evt));
  return true;
}

void BingoEventManager::ProcessQueue(float frameSeconds) {
  float spent = 0;
  // With the limit on, each event is charged a whole frame's length, not its measured time. At
  // 0.02 s a frame and a QueueProcessTime of 0.05, the sums 0, 0.02 and 0.04 pass and 0.06 does
  // not, so three events run and the rest wait. With the limit off, events that listeners queue
  // meanwhile run in this same call, so such a chain has to end by itself.
  while (!m_eventQueue.empty() && (!LimitQueueProcesing || spent <= QueueProcessTime)) {
    const std::shared_ptr<const IBingoEvent> next = m_eventQueue.front();
    // Taken out before delivery, because a listener may queue more or clear the queue; the shared
    // pointer keeps the event alive meanwhile.
    m_eventQueue.pop_front();
    if (!TriggerEvent(*next)) Core::LogError("Error when processing event: " + next->GetName());
    if (LimitQueueProcesing) spent += frameSeconds;
  }
}

void BingoEventManager::OnLateUpdate() {
  ProcessQueue(Core::Time().delta);
}

void ListenFor(IBingoEventListener& listener, std::initializer_list<std::string_view> names) {
  BingoEventManager& bus = BingoEventManager::Instance();
  for (std::string_view name : names) bus.AddListener(&listener, name);
}

void StopListeningFor(IBingoEventListener& listener, std::initializer_list<std::string_view> names) {
  if (!BingoEventManager::Exists()) return;
  BingoEventManager& bus = BingoEventManager::Instance();
  for (std::string_view name : names) bus.DetachListener(&listener, name);
}

namespace {

using Factory = std::function<std::shared_ptr<IBingoEvent>(const EventArgument&)>;

template <class Event>
Factory Plain() {
  return [](const EventArgument& argument) -> std::shared_ptr<IBingoEvent> {
    if (argument.kind != EventArgument::Kind::None) return nullptr;
    return std::make_shared<Event>();
  };
}

// The event's constructor converts the number: 2 becomes a Delay of 2.0 in BingoNewBallEvent and a
// 64-bit NewBalance in BingoUpdateBalanceEvent. Another kind of argument, None included, gives
// null, not a default of zero.
template <class Event>
Factory WithInt() {
  return [](const EventArgument& argument) -> std::shared_ptr<IBingoEvent> {
    if (argument.kind != EventArgument::Kind::Int) return nullptr;
    return std::make_shared<Event>(argument.number);
  };
}

template <class Event>
Factory WithBool() {
  return [](const EventArgument& argument) -> std::shared_ptr<IBingoEvent> {
    if (argument.kind != EventArgument::Kind::Bool) return nullptr;
    return std::make_shared<Event>(argument.flag);
  };
}

// The key is a view of the class's static kName, which outlives the table, so the text needs no
// copy.
template <class Event>
std::pair<std::string_view, Factory> Entry(Factory factory) {
  return {Event::Name(), std::move(factory)};
}

}  // namespace

std::shared_ptr<IBingoEvent> MakeEventByName(std::string_view name, const EventArgument& argument) {
  // Every event of the catalogue that takes nothing, or one number, flag or scene object; a number also
  // stands for a speed, a delay or a balance.
  static const std::unordered_map<std::string_view, Factory> factories{
      Entry<BingoGameStartRequestEvent>(Plain<BingoGameStartRequestEvent>()),
      Entry<BingoGameStartResponseEvent>(WithBool<BingoGameStartResponseEvent>()),
      Entry<BingoGameStartEvent>(Plain<BingoGameStartEvent>()),
      Entry<BingoBallsPopulatedEvent>(Plain<BingoBallsPopulatedEvent>()),
      Entry<BingoGameStartAnimationFinishedEvent>(Plain<BingoGameStartAnimationFinishedEvent>()),
      Entry<BingoGameSetupEvent>(Plain<BingoGameSetupEvent>()),
      Entry<BingoGameFinishedEvent>(WithBool<BingoGameFinishedEvent>()),
      Entry<BingoGameEndAnimationEvent>(Plain<BingoGameEndAnimationEvent>()),
      Entry<BingoGameResultsEvent>(Plain<BingoGameResultsEvent>()),
      Entry<BingoGameRequestResetEvent>([](const EventArgument& argument) -> std::shared_ptr<IBingoEvent> {
        if (argument.kind != EventArgument::Kind::SceneObject) return nullptr;
        return std::make_shared<BingoGameRequestResetEvent>(argument.node);
      }),
      Entry<BingoGameResetEvent>(Plain<BingoGameResetEvent>()),
      Entry<BingoBoardResetEvent>(Plain<BingoBoardResetEvent>()),
      Entry<BingoChangeGameSpeedEvent>(WithInt<BingoChangeGameSpeedEvent>()),
      Entry<BingoPauseToggleEvent>(WithBool<BingoPauseToggleEvent>()),
      Entry<BingoHopperHideBallsEvent>(WithBool<BingoHopperHideBallsEvent>()),
      Entry<BingoPopulateCardEvent>(Plain<BingoPopulateCardEvent>()),
      Entry<BingoSetupCardValueChange>(WithInt<BingoSetupCardValueChange>()),
      Entry<BingoSetupCardNumberChange>(WithInt<BingoSetupCardNumberChange>()),
      Entry<BingoNumberSelectedEvent>(WithInt<BingoNumberSelectedEvent>()),
      Entry<BingoNumberWillExpireEvent>(WithInt<BingoNumberWillExpireEvent>()),
      Entry<BingoNumberExpiredEvent>(WithInt<BingoNumberExpiredEvent>()),
      Entry<BingoSwitchCardEvent>(WithInt<BingoSwitchCardEvent>()),
      Entry<BingoNewBallEvent>(WithInt<BingoNewBallEvent>()),
      Entry<BingoCallBonusBallEvent>(Plain<BingoCallBonusBallEvent>()),
      Entry<BingoBonusBallsStartingEvent>(Plain<BingoBonusBallsStartingEvent>()),
      Entry<BingoQueueAdditionalBall>(Plain<BingoQueueAdditionalBall>()),
      Entry<BingoEliminateNumberEvent>(WithInt<BingoEliminateNumberEvent>()),
      Entry<BingoUpdateBalanceEvent>(WithInt<BingoUpdateBalanceEvent>()),
      Entry<BingoPurchaseRocketRequest>(Plain<BingoPurchaseRocketRequest>()),
      Entry<BingoPurchaseRocketResponse>(WithBool<BingoPurchaseRocketResponse>()),
      Entry<BingoPurchaseExtraBallsRequest>(WithInt<BingoPurchaseExtraBallsRequest>()),
      Entry<BingoPurchaseExtraBallsResponse>(WithBool<BingoPurchaseExtraBallsResponse>()),
      Entry<BingoContinueGameEvent>(WithInt<BingoContinueGameEvent>()),
      Entry<BingoPauseMusicEvent>(WithBool<BingoPauseMusicEvent>()),
      Entry<BingoWildModeStartedEvent>(Plain<BingoWildModeStartedEvent>()),
      Entry<BingoWildModeEndedEvent>(Plain<BingoWildModeEndedEvent>()),
      Entry<BingoKickOutOfCountdownEvent>(Plain<BingoKickOutOfCountdownEvent>()),
  };
  // The match is exact, case included. A wrong argument kind also gives null, so callers cannot
  // tell it from an unknown name and have to test the result before use.
  const auto found = factories.find(name);
  return found == factories.end() ? nullptr : found->second(argument);
}

}  // namespace Games::JuniperBingo
