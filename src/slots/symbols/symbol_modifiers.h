// A strip may hold placeholders. The game's one modifier turns a strip's symbol into the tile to show.
#pragma once

#include <string>
#include <vector>

#include "core/container.h"
#include "slots/symbols/symbol_catalogue.h"

namespace Qor::Slots::Symbols {

// Takes the symbol id and the reel index.
struct ModifySymbolID : Core::Callback<std::string(const std::string&, int)> {
  using Callback::Callback;
};

class ISymbolIDModifier {
 public:
  virtual ~ISymbolIDModifier() = default;
  virtual std::string ModifySymbolID(const std::string& symbolId, int reelIndex) = 0;
};

// Binds one `Modifier` and makes it the game's ModifySymbolID.
template <class Modifier>
void BindSymbolIDModifier(Core::Container& container) {
  container.Bind<Modifier>();
  container.BindMethod<ModifySymbolID>([](Core::Container& self) {
    return ModifySymbolID(&self.Resolve<Modifier>(), &Modifier::ModifySymbolID);
  });
}

class DefaultSymbolIDModifier final : public Core::Object, public ISymbolIDModifier {
 public:
  std::string ModifySymbolID(const std::string& symbolId, int) override { return symbolId; }
};

// For a game whose strips hold only placeholders, and whose results carry the symbols.
struct RandomMathModelConfigVO {
  static void Describe(Core::TypeTable<RandomMathModelConfigVO>& type);

  std::vector<std::string> ReelGridIds;
  std::string RandomSymbolId;
  std::string RandomSymbolIdWithExclusions;
  std::vector<std::string> Exclusions;
  int NumberOfReels = 0;
  int NumberOfSymbolsPerReel = 0;
};

// Draws a symbol for a placeholder, anew at every read.
class RandomMathModelSymbolIDModifier final : public Core::Object, public ISymbolIDModifier {
 public:
  RandomMathModelSymbolIDModifier(const RandomMathModelConfigVO& config, const GameSymbolsSet& symbolSet);

  std::string ModifySymbolID(const std::string& symbolId, int reelIndex) override;

 private:
  std::string randSymbol;
  std::vector<std::string> randList;
  std::string randSymbolExcl;
  std::vector<std::string> randListExcl;
};

}  // namespace Qor::Slots::Symbols
