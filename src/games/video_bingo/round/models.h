// The models of the round's settings, the player's standing, the configuration, the boosts bought, the boost
// store, the meta-game switches, the jackpot as the round sees it and the first-time dialogs. Commands write
// them and mediators read them; none of them raises an event.
#pragma once

#include <bitset>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/enum.h"
#include "core/object.h"
#include "core/value.h"
#include "games/video_bingo/round/payloads.h"
#include "games/video_bingo/round/protocol.h"

namespace com::qorgames::videobingo {

class IContainerManager;
class IVBProgressiveJackpotService;

CORE_ENUM(ENUM_GAME_STATE, NONE, WAGER_SCREEN, MAIN_GAME, META_GAME, GAME_END, PLAY_AGAIN_DIALOG,
          AUTO_OPEN_META_GAME, PUZZLE_GAME);
CORE_ENUM(ENUM_PAUSE_TYPE, CONTAINER, METAGAME, DIALOG, PURCHASING);
CORE_ENUM(E_MAIN_GAME_TYPE, DEFAULT, PathFinder);
CORE_ENUM(E_Metagame_Button_Options, Default, Normal, ProgressBar);
CORE_ENUM(ENUM_SCREEN_TYPE, NONE, MAIN_GAME, META_GAME, PUZZLE_GAME);
CORE_ENUM(ENUM_DEVICE_TYPE, Default = -1, Tablet = 0, Phone = 1, WEBGL = 2);

// The device layout that the whole game lays itself out for; it belongs to the runtime. Tablet at first.
ENUM_DEVICE_TYPE CurrentDeviceType();
void SetCurrentDeviceType(ENUM_DEVICE_TYPE type);

// Up to 32 flags, one per value of an enumeration.
class BitField {
 public:
  template <class E>
  void SetBit(E flag) {
    value |= Bit(flag);
  }
  template <class E>
  void UnsetBit(E flag) {
    value &= ~Bit(flag);
  }
  template <class E>
  bool IsSetBit(E flag) const {
    return (value & Bit(flag)) != 0;
  }
  std::string ToString() const { return std::bitset<32>(value).to_string(); }

  std::uint32_t value = 0;

 private:
  template <class E>
  static std::uint32_t Bit(E flag) {
    return std::uint32_t{1} << (static_cast<std::int32_t>(flag) & 31);
  }
};

class VBModel : public Core::Object {
 public:
  virtual void Reset() {}
};

class ConfigModel final : public VBModel {
 public:
  // Set by the loader before the game starts.
  static ENUM_DEVICE_TYPE DeviceType() { return CurrentDeviceType(); }
  static bool isPhone() { return DeviceType() == ENUM_DEVICE_TYPE::Phone; }

  // The loader the game uses: bet options, the three multiplier rows and the jackpot's bingo count. Throws
  // std::out_of_range when the configuration has no pay table named "primary".
  void LoadData(const IVbEngineConfig& config);
  // From an object with "betOptions" and "payTable"; the jackpot's bingo count stays.
  void LoadData(const Core::Value& json);
  void LoadData(const std::string& json);
  // The highest index whose option the amount reaches; 0 below them all.
  std::int32_t GetBetIndexForAmount(std::int64_t amount) const;
  // The first "bingoCountJackpotMatcher" of the table "primary", or 5.
  static std::int32_t GetJackpotBingoCount(const std::map<std::string, VBCommonPayTable>& payTables);

  std::optional<std::vector<std::int64_t>> betOptions;
  std::optional<std::vector<std::int32_t>> normalPatternsMultiplier;
  std::optional<std::vector<std::int32_t>> bonusPatternsMultiplier;
  std::optional<std::vector<std::int32_t>> extraPatternsMultiplier;
  std::int32_t jackpotBingoCount = 0;
  float jackpotBetMultipler = 1;
  bool IsNewToolbarActive = true;

 private:
  void LoadRows(const std::vector<PayTableVO>& rows);
};

class PlayerModel final : public VBModel {
 public:
  bool IsUserNewToMetagame() const { return !IsFirstTimeUser && IsTLCFtueActive; }
  bool IsFreeRoundSession() const { return IsFreeRoundEnabled && FreeRoundSession; }
  bool ShowFreeSingleDaubPU() const { return FreeRoundSession && IsFreeRoundSelected && !IsFTUEEagleUsed; }
  bool ShowFreeExtraDaubPU() const { return FreeRoundSession && IsFreeRoundSelected && !IsFTUERocketUsed; }

  bool IsSessionInited = false;
  bool IsFirstTimeUser = false;
  bool IsFTUEEagleUsed = false;
  bool IsFTUERocketUsed = false;
  bool IsTLCFtueActive = false;
  std::int64_t tokenBalance = 0;
  bool DisableSwipeOnFTUE = false;
  bool IsFreeRoundEnabled = false;
  bool IsFreeRoundSelected = false;
  std::int32_t FreeRoundBet = 0;
  std::int32_t FreeRoundBetIndex = 0;
  bool FreeRoundSession = false;
};

// What the meta games' client data tells the round.
struct VBMetaGameEngineClientData {
  bool showActualProgress = false;
  std::string inProgressInfoText;
  bool enableNodeProgression = false;
  std::string metagameButtonType;
};

class GameModel final : public VBModel {
 public:
  GameModel(ConfigModel& configModel, PlayerModel& playerModel)
      : configModel(configModel), playerModel(playerModel) {}
  const ConfigModel& Config() const { return configModel; }

  // Throw std::out_of_range for a bet index outside the options, the first -1 included.
  std::int64_t betPerCard() const;
  std::int64_t GetBetAmount(std::int32_t index) const;
  std::int64_t GetTotalBet() const { return cardsSelected * betPerCard(); }
  // Nothing in a first-time round or a free round that is offered and chosen.
  std::int64_t GetCoinsUsed() const;
  // Rounded to cents, half to even.
  double purchaseEndAmount() const;
  double purchaseTotalAmount() const;
  // Ignores an empty name; throws std::invalid_argument for one that names no option.
  void SetMetagameBtnType(const std::string& name);
  E_Metagame_Button_Options GetMetagameBtnType() const { return _metagameBtnType; }
  bool EnableNodeProgression() const;
  std::string GetInProgressInfo() const;
  // Only the purchase amounts.
  void Reset() override;

  std::int64_t VBSessionID = 0;
  std::int32_t cardsSelected = 4;
  std::int32_t betIndex = -1;
  bool isWildBallSelected = false;
  bool isExtraPatternSelected = false;
  bool isBonusPatternSelected = false;
  bool isComboSelected = false;
  bool allowMultipleBoostSelection = false;
  bool isGameInitialized = false;
  bool isGameInProgress = false;
  bool isWildBallActive = false;
  std::int32_t selectedWildBallNumber = 0;
  std::optional<std::vector<WildBallSelectionVO>> selectedWildBallCells;
  std::int32_t gameEndRemainingTime = 0;
  std::string gameVersion;
  std::int32_t gamePlayCounter = 0;
  std::int32_t numofCollectiblesRequestPending = 0;
  std::string metagameType;
  std::string tlcName;
  double singleDaubAmount = 0;
  double extraDaubAmount = 0;
  double extraBallsAmount = 0;
  double purchaseStartAmount = 0;
  BitField pauseFlags;
  ENUM_GAME_STATE gameState = ENUM_GAME_STATE::WAGER_SCREEN;
  E_MAIN_GAME_TYPE mainGameType = E_MAIN_GAME_TYPE::DEFAULT;
  GameLoadState gameLoadState = GameLoadState::None;
  std::optional<VBMetaGameEngineClientData> metagameClientData;
  bool _enableNodeProgression = false;
  std::string _inProgressInfoText;
  E_Metagame_Button_Options _metagameBtnType = E_Metagame_Button_Options::Normal;

 private:
  ConfigModel& configModel;
  PlayerModel& playerModel;
};

// The in-round power-ups applied this round, counted when the backend's reply has come.
class BoostsModel final : public VBModel {
 public:
  bool isExtraDaubsAvailable() const {
    return numberOfExtraDaubsPurchased == 0 && numberOfExtraBallsPurchased < 3;
  }
  bool isExtraBallsAvailable() const { return numberOfExtraDaubsPurchased + numberOfExtraBallsPurchased < 3; }
  bool isSingleDaubAvailable() const { return numberOfSingleDaubsPurchased < 3; }
  void Reset() override;

  std::int32_t numberOfExtraDaubsPurchased = 0;
  std::int32_t numberOfExtraBallsPurchased = 0;
  std::int32_t numberOfSingleDaubsPurchased = 0;
};

class ProductPurchaseConfigModel final : public VBModel {
 public:
  // Keeps the list and builds each product's tier maps; the first product of a name wins. A product with one
  // bet twice throws std::invalid_argument, and those added before it stay.
  void LoadDataFromList(std::vector<PurchaseProduct> products);
  void LoadDataFromString(const std::string& json);
  // Null for an unknown name.
  const PurchaseProduct* GetProductByName(const std::string& boostName) const;

  PurchaseProductVO vo;

 private:
  std::map<std::string, PurchaseProduct> products;
};

class ProgressionModel final : public VBModel {
 public:
  // Reads the host's switch "videobingo.metagame.isEnabled", true when the host has none.
  explicit ProgressionModel(IContainerManager& containerManager);

  bool isMetaGameActive = false;
  bool isPuzzleActive = false;
};

class VBJackpotConfigModel final : public VBModel {
 public:
  explicit VBJackpotConfigModel(IVBProgressiveJackpotService& progressiveJackpotService)
      : progressiveJackpotService(progressiveJackpotService) {}

  std::int64_t GetMinimumQualifyingBet() const;
  bool IsJackpotServiceAvailable() const;
  bool isEligible() const { return totalBetAmount >= GetMinimumQualifyingBet(); }

  std::int64_t totalBetAmount = 0;
  std::int32_t bingoCount = 0;
  float betMultipler = 0;
  bool hasWon = false;
  IVBProgressiveJackpotService& progressiveJackpotService;
};

// The five first-time tutorial sequences of the main game, as their text gives them.
class FTUEDataModel final : public VBModel {
 public:
  static constexpr char KEY_FIRST_TIME_WAGER_VO[] = "FirstTimeWager";
  static constexpr char KEY_FIRST_TIME_DAUB_VO[] = "FirstTimeDaub";
  static constexpr char KEY_FIRST_TIME_SWIPE_VO[] = "FirstTimeSwipe";
  static constexpr char KEY_FREE_SINGLEDAUB_PU_VO[] = "FreeSingleDaubPU";
  static constexpr char KEY_FREE_EXTRADAUB_PU_VO[] = "FreeExtraDaubPU";

  // Throws std::invalid_argument when a key is missing; those read before it keep their new values.
  void LoadDataFromString(const std::string& json);
  const Core::Value& GetWagerScreenData() const { return FirstTimeWagerScreenVO; }
  const Core::Value& GetMaingameDaubData() const { return FirstTimeMainGameDaubVO; }
  const Core::Value& GetMaingameSwipeData() const { return FirstTimeMainGameSwipeVO; }
  const Core::Value& GetSingleDaubPUData() const { return FreeSingleDaubPowerupVO; }
  const Core::Value& GetExtraDaubPUData() const { return FreeExtraDaubPowerupVO; }

  Core::Value FirstTimeWagerScreenVO;
  Core::Value FirstTimeMainGameDaubVO;
  Core::Value FirstTimeMainGameSwipeVO;
  Core::Value FreeSingleDaubPowerupVO;
  Core::Value FreeExtraDaubPowerupVO;
};

}  // namespace com::qorgames::videobingo
