#include "games/video_bingo/services/analytics.h"

#include "core/type_table.h"

namespace com::qorgames::videobingo {

namespace AnalyticEventClasses {
const AnalyticEventClass Application{"Application"}, Error{"Error"}, Purchase{"Purchase"}, Login{"Login"},
    Game{"Game"}, Announcement{"Announcement"}, Bingo{"BINGO"};
}

std::string VbAnalyticsEventTypes::GetStringValue(VB_ANALYTICS_EVENTS evt) {
  return Core::EnumName(evt);
}

using M = AnalyticsManager;

const AnalyticEventType AnalyticsManager::VbMachineSelect{"VBMachine"};
const AnalyticEventType AnalyticsManager::VbBtnPlayBingo{"BtnPlayBingo"};
const AnalyticEventType AnalyticsManager::VbNumCards{"NumCards"};
const AnalyticEventType AnalyticsManager::VbBetPerCard{"BetPerCard"};
const AnalyticEventType AnalyticsManager::VbFtueMain{"FtueMain"};
const AnalyticEventType AnalyticsManager::VbFtueTlc{"FtueTlc"};
const AnalyticEventType AnalyticsManager::VbScreenMetagame{"ScreenMetagame"};
const AnalyticEventType AnalyticsManager::VbBtnBackToBingo{"BtnBackToBingo"};
const AnalyticEventType AnalyticsManager::VbPanelTlcCompletion{"PanelTlcCompletion"};
const AnalyticEventType AnalyticsManager::VbMetagame{"Metagame"};
const AnalyticEventType AnalyticsManager::VbPanelSendGifts{"PanelSendGifts"};
const AnalyticEventType AnalyticsManager::VbBtnSendPanelSendGifts{"BtnSendPanelSendGifts"};
const AnalyticEventType AnalyticsManager::VbBtnHelp{"BtnHelp"};
const AnalyticEventType AnalyticsManager::VbBingo{"Bingo"};
const AnalyticEventType AnalyticsManager::VbTokens{"Tokens"};
const AnalyticEventType AnalyticsManager::VbCallerSpeed{"CallerSpeed"};
const AnalyticEventType AnalyticsManager::VbGameEnd{"GameEnd"};
const AnalyticEventType AnalyticsManager::VbVerifyBingoTimeExceeded{"VerifyBingoTimeExceeded"};
const AnalyticEventType AnalyticsManager::VbPowerupEagle{"PowerupEagle"};
const AnalyticEventType AnalyticsManager::VbPowerupRocket{"PowerupRocket"};
const AnalyticEventType AnalyticsManager::VbPowerupExtraBalls{"PowerupExtraBalls"};
const AnalyticEventType AnalyticsManager::VbBoostWildBall{"BoostWildBall"};
const AnalyticEventType AnalyticsManager::VbBoostBonusPatterns{"BoostBonusPatterns"};
const AnalyticEventType AnalyticsManager::VbBoostCombo{"BoostCombo"};
const AnalyticEventType AnalyticsManager::VbWildBallsInGame{"WildBallsInGame"};
const AnalyticEventType AnalyticsManager::VbBonusBingos{"BonusBingos"};
const AnalyticEventType AnalyticsManager::VbBtnSwitchRows{"BtnSwitchRows"};
const AnalyticEventType AnalyticsManager::VbBtnShowCallBoard{"BtnShowCallBoard"};
const AnalyticEventType AnalyticsManager::VbCollectionItem{"CollectionItem"};
const AnalyticEventType AnalyticsManager::VbBadge{"Badge"};
const AnalyticEventType AnalyticsManager::VbStage{"Stage"};
const AnalyticEventType AnalyticsManager::VbMetaBingo{"MetaBingo"};
const AnalyticEventType AnalyticsManager::VbCollectiblesInGame{"CollectiblesInGame"};
const AnalyticEventType AnalyticsManager::VbHintCountInLevel{"MetaMysteryHintInLevel"};
const AnalyticEventType AnalyticsManager::VbSkipCountInLevel{"MetaMysterySkipInLevel"};
const AnalyticEventType AnalyticsManager::VbScreenWager{"ScreenWager"};
const AnalyticEventType AnalyticsManager::VbScreenMainGame{"ScreenMainGame"};
const AnalyticEventType AnalyticsManager::VbScreenMetaGame{"ScreenMetagame"};

namespace {

using Data = AnalyticEvent::Data;

AnalyticEvent Build(const AnalyticEventType& type, const char* verb, const Data& data = {},
                    const AnalyticEventClass& eventClass = AnalyticEventClasses::Game) {
  AnalyticEvent event(eventClass, type, {verb});
  event.Set("gameId", AnalyticsManager::ActiveGameId);
  for (const auto& [key, value] : data) event.Set(key, value);
  AnalyticsManager::PublishEvent(event);
  return event;
}

Data Value(std::int64_t value) {
  return {{"value", value}};
}
// Unsigned 64-bit counts do not fit a signed value past its top; they saturate.
Data Value(std::uint64_t value, const char* key) {
  return {
      {key, value > static_cast<std::uint64_t>(INT64_MAX) ? INT64_MAX : static_cast<std::int64_t>(value)}};
}
Data Screen(const char* screen) {
  return {{"screen", screen}};
}
Data ValueOnLobby(std::int64_t value) {
  return {{"value", value}, {"screen", "lobby"}};
}

}  // namespace

AnalyticEvent M::SendVbMachineSelect() {
  return Build(M::VbMachineSelect, "Activate");
}
AnalyticEvent M::SendVbBtnPlayBingo() {
  return Build(M::VbBtnPlayBingo, "Activate");
}
AnalyticEvent M::SendVbNumCards(std::uint16_t count) {
  return Build(M::VbNumCards, "Count", Value(count));
}
AnalyticEvent M::SendVbBetPerCard(std::uint64_t bet) {
  return Build(M::VbBetPerCard, "Count", Value(bet, "value"));
}
AnalyticEvent M::SendVbFtueMainStart() {
  return Build(M::VbFtueMain, "Start");
}
AnalyticEvent M::SendVbFtueMainComplete() {
  return Build(M::VbFtueMain, "Complete");
}
AnalyticEvent M::SendVbFtueTlcStart() {
  return Build(M::VbFtueTlc, "Start");
}
AnalyticEvent M::SendVbFtueTlcComplete() {
  return Build(M::VbFtueTlc, "Complete");
}
AnalyticEvent M::SendVbBtnBackToBingo() {
  return Build(M::VbBtnBackToBingo, "Activate");
}
AnalyticEvent M::SendVbPanelTlcCompletion() {
  return Build(M::VbPanelTlcCompletion, "Open");
}
AnalyticEvent M::SendVbMetagame() {
  return Build(M::VbMetagame, "Complete");
}
AnalyticEvent M::SendVbPanelSendGifts() {
  return Build(M::VbPanelSendGifts, "Open");
}
AnalyticEvent M::SendVbBtnSendPanelSendGifts() {
  return Build(M::VbBtnSendPanelSendGifts, "Activate");
}
AnalyticEvent M::SendVbBtnHelp() {
  return Build(M::VbBtnHelp, "Activate");
}
AnalyticEvent M::SendVbBingo(const std::string& type) {
  return Build(M::VbBingo, "Score", {{"type", type}});
}
AnalyticEvent M::SendVbTokens(std::uint64_t tokens) {
  return Build(M::VbTokens, "Win", Value(tokens, "count"));
}
AnalyticEvent M::SendVbCallerSpeed(std::uint16_t value) {
  return Build(M::VbCallerSpeed, "Change", Value(value));
}
AnalyticEvent M::SendVbGameEnd(const std::string& mode) {
  return Build(M::VbGameEnd, "Activate", {{"value", mode}});
}
AnalyticEvent M::SendVbPowerupEagle() {
  return Build(M::VbPowerupEagle, "Activate", Screen("game"));
}
AnalyticEvent M::SendVbPowerupEagleClick() {
  return Build(M::VbPowerupEagle, "Click", Screen("game"));
}
AnalyticEvent M::SendVbPowerupRocket() {
  return Build(M::VbPowerupRocket, "Activate", Screen("game"));
}
AnalyticEvent M::SendVbPowerupRocketClick() {
  return Build(M::VbPowerupRocket, "Click", Screen("game"));
}
AnalyticEvent M::SendVbPowerupExtraBalls() {
  return Build(M::VbPowerupExtraBalls, "Activate", Screen("game"));
}
AnalyticEvent M::SendVbPowerupExtraBallsClick() {
  return Build(M::VbPowerupExtraBalls, "Click", Screen("game"));
}
AnalyticEvent M::SendVbBoostWildBall() {
  return Build(M::VbBoostWildBall, "Buy", Screen("lobby"));
}
AnalyticEvent M::SendVbBoostWildBallClick() {
  return Build(M::VbBoostWildBall, "Click", Screen("lobby"));
}
AnalyticEvent M::SendVbBoostBonusPatterns(std::uint16_t value) {
  return Build(M::VbBoostBonusPatterns, "Buy", ValueOnLobby(value));
}
AnalyticEvent M::SendVbBoostBonusPatternsClick(std::uint16_t value) {
  return Build(M::VbBoostBonusPatterns, "Click", ValueOnLobby(value));
}
AnalyticEvent M::SendVbBoostCombo() {
  return Build(M::VbBoostCombo, "Buy", Screen("lobby"));
}
AnalyticEvent M::SendVbBoostComboClick() {
  return Build(M::VbBoostCombo, "Click", Screen("lobby"));
}
AnalyticEvent M::SendVbWildBallsInGame(std::uint16_t value) {
  return Build(M::VbWildBallsInGame, "Count", Value(value));
}
AnalyticEvent M::SendVbBonusBingos(std::uint16_t value) {
  return Build(M::VbBonusBingos, "Count", Value(value));
}
AnalyticEvent M::SendVbBonusBingosClick(std::uint16_t value) {
  return Build(M::VbBonusBingos, "Click", ValueOnLobby(value));
}
AnalyticEvent M::SendVbBtnSwitchRows() {
  return Build(M::VbBtnSwitchRows, "Activate");
}
AnalyticEvent M::SendVbBtnShowCallBoard() {
  return Build(M::VbBtnShowCallBoard, "Activate");
}
AnalyticEvent M::SendVbCollectionItemAdd(const std::string& name) {
  return Build(M::VbCollectionItem, "Add", {{"name", name}});
}
AnalyticEvent M::SendVbCollectionItemUnlock(const std::string& name) {
  return Build(M::VbCollectionItem, "Unlock", {{"name", name}});
}
AnalyticEvent M::SendVbBadge(const std::string& name) {
  return Build(M::VbBadge, "Unlock", {{"name", name}});
}
AnalyticEvent M::SendVbStage(const std::string& name) {
  return Build(M::VbStage, "Unlock", {{"name", name}});
}
AnalyticEvent M::SendVbMetaBingo(const std::string& type) {
  return Build(M::VbMetaBingo, "Score", {{"type", type}});
}
AnalyticEvent M::SendVbCollectiblesInGame(std::uint16_t value) {
  return Build(M::VbCollectiblesInGame, "Count", Value(value));
}
AnalyticEvent M::SendVbScreenWagerEnter(std::int64_t timestamp) {
  return Build(M::VbScreenWager, "Enter", {{"timestamp", timestamp}});
}
AnalyticEvent M::SendVbScreenWagerExit(std::int64_t timestamp) {
  return Build(M::VbScreenWager, "Exit", {{"timestamp", timestamp}});
}
AnalyticEvent M::SendVbScreenMainGameEnter(std::int64_t timestamp) {
  return Build(M::VbScreenMainGame, "Enter", {{"timestamp", timestamp}});
}
AnalyticEvent M::SendVbScreenMainGameExit(std::int64_t timestamp) {
  return Build(M::VbScreenMainGame, "Exit", {{"timestamp", timestamp}});
}
AnalyticEvent M::SendVbScreenMetagameEnter(bool, std::int64_t timestamp) {
  return Build(M::VbScreenMetagame, "Enter", {{"timestamp", timestamp}});
}
AnalyticEvent M::SendVbScreenMetagameExit(bool, std::int64_t timestamp) {
  return Build(M::VbScreenMetagame, "Exit", {{"timestamp", timestamp}});
}
AnalyticEvent M::SendVbHintCountInLevel(std::uint16_t value) {
  return Build(M::VbHintCountInLevel, "Count", Value(value));
}
AnalyticEvent M::SendVbSKipCountInLevel(std::uint16_t value) {
  return Build(M::VbSkipCountInLevel, "Count", Value(value));
}
AnalyticEvent M::SendVerifyBingoTimeExceededError(const std::string& source) {
  return Build(M::VbVerifyBingoTimeExceeded, "Complete", {{"value", source}}, AnalyticEventClasses::Error);
}

}  // namespace com::qorgames::videobingo
