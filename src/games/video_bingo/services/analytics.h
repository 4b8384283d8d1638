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

// None comes first and is what an unset VbAnalyticsVO carries; MaxEvents closes the list, so a new
// id belongs before it. Several actions have an id of their own for the click, such as
// PowerupEagle and PowerupEagleClick, while the manager below keeps one event type for the pair
// and tells the two apart by verb.
CORE_ENUM(VB_ANALYTICS_EVENTS, None, VBMachine, BtnPlayBingo, NumCards, BetPerCard, FtueMain, FtueTlc,
          BtnBackToBingo, PanelTlcCompletion, Metagame, PanelSendGifts, BtnSendPanelSendGifts, BtnHelp, Bingo,
          Tokens, CallerSpeed, GameEnd, PowerupEagle, PowerupEagleClick, PowerupRocket, PowerupRocketClick,
          PowerupExtraBalls, PowerupExtraBallsClick, BoostWildBall, BoostWildBallClick, BoostBonusPatterns,
          BoostBonusPatternsClick, BoostCombo, BoostComboClick, WildBallsInGame, BonusBingos,
          BonusBingosClick, BtnSwitchRows, BtnShowCallBoard, CollectionItem, Badge, Stage, MetaBingo,
          CollectiblesInGame, VerifyBingoTimeExceeded, ScreenWager, ScreenMainGame, ScreenMetagame,
          MetaMysterySkipInLevel, MetaMysteryHintInLevel, MaxEvents);

namespace VbAnalyticsEventTypes {
// Takes the whole enum, so None and MaxEvents are accepted as arguments as well.
std::string GetStringValue(VB_ANALYTICS_EVENTS evt);
}

// Asks for one analytics event: its id and its parameters, boxed.
struct VbAnalyticsVO {
  // Starts as None, so a record whose id was never set can be told from a real request.
  VB_ANALYTICS_EVENTS eventType = VB_ANALYTICS_EVENTS::None;
  // The values have no names, so sender and reader must agree on their order and exact types.
  // std::any does not convert: a plain literal 4 is boxed as int, and reading it with
  // any_cast<std::uint16_t> throws std::bad_any_cast.
  std::vector<std::any> params;
};

// A class of its own rather than an alias, so the signal stays a distinct type even beside another
// signal that carries the same record.
class VbSendAnalytics final : public injection::Signal<VbAnalyticsVO> {};

namespace AnalyticEventClasses {
// Defined once in a source file and shared by reference. They hold std::string, so static
// initialisers in other source files should not read them: the order of initialisation between
// files is not fixed.
extern const AnalyticEventClass Application, Error, Purchase, Login, Game, Announcement, Bingo;
}

// Builds one event per kind; each Send returns what it built, which goes nowhere.
class AnalyticsManager {
 public:
  // Kept as text because the event constructors take gameId as a std::string. The Send methods
  // have no parameter for it.
  static constexpr char ActiveGameId[] = "631";

  // The body is empty: an event passed here is neither changed nor kept.
  static void PublishEvent(const AnalyticEvent&) {}

  // The event types, one shared instance each, with the name of its id in the game's list as value.
  static const AnalyticEventType VbMachineSelect, VbBtnPlayBingo, VbNumCards, VbBetPerCard, VbFtueMain,
      VbFtueTlc, VbScreenMetagame, VbBtnBackToBingo, VbPanelTlcCompletion, VbMetagame, VbPanelSendGifts,
      VbBtnSendPanelSendGifts, VbBtnHelp, VbBingo, VbTokens, VbCallerSpeed, VbGameEnd,
      VbVerifyBingoTimeExceeded, VbPowerupEagle, VbPowerupRocket, VbPowerupExtraBalls, VbBoostWildBall,
      VbBoostBonusPatterns, VbBoostCombo, VbWildBallsInGame, VbBonusBingos, VbBtnSwitchRows,
      VbBtnShowCallBoard, VbCollectionItem, VbBadge, VbStage, VbMetaBingo, VbCollectiblesInGame,
      VbHintCountInLevel, VbSkipCountInLevel, VbScreenWager, VbScreenMainGame, VbScreenMetaGame;
  // Verbs are plain structs without a comparison operator, so compare two of them through Value.
  // An event stores its own copy, which makes these shared instances fine to pass by reference.
  static const AnalyticEventVerb VerbActivate, VerbOpen, VerbStart, VerbComplete, VerbAdd, VerbScore, VerbWin,
      VerbChange, VerbBuy, VerbCount, VerbUnlock, VerbClick, VerbEnter, VerbExit;

  // What every kind shares: the class, "gameId" first, then the kind's own data in order.
  class KindEvent : public AnalyticEvent {
   protected:
    // Protected, so an event of this base is built only through a kind. The kinds add a
    // constructor and no fields, which is why a Send method can return one as a plain
    // AnalyticEvent by value without losing anything. The class comes last and defaults to Game,
    // so a kind of another class has to pass its data argument too.
    KindEvent(const std::string& gameId, const AnalyticEventType& type, const AnalyticEventVerb& verb,
              const Data& data = {}, const AnalyticEventClass& eventClass = AnalyticEventClasses::Game);
  };

  // One class per kind of event. Where a kind has several verbs, the verb is the constructor's second
  // parameter; the screen kinds take Enter or Exit.
  struct AEVbMachineSelect final : KindEvent {
    // Explicit, as in the other kinds that take only a game id, so that a bare string is not
    // silently turned into an event.
    explicit AEVbMachineSelect(const std::string& gameId);
  };
  struct AEVbBtnPlayBingo final : KindEvent {
    explicit AEVbBtnPlayBingo(const std::string& gameId);
  };
  struct AEVbNumCards final : KindEvent {
    // The count must fit 0 to 65535. A wider integer is reduced modulo 65536 on the way in, so
    // 65537 would be recorded as 1.
    AEVbNumCards(const std::string& gameId, std::uint16_t count);
  };
  struct AEVbBetPerCard final : KindEvent {
    // Unsigned 64-bit, so large bets fit, but a negative amount must be ruled out by the caller:
    // -1 would arrive as 18446744073709551615.
    AEVbBetPerCard(const std::string& gameId, std::uint64_t bet);
  };
  struct AEVbFtueMain final : KindEvent {
    // The parameter type admits every verb; keeping to VerbStart or VerbComplete is up to the
    // caller. SendVbFtueMainStart and SendVbFtueMainComplete spare callers that choice.
    AEVbFtueMain(const std::string& gameId, const AnalyticEventVerb& startOrComplete);
  };
  struct AEVbFtueTlc final : KindEvent {
    AEVbFtueTlc(const std::string& gameId, const AnalyticEventVerb& startOrComplete);
  };
  struct AEVbBtnBackToBingo final : KindEvent {
    explicit AEVbBtnBackToBingo(const std::string& gameId);
  };
  struct AEVbPanelTlcCompletion final : KindEvent {
    explicit AEVbPanelTlcCompletion(const std::string& gameId);
  };
  struct AEVbMetagame final : KindEvent {
    explicit AEVbMetagame(const std::string& gameId);
  };
  struct AEVbPanelSendGifts final : KindEvent {
    explicit AEVbPanelSendGifts(const std::string& gameId);
  };
  struct AEVbBtnSendPanelSendGifts final : KindEvent {
    explicit AEVbBtnSendPanelSendGifts(const std::string& gameId);
  };
  struct AEVbBtnHelp final : KindEvent {
    explicit AEVbBtnHelp(const std::string& gameId);
  };
  struct AEVbBingo final : KindEvent {
    // Free text, not an enum, so the compiler does not catch a misspelt type.
    AEVbBingo(const std::string& gameId, const std::string& type);
  };
  struct AEVbTokens final : KindEvent {
    AEVbTokens(const std::string& gameId, std::uint64_t tokens);
  };
  struct AEVbCallerSpeed final : KindEvent {
    AEVbCallerSpeed(const std::string& gameId, std::uint16_t value);
  };
  struct AEVbGameEnd final : KindEvent {
    AEVbGameEnd(const std::string& gameId, const std::string& mode);
  };
  struct AEVbPowerupEagle final : KindEvent {
    // Activation and click share the type VbPowerupEagle, so the verb is what separates them in
    // the finished event. The rocket and extra balls kinds follow the same scheme.
    AEVbPowerupEagle(const std::string& gameId, const AnalyticEventVerb& activateOrClick);
  };
  struct AEVbPowerupRocket final : KindEvent {
    AEVbPowerupRocket(const std::string& gameId, const AnalyticEventVerb& activateOrClick);
  };
  struct AEVbPowerupExtraBalls final : KindEvent {
    AEVbPowerupExtraBalls(const std::string& gameId, const AnalyticEventVerb& activateOrClick);
  };
  struct AEVbBoostWildBall final : KindEvent {
    // A purchase and a click share one type here too, but the verb pair is buy or click, not
    // activate or click as for the powerups.
    AEVbBoostWildBall(const std::string& gameId, const AnalyticEventVerb& buyOrClick);
  };
  struct AEVbBoostBonusPatterns final : KindEvent {
    // Unlike the wild ball and combo boosts, this one takes a value, and it does so for the click
    // as well as for the purchase.
    AEVbBoostBonusPatterns(const std::string& gameId, const AnalyticEventVerb& buyOrClick,
                           std::uint16_t value);
  };
  struct AEVbBoostCombo final : KindEvent {
    AEVbBoostCombo(const std::string& gameId, const AnalyticEventVerb& buyOrClick);
  };
  struct AEVbWildBallsInGame final : KindEvent {
    AEVbWildBallsInGame(const std::string& gameId, std::uint16_t value);
  };
  // A count, or a click on the lobby.
  struct AEVbBonusBingos final : KindEvent {
    // The value is required with both verbs, so a click has to supply one too.
    AEVbBonusBingos(const std::string& gameId, const AnalyticEventVerb& countOrClick, std::uint16_t value);
  };
  struct AEVbBtnSwitchRows final : KindEvent {
    explicit AEVbBtnSwitchRows(const std::string& gameId);
  };
  struct AEVbBtnShowCallBoard final : KindEvent {
    explicit AEVbBtnShowCallBoard(const std::string& gameId);
  };
  struct AEVbCollectionItem final : KindEvent {
    // The verb goes before the name. Both verbs take the name, so adding and unlocking the same
    // item differ in the verb alone.
    AEVbCollectionItem(const std::string& gameId, const AnalyticEventVerb& addOrUnlock,
                       const std::string& name);
  };
  struct AEVbBadge final : KindEvent {
    AEVbBadge(const std::string& gameId, const std::string& name);
  };
  struct AEVbStage final : KindEvent {
    AEVbStage(const std::string& gameId, const std::string& name);
  };
  struct AEVbMetaBingo final : KindEvent {
    AEVbMetaBingo(const std::string& gameId, const std::string& type);
  };
  struct AEVbCollectiblesInGame final : KindEvent {
    AEVbCollectiblesInGame(const std::string& gameId, std::uint16_t value);
  };
  struct AEVbScreenWager final : KindEvent {
    // The caller supplies the time, and enter and exit are separate events; the constructor has no
    // parameter for a duration.
    AEVbScreenWager(const std::string& gameId, const AnalyticEventVerb& enterOrExit, std::int64_t timestamp);
  };
  struct AEVbScreenMainGame final : KindEvent {
    AEVbScreenMainGame(const std::string& gameId, const AnalyticEventVerb& enterOrExit,
                       std::int64_t timestamp);
  };
  // The voluntary flag is taken and not recorded.
  struct AEVbScreenMetagame final : KindEvent {
    // Mind the argument order: bool and std::int64_t convert into each other implicitly, so
    // swapped arguments still compile. A timestamp of 5000 would become true, and a flag of true
    // would become the timestamp 1.
    AEVbScreenMetagame(const std::string& gameId, const AnalyticEventVerb& enterOrExit, bool isVoluntary,
                       std::int64_t timestamp);
  };
  struct AEVbHintCountInLevel final : KindEvent {
    AEVbHintCountInLevel(const std::string& gameId, std::uint16_t value);
  };
  struct AEVbSkipCountInLevel final : KindEvent {
    AEVbSkipCountInLevel(const std::string& gameId, std::uint16_t value);
  };
  // The one kind of the Error class.
  struct AEVerifyBingoTimeExceeded final : KindEvent {
    // Because the class is the last constructor parameter of KindEvent and defaults to Game, this
    // kind has to name Error explicitly.
    AEVerifyBingoTimeExceeded(const std::string& gameId, const std::string& source);
  };

  // The Send methods are static and need no manager instance. The event comes back by value, so a
  // caller may drop it or look into it with operator[], which requires the key to be present.
  static AnalyticEvent SendVbMachineSelect();
  static AnalyticEvent SendVbBtnPlayBingo();
  static AnalyticEvent SendVbNumCards(std::uint16_t count);
  static AnalyticEvent SendVbBetPerCard(std::uint64_t bet);
  // The start and complete variants differ only in the verb, which is part of the method name and
  // not an argument.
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
  // The purchase and the click take the same value parameter, so calls to the two look alike; the
  // name alone tells them apart.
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
  // Enter and exit are independent calls and nothing in the class pairs them, so each caller
  // passes the time of its own moment.
  static AnalyticEvent SendVbScreenWagerEnter(std::int64_t timestamp);
  static AnalyticEvent SendVbScreenWagerExit(std::int64_t timestamp);
  static AnalyticEvent SendVbScreenMainGameEnter(std::int64_t timestamp);
  static AnalyticEvent SendVbScreenMainGameExit(std::int64_t timestamp);
  // Since the flag is not recorded, two calls that differ only in isVoluntary describe the same
  // event.
  static AnalyticEvent SendVbScreenMetagameEnter(bool isVoluntary, std::int64_t timestamp);
  static AnalyticEvent SendVbScreenMetagameExit(bool isVoluntary, std::int64_t timestamp);
  static AnalyticEvent SendVbHintCountInLevel(std::uint16_t value);
  static AnalyticEvent SendVbSKipCountInLevel(std::uint16_t value);
  static AnalyticEvent SendVerifyBingoTimeExceededError(const std::string& source);
};

}  // namespace com::qorgames::videobingo
