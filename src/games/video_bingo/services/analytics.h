// The game's analytics: its event ids, the record that asks for an event, and the manager that builds each
// kind of event. The manager's events stay in the game; what reaches the host goes through the door.
#pragma once

#include <any>
#include <cstdint>
#include <string>
#include <vector>

#include "core/enum.h"
#include "games/video_bingo/injection/signal.h"
#include "games/video_bingo/services/analytics_event.h"

namespace com::qorgames::videobingo {

CORE_ENUM(VB_ANALYTICS_EVENTS, None, VBMachine, BtnPlayBingo, NumCards, BetPerCard, FtueMain, FtueTlc,
          BtnBackToBingo, PanelTlcCompletion, Metagame, PanelSendGifts, BtnSendPanelSendGifts, BtnHelp, Bingo,
          Tokens, CallerSpeed, GameEnd, PowerupEagle, PowerupEagleClick, PowerupRocket, PowerupRocketClick,
          PowerupExtraBalls, PowerupExtraBallsClick, BoostWildBall, BoostWildBallClick, BoostBonusPatterns,
          BoostBonusPatternsClick, BoostCombo, BoostComboClick, WildBallsInGame, BonusBingos,
          BonusBingosClick, BtnSwitchRows, BtnShowCallBoard, CollectionItem, Badge, Stage, MetaBingo,
          CollectiblesInGame, VerifyBingoTimeExceeded, ScreenWager, ScreenMainGame, ScreenMetagame,
          MetaMysterySkipInLevel, MetaMysteryHintInLevel, MaxEvents);

namespace VbAnalyticsEventTypes {
std::string GetStringValue(VB_ANALYTICS_EVENTS evt);
}

// Asks for one analytics event: its id and its parameters, boxed.
struct VbAnalyticsVO {
  VB_ANALYTICS_EVENTS eventType = VB_ANALYTICS_EVENTS::None;
  std::vector<std::any> params;
};

class VbSendAnalytics final : public injection::Signal<VbAnalyticsVO> {};

namespace AnalyticEventClasses {
extern const AnalyticEventClass Application, Error, Purchase, Login, Game, Announcement, Bingo;
}

// Builds one event per kind; each Send returns what it built, which goes nowhere.
class AnalyticsManager {
 public:
  static constexpr char ActiveGameId[] = "631";

  static void PublishEvent(const AnalyticEvent&) {}

  // The event types, one shared instance each, with the name of its id in the game's list as value.
  static const AnalyticEventType VbMachineSelect, VbBtnPlayBingo, VbNumCards, VbBetPerCard, VbFtueMain,
      VbFtueTlc, VbScreenMetagame, VbBtnBackToBingo, VbPanelTlcCompletion, VbMetagame, VbPanelSendGifts,
      VbBtnSendPanelSendGifts, VbBtnHelp, VbBingo, VbTokens, VbCallerSpeed, VbGameEnd,
      VbVerifyBingoTimeExceeded, VbPowerupEagle, VbPowerupRocket, VbPowerupExtraBalls, VbBoostWildBall,
      VbBoostBonusPatterns, VbBoostCombo, VbWildBallsInGame, VbBonusBingos, VbBtnSwitchRows,
      VbBtnShowCallBoard, VbCollectionItem, VbBadge, VbStage, VbMetaBingo, VbCollectiblesInGame,
      VbHintCountInLevel, VbSkipCountInLevel, VbScreenWager, VbScreenMainGame, VbScreenMetaGame;

  static AnalyticEvent SendVbMachineSelect();
  static AnalyticEvent SendVbBtnPlayBingo();
  static AnalyticEvent SendVbNumCards(std::uint16_t count);
  static AnalyticEvent SendVbBetPerCard(std::uint64_t bet);
  static AnalyticEvent SendVbFtueMainStart();
  static AnalyticEvent SendVbFtueMainComplete();
  static AnalyticEvent SendVbFtueTlcStart();
  static AnalyticEvent SendVbFtueTlcComplete();
  static AnalyticEvent SendVbBtnBackToBingo();
  static AnalyticEvent SendVbPanelTlcCompletion();
  static AnalyticEvent SendVbMetagame();
  static AnalyticEvent SendVbPanelSendGifts();
  static AnalyticEvent SendVbBtnSendPanelSendGifts();
  static AnalyticEvent SendVbBtnHelp();
  static AnalyticEvent SendVbBingo(const std::string& type);
  static AnalyticEvent SendVbTokens(std::uint64_t tokens);
  static AnalyticEvent SendVbCallerSpeed(std::uint16_t value);
  static AnalyticEvent SendVbGameEnd(const std::string& mode);
  static AnalyticEvent SendVbPowerupEagle();
  static AnalyticEvent SendVbPowerupEagleClick();
  static AnalyticEvent SendVbPowerupRocket();
  static AnalyticEvent SendVbPowerupRocketClick();
  static AnalyticEvent SendVbPowerupExtraBalls();
  static AnalyticEvent SendVbPowerupExtraBallsClick();
  static AnalyticEvent SendVbBoostWildBall();
  static AnalyticEvent SendVbBoostWildBallClick();
  static AnalyticEvent SendVbBoostBonusPatterns(std::uint16_t value);
  static AnalyticEvent SendVbBoostBonusPatternsClick(std::uint16_t value);
  static AnalyticEvent SendVbBoostCombo();
  static AnalyticEvent SendVbBoostComboClick();
  static AnalyticEvent SendVbWildBallsInGame(std::uint16_t value);
  static AnalyticEvent SendVbBonusBingos(std::uint16_t value);
  static AnalyticEvent SendVbBonusBingosClick(std::uint16_t value);
  static AnalyticEvent SendVbBtnSwitchRows();
  static AnalyticEvent SendVbBtnShowCallBoard();
  static AnalyticEvent SendVbCollectionItemAdd(const std::string& name);
  static AnalyticEvent SendVbCollectionItemUnlock(const std::string& name);
  static AnalyticEvent SendVbBadge(const std::string& name);
  static AnalyticEvent SendVbStage(const std::string& name);
  static AnalyticEvent SendVbMetaBingo(const std::string& type);
  static AnalyticEvent SendVbCollectiblesInGame(std::uint16_t value);
  static AnalyticEvent SendVbScreenWagerEnter(std::int64_t timestamp);
  static AnalyticEvent SendVbScreenWagerExit(std::int64_t timestamp);
  static AnalyticEvent SendVbScreenMainGameEnter(std::int64_t timestamp);
  static AnalyticEvent SendVbScreenMainGameExit(std::int64_t timestamp);
  static AnalyticEvent SendVbScreenMetagameEnter(bool isVoluntary, std::int64_t timestamp);
  static AnalyticEvent SendVbScreenMetagameExit(bool isVoluntary, std::int64_t timestamp);
  static AnalyticEvent SendVbHintCountInLevel(std::uint16_t value);
  static AnalyticEvent SendVbSKipCountInLevel(std::uint16_t value);
  static AnalyticEvent SendVerifyBingoTimeExceededError(const std::string& source);
};

}  // namespace com::qorgames::videobingo
