/*
 * Loads the backend's authored data and answers lookups in it. `Load` reads the JSON files of one
 * folder into a single GameData, then builds one Machine for each JSON file in the subfolder
 * "machines". The Describe functions name the JSON keys that go into each field, and a machine's
 * math may then set its bets and add variants. `Catalogue` and `FindProduct` derive the machines'
 * products on each call, so a product never lags behind its machine. `ToWire` turns a product into
 * the record that the store sends.
 */
#include "backend/game_data.h"

#include <fmt/core.h>

#include <algorithm>
#include <set>

#include "backend/slots/math_file.h"
#include "core/json.h"
#include "core/value_mapping.h"
#include "engine/device/files.h"

namespace Backend {
namespace {

using Core::Value;

// The set sorts the paths, so files load in the same order on every device, whereas a directory
// iterator gives no order. Subfolders are not entered, which keeps the files of "machines" out of
// the general data.
std::set<std::filesystem::path> JsonFilesIn(const std::filesystem::path& folder) {
  std::set<std::filesystem::path> files;
  // The directory iterator would throw for a folder that does not exist. An empty set lets `Load`
  // report it in its own words and lets `LoadMachines` add nothing.
  if (!std::filesystem::is_directory(folder)) return files;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.path().extension() == ".json") files.insert(entry.path());
  }
  return files;
}

// Reads one file into an object that may already hold values: `Load` passes the same GameData for
// every file, and `LoadMachines` a machine that already has its id.
template <class T>
void ReadDataFile(const std::filesystem::path& file, T& target) {
  try {
    Core::ReadValue(Core::TypeOf<T>(), &target, Core::ParseJson(Engine::ReadFile(file).value_or("")));
  } catch (const std::exception& error) {
    // The parser and the mapper do not know the file, so its path is put in front of their
    // message. Whatever was thrown leaves here as a plain runtime_error.
    throw std::runtime_error(fmt::format("{}: {}", file.string(), error.what()));
  }
}

// Must run after the machine's file has been read, because it overwrites the base bet and compares
// the zones with the variants that the file lists.
void TakeBetsFromMath(Machine& machine) {
  const auto math = Core::FromValue<MathFile>(machine.math);
  machine.defaultBaseBet = math.baseBet;
  // A coin value of zero or less in the math leaves the machine's own value, which is 100 unless
  // its file says otherwise.
  if (math.defaultCoinValue > 0) machine.defaultCoinValue = math.defaultCoinValue;
  for (const BetZone& zone : math.betZones) {
    // Each bet zone is played under its own game id: for the machine "wolf", a zone with the
    // suffix "_high" gives the variant "wolf_high". An empty suffix means the machine itself,
    // which `FindMachine` already finds by gameId. The list is searched again for each zone, so
    // neither an authored variant nor a repeated suffix is added twice.
    const std::string variant = machine.gameId + zone.suffix;
    const bool isListed = zone.suffix.empty() || std::ranges::count(machine.variants, variant) > 0;
    if (!isListed) machine.variants.push_back(variant);
  }
}

}  // namespace

// The fields attributesBeforeSale and sales are left out because they describe a running sale, not
// authored data.
void Product::Describe(Core::TypeTable<Product>& type) {
  type.Field("sku", &Product::sku)
      .Field("name", &Product::name)
      .Field("category", &Product::category)
      .Field("attributeSet", &Product::attributeSet)
      .Field("attributes", &Product::attributes)
      .Field("currency", &Product::currency)
      .Field("price", &Product::price);
}

Value Product::AttributeSetToWire() const {
  return Value::Map({{"_id", attributeSet}, {"attributes", attributes}});
}

// A product in "USD" at 4.99 gets one "REAL" price and a Google Play id equal to its sku. One
// priced in "token" gets a "VIRTUAL" price and no store id. Without a currency, both lists are
// sent empty.
Value Product::ToWire() const {
  Value prices = Value::Array();
  if (!currency.empty()) {
    prices.Add(Value::Map({{"currencyType", CostsMoney() ? "REAL" : "VIRTUAL"},
                           {"currencyId", currency},
                           {"currencyCode", currency},
                           {"amount", price}}));
  }
  Value storeIds = Value::Array();
  if (CostsMoney()) storeIds.Add(Value::Map({{"store", "GOOGLE_PLAY"}, {"id", sku}}));
  Value categories = Value::Array();
  if (!category.empty()) categories.Add(Value::Map({{"_id", category}, {"name", category}}));

  Value record = Value::Map({{"_id", sku},
                             {"type", "SIMPLE"},
                             {"name", name},
                             {"enabled", true},
                             {"storeIds", storeIds},
                             {"prices", prices},
                             {"categories", categories},
                             {"attributeSet", AttributeSetToWire()}});
  // During a sale, attributeSet above carries the current attributes, while "_originalDoc" repeats
  // the set with those from before. The ids of the sales go along as relatedIds. Outside a sale
  // neither key is present.
  if (attributesBeforeSale) {
    record.Set("_originalDoc",
               Value::Map({{"attributeSet",
                            Value::Map({{"_id", attributeSet}, {"attributes", *attributesBeforeSale}})}}));
    Value ids = Value::Array();
    for (const std::string& sale : sales) ids.Add(sale);
    record.Set("_hooks", Value::Array({Value::Map({{"service", "weft-promotion"}, {"relatedIds", ids}})}));
  }
  return record;
}

// gameId is among the fields, so a file can give an id that differs from its file name.
void Machine::Describe(Core::TypeTable<Machine>& type) {
  type.Field("gameId", &Machine::gameId)
      .Field("name", &Machine::name)
      .Field("hall", &Machine::hall)
      .Field("unlockLevel", &Machine::unlockLevel)
      .Field("sortOrder", &Machine::sortOrder)
      .Field("isNew", &Machine::isNew)
      .Field("xpPerSpin", &Machine::xpPerSpin)
      .Field("defaultCoinValue", &Machine::defaultCoinValue)
      .Field("defaultBaseBet", &Machine::defaultBaseBet)
      .Field("leaderboardContribution", &Machine::leaderboardContribution)
      .Field("variants", &Machine::variants)
      .Field("math", &Machine::math);
}

// Currency and price keep their defaults, so the product is listed without a price. As its
// attributes have no "balanceAmount", delivering it puts it into the inventory instead of
// crediting a balance.
Product Machine::ToProduct() const {
  // This and the leaderboard contribution are sent as JSON text inside the attributes, not as
  // nested objects, hence the calls of ToJson below.
  const Value experience = Value::Map({{"spin", xpPerSpin}, {"Configs", Value::Array()}});
  return {.sku = gameId,
          .name = name,
          .category = std::string(kMachineCategory),
          .attributeSet = "GameMachineAttributes",
          .attributes = Value::Map({{"gameId", gameId},
                                    {"name", name},
                                    {"type", hall},
                                    {"sortOrder", sortOrder},
                                    {"isNew", isNew},
                                    {"progressionId", kPlayerLevel},
                                    {"expContribution", Core::ToJson(experience)},
                                    {"leaderboardContribution", Core::ToJson(leaderboardContribution)}})};
}

void Level::Describe(Core::TypeTable<Level>& type) {
  type.Field("size", &Level::size)
      .Field("tokens", &Level::tokens)
      .Field("medallions", &Level::medallions)
      .Field("products", &Level::products);
}

void GildedEngine::Describe(Core::TypeTable<GildedEngine>& type) {
  type.Field("game", &GildedEngine::game)
      .Field("tier", &GildedEngine::tier)
      .Field("seed", &GildedEngine::seed)
      .Field("feedRate", &GildedEngine::feedRate)
      .Field("largestReward", &GildedEngine::largestReward);
}

void LegalDocument::Describe(Core::TypeTable<LegalDocument>& type) {
  type.Field("type", &LegalDocument::type)
      .Field("version", &LegalDocument::version)
      .Field("text", &LegalDocument::text);
}

// The machines are missing here on purpose: they come from their own folder through
// `LoadMachines`, not from a key of these files.
void GameData::Describe(Core::TypeTable<GameData>& type) {
  type.Field("configuration", &GameData::configuration)
      .Field("startingBalances", &GameData::startingBalances)
      .Field("socialProfile", &GameData::socialProfile)
      .Field("socialLinkTokens", &GameData::socialLinkTokens)
      .Field("products", &GameData::products)
      .Field("promotions", &GameData::promotions)
      .Field("progressions", &GameData::progressions)
      .Field("legalDocuments", &GameData::legalDocuments)
      .Field("bonuses", &GameData::bonuses)
      .Field("videoBingo", &GameData::videoBingo)
      .Field("gildedEngine", &GameData::gildedEngine)
      .Field("adverts", &GameData::adverts)
      .Field("gifts", &GameData::gifts)
      .Field("prizeSprint", &GameData::prizeSprint)
      .Field("event", &GameData::event);
}

void AdvertAward::Describe(Core::TypeTable<AdvertAward>& type) {
  type.Field("placementId", &AdvertAward::placementId)
      .Field("balanceId", &AdvertAward::balanceId)
      .Field("amount", &AdvertAward::amount)
      .Field("unlocksMachines", &AdvertAward::unlocksMachines);
}

void GiftItem::Describe(Core::TypeTable<GiftItem>& type) {
  type.Field("type", &GiftItem::type).Field("amount", &GiftItem::amount);
}

void Gift::Describe(Core::TypeTable<Gift>& type) {
  type.Field("key", &Gift::key)
      .Field("name", &Gift::name)
      .Field("rewards", &Gift::rewards)
      .Field("maxNumberRewards", &Gift::maxNumberRewards)
      .Field("claimsPerUser", &Gift::claimsPerUser)
      .Field("daily", &Gift::daily)
      .Field("enabled", &Gift::enabled)
      .Field("start", &Gift::start)
      .Field("end", &Gift::end);
}

GameData GameData::Load(const std::filesystem::path& folder) {
  const std::set<std::filesystem::path> files = JsonFilesIn(folder);
  if (files.empty()) throw std::runtime_error("The backend's data is not in " + folder.string());
  GameData data;
  for (const std::filesystem::path& file : files) ReadDataFile(file, data);
  data.LoadMachines(folder / "machines");
  return data;
}

void GameData::LoadMachines(const std::filesystem::path& folder) {
  for (const std::filesystem::path& file : JsonFilesIn(folder)) {
    // The id is set before the file is read, so "wolf.json" becomes the machine "wolf" without
    // having to repeat its name.
    Machine machine{.gameId = file.stem().string()};
    ReadDataFile(file, machine);
    try {
      // A machine without math keeps the bets and variants of its file or the defaults. Only the
      // math is mapped inside this try, since errors of the file itself already carry its path.
      if (machine.math.HasValue()) TakeBetsFromMath(machine);
    } catch (const Core::MappingError& error) {
      throw std::runtime_error(fmt::format("{}: math: {}", file.string(), error.what()));
    }
    machines.push_back(std::move(machine));
  }
}

// The first machine that matches by id or variant wins, so the order of the files decides if two
// machines share an id. The pointer leads into `machines` and must not be kept across a change of
// that vector.
const Machine* GameData::FindMachine(std::string_view gameId) const {
  const auto found = std::ranges::find_if(machines, [&](const Machine& machine) {
    return machine.gameId == gameId || std::ranges::count(machine.variants, gameId) > 0;
  });
  return found != machines.end() ? &*found : nullptr;
}

std::vector<Product> GameData::Catalogue() const {
  std::vector<Product> catalogue = products;
  for (const Machine& machine : machines) catalogue.push_back(machine.ToProduct());
  return catalogue;
}

// The catalogue is a local copy, so the product is returned by value. Authored products come first
// in it, and one with a machine's sku therefore hides the machine's own product.
std::optional<Product> GameData::FindProduct(std::string_view sku) const {
  const std::vector<Product> catalogue = Catalogue();
  const auto found = std::ranges::find(catalogue, sku, &Product::sku);
  return found != catalogue.end() ? std::optional(*found) : std::nullopt;
}

}  // namespace Backend
