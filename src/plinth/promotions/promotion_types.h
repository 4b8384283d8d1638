#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/enum.h"

namespace Plinth::Promotions {

CORE_ENUM(ActionType, NONE, DISCOUNT, FIXED_AMOUNT, BONUS);
CORE_ENUM(PromotionType, Store, PopUp, FlashSale, ProgressiveSale, None);
CORE_ENUM(ImageType, NONE, POPUP, SHOP, TILE);
CORE_ENUM(SaleType, None, Campaign, ProgressiveSale);

// The events that may show a promotion. The last five carry data, and serve as dynamic triggers.
CORE_ENUM(PromotionTriggers, None, LobbyMainLobbyEnter, LobbyMainLobbyReach, LobbyMainLobbyReach1,
          LobbyMainLobbyReach2, LobbyMainLobbyReach3, LobbyMainLobbyReturn, Announcement, AnnouncementsClosed,
          BonusDailyBonusClaimed, BonusHourlyBonusClaimed, BuyMedallionsClicked, OutOfMedallions,
          SpinOutOfTokens, PlayerPurchaseCompleted, PlayerLevelUp, SlotsSpin, SlotsWinBigWin, SlotsWinHugeWin,
          SlotsWinFreeRound, SlotsWinJackpot, BingoRoundWon, BingoRoundLost, PokerRoundWon, PokerRoundLost,
          Lobby_SubLobby_Enter, Store_Closed_FromLobby, Store_Closed_FromGame, Player_Tokens_Low,
          Player_Medallions_Low);

// For the logs.
std::string ToString(PromotionTriggers trigger);
std::string ToString(PromotionType type);

struct PromoAction {
  ActionType Type = ActionType::NONE;
  // For a bonus, a percentage.
  std::int32_t Value = 0;
};

// The promotions that are applied to one store product.
struct PromoData {
  explicit PromoData(std::vector<std::string> promotionIds) : PromotionsApplied(std::move(promotionIds)) {}

  // The shop fills in these two.
  std::string Value;
  ActionType Type = ActionType::NONE;
  std::vector<std::string> PromotionsApplied;
};

struct SaleTimerConfiguration {
  std::int64_t SaleDelayTime = 0;
  std::int64_t SaleActiveTime = 0;
};

// The keys of a promotion's metadata.
namespace PromotionConstants {
inline constexpr char TRIGGERS[] = "triggers";
inline constexpr char USER_LEVEL[] = "level";
inline constexpr char TRIGGER_USER_LEVELS[] = "unlocklevel";
inline constexpr char SALE_FIELD_NAME[] = "customSale";
inline constexpr char IMPRESSION_PERIOD[] = "impressionPeriod";
inline constexpr char IMPRESSION_COUNT[] = "impressions";
inline constexpr char PERSISTENT[] = "persistent";
inline constexpr char FEATURE_DATA[] = "featureData";
inline constexpr char DYNAMIC_TRIGGER[] = "dynamicTriggers";
inline constexpr char DYNAMIC_TRIGGER_DATA[] = "dynamicTriggersdata";
// This one is a key of a pop-up's bundle addresses.
inline constexpr char RELATIVE_URL[] = "relativeurl";
}  // namespace PromotionConstants

// The keys of the data that comes with a trigger.
namespace PromotionEventConstants {
inline constexpr char LOBBY_ID[] = "LobbyID";
inline constexpr char SUB_LOBBY_ID[] = "SubLobbyID";
inline constexpr char GAME_ID[] = "GameId";
inline constexpr char TOKENS[] = "PlayerTokenBalance";
inline constexpr char MEDALLIONS[] = "MedallionBalance";
}  // namespace PromotionEventConstants

}  // namespace Plinth::Promotions
