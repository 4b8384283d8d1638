// What the player does in halls and games, as the app announces it on the bus.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/date_time.h"
#include "core/event.h"
#include "host/analytic_signal.h"
#include "host/game_events.h"

namespace Qor::Modules::Games {

// Halls and visits

struct SublobbyTriggeredSignal {
  std::string SublobbyId;
  std::string FromWhere;
};

// Has no fields: the type itself is the whole message, and subscribers choose it by type.
struct SublobbyEnteredSignal {};

struct SublobbyRewardSignal {
  std::string GameId;
  std::int64_t CoinsGained = 0;
  std::int32_t MedallionsGained = 0;
};

// A game has been asked for.
struct GameTriggeredSignal {
  std::string GameId;
  std::string FromWhere;
  std::string SessionId;
  std::int32_t TileNumber = 0;
};

struct GameEnteredSignal {};
struct GameClosedSignal {};
// A screen of the game's own stands over its reels, such as a map: the back key closes it, by `Close`,
// instead of offering to leave the game.
struct GameOverlayOpenedSignal {
  Core::Action<> Close;
};
struct GameOverlayClosedSignal {};
// The player has chosen to leave the game, which stays on screen a moment longer: it wagers nothing more.
struct LeavingGameSignal {};

// Bets and spins

struct BetConfigurationSignal {
  std::int64_t MinBet = 0;
  std::int64_t DefaultBet = 0;
  std::int64_t MaxBet = 0;
};

// Gives both ends of the change, so a handler need not remember the last bet: PreviousBet 100 and
// Totalbet 250 is a raise of 150.
struct BetLevelChangedSignal {
  std::int64_t Totalbet = 0;
  std::int64_t PreviousBet = 0;
  std::int32_t ActivePaylines = 0;
};

struct BetPlacedSignal {
  std::int64_t TotalBet = 0;
};

// Has the same shape as BetPlacedSignal but is a type of its own, so a subscriber can follow one
// without the other.
struct OutOfTokensSignal {
  std::int64_t TotalBet = 0;
};

struct SpinSuccessSignal {
  std::int64_t TotalBet = 0;
  std::int64_t Winnings = 0;
  GameSpinType SpinType{};
  // The type is qualified because the field bears the same name; unqualified, the declaration
  // would change what the name means inside the struct.
  Games::BigWinType BigWinType{};
  bool TriggersFreespins = false;
};

struct SpinServiceErrorSignal {
  // -1 when the reply has no code.
  std::int32_t StatusCode = -1;
  std::string ErrorMsg;
};

// Everything that one paid spin led to.
struct SpinSessionCompletedSignal {
  struct SpinSessionData {
    std::int64_t totalBet = 0;
    std::int64_t win = 0;
    std::int64_t defaultBet = 0;
    // Empty means that there is no delta to report, which differs from a delta of 0, so test it
    // before reading.
    std::optional<std::int32_t> defaultBetDelta;
    bool bigWin = false;
    std::string winType;
    std::string minigame;
    Core::DateTime minigameStartTime;
    Core::DateTime minigameEndtime;
    std::int64_t minigameTotalTokens = 0;
    bool autospin = false;
    std::int32_t autospinSelected = 0;
    std::int32_t autospinTotal = 0;
    std::int32_t autospinLeft = 0;
    bool slamStop = false;
    bool skipFanfare = false;
    bool firstSpinInSession = false;
    bool tournamentsIsLive = false;
    bool tournamentsIsEnabled = false;
    // A number, unlike the bool flags around it, so turning it into a bool would lose the
    // difference between 1 and 2.
    std::int32_t jackpotEnabled = 0;
    bool jackpotQualified = false;
    std::int64_t jackpotSeedValue = 0;
    std::int64_t jackpotWinAmount = 0;
    std::string jackpotType;
    // 0 is also the default, so the index says nothing by itself: read it together with
    // hasBetZones.
    std::int32_t betZoneIndex = 0;
    bool hasBetZones = false;
    bool isTumbling = false;
    std::int64_t hitToWinTotalWin = 0;
    std::string hitToWinReelInfo;
    std::string hitToWinTokenMultiplier;
    std::string artificialBigWinType;
    std::string artificialWinType;
    std::int32_t xpLevelId = 0;
    std::int64_t xpCurrent = 0;
    std::int64_t xpGained = 0;
    std::string MultiFeatureId;
    bool IsMultiFeature = false;
    std::int64_t FeatureTotal = 0;
    std::int64_t AdditionalFeatureValue = 0;
    std::string MultiFeatureInfo;
    std::string MultiFeatureAdditionalInfo;
    // Text, unlike the integers jackpotSeedValue and jackpotWinAmount, so it must be parsed before
    // it can be compared with them.
    std::string currentJackpotValue;
    std::string qualifyingBetsForJackpots;
    std::int64_t anteBet = 0;
  };

  SpinSessionData SpinData;
};

// Adds no fields, so the type alone sets it apart, and copying it to the base type loses no data.
// Brace initialisation needs a level for the base as well.
struct FirstSpinOfSessionSignal : SpinSessionCompletedSignal {};

struct AutoSpinsBeginSignal {
  std::int32_t NumberOfSpinsRequested = 0;
};

struct AutoSpinsEndSignal {
  std::int32_t TotalAutoSpins = 0;
};

// The three counts are independent fields and none is worked out from the others, so the sender
// has to fill in each one that handlers read.
struct AutoSpinsCancelledSignal {
  std::int32_t TotalAutoSpins = 0;
  std::int32_t AutospinsUsed = 0;
  std::int32_t AutospinsLeft = 0;
};

struct SlamStopSignal {};
struct BigWinAwardedSignal {};
struct BigWinSkippedSignal {};

// The base gets the category and the event code, and the body then fills its Data by key. Both
// arguments are strings, so swapping the test and the leg would still compile.
struct DynamicMathModelSignal : Services::Analytics::AnalyticSignal {
  DynamicMathModelSignal(const std::string& abTestName, const std::string& testLegName)
      : AnalyticSignal("ANALYTICS", Services::Analytics::AnalyticEventCode::ABTest) {
    Data["abtest_name"] = abTestName;
    Data["abtest_leg"] = testLegName;
  }
};

// The first three arguments are all 64-bit integers, so the compiler does not notice a wrong
// order: the starting bet comes first, then the balance, then the default bet.
struct StartingBetSignal : Services::Analytics::AnalyticSignal {
  StartingBetSignal(std::int64_t startingBet, std::int64_t coinsBalance, std::int64_t defaultBet,
                    const std::string& defaultBetReason, const std::string& slotBetCategory)
      : AnalyticSignal("ANALYTICS", Services::Analytics::AnalyticEventCode::StartingBet) {
    Data["starting_bet"] = startingBet;
    Data["coins_balance"] = coinsBalance;
    Data["default_bet"] = defaultBet;
    Data["default_bet_reason"] = defaultBetReason;
    Data["slot_bet_category"] = slotBetCategory;
  }
};

// Free spins and mini games. Times are local.

struct MinigameBeginSignal {
  std::string FeatureId;
  Core::DateTime StartTime;
  std::int32_t FeatureValue = 0;
};

// Repeats the id and the start time of MinigameBeginSignal, so a handler can work out the duration
// from this signal alone: 14:00:10 to 14:00:55 is 45 seconds. As the times are local, a clock
// change in between would shift the result.
struct MinigameEndedSignal {
  std::string FeatureId;
  Core::DateTime StartTime;
  Core::DateTime EndTime;
  std::int32_t FeatureValue = 0;
  std::int64_t TokensUsed = 0;
  std::int64_t FeatureTotal = 0;
};

struct MinigameExtraSignal {
  std::string FeatureId;
  std::int32_t FeatureValue = 0;
};

// The gain stands before the two times here, while MinigameEndedSignal puts its times straight
// after the id, so positional initialisers cannot be carried from one to the other.
struct MinigameRewardSignal {
  std::string FeatureId;
  std::int64_t TokensGained = 0;
  Core::DateTime MinigameStarted;
  Core::DateTime MinigameEnd;
  std::int64_t TokensUsed = 0;
};

struct BonusChoiceSignal {
  std::int32_t Id = 0;
  std::string Description;
};

// Screens

struct PaytableOpenedSignal {
  // Belongs to the type and not to an instance, so it can be read without a signal and adds
  // nothing to what is sent.
  static constexpr char PaytableUICode[] = "PAYTABLE";
};

struct PaytableClickedSignal {
  std::int32_t Change = 0;
};

struct PaytableClosedSignal {};

// Carries a state and not a request to flip, so sending the same value twice does not reverse the
// first.
struct SideWidgetBarToggleSignal {
  bool _enable = false;
};

// Bingo

struct BingoGameStartedSignal {
  std::uint64_t TokensWagered = 0;
  std::uint64_t BetsPerCard = 0;
  std::int32_t BingoCardsPlayed = 0;
  bool IsExtraPattern = false;
  bool IsBonusPattern = false;
  bool IsWildBall = false;
  bool IsCombo = false;
  float StartSpeed = 0;
};

// The token amounts are unsigned, unlike those of the slot and poker signals. Convert them to
// signed before taking a difference: 50 won less 80 used would wrap to 18446744073709551586
// instead of giving -30.
struct BingoGamePlayedSignal {
  std::uint64_t TokensWon = 0;
  std::uint64_t TokensUsed = 0;
  std::uint64_t BetCard = 0;
  float UsdAmount = 0;
  std::int32_t NumberCards = 0;
  bool WildBalls = false;
  bool BonusPatterns = false;
  bool ExtraPatterns = false;
  bool ComboPack = false;
  std::int32_t Rockets = 0;
  std::int32_t SingleBingo = 0;
  std::int32_t DoubleBingo = 0;
  std::int32_t TripleBingo = 0;
  std::int32_t MegaBingo = 0;
  // A field of its own, not a sum taken from the counts above: the sender must set it.
  std::int32_t TotalBingos = 0;
  std::int32_t BonusBalls = 0;
  std::int32_t ExtraDaubs = 0;
  std::int32_t SpeedLevel = 0;
  std::int32_t TotalDaubs = 0;
  std::int32_t MissedDaubs = 0;
};

// One signal serves both directions: true when the game pauses, false when it goes on.
struct BingoPausedSignal {
  bool Paused = false;
};

struct BingoSpeedChangedSignal {
  std::int32_t GameSpeed = 0;
  std::int32_t Change = 0;
};

struct BingoJackpotSignal {
  std::int64_t CoinsGained = 0;
  std::string Tier;
};

struct BingoSessionStartedSignal {
  std::int64_t CardValue = 0;
  std::int32_t SelectedCards = 0;
};

struct BingoResultSignal {
  std::int64_t CoinsGained = 0;
};

struct NumberDaubedSignal {
  std::int32_t NumbersDaubed = 0;
};

struct BingoSignal {
  std::int32_t Bingos = 0;
  std::int32_t MegaBingos = 0;
};

struct BonusBallSignal {
  std::int32_t BonusBalls = 0;
};

// What every step of a boost's purchase reports.
struct BoostPurchase {
  bool IsSingleDaub = false;
  bool IsExtraDaub = false;
  bool IsExtraBalls = false;
  std::string UIElement;
  std::string ProductID;
  // A float cannot hold most prices exactly: 4.99 is stored as about 4.98999977. Compare with a
  // tolerance or round to cents, and do not add up long series in this type.
  float UsdAmount = 0;
};

// Differs from the other steps by type only, so one function that takes a BoostPurchase reference
// can read the common fields of them all.
struct BoostPurchaseBeginSignal : BoostPurchase {};
struct BoostPurchaseCancelSignal : BoostPurchase {};

// The base comes first in a braced initialiser, and the transaction id after it.
struct BoostPurchaseSuccessSignal : BoostPurchase {
  std::string TransactionId;
};

struct BoostPurchaseFailSignal : BoostPurchase {
  std::string Error;
};

// Poker

struct PokerRoundStartSignal {
  std::int64_t Bet = 0;
};

struct PokerRoundOverSignal {
  std::int64_t Bet = 0;
  std::int64_t CoinsRewarded = 0;
  std::string Hand;
};

struct PokerDoubleGameSignal {
  std::int64_t Bet = 0;
  std::int64_t CoinsRewarded = 0;
};

struct PokerDoubleNoThanksSignal {
  std::int64_t Bet = 0;
};

// As with BetLevelChangedSignal, the difference gives the direction: SelectedBet 50 after
// PreviousBet 80 is a cut of 30.
struct PokerBetChangedSignal {
  std::int64_t SelectedBet = 0;
  std::int64_t PreviousBet = 0;
};

struct PokerSpeedChangedSignal {
  std::int32_t GameSpeed = 0;
  std::int32_t Change = 0;
};

}  // namespace Qor::Modules::Games
