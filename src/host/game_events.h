// The delegates through which a game tells the app what happens in it. The app binds them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/delegate.h"
#include "core/enum.h"

namespace Qor::Modules::Games {

// PublishSpinEvent and SGPickerData both carry one of these values, and a spin can be reported
// under one kind only.
CORE_ENUM(GameSpinType, User, Auto, Free, ReSpins, Other);
// PublishSpinEvent passes this beside bigWinTierName, so the broad class and the tier's name
// travel separately.
CORE_ENUM(BigWinType, None, BigWin, HugeWin);
// IBigWinMomentModel::ExperienceType in game_features.h returns the same enum that
// PublishSpinEvent takes as its last argument.
CORE_ENUM(ExperienceType, None, BigWinMoment, FTUEWinExperience);

// The outer struct is only a scope: PublishPickSuccessSignal takes the nested SGPickerData, not
// this type.
struct SGPickSuccessSignal {
  struct SGPickerData {
    // A sender must fill every field, because one left at its default reads as a real value: no
    // win, no bet, or a User spin.
    std::int64_t WinAmount = 0;
    GameSpinType SpinType = GameSpinType::User;
    std::int64_t PickWinAmount = 0;
    std::int64_t BetAmount = 0;
  };
};

// Spins

CORE_DELEGATE(PublishSpinEvent, std::int64_t totalBet, std::int64_t win, GameSpinType spinType,
              BigWinType bigWinType, bool triggersFreespins, bool triggerReSpins, bool has5OAK,
              std::string bigWinTierName, std::string artificialWinType, bool giftedSpins,
              std::int64_t spinResponseTimeMs, ExperienceType experienceType);
// The game's flow has come back to its idle state.
CORE_DELEGATE(GameIdleEvent);
CORE_DELEGATE(PublishSpinServiceErrorEvent, std::int32_t statusCode, std::string message);
// With both amounts at hand a handler can work out the shortfall: a bet of 500 on a balance of 300
// is 200 short.
CORE_DELEGATE(PublishOutOfCoinsEvent, std::int64_t totalBet, std::int64_t userBalance);
// Together with PublishAutoSpinsCancelledEvent this gives the spins left unplayed: 50 requested
// and 12 performed leave 38.
CORE_DELEGATE(PublishAutoSpinsStartedEvent, std::int32_t numberOfSpinsRequested);
CORE_DELEGATE(PublishAutoSpinsDepletedEvent, std::int32_t autoSpinCount);
CORE_DELEGATE(PublishAutoSpinsCancelledEvent, std::int32_t spinsPerformedBeforeCancelling);
CORE_DELEGATE(PublishSlamStopEvent);
// The parameter names no unit, unlike spinResponseTimeMs in PublishSpinEvent, so don't compare the
// two without checking the sender.
CORE_DELEGATE(PublishReelsResolvedEvent, std::int64_t reelResolveTime);
CORE_DELEGATE(PublishGameTumblingStatusEvent);
CORE_DELEGATE(PublishDynamicMathModelSignal, std::string abTestName, std::string testLegName);

// Bets

CORE_DELEGATE(PublishBetConfiguration, std::int64_t minBet, std::int64_t defaultBet, std::int64_t maxBet,
              std::vector<std::int32_t> availableBets, std::int64_t baseBet, bool hasBetUp);
// Totals are 64-bit here, while PublishBetConfiguration lists availableBets as 32-bit values,
// which end at 2,147,483,647.
CORE_DELEGATE(PublishBetLevelChangedEvent, std::int64_t totalbet, std::int32_t activePaylines);
CORE_DELEGATE(PublishBetZoneUpdatedEvent, std::int32_t betZoneIndex, std::int32_t anteBet);
CORE_DELEGATE(PublishBetPlacedEvent, std::int64_t totalBet);
// The opening bet and the default are passed apart, so a handler can see when they differ, as with
// 250 against a default of 100.
CORE_DELEGATE(PublishStartingBetSignal, std::int64_t startingBet, std::int64_t coinsBalance,
              std::int64_t defaultBet, std::string defaultBetReason, std::string slotBetCategory);

// Wins and features

CORE_DELEGATE(PublishBigWinAwardedEvent, std::int64_t totalBet, std::int64_t win, std::string nameOfTier);
// It carries neither amount nor tier; a handler that needs them must take them from
// PublishBigWinAwardedEvent.
CORE_DELEGATE(PublishBigWinSkippedEvent);
CORE_DELEGATE(PublishScatterWinEvent, std::int64_t tokensWon);
CORE_DELEGATE(PublishFreeSpinsStart, std::int32_t numFreeSpins);
// No spin count is given here, so a handler that wants one must build it from
// PublishFreeSpinsStart and PublishFreeSpinsExtra.
CORE_DELEGATE(PublishFreeSpinsCompleted, std::int64_t totalWin, std::int64_t bet);
// This is the number added, not the new total: a start with 10 and an extra 5 make 15.
CORE_DELEGATE(PublishFreeSpinsExtra, std::int32_t numExtraFreeSpins);
// The feature text is the one value shared by the three minigame delegates, so a game must send
// the same text in each for them to be matched.
CORE_DELEGATE(PublishMinigameBeginEvent, std::string feature, std::int32_t value);
// Won and used tokens are separate figures: 900 won and 200 used is a net gain of 700.
CORE_DELEGATE(PublishMinigameEndedEvent, std::string feature, std::int64_t tokensWon,
              std::int64_t tokensUsed);
CORE_DELEGATE(PublishMinigameExtraEvent, std::string feature, std::int32_t valueAdded);
CORE_DELEGATE(PublishBonusChoiceEvent, std::int32_t id, std::string description);
CORE_DELEGATE(PublishPickSuccessSignal, SGPickSuccessSignal::SGPickerData pickData);
// The flag lets a handler tell a multiple feature without having to parse multipleFeatureInfo.
CORE_DELEGATE(PublishSpecialAndMultiFeatureSignal, std::string featureId, std::int64_t featureTotalCoinsGain,
              bool isMultiFeature, std::int64_t additionalFeatureValue, std::string multipleFeatureInfo,
              std::string additionalInfo);
// The averages, the multiplier and the time values are text, so they must be parsed before any
// arithmetic. Six strings stand side by side at the end and four integers at the start; swapping
// two of a kind still compiles, so keep the order exactly.
CORE_DELEGATE(PublishGameMileStoneCompletedSignal, std::int64_t tokensWon, std::int64_t currentLevel,
              std::int64_t currentMileStone, std::int64_t totalCollectionsForMilestone,
              std::string averageBetForMilestone, std::string averageBetForCurrentLevel,
              std::string winMultiplier, std::int64_t freeSpinsWon,
              std::int64_t totalSpinsMadeToReachTheMileStone, std::string timeBonus,
              std::string timeBonusReward, std::string timeAllocated, std::string taskType,
              std::string reward, std::string balanceItem);
// jackpotEnabled is an integer but jackpotQualified a bool, so don't treat the first as a plain
// flag.
CORE_DELEGATE(PublishJackpotStatusSignal, std::int32_t jackpotEnabled, bool jackpotQualified,
              std::string jackpotType, std::int64_t jackpotWin, std::int64_t jackpotSeed);
// Unlike PublishJackpotStatusSignal, this sends the qualification and the seed as text, so the two
// need separate handling.
CORE_DELEGATE(PublishPersonalJackpotStatusSignal, std::int32_t enabledJackpotCategory,
              std::string jackpotQualified, std::string jackpotType, std::int64_t jackpotTotalWin,
              std::string seedValueForJackpots, std::string currentJackpotValues,
              std::string qualifyingBetsForJackpots);

// Gifted spins

CORE_DELEGATE(PublishGiftSpinPopUpShowSignal, std::string fromWhere, std::string trigger,
              std::int32_t numOfSpinGifted, std::int64_t betStep, std::string giftKey);
// The gift key, bet step and spin count also appear in the pop-up and concluded signals, which
// lets one gift be followed through all three.
CORE_DELEGATE(PublishGiftSpinPlayStartedSignal, std::string uiElement, std::int32_t numOfSpinGifted,
              std::int64_t betStep, std::string giftKey);
CORE_DELEGATE(PublishGiftSpinConcludedSignal, std::int64_t coinsGained, std::string loyaltyTire,
              std::int32_t numOfSpinGifted, std::int64_t betStep, std::string giftKey,
              std::string completionMethod);

// Screens

CORE_DELEGATE(PublishPaytableOpenedEvent);
// +1 is forward and -1 back.
CORE_DELEGATE(PublishPaytableClickedEvent, std::int32_t direction);
CORE_DELEGATE(PublishPaytableClosedEvent);
CORE_DELEGATE(PublishScreenOpenSignal, std::string uiElement);
// Only uiElement ties a closing to its PublishScreenOpenSignal, so both must use the same text.
CORE_DELEGATE(PublishScreenClosedSignal, std::string uiElement);
CORE_DELEGATE(PublishSlotButtonClickedSignal, std::string uiElement, std::string trigger);
// True means hidden, so a caller that tracks visibility must negate its flag.
CORE_DELEGATE(PublishToggleSideWidgetBar, bool isHidden);

// Bingo

CORE_DELEGATE(PublishBingoGameStartedSignal, std::uint64_t tokensWagered, std::int32_t bingoCardsPlayed);
// Token amounts are unsigned for bingo. Convert to signed before taking wagered from won: 50 minus
// 80 in unsigned arithmetic wraps to 18446744073709551586.
CORE_DELEGATE(PublishBingoGamePlayedSignal, std::uint64_t tokensWon, std::int32_t consecutiveBingos);
CORE_DELEGATE(PublishBonusBallSignal, std::int32_t quantity);
CORE_DELEGATE(PublishBingoSignal, std::int32_t bingos, std::int32_t megaBingos);
CORE_DELEGATE(PublishNumberDaubedSignal, std::int32_t quantity);

// Only the stand-alone host binds the rest. A game that asks for one of them cannot run in the app.

CORE_DELEGATE(PublishBetLevelModifiedEvent, std::int64_t totalBet, std::int32_t activePayLines,
              std::string fromWhere, std::string uiElement);
CORE_DELEGATE(PublishFirstSpinOfSessionEvent, std::int64_t totalBet);
// The bool is coarser than BigWinType and can't tell BigWin from HugeWin.
CORE_DELEGATE(PublishRespinsCompleted, std::int64_t winAmount, bool isBigWin);
CORE_DELEGATE(PublishHitToWinSignal, std::int64_t hitToWinTotal, std::string hitToWinReelInfo,
              std::string hitToWinTokenMultiplier);
CORE_DELEGATE(PublishBetUpScreenOpenedSignal, std::string uiElement, std::string jackpotUiVersion);
CORE_DELEGATE(PublishBetUpScreenClosedSignal, std::string uiElement, std::string jackpotUiVersion);
CORE_DELEGATE(PublishCinderhallRoundStartedSignal, std::int64_t totalBet, std::int64_t betPerCard,
              std::int64_t prizePerCard, std::int32_t selectedDraw);
// The new bet comes first and the old one second. Both have the same type, so a swap compiles and
// turns a rise from 200 to 300 into a fall.
CORE_DELEGATE(PublishCinderhallBetUpdatedSignal, std::int64_t currentBet, std::int64_t previousBet);
CORE_DELEGATE(PublishCinderhallMusicUpdatedSignal, std::string track);
CORE_DELEGATE(PublishCinderhallUIButtonClickedSignal, std::string uiElement);
CORE_DELEGATE(PublishCinderhallScreenOpenedSignal, std::string screenName);
CORE_DELEGATE(PublishCinderhallScreenClosedSignal, std::string screenName);
// Peeks and undos come with a count, redeals only with a flag. The total spent is passed as its
// own figure, not derived here from the three credit amounts.
CORE_DELEGATE(PublishCinderhallRoundCompletedSignal, std::int32_t bonusCardCount, std::int64_t bonusCardWin,
              std::int32_t takeAPeakCount, std::int64_t takeAPeakCredits, std::int32_t undoCount,
              std::int64_t undoCredits, bool reDealsFlag, std::int64_t redealsCredits,
              std::int64_t totalCreditsSpent, bool quitHandFlag, std::int32_t dealsRemaining,
              std::int64_t tokensEarned);

}  // namespace Qor::Modules::Games
