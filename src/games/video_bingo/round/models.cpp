/*
 * Holds the working code of the round's models: it fills them from configuration or text and
 * derives stakes, purchase sums and boost prices. Loading comes first, because GameModel keeps a
 * reference to ConfigModel and looks up its bet options on each call, throwing while none are
 * loaded. The same reference means that a reload changes the stakes at once. Whether a round costs
 * anything also depends on PlayerModel's flags.
 */
#include "games/video_bingo/round/models.h"

#include <algorithm>
#include <stdexcept>

#include "core/json.h"
#include "core/numbers.h"
#include "core/runtime.h"
#include "core/text.h"
#include "core/type_table.h"
#include "games/video_bingo/round/jackpot.h"
#include "games/video_bingo/round/network_service.h"
#include "games/video_bingo/services/container_manager.h"
#include "games/video_bingo/services/logging.h"
#include "weft/json/json_attributes.h"

namespace com::qorgames::videobingo {
namespace {

// Sits in the runtime's local storage, which is how the getter and the setter below come to share
// one value without a global variable.
struct DeviceTypeState {
  ENUM_DEVICE_TYPE type = ENUM_DEVICE_TYPE::Tablet;
};

// Copies the multipliers of the first row with this id. No such row gives nullopt, which stays
// distinct from a row whose list is empty.
std::optional<std::vector<std::int32_t>> Row(const std::vector<PayTableVO>& rows, std::string_view id) {
  const auto row = std::ranges::find(rows, id, &PayTableVO::id);
  if (row == rows.end()) return std::nullopt;
  return row->patternCountMultiplier;
}

}  // namespace

ENUM_DEVICE_TYPE CurrentDeviceType() {
  return Core::Runtime::Current().Local<DeviceTypeState>().type;
}

void SetCurrentDeviceType(ENUM_DEVICE_TYPE type) {
  Core::Runtime::Current().Local<DeviceTypeState>().type = type;
}

// Overwrites all three members on each load, so a row that the new table lacks clears the
// multipliers of the earlier one.
void ConfigModel::LoadRows(const std::vector<PayTableVO>& rows) {
  normalPatternsMultiplier = Row(rows, PayTableVO::NORMAL_MATCH);
  bonusPatternsMultiplier = Row(rows, PayTableVO::BONUS_MATCH);
  extraPatternsMultiplier = Row(rows, PayTableVO::EXTRA_MATCH);
}

// The jackpot count comes last: if it throws for want of a "primary" table, the bet options and
// multipliers are already the new ones.
void ConfigModel::LoadData(const IVbEngineConfig& config) {
  betOptions = config.GetBetOptions();
  LoadRows(config.GetPaytable());
  jackpotBingoCount = GetJackpotBingoCount(config.GetPaytables());
}

void ConfigModel::LoadData(const Core::Value& json) {
  struct Options {
    static void Describe(Core::TypeTable<Options>& type) {
      type.Attribute(Weft::SDK::Utils::Json::JsonSerializationAttribute())
          .Field("betOptions", &Options::betOptions)
          .Field("payTable", &Options::payTable);
    }
    std::vector<std::int64_t> betOptions;
    std::vector<PayTableVO> payTable;
  };
  const std::shared_ptr<Options> options = ReadRecord<Options>(json);
  // Thrown before any member is written, so the earlier configuration survives a null record.
  if (!options) throw std::invalid_argument("The configuration holds no bet options.");
  betOptions = options->betOptions;
  LoadRows(options->payTable);
}

void ConfigModel::LoadData(const std::string& json) {
  LoadData(Core::ParseJson(json));
}

// Runs through the whole list without stopping early, so it relies on ascending options: with 100,
// 200, 500 an amount of 250 gives index 1. An empty list also gives 0, an index that betPerCard
// would then reject.
std::int32_t ConfigModel::GetBetIndexForAmount(std::int64_t amount) const {
  std::int32_t index = 0;
  const std::vector<std::int64_t>& options = betOptions.value();
  for (std::size_t i = 0; i < options.size(); ++i) {
    if (amount >= options[i]) index = static_cast<std::int32_t>(i);
  }
  return index;
}

std::int32_t ConfigModel::GetJackpotBingoCount(const std::map<std::string, VBCommonPayTable>& payTables) {
  for (const VBMatcher& matcher : payTables.at("primary").Matchers) {
    if (matcher.Type == "bingoCountJackpotMatcher") return matcher.jackpotBingoCount;
  }
  return 5;
}

// A betIndex of -1 turns into a huge unsigned position, which at() refuses. Before any load,
// value() throws std::bad_optional_access instead.
std::int64_t GameModel::betPerCard() const {
  return configModel.betOptions.value().at(betIndex);
}

std::int64_t GameModel::GetBetAmount(std::int32_t index) const {
  return configModel.betOptions.value().at(index) * cardsSelected;
}

// The free cases return before the bet is looked up, so they work even while no valid bet index is
// set.
std::int64_t GameModel::GetCoinsUsed() const {
  if (playerModel.IsFirstTimeUser) return 0;
  if (playerModel.IsFreeRoundEnabled && playerModel.IsFreeRoundSelected) return 0;
  return GetTotalBet();
}

// Rounds the sum and not its parts: a total of exactly 0.125 becomes 0.12, the even neighbour.
double GameModel::purchaseEndAmount() const {
  return Core::RoundHalfToEven(singleDaubAmount + extraDaubAmount + extraBallsAmount, 2);
}

// Adds the end amount after its own rounding: 10.50 plus an unrounded 0.125 gives 10.62.
double GameModel::purchaseTotalAmount() const {
  return Core::RoundHalfToEven(purchaseStartAmount + purchaseEndAmount(), 2);
}

void GameModel::SetMetagameBtnType(const std::string& name) {
  if (name.empty()) return;
  const std::optional<E_Metagame_Button_Options> option =
      Core::ParseEnum<E_Metagame_Button_Options>(name, true);
  // An unknown name leaves the earlier button type in place.
  if (!option) throw std::invalid_argument("No meta-game button option is named " + name);
  _metagameBtnType = *option;
}

// Client data, once present, decides alone: its false wins over a true in _enableNodeProgression.
// GetInProgressInfo follows the same rule, even for an empty text.
bool GameModel::EnableNodeProgression() const {
  return metagameClientData ? metagameClientData->enableNodeProgression : _enableNodeProgression;
}

std::string GameModel::GetInProgressInfo() const {
  return metagameClientData ? metagameClientData->inProgressInfoText : _inProgressInfoText;
}

void GameModel::Reset() {
  singleDaubAmount = 0;
  extraDaubAmount = 0;
  extraBallsAmount = 0;
  purchaseStartAmount = 0;
}

// Reopens the limits that the counters impose: one extra daub and two extra balls add up to 3 and
// block another ball until this runs.
void BoostsModel::Reset() {
  numberOfExtraDaubsPurchased = 0;
  numberOfExtraBallsPurchased = 0;
  numberOfSingleDaubsPurchased = 0;
}

void ProductPurchaseConfigModel::LoadDataFromList(std::vector<PurchaseProduct> list) {
  vo.purchaseProducts = std::move(list);
  products.clear();
  for (PurchaseProduct& product : vo.purchaseProducts) {
    product.tierDictionary.clear();
    product.creditTierDictionary.clear();
    for (const PurchaseTier& tier : product.purchaseTiers) {
      // A failed emplace means that the bet is already there. By then vo holds the whole new list,
      // while products holds just the entries before this one.
      if (!product.tierDictionary.emplace(tier.betValue, tier.tierValues).second) {
        throw std::invalid_argument("The product " + product.boostName + " has the bet " +
                                    std::to_string(tier.betValue) + " twice.");
      }
    }
    // Needs no duplicate check, since the loop above has already thrown for a repeated bet.
    for (const PurchaseTier& tier : product.purchaseTiers) {
      product.creditTierDictionary.emplace(tier.betValue, tier.creditTierValues);
    }
    // Stores a copy, so it must follow the filling of both tier maps; copied earlier, the product
    // would be found without its prices.
    products.emplace(product.boostName, product);
  }
}

// The text is the bare list, so it is wrapped under the key that the record reader looks for. A
// null record loads an empty list, which empties the store.
void ProductPurchaseConfigModel::LoadDataFromString(const std::string& json) {
  const std::shared_ptr<PurchaseProductVO> read =
      ReadRecord<PurchaseProductVO>(Core::Value::Map({{"purchaseProducts", Core::ParseJson(json)}}));
  LoadDataFromList(read ? read->purchaseProducts : std::vector<PurchaseProduct>());
}

// The pointer leads into the map and dies with the next load, which clears it.
const PurchaseProduct* ProductPurchaseConfigModel::GetProductByName(const std::string& boostName) const {
  const auto found = products.find(boostName);
  return found != products.end() ? &found->second : nullptr;
}

ProgressionModel::ProgressionModel(IContainerManager& containerManager)
    : isMetaGameActive(containerManager.IsFeatureEnabled("videobingo.metagame.isEnabled", true)) {
  // The puzzle flag still has its initial false here, so this line logs it as False.
  VBLog::LeaveBreadcrumb(std::string("isMetaGameActive = ") + (isMetaGameActive ? "True" : "False") +
                         ",  isPuzzleActive = " + (isPuzzleActive ? "True" : "False"));
}

std::int64_t VBJackpotConfigModel::GetMinimumQualifyingBet() const {
  return progressiveJackpotService.GetMinimumQualifyingBet();
}

bool VBJackpotConfigModel::IsJackpotServiceAvailable() const {
  return progressiveJackpotService.IsJackpotServiceAvailable();
}

void FTUEDataModel::LoadDataFromString(const std::string& json) {
  const Core::Value data = Core::ParseJson(json);
  const auto read = [&](const char* key, Core::Value& target) {
    // A value that is present but is no map counts as missing too.
    if (!data[key].IsMap()) throw std::invalid_argument(std::string("The first-time text has no ") + key);
    target = data[key];
  };
  read(KEY_FIRST_TIME_WAGER_VO, FirstTimeWagerScreenVO);
  read(KEY_FIRST_TIME_DAUB_VO, FirstTimeMainGameDaubVO);
  read(KEY_FIRST_TIME_SWIPE_VO, FirstTimeMainGameSwipeVO);
  read(KEY_FREE_SINGLEDAUB_PU_VO, FreeSingleDaubPowerupVO);
  read(KEY_FREE_EXTRADAUB_PU_VO, FreeExtraDaubPowerupVO);
}

}  // namespace com::qorgames::videobingo
