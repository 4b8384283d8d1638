// The bingo game's bus and every event that travels on it. Components never call each other for news: they
// register for event names and fire event objects.
#pragma once

#include <cstdint>
#include <deque>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <map>
#include "core/value.h"
#include "engine/scene/scene_singleton.h"

namespace Games::JuniperBingo {

CORE_ENUM(BINGO_LETTER, B, I, N, G, O, ERROR);
CORE_ENUM(BINGO_BALL_SCORE_STATE, UNPLAYED, PLAYED, SELECTED, BONUS, SPECIAL, FAKEDAUBED, EXPIRED);
CORE_ENUM(BINGO_PAUSE_STATE, PLAYER, APPLICATION, MINIGAME, FANFARE, DIALOG, HELP);

class BingoBall;
class BingoCard;
class BingoCardNumber;

class IBingoEvent {
 public:
  virtual ~IBingoEvent() = default;
  // The key under which listeners register: the class's own name.
  virtual std::string GetName() const = 0;
  virtual Core::Value GetData() const { return {}; }
};

class IBingoEventListener {
 public:
  virtual ~IBingoEventListener() = default;
  // True would stop the delivery to later listeners; every listener of the game answers false.
  virtual bool HandleEvent(const IBingoEvent& evt) = 0;
  // Detaches what the listener registered, while the bus still exists.
  virtual bool CleanupListeners() = 0;
};

// One listener's HandleEvent, as the bus keeps it. Two are equal when they bind the same listener.
class BingoEventHandler {
 public:
  BingoEventHandler() = default;
  explicit BingoEventHandler(IBingoEventListener& listener);

  bool operator()(const IBingoEvent& evt) const;
  bool operator==(const BingoEventHandler& other) const { return listener == other.listener; }
  // False once the listener's object has gone.
  bool IsAlive() const { return listener != nullptr && (owner == nullptr || static_cast<bool>(alive)); }

 private:
  IBingoEventListener* listener = nullptr;
  const Core::Object* owner = nullptr;
  Core::Ref<const Core::Object> alive;
};

// The game's typed bus. Queued events are delivered at the bus's late update, once every frame after all
// components have updated.
class BingoEventManager final : public Engine::SceneSingleton<BingoEventManager> {
 public:
  static void Describe(Core::TypeTable<BingoEventManager>& type);

  bool AddListener(IBingoEventListener* listener, std::string_view eventName,
                   const BingoEventHandler& handler);
  bool AddListener(IBingoEventListener* listener, std::string_view eventName);
  bool DetachListener(IBingoEventListener* listener, std::string_view eventName,
                      const BingoEventHandler& handler);
  bool DetachListener(IBingoEventListener* listener, std::string_view eventName);
  bool DetachAllListeners();
  bool DetachAllListeners(std::string_view eventName);
  bool TriggerEvent(const IBingoEvent& evt);
  bool QueueEvent(std::shared_ptr<const IBingoEvent> evt);

  // Runs what the queue holds; the frame does this by itself.
  void ProcessQueue(float frameSeconds);

  bool LimitQueueProcesing = false;
  float QueueProcessTime = 0;

 private:
  void OnLateUpdate() override;
  void OnDestroyInstance() override { DetachAllListeners(); }

  std::map<std::string, std::vector<BingoEventHandler>, std::less<>> m_listenerTable;
  std::deque<std::shared_ptr<const IBingoEvent>> m_eventQueue;
};

// Registers a listener for names, and detaches it again only while the bus is there.
void ListenFor(IBingoEventListener& listener, std::initializer_list<std::string_view> names);
void StopListeningFor(IBingoEventListener& listener, std::initializer_list<std::string_view> names);
// An event raised while the game is torn down, as by a routine ending in that frame, reaches nobody: it makes
// no new bus outside the game, which the next visit would find in its way.
inline bool Trigger(const IBingoEvent& evt) {
  return BingoEventManager::Exists() && BingoEventManager::Instance().TriggerEvent(evt);
}
template <class Event, class... Arguments>
bool Queue(Arguments&&... arguments) {
  return BingoEventManager::Exists() && BingoEventManager::Instance().QueueEvent(
                                            std::make_shared<Event>(std::forward<Arguments>(arguments)...));
}

// The name of each event class is its own.
template <class Self>
class BingoEvent : public IBingoEvent {
 public:
  std::string GetName() const override { return Self::kName; }
  static constexpr std::string_view Name() { return Self::kName; }
};

#define JUNIPER_BINGO_EVENT(Class)         \
  struct Class final : BingoEvent<Class> { \
    static constexpr char kName[] = #Class;

JUNIPER_BINGO_EVENT(BingoGameStartRequestEvent)
};
JUNIPER_BINGO_EVENT(BingoGameStartResponseEvent)
explicit BingoGameStartResponseEvent(bool success) : PurchaseSuccess(success) {}
bool PurchaseSuccess;
}
;
JUNIPER_BINGO_EVENT(BingoGameStartEvent)
}
;
JUNIPER_BINGO_EVENT(BingoBallsPopulatedEvent)
}
;
JUNIPER_BINGO_EVENT(BingoGameStartAnimationFinishedEvent)
}
;
JUNIPER_BINGO_EVENT(BingoGameSetupEvent)
}
;
JUNIPER_BINGO_EVENT(BingoGameFinishedEvent)
explicit BingoGameFinishedEvent(bool shiftBalls) : ShiftBalls(shiftBalls) {}
bool ShiftBalls;
}
;
JUNIPER_BINGO_EVENT(BingoGameEndAnimationEvent)
}
;
JUNIPER_BINGO_EVENT(BingoGameResultsEvent)
}
;
JUNIPER_BINGO_EVENT(BingoGameRequestResetEvent)
explicit BingoGameRequestResetEvent(Core::Ref<Engine::Node> requester) : Requester(std::move(requester)) {}
Core::Ref<Engine::Node> Requester;
}
;
JUNIPER_BINGO_EVENT(BingoGameResetEvent)
}
;
JUNIPER_BINGO_EVENT(BingoBoardResetEvent)
}
;
JUNIPER_BINGO_EVENT(BingoChangeGameSpeedEvent)
explicit BingoChangeGameSpeedEvent(float speed) : GameSpeed(speed) {}
Core::Value GetData() const override {
  return GameSpeed;
}
float GameSpeed;
}
;
JUNIPER_BINGO_EVENT(BingoPauseToggleEvent)
explicit BingoPauseToggleEvent(bool paused) : IsPaused(paused) {}
Core::Value GetData() const override {
  return IsPaused;
}
bool IsPaused;
}
;
JUNIPER_BINGO_EVENT(BingoPauseEvent)
BingoPauseEvent(BINGO_PAUSE_STATE type, bool paused) : PauseType(type), IsPaused(paused) {}
BINGO_PAUSE_STATE PauseType;
bool IsPaused;
}
;
JUNIPER_BINGO_EVENT(BingoHopperHideBallsEvent)
explicit BingoHopperHideBallsEvent(bool hide) : HideBalls(hide) {}
Core::Value GetData() const override {
  return HideBalls;
}
bool HideBalls;
}
;
JUNIPER_BINGO_EVENT(BingoPopulateCardEvent)
}
;
JUNIPER_BINGO_EVENT(BingoSetupCardValueChange)
explicit BingoSetupCardValueChange(std::int32_t change) : ValueChange(change) {}
Core::Value GetData() const override {
  return ValueChange;
}
std::int32_t ValueChange;
}
;
JUNIPER_BINGO_EVENT(BingoSetupCardNumberChange)
explicit BingoSetupCardNumberChange(std::int32_t count) : CardNumber(count) {}
Core::Value GetData() const override {
  return CardNumber;
}
std::int32_t CardNumber;
}
;
JUNIPER_BINGO_EVENT(BingoNumberSelectedEvent)
explicit BingoNumberSelectedEvent(std::int32_t number) : SelectedNumber(number) {}
Core::Value GetData() const override {
  return SelectedNumber;
}
std::int32_t SelectedNumber;
}
;
JUNIPER_BINGO_EVENT(BingoNumberWillExpireEvent)
explicit BingoNumberWillExpireEvent(std::int32_t number) : Number(number) {}
Core::Value GetData() const override {
  return Number;
}
std::int32_t Number;
}
;
JUNIPER_BINGO_EVENT(BingoNumberExpiredEvent)
explicit BingoNumberExpiredEvent(std::int32_t number) : Number(number) {}
Core::Value GetData() const override {
  return Number;
}
std::int32_t Number;
}
;
JUNIPER_BINGO_EVENT(BingoSwitchCardEvent)
explicit BingoSwitchCardEvent(std::int32_t selected) : SelectedCard(selected) {}
Core::Value GetData() const override {
  return SelectedCard;
}
std::int32_t SelectedCard;
}
;
JUNIPER_BINGO_EVENT(BingoNewBallEvent)
explicit BingoNewBallEvent(float delay) : Delay(delay) {}
float Delay;
}
;
JUNIPER_BINGO_EVENT(BingoBallPickEvent)
BingoBallPickEvent(std::shared_ptr<BingoBall> ball, bool autoSelect, bool preview, bool callBall)
    : BallPicked(std::move(ball)), AutoSelect(autoSelect), Preview(preview), CallBall(callBall) {}
std::shared_ptr<BingoBall> BallPicked;
bool AutoSelect;
bool Preview;
bool CallBall;
}
;
JUNIPER_BINGO_EVENT(BingoCallBonusBallEvent)
}
;
JUNIPER_BINGO_EVENT(BingoBonusBallsStartingEvent)
}
;
JUNIPER_BINGO_EVENT(BingoBallQueueEvent)
BingoBallQueueEvent(std::shared_ptr<BingoBall> ball, bool preQueue, bool bonusCall)
    : BallQueued(std::move(ball)), PreQueue(preQueue), BonusCall(bonusCall) {}
std::shared_ptr<BingoBall> BallQueued;
bool PreQueue;
bool BonusCall;
}
;
JUNIPER_BINGO_EVENT(BingoGotBingoEvent)
BingoGotBingoEvent(std::int32_t style, Core::Ref<BingoCard> card,
                   std::optional<std::uint64_t> wonThisDaub = {})
    : BingoStyle(style), Card(std::move(card)), BingosWonThisDaub(wonThisDaub) {}
std::int32_t TotalBingos() const {
  return BingoStyle;
}
std::int32_t BingoStyle;
Core::Ref<BingoCard> Card;
std::optional<std::uint64_t> BingosWonThisDaub;
std::int32_t NewBingos = 0;
}
;
JUNIPER_BINGO_EVENT(BingoGotBonusBingoEvent)
explicit BingoGotBonusBingoEvent(Core::Ref<BingoCard> card) : Card(std::move(card)) {}
Core::Ref<BingoCard> Card;
}
;
JUNIPER_BINGO_EVENT(BingoGotBonusEvent)
BingoGotBonusEvent(std::int32_t parentCard, Core::Ref<BingoCardNumber> number)
    : ParentCard(parentCard), BonusCardNumber(std::move(number)) {}
std::int32_t ParentCard;
Core::Ref<BingoCardNumber> BonusCardNumber;
}
;
JUNIPER_BINGO_EVENT(BingoGotPrizeEvent)
BingoGotPrizeEvent(std::int32_t parentCard, Core::Ref<BingoCardNumber> number, std::int32_t amount)
    : ParentCard(parentCard), PrizeCardNumber(std::move(number)), PrizeAmount(amount) {}
std::int32_t ParentCard;
Core::Ref<BingoCardNumber> PrizeCardNumber;
std::int32_t PrizeAmount;
}
;
JUNIPER_BINGO_EVENT(BingoQueueAdditionalBall)
}
;
JUNIPER_BINGO_EVENT(BingoEliminateNumberEvent)
explicit BingoEliminateNumberEvent(std::int32_t number) : Number(number) {}
std::int32_t Number;
}
;
JUNIPER_BINGO_EVENT(BingoUpdateBalanceEvent)
explicit BingoUpdateBalanceEvent(std::int64_t balance) : NewBalance(balance) {}
Core::Value GetData() const override {
  return NewBalance;
}
std::int64_t NewBalance;
}
;
JUNIPER_BINGO_EVENT(BingoPurchaseRocketRequest)
}
;
JUNIPER_BINGO_EVENT(BingoPurchaseRocketResponse)
explicit BingoPurchaseRocketResponse(bool success) : Response_Success(success) {}
bool Response_Success;
}
;
JUNIPER_BINGO_EVENT(BingoPurchaseExtraBallsRequest)
explicit BingoPurchaseExtraBallsRequest(std::int32_t times) : TimesPurchased(times) {}
std::int32_t TimesPurchased;
}
;
JUNIPER_BINGO_EVENT(BingoPurchaseExtraBallsResponse)
explicit BingoPurchaseExtraBallsResponse(bool success) : Response_Success(success) {}
bool Response_Success;
}
;
JUNIPER_BINGO_EVENT(BingoContinueGameEvent)
explicit BingoContinueGameEvent(std::int32_t additional) : AdditionalBalls(additional) {}
std::int32_t AdditionalBalls;
}
;
JUNIPER_BINGO_EVENT(BingoDaubEvent)
explicit BingoDaubEvent(Core::Ref<BingoCardNumber> number) : CardNum(std::move(number)) {}
Core::Ref<BingoCardNumber> CardNum;
}
;
JUNIPER_BINGO_EVENT(BingoSplashEvent)
explicit BingoSplashEvent(std::string splash) : Splash(std::move(splash)) {}
std::string Splash;
}
;
JUNIPER_BINGO_EVENT(BingoPauseMusicEvent)
explicit BingoPauseMusicEvent(bool pause) : Pause(pause) {}
bool Pause;
}
;
JUNIPER_BINGO_EVENT(BingoWildModeStartedEvent)
}
;
JUNIPER_BINGO_EVENT(BingoWildModeEndedEvent)
}
;
JUNIPER_BINGO_EVENT(BingoKickOutOfCountdownEvent)
}
;
JUNIPER_BINGO_EVENT(BingoPlayAudioEvent)
explicit BingoPlayAudioEvent(std::string clip, float delay = 0) : SoundClip(std::move(clip)), Delay(delay) {}
std::string SoundClip;
float Delay;
}
;

#undef JUNIPER_BINGO_EVENT

// What a scene button may pass to the event it creates by name.
struct EventArgument {
  enum class Kind { None, Int, Bool, SceneObject };
  Kind kind = Kind::None;
  std::int32_t number = 0;
  bool flag = false;
  Core::Ref<Engine::Node> node;
};

// An event of the catalogue by its class name; null for a name that no event has, or an argument that the
// event does not take.
std::shared_ptr<IBingoEvent> MakeEventByName(std::string_view name, const EventArgument& argument);

}  // namespace Games::JuniperBingo
