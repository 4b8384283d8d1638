// The events that the game hands to the app's analytics, and the keys and values of the game's events.
#pragma once

#include <cstdint>
#include <string>

#include "host/analytic_signal.h"

namespace com::qorgames::videobingo {

namespace AnalyticConstants {
// These names overlap with those of VBHostAnalyticConstants but often hold other text:
// ATTR_SINGLE_BINGOS is "singleBingos" here and "SingleBingoNumber" there. Keep the namespace in
// front when using them, or the wrong key is easily written.
inline constexpr char EVENT_TYPE[] = "Session";
inline constexpr char EVENT_VERB_START[] = "Start";
inline constexpr char EVENT_VERB_SUMMARY[] = "Summary";
inline constexpr char ATTR_GAME_ID[] = "gameId";
// The same text as ATTR_SessionID in the other namespace, although the two identifiers differ.
inline constexpr char ATTR_SESSIONID[] = "session_id";
inline constexpr char ATTR_NUM_CARDS[] = "numberCards";
inline constexpr char ATTR_BET_PER_CARD[] = "betCard";
inline constexpr char ATTR_BOOSTS_USED[] = "boosts";
inline constexpr char ATTR_JACKPOT_QUALIFIES[] = "qualifyJackpot";
inline constexpr char ATTR_JACKPOT_MIN_BET[] = "minBetJackpot";
inline constexpr char ATTR_JACKPOT_TOTAL[] = "totalJackpot";
inline constexpr char ATTR_TOKENS_WON[] = "totalWin";
inline constexpr char ATTR_SINGLE_BINGOS[] = "singleBingos";
inline constexpr char ATTR_DOUBLE_BINGOS[] = "doubleBingos";
inline constexpr char ATTR_TRIPLE_BINGOS[] = "trippleBingos";
inline constexpr char ATTR_MEGA_BINGOS[] = "megaBingos";
inline constexpr char ATTR_PRIZE_BALLS[] = "prizeBalls";
inline constexpr char ATTR_BONUSES[] = "bonus";
inline constexpr char ATTR_SINGLE_DAUB_USED[] = "singleDaubs";
inline constexpr char ATTR_EXTRA_DAUB_USED[] = "extraDaubs";
inline constexpr char ATTR_EXTRA_BALLS_USED[] = "extraBalls";
inline constexpr char ATTR_JACKPOT_WON[] = "JackpotWin";
inline constexpr char ATTR_COLLECTIBLES[] = "collectibles";
inline constexpr char ATTR_META_GAME_COMPLETE[] = "MetaGameComplete";
inline constexpr char ATTR_VALUE_BOOST_NONE_SELECTED[] = "none";
// Differs from ATTR_WILD_SELECTED in the other namespace only by the case of its first letter.
inline constexpr char ATTR_VALUE_BOOST_WILDBALLS[] = "wildBalls";
inline constexpr char ATTR_VALUE_BOOST_BONUS_PATTERN[] = "bonusPatterns";
inline constexpr char ATTR_VALUE_BOOST_EXTRA_PATTERN[] = "extraPatterns";
inline constexpr char ATTR_VALUE_BOOST_COMBO_PACK[] = "comboPack";
}  // namespace AnalyticConstants

namespace VBHostAnalyticConstants {
// VBCommonAnalyticsSignal gives this group to its base, so it applies to each event derived from
// it. SendSummaryAnalyticEvent writes the same text as a literal.
inline constexpr char VBEventGroup[] = "BINGO";
inline constexpr char VBGameName[] = "video_bingo";
inline constexpr char VBEventCode_GameOpen[] = "ENTER";
inline constexpr char VBEventCode_GameClose[] = "CLOSE";
inline constexpr char VBEventCode_RoundStart[] = "BINGOB";
// SendSummaryAnalyticEvent uses this text as a literal, so a change here does not reach the
// round's summary.
inline constexpr char VBEventCode_RoundEnd[] = "BINGOE";
inline constexpr char VBEventCode_MetaGame[] = "MINIGAME";
inline constexpr char VBEventSubCode_MetaGame_RoundStart[] = "BEGIN";
inline constexpr char VBEventSubCode_MetaGame_RoundEnd[] = "END";
inline constexpr char VBEventSubCode_MetaGame_REWARD[] = "REWARD";
inline constexpr char VBEventEnggGroup[] = "Engg";
// The speed, button and screen codes are each paired with a subcode below by the constructor of
// their event.
inline constexpr char SPEED_EVENT_CODE[] = "SPEED";
inline constexpr char PAUSE_EVENT_CODE[] = "PAUSE";
inline constexpr char RESTART_EVENT_CODE[] = "RESTART";
inline constexpr char BUTTON_EVENT_CODE[] = "BUTTON";
inline constexpr char SCREEN_EVENT_CODE[] = "SCREEN";
inline constexpr char SPEED_EVENT_SUB_CODE[] = "CHANGE";
inline constexpr char BUTTON_EVENT_SUB_CODE[] = "CLICK";
inline constexpr char SCREEN_EVENT_SUB_CODE[] = "OPEN";
// Two names for one key; the common constructor writes it through GameName.
inline constexpr char GameName[] = "game_name";
inline constexpr char AnalyticField_GameName[] = "game_name";
inline constexpr char FromWhere[] = "from_where";
inline constexpr char TRIGGER[] = "trigger";
// The credit balance has no constant beside this one: the common constructor and the summary both
// spell out "qor_credits_balance".
inline constexpr char CoinsBalance[] = "coins_balance";
inline constexpr char CoinsGained[] = "coins_gained";
inline constexpr char CoinsUsed[] = "coins_used";
inline constexpr char UI_ELEMENT[] = "ui_element";
inline constexpr char ATTR_TLCName[] = "TLCname";
inline constexpr char ATTR_MetagameType[] = "MetagameType";
inline constexpr char ATTR_SessionID[] = "session_id";
inline constexpr char ATTR_NUM_CARDS[] = "numberCards";
inline constexpr char ATTR_BET_PER_CARD[] = "betCard";
// The boosts come in pairs, a key for the selection and an "amount" key that goes with it.
inline constexpr char ATTR_WILD_SELECTED[] = "WildBalls";
inline constexpr char ATTR_WILD_AMOUNT[] = "amountWildBalls";
inline constexpr char ATTR_BONUS_SELECTED[] = "BonusPatterns";
inline constexpr char ATTR_BONUS_AMOUNT[] = "amountBonusPatterns";
inline constexpr char ATTR_EXTRA_SELECTED[] = "ExtraPatterns";
inline constexpr char ATTR_EXTRA_AMOUNT[] = "amountExtraPatterns";
inline constexpr char ATTR_COMBO_SELECTED[] = "ComboPack";
inline constexpr char ATTR_COMBO_AMOUNT[] = "amountComboPack";
inline constexpr char ATTR_JACKPOT_QUALIFIES[] = "qualifyJackpot";
inline constexpr char ATTR_JACKPOT_MIN_BET[] = "minBetJackpot";
inline constexpr char ATTR_JACKPOT_TOTAL[] = "totalJackpot";
inline constexpr char ATTR_TOTAL_AMOUNT_START[] = "totalAmountStart";
inline constexpr char ATTR_TOKENS_WON[] = "totalWin";
// These keys and the matching amounts further down are the ones GetSummaryAnalyticData writes as
// literals: the number comes from a row's bingoCount and the amount from its bingoWinning. Both
// places must change together.
inline constexpr char ATTR_SINGLE_BINGOS[] = "SingleBingoNumber";
inline constexpr char ATTR_DOUBLE_BINGOS[] = "DoubleBingoNumber";
inline constexpr char ATTR_TRIPLE_BINGOS[] = "TripleBingoNumber";
inline constexpr char ATTR_MEGA_BINGOS[] = "MegaBingoNumber";
inline constexpr char ATTR_PRIZE_BALLS[] = "PrizeballNumber";
inline constexpr char ATTR_BONUSES[] = "BonusPatternNumber";
inline constexpr char ATTR_SINGLE_BINGOS_AMOUNT[] = "SingleBingoAmount";
inline constexpr char ATTR_DOUBLE_BINGOS_AMOUNT[] = "DoubleBingoAmount";
inline constexpr char ATTR_TRIPLE_BINGOS_AMOUNT[] = "TripleBingoAmount";
inline constexpr char ATTR_MEGA_BINGOS_AMOUNT[] = "MegaBingoAmount";
inline constexpr char ATTR_PRIZE_BALLS_AMOUNT[] = "PrizeballAmount";
inline constexpr char ATTR_BONUSES_AMOUNT[] = "BonusPatternAmount";
// In the summary, the three purchase keys hold how many were bought, and their "amount" partners
// hold the amounts kept in the game model.
inline constexpr char ATTR_SINGLE_DAUB_USED[] = "SingleDaubs";
inline constexpr char ATTR_EXTRA_DAUB_USED[] = "ExtraDaubs";
inline constexpr char ATTR_EXTRA_BALLS_USED[] = "ExtraBalls";
inline constexpr char ATTR_SINGLE_DAUB_AMOUNT[] = "amountSingleDaubs";
inline constexpr char ATTR_EXTRA_DAUB_AMOUNT[] = "amountExtraDaubs";
inline constexpr char ATTR_EXTRA_BALLS_AMOUNT[] = "amountExtraBalls";
inline constexpr char ATTR_JACKPOT_WON[] = "JackpotWin";
// The summary writes this exact spelling too, so the two must stay alike.
inline constexpr char ATTR_COLLECTIBLES[] = "CollectablesDabued";
// The summary fills this from purchaseEndAmount and the next key from purchaseTotalAmount, so the
// two are not interchangeable.
inline constexpr char ATTR_TOTAL_AMOUNT_END[] = "totalAmountEnd";
inline constexpr char ATTR_TOTAL_SESSION_AMOUNT[] = "totalAmount";
inline constexpr char ATTR_BONUS_BALLS[] = "BonusBalls";
// The summary gives this key one of three values: "timeout", "continue" or "menu".
inline constexpr char ATTR_GAME_END[] = "GameEnd";
inline constexpr char ATTR_LEVEL_ID[] = "level_id";
inline constexpr char ATTR_SUB_LEVEL_ID[] = "sub_level_id";
inline constexpr char ATTR_SPEED_LEVEL[] = "speed_level";
// Only "change", without the speed prefix that the level's key has; CallerSpeedAnalyticsSignal
// writes both.
inline constexpr char ATTR_SPEED_CHANGE[] = "change";
inline constexpr char ATTR_COLLECTIBLES_DAUBED[] = "collectibles_daubed";
// From here on the constants are values, not keys. Those starting with UI_ELEMENT_VALUE are meant
// for the UI_ELEMENT key, which the button and screen events fill from a plain string, so the
// compiler does not check which value is passed.
inline constexpr char UI_ELEMENT_VALUE_MAIN_GAME[] = "main_game";
inline constexpr char UI_ELEMENT_VALUE_META_GAME_INTRO[] = "metagameIntro";
inline constexpr char UI_ELEMENT_VALUE_META_GAME_COMPLETE[] = "metagameComplete";
inline constexpr char UI_ELEMENT_VALUE_WAGER_SCREEN[] = "wager_screen";
inline constexpr char UI_ELEMENT_VALUE_META_GAME_LOBBY[] = "metagame_lobby";
inline constexpr char UI_ELEMENT_VALUE_HELP[] = "help";
inline constexpr char UI_ELEMENT_VALUE_META_GAME[] = "metagame";
inline constexpr char UI_ELEMENT_VALUE_LEVEL[] = "level";
inline constexpr char UI_ELEMENT_VALUE_SWAP[] = "swap";
// This value and the next contain spaces, unlike the other values of the group.
inline constexpr char UI_ELEMENT_VALUE_CALLER_BOARD[] = "caller board";
inline constexpr char UI_ELEMENT_VALUE_CALLER_HIDE_BOARD[] = "caller hide board";
inline constexpr char UI_ELEMENT_VALUE_SINGLE_DAUB[] = "singledaub";
inline constexpr char UI_ELEMENT_VALUE_DOUBLE_DAUB[] = "doubledaub";
inline constexpr char UI_ELEMENT_VALUE_EXTRA_BALLS[] = "extraBalls";
inline constexpr char UI_ELEMENT_VALUE_BACK_TO_BINGO[] = "backToBingo";
inline constexpr char UI_ELEMENT_VALUE_PLAY_AGAIN[] = "playAgain";
inline constexpr char UI_ELEMENT_VALUE_MENU[] = "menu";
inline constexpr char UI_ELEMENT_VALUE_CONTINUE[] = "continue";
inline constexpr char TRIGGER_PLAY_BINGO[] = "play_bingo";
// The same text as UI_ELEMENT_VALUE_CONTINUE; the key it is stored under tells the two apart.
inline constexpr char TRIGGER_CONTINUE[] = "continue";
inline constexpr char FROM_WHERE_GAME_LOBBY[] = "game_lobby";
inline constexpr char FROM_WHERE_IN_GAME[] = "ingame";
// The same text as UI_ELEMENT_VALUE_META_GAME_LOBBY, so a change to one leaves the other as it
// was.
inline constexpr char FROM_WHERE_META_GAME_LOBY[] = "metagame_lobby";
}  // namespace VBHostAnalyticConstants

// The game's event for the app: the group "BINGO" and the balances, the game, the theme and the round first.
struct VBCommonAnalyticsSignal : Qor::Services::Analytics::AnalyticSignal {
  // The token balance comes before the credit balance. Both have the same type, as do the two
  // strings after them, so swapped arguments compile and only show up as wrong fields in the
  // event.
  VBCommonAnalyticsSignal(const std::string& code, const std::string& subcode, std::int64_t tokenBalance,
                          std::int64_t creditBalance, const std::string& tlcName, const std::string& tlcType,
                          std::int64_t sessionID);
};

// A click on a control. The last two strings are the control and then the place it was clicked
// from, stored under "ui_element" and "from_where".
struct ButtonClickAnalyticSignal : VBCommonAnalyticsSignal {
  ButtonClickAnalyticSignal(std::int64_t tokenBalance, std::int64_t creditBalance, const std::string& tlcName,
                            const std::string& tlcType, std::int64_t sessionID, const std::string& uiElement,
                            const std::string& fromWhere);
};

// Takes the same parameter types as the button event, but the last string goes under "trigger"
// instead of "from_where".
struct ScreenAnalyticSignal : VBCommonAnalyticsSignal {
  ScreenAnalyticSignal(std::int64_t tokenBalance, std::int64_t creditBalance, const std::string& tlcName,
                       const std::string& tlcType, std::int64_t sessionID, const std::string& uiElement,
                       const std::string& trigger);
};

// The two numbers at the end are the new event's own fields: first the level, stored as
// "speed_level", then the change, stored as "change".
struct CallerSpeedAnalyticsSignal : VBCommonAnalyticsSignal {
  CallerSpeedAnalyticsSignal(std::int64_t tokenBalance, std::int64_t creditBalance,
                             const std::string& tlcName, const std::string& tlcType, std::int64_t sessionID,
                             std::int32_t speedValue, std::int32_t speedChange);
};

// Here the event code comes first, ahead of the balances, because the type does not fix it;
// PAUSE_EVENT_CODE and RESTART_EVENT_CODE are codes of that form.
struct CallerPauseAnalyticSignal : VBCommonAnalyticsSignal {
  CallerPauseAnalyticSignal(const std::string& code, std::int64_t tokenBalance, std::int64_t creditBalance,
                            const std::string& tlcName, const std::string& tlcType, std::int64_t sessionID);
};

}  // namespace com::qorgames::videobingo
