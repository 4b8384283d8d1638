// The authored data of content/backend.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "backend/bonus_data.h"
#include "backend/event_data.h"
#include "backend/prize_sprint/rules.h"
#include "backend/video_bingo/rules.h"
#include "core/ordered_map.h"
#include "core/type_table.h"
#include "core/value.h"

namespace Backend {

// The store category that holds one product for each machine.
inline constexpr std::string_view kMachineCategory = "casino.machines";
// The progression that is the player's level, and whose map unlocks the machines.
inline constexpr std::string_view kPlayerLevel = "global-bw3";

struct Product {
  static void Describe(Core::TypeTable<Product>& type);

  // As the store's operations send it.
  Core::Value ToWire() const;
  Core::Value AttributeSetToWire() const;
  bool CostsMoney() const { return currency == "USD"; }

  std::string sku;
  std::string name;
  std::string category;
  std::string attributeSet;
  // With "balanceType" and "balanceAmount" it credits a balance; otherwise it goes into the inventory.
  Core::Value attributes = Core::Value::Map();
  // "USD", or the id of a balance. Empty when the product is not for sale.
  std::string currency;
  double price = 0;
  // Set while a store sale raises it: its attributes before, and the sales.
  std::optional<Core::Value> attributesBeforeSale;
  std::vector<std::string> sales;
};

// One file of the folder "machines". Its product, its reward and its entry in the games list follow from it.
struct Machine {
  static void Describe(Core::TypeTable<Machine>& type);

  Product ToProduct() const;

  // Also its product's sku.
  std::string gameId;
  std::string name;
  std::string hall = "slots";
  std::int32_t unlockLevel = 1;
  double sortOrder = 0;
  bool isNew = false;
  // Counts only where the feature configuration does not derive XP from the bet.
  std::int32_t xpPerSpin = 10;
  // A file with math need not give these three, which follow from it.
  std::int32_t defaultCoinValue = 100;
  std::int32_t defaultBaseBet = 25;
  // The tournament's points per token bet ("betMultiplier") and won ("pointMultiplier").
  Core::Value leaderboardContribution = Core::Value::Map();
  // Further game ids under which the same machine is played.
  std::vector<std::string> variants;
  // A MathFile.
  Core::Value math;
};

struct Level {
  static void Describe(Core::TypeTable<Level>& type);

  // The points that lead from this level to the next.
  std::int64_t size = 0;
  // Paid on reaching this level.
  std::int64_t tokens = 0;
  std::int64_t medallions = 0;
  // The skus of products that reaching it grants.
  std::vector<std::string> products;
};

// The big-prize machine: its jackpot, which no slot machine has, and the rules of its drops.
struct GildedEngine {
  static void Describe(Core::TypeTable<GildedEngine>& type);

  std::string game = "gilded_engine";
  std::string tier = "Grand";
  std::int64_t seed = 0;
  // Tokens per millisecond.
  double feedRate = 0;
  // The largest fixed reward of the machine's table, the most that one drop may credit.
  std::int64_t largestReward = 0;
};

struct LegalDocument {
  static void Describe(Core::TypeTable<LegalDocument>& type);

  std::string type;
  std::string version;
  std::string text;
};

// What an advert of a placement pays once its reward is claimed.
struct AdvertAward {
  static void Describe(Core::TypeTable<AdvertAward>& type);

  std::string placementId;
  // The balance that it pays into; none for an advert that pays nothing.
  std::string balanceId;
  std::int64_t amount = 0;
  // Opens the machines that the feature configuration lists for ad-unlocking, for the minutes it gives.
  bool unlocksMachines = false;
};

// One reward of a gift: an amount of a balance.
struct GiftItem {
  static void Describe(Core::TypeTable<GiftItem>& type);

  std::string type;
  std::int64_t amount = 0;
};

// A code that pays its rewards to each player who claims it.
struct Gift {
  static void Describe(Core::TypeTable<Gift>& type);

  std::string key;
  std::string name;
  // With more than one reward it is a bundle.
  std::vector<GiftItem> rewards;
  // How many claims it has for all players together; 0 for no limit.
  std::int32_t maxNumberRewards = 0;
  std::int32_t claimsPerUser = 1;
  // A daily gift counts a player's claims within the UTC day, so it can be claimed again the next day.
  bool daily = false;
  bool enabled = true;
  // ISO times in UTC; empty for no limit.
  std::string start;
  std::string end;
};

struct GameData {
  static void Describe(Core::TypeTable<GameData>& type);

  // Reads the packed folder. Throws, naming the file, for a missing folder or a mistake in the data.
  static GameData Load(const std::filesystem::path& folder);
  // Adds a machine for each JSON file in the folder.
  void LoadMachines(const std::filesystem::path& folder);

  // By its game id or one of its variants; null when there is none.
  const Machine* FindMachine(std::string_view gameId) const;
  // The authored products, then those of the machines.
  std::vector<Product> Catalogue() const;
  std::optional<Product> FindProduct(std::string_view sku) const;

  // From key to value.
  Core::Value configuration = Core::Value::Map();
  // Every balance that a player has, with what a new player starts with.
  Core::OrderedMap<std::string, std::int64_t> startingBalances;
  // What the social network would tell about a player.
  Core::Value socialProfile = Core::Value::Map();
  // The tokens that an account's first identity of the social network brings.
  std::int64_t socialLinkTokens = 0;
  std::vector<Product> products;
  // In the form in which they are sent.
  Core::Value promotions = Core::Value::Array();
  // The levels of each progression, from level 1.
  Core::OrderedMap<std::string, std::vector<Level>> progressions;
  std::vector<LegalDocument> legalDocuments;
  Backend::GildedEngine gildedEngine;
  std::vector<Machine> machines;
  Bonuses bonuses;
  VideoBingoRules videoBingo;
  std::vector<AdvertAward> adverts;
  std::vector<Gift> gifts;
  PrizeSprintRules prizeSprint;
  EventRules event;
};

}  // namespace Backend
