#pragma once

// The server's configuration of the level walk, the reader of the title's part of the init reply, the short
// token texts and the base drawing orders of the symbols.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "core/object.h"
#include "core/type_table.h"
#include "games/larkmere/models.h"
#include "slots/math_model/init_parser.h"

namespace Qor::Slots::Larkmere {

class LMDynamicDataModel final : public Core::Object, public ILMDynamicDataModel {
 public:
  void PopulateProgressionData(std::vector<ProgressionDataVo> data) override {
    progressionData = std::move(data);
  }
  ProgressionDataVo GetProgressionDataForStep(std::int64_t step) const override;
  std::vector<std::int64_t> GetFreeSpinCountsForLevel(std::int64_t level) const override;
  const std::optional<std::vector<std::int64_t>>& ScatterFreeSpinCounts() const override { return scatter; }
  void SetScatterFreeSpinCounts(std::optional<std::vector<std::int64_t>> counts) override {
    scatter = std::move(counts);
  }
  std::int64_t TotalLevelsCount() const override;

 private:
  std::vector<ProgressionDataVo> progressionData;
  std::optional<std::vector<std::int64_t>> scatter;
};

// Short token texts of the chests and the average bet: 12.3K, 1.23M, 2.5B.
namespace LMFormatter {
inline constexpr std::int64_t TEN_K = 10000;
inline constexpr std::int64_t K = 1000;
inline constexpr std::int64_t M = 1'000'000;
inline constexpr std::int64_t B = 1'000'000'000;
inline constexpr std::size_t MAX_CHARACTERS = 6;

std::string FormatBMKC(std::int64_t tokens);
double RoundDown(double totalTokens, double decimalPlaces);
std::string FormatTokens(std::string text);
}  // namespace LMFormatter

struct SortingOrderPair {
  static void Describe(Core::TypeTable<SortingOrderPair>& type);
  std::string symbolID;
  std::int32_t baseSortingOrder = 0;
};

// Set on the installer. A symbol named twice is a fault of the configuration.
struct SymbolSortingOrderMap {
  static void Describe(Core::TypeTable<SymbolSortingOrderMap>& type);
  void InitialiseMap();
  std::int32_t GetBaseSortingOrderForSymbol(const std::string& symbolID) const;

  std::vector<SortingOrderPair> sortingOrderMap;
  std::map<std::string, std::int32_t> sortingOrders;
};

class LMInitParser final : public Core::Object, public Parser::IInitParserPostprocessor {
 public:
  LMInitParser(ILMDynamicDataModel& data, ILMProgressBar& bar, ILMMetaGameNotifications& notifications,
               ILMCollectionModel& collection, ILMPickerModel& picker, ILMMapModel& map)
      : data(data),
        bar(bar),
        notifications(notifications),
        collection(collection),
        picker(picker),
        map(map) {}

  void Parse(const Core::Value& reply) override;

 private:
  ILMDynamicDataModel& data;
  ILMProgressBar& bar;
  ILMMetaGameNotifications& notifications;
  ILMCollectionModel& collection;
  ILMPickerModel& picker;
  ILMMapModel& map;
};

// The chests of a server record; a record that is not a map gives none.
std::vector<ChestDataVo> ReadChests(const Core::Value& chests);
ChestDataVo ReadChest(const Core::Value& chest);

}  // namespace Qor::Slots::Larkmere
