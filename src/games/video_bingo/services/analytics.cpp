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

namespace {

using E = VB_ANALYTICS_EVENTS;
using Data = AnalyticEvent::Data;

AnalyticEvent Build(E type, const char* verb, const Data& data = {},
                    const AnalyticEventClass& eventClass = AnalyticEventClasses::Game) {
  AnalyticEvent event(eventClass, {VbAnalyticsEventTypes::GetStringValue(type)}, {verb});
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

using M = AnalyticsManager;

AnalyticEvent M::SendVbMachineSelect() {
  return Build(E::VBMachine, "Activate");
}
AnalyticEvent M::SendVbBtnPlayBingo() {
  return Build(E::BtnPlayBingo, "Activate");
}
AnalyticEvent M::SendVbNumCards(std::uint16_t count) {
  return Build(E::NumCards, "Count", Value(count));
}
AnalyticEvent M::SendVbBetPerCard(std::uint64_t bet) {
  return Build(E::BetPerCard, "Count", Value(bet, "value"));
}
AnalyticEvent M::SendVbFtueMainStart() {
  return Build(E::FtueMain, "Start");
}
AnalyticEvent M::SendVbFtueMainComplete() {
  return Build(E::FtueMain, "Complete");
}
AnalyticEvent M::SendVbFtueTlcStart() {
  return Build(E::FtueTlc, "Start");
}
AnalyticEvent M::SendVbFtueTlcComplete() {
  return Build(E::FtueTlc, "Complete");
}
AnalyticEvent M::SendVbBtnBackToBingo() {
  return Build(E::BtnBackToBingo, "Activate");
}
AnalyticEvent M::SendVbPanelTlcCompletion() {
  return Build(E::PanelTlcCompletion, "Open");
}
AnalyticEvent M::SendVbMetagame() {
  return Build(E::Metagame, "Complete");
}
AnalyticEvent M::SendVbPanelSendGifts() {
  return Build(E::PanelSendGifts, "Open");
}
AnalyticEvent M::SendVbBtnSendPanelSendGifts() {
  return Build(E::BtnSendPanelSendGifts, "Activate");
}
AnalyticEvent M::SendVbBtnHelp() {
  return Build(E::BtnHelp, "Activate");
}
AnalyticEvent M::SendVbBingo(const std::string& type) {
  return Build(E::Bingo, "Score", {{"type", type}});
}
AnalyticEvent M::SendVbTokens(std::uint64_t tokens) {
  return Build(E::Tokens, "Win", Value(tokens, "count"));
}
AnalyticEvent M::SendVbCallerSpeed(std::uint16_t value) {
  return Build(E::CallerSpeed, "Change", Value(value));
}
AnalyticEvent M::SendVbGameEnd(const std::string& mode) {
  return Build(E::GameEnd, "Activate", {{"value", mode}});
}
AnalyticEvent M::SendVbPowerupEagle() {
  return Build(E::PowerupEagle, "Activate", Screen("game"));
}
AnalyticEvent M::SendVbPowerupEagleClick() {
  return Build(E::PowerupEagle, "Click", Screen("game"));
}
AnalyticEvent M::SendVbPowerupRocket() {
  return Build(E::PowerupRocket, "Activate", Screen("game"));
}
AnalyticEvent M::SendVbPowerupRocketClick() {
  return Build(E::PowerupRocket, "Click", Screen("game"));
}
AnalyticEvent M::SendVbPowerupExtraBalls() {
  return Build(E::PowerupExtraBalls, "Activate", Screen("game"));
}
AnalyticEvent M::SendVbPowerupExtraBallsClick() {
  return Build(E::PowerupExtraBalls, "Click", Screen("game"));
}
AnalyticEvent M::SendVbBoostWildBall() {
  return Build(E::BoostWildBall, "Buy", Screen("lobby"));
}
AnalyticEvent M::SendVbBoostWildBallClick() {
  return Build(E::BoostWildBall, "Click", Screen("lobby"));
}
AnalyticEvent M::SendVbBoostBonusPatterns(std::uint16_t value) {
  return Build(E::BoostBonusPatterns, "Buy", ValueOnLobby(value));
}
AnalyticEvent M::SendVbBoostBonusPatternsClick(std::uint16_t value) {
  return Build(E::BoostBonusPatterns, "Click", ValueOnLobby(value));
}
AnalyticEvent M::SendVbBoostCombo() {
  return Build(E::BoostCombo, "Buy", Screen("lobby"));
}
AnalyticEvent M::SendVbBoostComboClick() {
  return Build(E::BoostCombo, "Click", Screen("lobby"));
}
AnalyticEvent M::SendVbWildBallsInGame(std::uint16_t value) {
  return Build(E::WildBallsInGame, "Count", Value(value));
}
AnalyticEvent M::SendVbBonusBingos(std::uint16_t value) {
  return Build(E::BonusBingos, "Count", Value(value));
}
AnalyticEvent M::SendVbBonusBingosClick(std::uint16_t value) {
  return Build(E::BonusBingos, "Click", ValueOnLobby(value));
}
AnalyticEvent M::SendVbBtnSwitchRows() {
  return Build(E::BtnSwitchRows, "Activate");
}
AnalyticEvent M::SendVbBtnShowCallBoard() {
  return Build(E::BtnShowCallBoard, "Activate");
}
AnalyticEvent M::SendVbCollectionItemAdd(const std::string& name) {
  return Build(E::CollectionItem, "Add", {{"name", name}});
}
AnalyticEvent M::SendVbCollectionItemUnlock(const std::string& name) {
  return Build(E::CollectionItem, "Unlock", {{"name", name}});
}
AnalyticEvent M::SendVbBadge(const std::string& name) {
  return Build(E::Badge, "Unlock", {{"name", name}});
}
AnalyticEvent M::SendVbStage(const std::string& name) {
  return Build(E::Stage, "Unlock", {{"name", name}});
}
AnalyticEvent M::SendVbMetaBingo(const std::string& type) {
  return Build(E::MetaBingo, "Score", {{"type", type}});
}
AnalyticEvent M::SendVbCollectiblesInGame(std::uint16_t value) {
  return Build(E::CollectiblesInGame, "Count", Value(value));
}
AnalyticEvent M::SendVbScreenWagerEnter(std::int64_t timestamp) {
  return Build(E::ScreenWager, "Enter", {{"timestamp", timestamp}});
}
AnalyticEvent M::SendVbScreenWagerExit(std::int64_t timestamp) {
  return Build(E::ScreenWager, "Exit", {{"timestamp", timestamp}});
}
AnalyticEvent M::SendVbScreenMainGameEnter(std::int64_t timestamp) {
  return Build(E::ScreenMainGame, "Enter", {{"timestamp", timestamp}});
}
AnalyticEvent M::SendVbScreenMainGameExit(std::int64_t timestamp) {
  return Build(E::ScreenMainGame, "Exit", {{"timestamp", timestamp}});
}
AnalyticEvent M::SendVbScreenMetagameEnter(bool, std::int64_t timestamp) {
  return Build(E::ScreenMetagame, "Enter", {{"timestamp", timestamp}});
}
AnalyticEvent M::SendVbScreenMetagameExit(bool, std::int64_t timestamp) {
  return Build(E::ScreenMetagame, "Exit", {{"timestamp", timestamp}});
}
AnalyticEvent M::SendVbHintCountInLevel(std::uint16_t value) {
  return Build(E::MetaMysteryHintInLevel, "Count", Value(value));
}
AnalyticEvent M::SendVbSKipCountInLevel(std::uint16_t value) {
  return Build(E::MetaMysterySkipInLevel, "Count", Value(value));
}
AnalyticEvent M::SendVerifyBingoTimeExceededError(const std::string& source) {
  return Build(E::VerifyBingoTimeExceeded, "Complete", {{"value", source}}, AnalyticEventClasses::Error);
}

}  // namespace com::qorgames::videobingo
