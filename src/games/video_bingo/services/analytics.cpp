/*
 * Builds the game's analytics events and hands them to the publisher. A Send method reads
 * ActiveGameId, constructs the event class for its kind and passes it to Publish, which forwards
 * it and returns a copy. The event classes differ only in the type, verb, data and event class
 * they give KindEvent, which stores the game id and copies the data in key by key. The types and
 * verbs are shared constants defined once here. ActiveGameId is read at the moment of sending, so
 * it has to be set before the first Send call.
 */
#include "games/video_bingo/services/analytics.h"

#include "core/type_table.h"

namespace com::qorgames::videobingo {

namespace AnalyticEventClasses {
// The text sent matches the constant's name except for Bingo, which is written in capitals.
const AnalyticEventClass Application{"Application"}, Error{"Error"}, Purchase{"Purchase"}, Login{"Login"},
    Game{"Game"}, Announcement{"Announcement"}, Bingo{"BINGO"};
}

// The reported type text is derived from the enumerator, so renaming an enumerator can change what
// the analytics side receives.
std::string VbAnalyticsEventTypes::GetStringValue(VB_ANALYTICS_EVENTS evt) {
  return Core::EnumName(evt);
}

using M = AnalyticsManager;
using E = VB_ANALYTICS_EVENTS;

namespace {

AnalyticEventType TypeOf(E id) {
  return {VbAnalyticsEventTypes::GetStringValue(id)};
}

}  // namespace

// These are filled by function calls during static initialisation, in the order written. A static
// initialiser in another source file must not rely on them, because the order between files is not
// fixed.
const AnalyticEventType M::VbMachineSelect{TypeOf(E::VBMachine)};
const AnalyticEventType M::VbBtnPlayBingo{TypeOf(E::BtnPlayBingo)};
const AnalyticEventType M::VbNumCards{TypeOf(E::NumCards)};
const AnalyticEventType M::VbBetPerCard{TypeOf(E::BetPerCard)};
const AnalyticEventType M::VbFtueMain{TypeOf(E::FtueMain)};
const AnalyticEventType M::VbFtueTlc{TypeOf(E::FtueTlc)};
const AnalyticEventType M::VbScreenMetagame{TypeOf(E::ScreenMetagame)};
const AnalyticEventType M::VbBtnBackToBingo{TypeOf(E::BtnBackToBingo)};
const AnalyticEventType M::VbPanelTlcCompletion{TypeOf(E::PanelTlcCompletion)};
const AnalyticEventType M::VbMetagame{TypeOf(E::Metagame)};
const AnalyticEventType M::VbPanelSendGifts{TypeOf(E::PanelSendGifts)};
const AnalyticEventType M::VbBtnSendPanelSendGifts{TypeOf(E::BtnSendPanelSendGifts)};
const AnalyticEventType M::VbBtnHelp{TypeOf(E::BtnHelp)};
const AnalyticEventType M::VbBingo{TypeOf(E::Bingo)};
const AnalyticEventType M::VbTokens{TypeOf(E::Tokens)};
const AnalyticEventType M::VbCallerSpeed{TypeOf(E::CallerSpeed)};
const AnalyticEventType M::VbGameEnd{TypeOf(E::GameEnd)};
const AnalyticEventType M::VbVerifyBingoTimeExceeded{TypeOf(E::VerifyBingoTimeExceeded)};
const AnalyticEventType M::VbPowerupEagle{TypeOf(E::PowerupEagle)};
const AnalyticEventType M::VbPowerupRocket{TypeOf(E::PowerupRocket)};
const AnalyticEventType M::VbPowerupExtraBalls{TypeOf(E::PowerupExtraBalls)};
const AnalyticEventType M::VbBoostWildBall{TypeOf(E::BoostWildBall)};
const AnalyticEventType M::VbBoostBonusPatterns{TypeOf(E::BoostBonusPatterns)};
const AnalyticEventType M::VbBoostCombo{TypeOf(E::BoostCombo)};
const AnalyticEventType M::VbWildBallsInGame{TypeOf(E::WildBallsInGame)};
const AnalyticEventType M::VbBonusBingos{TypeOf(E::BonusBingos)};
const AnalyticEventType M::VbBtnSwitchRows{TypeOf(E::BtnSwitchRows)};
const AnalyticEventType M::VbBtnShowCallBoard{TypeOf(E::BtnShowCallBoard)};
const AnalyticEventType M::VbCollectionItem{TypeOf(E::CollectionItem)};
const AnalyticEventType M::VbBadge{TypeOf(E::Badge)};
const AnalyticEventType M::VbStage{TypeOf(E::Stage)};
const AnalyticEventType M::VbMetaBingo{TypeOf(E::MetaBingo)};
const AnalyticEventType M::VbCollectiblesInGame{TypeOf(E::CollectiblesInGame)};
// The enumerator differs from the constant's name here and on the next line: the reported type
// follows MetaMysteryHintInLevel, not VbHintCountInLevel.
const AnalyticEventType M::VbHintCountInLevel{TypeOf(E::MetaMysteryHintInLevel)};
const AnalyticEventType M::VbSkipCountInLevel{TypeOf(E::MetaMysterySkipInLevel)};
const AnalyticEventType M::VbScreenWager{TypeOf(E::ScreenWager)};
const AnalyticEventType M::VbScreenMainGame{TypeOf(E::ScreenMainGame)};
const AnalyticEventType M::VbScreenMetaGame{TypeOf(E::ScreenMetagame)};

// Verbs are written as literal text, unlike the types, so renaming one of these constants does not
// change what is reported.
const AnalyticEventVerb M::VerbActivate{"Activate"};
const AnalyticEventVerb M::VerbOpen{"Open"};
const AnalyticEventVerb M::VerbStart{"Start"};
const AnalyticEventVerb M::VerbComplete{"Complete"};
const AnalyticEventVerb M::VerbAdd{"Add"};
const AnalyticEventVerb M::VerbScore{"Score"};
const AnalyticEventVerb M::VerbWin{"Win"};
const AnalyticEventVerb M::VerbChange{"Change"};
const AnalyticEventVerb M::VerbBuy{"Buy"};
const AnalyticEventVerb M::VerbCount{"Count"};
const AnalyticEventVerb M::VerbUnlock{"Unlock"};
const AnalyticEventVerb M::VerbClick{"Click"};
const AnalyticEventVerb M::VerbEnter{"Enter"};
const AnalyticEventVerb M::VerbExit{"Exit"};

namespace {

using Data = AnalyticEvent::Data;

// The 16-bit counts come through here; widening them to a signed 64-bit value loses nothing, so
// they need no clamp.
Data Value(std::int64_t value) {
  return {{"value", value}};
}
// Unsigned 64-bit counts do not fit a signed value past its top; they saturate.
Data Value(std::uint64_t value, const char* key) {
  // The comparison is made in unsigned form before the cast, because casting first could turn a
  // large count negative. 250 stays 250, while 9223372036854775808 becomes 9223372036854775807.
  return {
      {key, value > static_cast<std::uint64_t>(INT64_MAX) ? INT64_MAX : static_cast<std::int64_t>(value)}};
}
Data Screen(const char* screen) {
  return {{"screen", screen}};
}
Data Text(const char* key, const std::string& text) {
  return {{key, text}};
}
// The time is passed on as the caller gave it; no clock is read and no unit is converted here.
Data Timestamp(std::int64_t timestamp) {
  return {{"timestamp", timestamp}};
}

// Takes the event by reference and returns it by value, so the caller's copy outlives the
// temporary that the Send method built. The copy is a plain AnalyticEvent, whichever event class
// was passed in.
AnalyticEvent Publish(const AnalyticEvent& event) {
  AnalyticsManager::PublishEvent(event);
  return event;
}

}  // namespace

// Common base of the events below. The game id goes in first, then the data; none of the data
// built in this file uses the key gameId, so the two do not collide. An event without data carries
// the game id alone.
M::KindEvent::KindEvent(const std::string& gameId, const AnalyticEventType& type,
                        const AnalyticEventVerb& verb, const Data& data, const AnalyticEventClass& eventClass)
    : AnalyticEvent(eventClass, type, verb) {
  Set("gameId", gameId);
  for (const auto& [key, value] : data) Set(key, value);
}

M::AEVbMachineSelect::AEVbMachineSelect(const std::string& id)
    : KindEvent(id, VbMachineSelect, VerbActivate) {}
M::AEVbBtnPlayBingo::AEVbBtnPlayBingo(const std::string& id) : KindEvent(id, VbBtnPlayBingo, VerbActivate) {}
// A plain count travels under the key value with the verb Count. A count of 4 gives gameId and
// value 4.
M::AEVbNumCards::AEVbNumCards(const std::string& id, std::uint16_t count)
    : KindEvent(id, VbNumCards, VerbCount, Value(count)) {}
// The bet is an unsigned 64-bit number, so it takes the saturating overload and names its key
// explicitly.
M::AEVbBetPerCard::AEVbBetPerCard(const std::string& id, std::uint64_t bet)
    : KindEvent(id, VbBetPerCard, VerbCount, Value(bet, "value")) {}
// The verb is left to the caller, so one class serves both the start and the completion of the
// tutorial.
M::AEVbFtueMain::AEVbFtueMain(const std::string& id, const AnalyticEventVerb& verb)
    : KindEvent(id, VbFtueMain, verb) {}
M::AEVbFtueTlc::AEVbFtueTlc(const std::string& id, const AnalyticEventVerb& verb)
    : KindEvent(id, VbFtueTlc, verb) {}
M::AEVbBtnBackToBingo::AEVbBtnBackToBingo(const std::string& id)
    : KindEvent(id, VbBtnBackToBingo, VerbActivate) {}
M::AEVbPanelTlcCompletion::AEVbPanelTlcCompletion(const std::string& id)
    : KindEvent(id, VbPanelTlcCompletion, VerbOpen) {}
M::AEVbMetagame::AEVbMetagame(const std::string& id) : KindEvent(id, VbMetagame, VerbComplete) {}
M::AEVbPanelSendGifts::AEVbPanelSendGifts(const std::string& id)
    : KindEvent(id, VbPanelSendGifts, VerbOpen) {}
M::AEVbBtnSendPanelSendGifts::AEVbBtnSendPanelSendGifts(const std::string& id)
    : KindEvent(id, VbBtnSendPanelSendGifts, VerbActivate) {}
M::AEVbBtnHelp::AEVbBtnHelp(const std::string& id) : KindEvent(id, VbBtnHelp, VerbActivate) {}
// The kind of bingo is sent as text under the key type, separate from the event's own type, which
// is the same for each bingo.
M::AEVbBingo::AEVbBingo(const std::string& id, const std::string& type)
    : KindEvent(id, VbBingo, VerbScore, Text("type", type)) {}
// The amount goes under count, not value as in the other numeric events, so a query on value will
// not find it. It saturates like the bet.
M::AEVbTokens::AEVbTokens(const std::string& id, std::uint64_t tokens)
    : KindEvent(id, VbTokens, VerbWin, Value(tokens, "count")) {}
M::AEVbCallerSpeed::AEVbCallerSpeed(const std::string& id, std::uint16_t value)
    : KindEvent(id, VbCallerSpeed, VerbChange, Value(value)) {}
// Here value holds text rather than a number, so whoever reads that key must look at the event
// type first.
M::AEVbGameEnd::AEVbGameEnd(const std::string& id, const std::string& mode)
    : KindEvent(id, VbGameEnd, VerbActivate, Text("value", mode)) {}
// The three power-up events carry the screen game, while the boost events below carry lobby; this
// tells where the player was without a parameter.
M::AEVbPowerupEagle::AEVbPowerupEagle(const std::string& id, const AnalyticEventVerb& verb)
    : KindEvent(id, VbPowerupEagle, verb, Screen("game")) {}
M::AEVbPowerupRocket::AEVbPowerupRocket(const std::string& id, const AnalyticEventVerb& verb)
    : KindEvent(id, VbPowerupRocket, verb, Screen("game")) {}
M::AEVbPowerupExtraBalls::AEVbPowerupExtraBalls(const std::string& id, const AnalyticEventVerb& verb)
    : KindEvent(id, VbPowerupExtraBalls, verb, Screen("game")) {}
M::AEVbBoostWildBall::AEVbBoostWildBall(const std::string& id, const AnalyticEventVerb& verb)
    : KindEvent(id, VbBoostWildBall, verb, Screen("lobby")) {}
// Needs two keys, so it writes the data out in full instead of using the one-key helpers.
M::AEVbBoostBonusPatterns::AEVbBoostBonusPatterns(const std::string& id, const AnalyticEventVerb& verb,
                                                  std::uint16_t value)
    : KindEvent(id, VbBoostBonusPatterns, verb, {{"value", value}, {"screen", "lobby"}}) {}
M::AEVbBoostCombo::AEVbBoostCombo(const std::string& id, const AnalyticEventVerb& verb)
    : KindEvent(id, VbBoostCombo, verb, Screen("lobby")) {}
M::AEVbWildBallsInGame::AEVbWildBallsInGame(const std::string& id, std::uint16_t value)
    : KindEvent(id, VbWildBallsInGame, VerbCount, Value(value)) {}
// Serves two reports: the count has only a value, while the click also names the screen.
M::AEVbBonusBingos::AEVbBonusBingos(const std::string& id, const AnalyticEventVerb& verb, std::uint16_t value)
    : KindEvent(id, VbBonusBingos, verb, Value(value)) {
  // Runs after the base constructor has stored the game id and the value, so it only adds to them.
  // With the verb Click and a value of 2 the event holds gameId, value 2 and screen lobby; with
  // Count it holds no screen.
  if (verb.Value == VerbClick.Value) Set("screen", "lobby");
}
M::AEVbBtnSwitchRows::AEVbBtnSwitchRows(const std::string& id)
    : KindEvent(id, VbBtnSwitchRows, VerbActivate) {}
M::AEVbBtnShowCallBoard::AEVbBtnShowCallBoard(const std::string& id)
    : KindEvent(id, VbBtnShowCallBoard, VerbActivate) {}
// The verb tells an item that was added from one that was unlocked; both carry the item's name.
M::AEVbCollectionItem::AEVbCollectionItem(const std::string& id, const AnalyticEventVerb& verb,
                                          const std::string& name)
    : KindEvent(id, VbCollectionItem, verb, Text("name", name)) {}
M::AEVbBadge::AEVbBadge(const std::string& id, const std::string& name)
    : KindEvent(id, VbBadge, VerbUnlock, Text("name", name)) {}
M::AEVbStage::AEVbStage(const std::string& id, const std::string& name)
    : KindEvent(id, VbStage, VerbUnlock, Text("name", name)) {}
M::AEVbMetaBingo::AEVbMetaBingo(const std::string& id, const std::string& type)
    : KindEvent(id, VbMetaBingo, VerbScore, Text("type", type)) {}
M::AEVbCollectiblesInGame::AEVbCollectiblesInGame(const std::string& id, std::uint16_t value)
    : KindEvent(id, VbCollectiblesInGame, VerbCount, Value(value)) {}
// Enter and exit are separate events with their own timestamps. No duration is worked out here, so
// time spent on a screen has to be found by pairing the two.
M::AEVbScreenWager::AEVbScreenWager(const std::string& id, const AnalyticEventVerb& verb,
                                    std::int64_t timestamp)
    : KindEvent(id, VbScreenWager, verb, Timestamp(timestamp)) {}
M::AEVbScreenMainGame::AEVbScreenMainGame(const std::string& id, const AnalyticEventVerb& verb,
                                          std::int64_t timestamp)
    : KindEvent(id, VbScreenMainGame, verb, Timestamp(timestamp)) {}
M::AEVbScreenMetagame::AEVbScreenMetagame(const std::string& id, const AnalyticEventVerb& verb, bool,
                                          std::int64_t timestamp)
    : KindEvent(id, VbScreenMetagame, verb, Timestamp(timestamp)) {}
M::AEVbHintCountInLevel::AEVbHintCountInLevel(const std::string& id, std::uint16_t value)
    : KindEvent(id, VbHintCountInLevel, VerbCount, Value(value)) {}
M::AEVbSkipCountInLevel::AEVbSkipCountInLevel(const std::string& id, std::uint16_t value)
    : KindEvent(id, VbSkipCountInLevel, VerbCount, Value(value)) {}
// The one event that names its event class, Error; the others leave it to KindEvent's default. The
// source is sent as text under value.
M::AEVerifyBingoTimeExceeded::AEVerifyBingoTimeExceeded(const std::string& id, const std::string& source)
    : KindEvent(id, VbVerifyBingoTimeExceeded, VerbComplete, Text("value", source),
                AnalyticEventClasses::Error) {}

// The pattern for the Send methods below: build the event as a temporary, publish it, return a
// copy. Nothing is remembered between calls, so calling twice publishes two events.
AnalyticEvent M::SendVbMachineSelect() {
  return Publish(AEVbMachineSelect(ActiveGameId));
}
AnalyticEvent M::SendVbBtnPlayBingo() {
  return Publish(AEVbBtnPlayBingo(ActiveGameId));
}
// The count is 16 bits wide, so a larger integer is cut down by the implicit conversion before it
// arrives: 70000 would become 4464.
AnalyticEvent M::SendVbNumCards(std::uint16_t count) {
  return Publish(AEVbNumCards(ActiveGameId, count));
}
// The full unsigned range is accepted; the clamp happens when the event is built, so the returned
// event shows the clamped bet.
AnalyticEvent M::SendVbBetPerCard(std::uint64_t bet) {
  return Publish(AEVbBetPerCard(ActiveGameId, bet));
}
// Nothing here checks that a start is followed by a completion, or that either is sent once; that
// order is up to the caller.
AnalyticEvent M::SendVbFtueMainStart() {
  return Publish(AEVbFtueMain(ActiveGameId, VerbStart));
}
AnalyticEvent M::SendVbFtueMainComplete() {
  return Publish(AEVbFtueMain(ActiveGameId, VerbComplete));
}
AnalyticEvent M::SendVbFtueTlcStart() {
  return Publish(AEVbFtueTlc(ActiveGameId, VerbStart));
}
AnalyticEvent M::SendVbFtueTlcComplete() {
  return Publish(AEVbFtueTlc(ActiveGameId, VerbComplete));
}
AnalyticEvent M::SendVbBtnBackToBingo() {
  return Publish(AEVbBtnBackToBingo(ActiveGameId));
}
AnalyticEvent M::SendVbPanelTlcCompletion() {
  return Publish(AEVbPanelTlcCompletion(ActiveGameId));
}
// Reports completion of the meta game. Entering and leaving its screen are reported by
// SendVbScreenMetagameEnter and SendVbScreenMetagameExit.
AnalyticEvent M::SendVbMetagame() {
  return Publish(AEVbMetagame(ActiveGameId));
}
AnalyticEvent M::SendVbPanelSendGifts() {
  return Publish(AEVbPanelSendGifts(ActiveGameId));
}
AnalyticEvent M::SendVbBtnSendPanelSendGifts() {
  return Publish(AEVbBtnSendPanelSendGifts(ActiveGameId));
}
AnalyticEvent M::SendVbBtnHelp() {
  return Publish(AEVbBtnHelp(ActiveGameId));
}
AnalyticEvent M::SendVbBingo(const std::string& type) {
  return Publish(AEVbBingo(ActiveGameId, type));
}
// The verb is Win, so this stands for tokens won; the bet goes through SendVbBetPerCard.
AnalyticEvent M::SendVbTokens(std::uint64_t tokens) {
  return Publish(AEVbTokens(ActiveGameId, tokens));
}
AnalyticEvent M::SendVbCallerSpeed(std::uint16_t value) {
  return Publish(AEVbCallerSpeed(ActiveGameId, value));
}
// The mode is passed on unchecked, so its spelling is what the reports will group by.
AnalyticEvent M::SendVbGameEnd(const std::string& mode) {
  return Publish(AEVbGameEnd(ActiveGameId, mode));
}
// Power-ups come in pairs: this one sends Activate and its Click twin sends Click, with the same
// type and screen, so only the verb separates them.
AnalyticEvent M::SendVbPowerupEagle() {
  return Publish(AEVbPowerupEagle(ActiveGameId, VerbActivate));
}
AnalyticEvent M::SendVbPowerupEagleClick() {
  return Publish(AEVbPowerupEagle(ActiveGameId, VerbClick));
}
AnalyticEvent M::SendVbPowerupRocket() {
  return Publish(AEVbPowerupRocket(ActiveGameId, VerbActivate));
}
AnalyticEvent M::SendVbPowerupRocketClick() {
  return Publish(AEVbPowerupRocket(ActiveGameId, VerbClick));
}
AnalyticEvent M::SendVbPowerupExtraBalls() {
  return Publish(AEVbPowerupExtraBalls(ActiveGameId, VerbActivate));
}
AnalyticEvent M::SendVbPowerupExtraBallsClick() {
  return Publish(AEVbPowerupExtraBalls(ActiveGameId, VerbClick));
}
// Boosts pair Buy with Click where power-ups pair Activate with Click. A click alone does not
// count as a purchase.
AnalyticEvent M::SendVbBoostWildBall() {
  return Publish(AEVbBoostWildBall(ActiveGameId, VerbBuy));
}
AnalyticEvent M::SendVbBoostWildBallClick() {
  return Publish(AEVbBoostWildBall(ActiveGameId, VerbClick));
}
AnalyticEvent M::SendVbBoostBonusPatterns(std::uint16_t value) {
  return Publish(AEVbBoostBonusPatterns(ActiveGameId, VerbBuy, value));
}
AnalyticEvent M::SendVbBoostBonusPatternsClick(std::uint16_t value) {
  return Publish(AEVbBoostBonusPatterns(ActiveGameId, VerbClick, value));
}
AnalyticEvent M::SendVbBoostCombo() {
  return Publish(AEVbBoostCombo(ActiveGameId, VerbBuy));
}
AnalyticEvent M::SendVbBoostComboClick() {
  return Publish(AEVbBoostCombo(ActiveGameId, VerbClick));
}
AnalyticEvent M::SendVbWildBallsInGame(std::uint16_t value) {
  return Publish(AEVbWildBallsInGame(ActiveGameId, value));
}
// The verb Count keeps the screen out of this event; SendVbBonusBingosClick sends the same type
// with the lobby screen added.
AnalyticEvent M::SendVbBonusBingos(std::uint16_t value) {
  return Publish(AEVbBonusBingos(ActiveGameId, VerbCount, value));
}
AnalyticEvent M::SendVbBonusBingosClick(std::uint16_t value) {
  return Publish(AEVbBonusBingos(ActiveGameId, VerbClick, value));
}
AnalyticEvent M::SendVbBtnSwitchRows() {
  return Publish(AEVbBtnSwitchRows(ActiveGameId));
}
AnalyticEvent M::SendVbBtnShowCallBoard() {
  return Publish(AEVbBtnShowCallBoard(ActiveGameId));
}
// Shares its type with SendVbCollectionItemUnlock, so reports must filter on the verb to tell
// adding an item from unlocking it.
AnalyticEvent M::SendVbCollectionItemAdd(const std::string& name) {
  return Publish(AEVbCollectionItem(ActiveGameId, VerbAdd, name));
}
AnalyticEvent M::SendVbCollectionItemUnlock(const std::string& name) {
  return Publish(AEVbCollectionItem(ActiveGameId, VerbUnlock, name));
}
AnalyticEvent M::SendVbBadge(const std::string& name) {
  return Publish(AEVbBadge(ActiveGameId, name));
}
AnalyticEvent M::SendVbStage(const std::string& name) {
  return Publish(AEVbStage(ActiveGameId, name));
}
AnalyticEvent M::SendVbMetaBingo(const std::string& type) {
  return Publish(AEVbMetaBingo(ActiveGameId, type));
}
AnalyticEvent M::SendVbCollectiblesInGame(std::uint16_t value) {
  return Publish(AEVbCollectiblesInGame(ActiveGameId, value));
}
// The caller supplies the time, and should use the same clock and unit for the exit so that the
// two can be subtracted.
AnalyticEvent M::SendVbScreenWagerEnter(std::int64_t timestamp) {
  return Publish(AEVbScreenWager(ActiveGameId, VerbEnter, timestamp));
}
AnalyticEvent M::SendVbScreenWagerExit(std::int64_t timestamp) {
  return Publish(AEVbScreenWager(ActiveGameId, VerbExit, timestamp));
}
AnalyticEvent M::SendVbScreenMainGameEnter(std::int64_t timestamp) {
  return Publish(AEVbScreenMainGame(ActiveGameId, VerbEnter, timestamp));
}
AnalyticEvent M::SendVbScreenMainGameExit(std::int64_t timestamp) {
  return Publish(AEVbScreenMainGame(ActiveGameId, VerbExit, timestamp));
}
AnalyticEvent M::SendVbScreenMetagameEnter(bool isVoluntary, std::int64_t timestamp) {
  return Publish(AEVbScreenMetagame(ActiveGameId, VerbEnter, isVoluntary, timestamp));
}
AnalyticEvent M::SendVbScreenMetagameExit(bool isVoluntary, std::int64_t timestamp) {
  return Publish(AEVbScreenMetagame(ActiveGameId, VerbExit, isVoluntary, timestamp));
}
// The value is the count for the level as the caller holds it; no running total is kept here, so
// resetting it is the caller's task.
AnalyticEvent M::SendVbHintCountInLevel(std::uint16_t value) {
  return Publish(AEVbHintCountInLevel(ActiveGameId, value));
}
AnalyticEvent M::SendVbSKipCountInLevel(std::uint16_t value) {
  return Publish(AEVbSkipCountInLevel(ActiveGameId, value));
}
// Published like any other event, only under the Error class; it neither throws nor stops the
// verification it reports on.
AnalyticEvent M::SendVerifyBingoTimeExceededError(const std::string& source) {
  return Publish(AEVerifyBingoTimeExceeded(ActiveGameId, source));
}

}  // namespace com::qorgames::videobingo
