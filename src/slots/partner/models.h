// What a partner game keeps of its init reply. In this dialect symbols are numbers.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/type_table.h"

namespace Qor::Slots::Apex5 {

// Symbol numbers by reel: whole strips, or the visible rows.
using NumberGrid = std::vector<std::vector<std::int32_t>>;

struct Apex5SymbolVO {
  // The number in strips and spin records.
  std::int32_t Id = 0;
  // The number that payline outcomes name.
  std::int32_t BasicType = 0;
  // The symbol id of the kit's reels and tiles.
  std::string Name;
  std::int32_t Quantity = 0;
  std::int32_t WildQuantity = 0;
};

struct Apex5InitResponseVO {
  std::int32_t ResponseId = 0;
  bool Success = false;
  std::int32_t ErrorCode = 0;
  NumberGrid BonusReelStrips;
  NumberGrid ReelStrips;
  std::vector<std::int32_t> DefaultBonusReelStops;
  std::vector<std::int32_t> DefaultReelStops;
  std::vector<Apex5SymbolVO> Symbols;
  std::vector<std::vector<std::int32_t>> Paylines;
};

// A marker on the strips, which each spin replaces by the symbol that it names for the reel.
struct Apex5ReplacementSymbol {
  static void Describe(Core::TypeTable<Apex5ReplacementSymbol>& type) {
    type.Field("Name", &Apex5ReplacementSymbol::Name)
        .Field("Id", &Apex5ReplacementSymbol::Id)
        .Field("Multiplier", &Apex5ReplacementSymbol::Multiplier);
  }

  std::string Name;
  std::int32_t Id = 0;
  std::int32_t Multiplier = 0;
};

class IApex5InitConfigModel {
 public:
  virtual ~IApex5InitConfigModel() = default;

  // Also fills the paylines model.
  virtual void Populate(Apex5InitResponseVO initResponse) = 0;
  virtual const Apex5InitResponseVO& GetInitResponse() const = 0;
  // The names of the replacement markers.
  virtual const std::vector<std::string>& GetReplacementSymbolsList() const = 0;
  // Those of the current game state.
  virtual const NumberGrid& GetReelStrips() const = 0;
  // The base game's when the bonus has none of its own.
  virtual const NumberGrid& GetBonusReelStrips() const = 0;
  virtual const NumberGrid& GetBasegameReelStrips() const = 0;
};

// The symbol table. An unknown number throws.
class IApex5SymbolsModel {
 public:
  using SymbolTable = Core::OrderedMap<std::int32_t, Apex5SymbolVO>;

  virtual ~IApex5SymbolsModel() = default;

  virtual void Populate(SymbolTable symbols) = 0;
  virtual const Apex5SymbolVO& GetSymbolForId(std::int32_t symbolId) const = 0;
  // The first with that name, or null.
  virtual const Apex5SymbolVO* GetSymbolForName(std::string_view symbolName) const = 0;
  virtual std::vector<std::vector<Apex5SymbolVO>> GetSymbols(const NumberGrid& symbolIds) const = 0;

  std::vector<std::string> GetNames(const std::vector<std::int32_t>& symbolIds) const {
    std::vector<std::string> names;
    for (const std::int32_t id : symbolIds) names.push_back(GetSymbolForId(id).Name);
    return names;
  }
};

}  // namespace Qor::Slots::Apex5
