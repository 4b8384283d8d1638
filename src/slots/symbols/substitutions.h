// What the backend announces for a spin: one replacement symbol for each reel, and substitution symbols
// whose multiplier picks their art.
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "slots/spin/data.h"
#include "slots/symbols/symbol_modifiers.h"

namespace Qor::Slots::Symbols {

struct SubstitutionSymbol {
  static void Describe(Core::TypeTable<SubstitutionSymbol>& type);

  std::string name;
  std::string substitutionName;
  int id = 0;
  int multiplier = 0;
};

struct SubstitutionVO {
  std::string Name;
  std::string SubstitutionName;
  int ReelIndex = 0;
  int Multiplier = 0;
  GridCoord Coord;
};

struct SubstitutionInstallerConfigVO {
  static void Describe(Core::TypeTable<SubstitutionInstallerConfigVO>& type);

  std::vector<SubstitutionSymbol> substitutionList;
  std::vector<SubstitutionSymbol> freespinsSubstitutionList;
};

// What the reply parser found, kept until its spin is shown.
class ISubstitutionModel {
 public:
  virtual ~ISubstitutionModel() = default;
  virtual void SetSpinSubstitutions(std::vector<SubstitutionVO> substitutionsList) = 0;
  virtual const std::vector<SubstitutionVO>& GetSpinSubstitutions() const = 0;
  // Queues the replacements of one spin.
  virtual void SetReelReplacements(std::vector<std::string> reelReplacements) = 0;
  // Takes the oldest out of the queue; throws when it is empty.
  virtual std::vector<std::string> GetReelReplacements() = 0;
};

// The replacements and substitutions of the spin on show.
class IReelsReplacementModel {
 public:
  virtual ~IReelsReplacementModel() = default;
  // Which ids are placeholders.
  virtual void SetReelSymbolReplacements(std::vector<std::string> reelReplacementSymbols) = 0;
  virtual void SetReelReplacements(std::vector<std::string> reelReplacements) = 0;
  virtual std::vector<std::string> GetReelReplacements() const = 0;
  virtual bool IsReplacementSymbol(const std::string& symbolId) const = 0;
  virtual std::string GetReplacmentSymbol(int reelIndex) const = 0;
  virtual const std::vector<SubstitutionVO>& GetSubstitutionList() const = 0;
  virtual void SetSpinSubstitution(std::vector<SubstitutionVO> substitutions) = 0;
  virtual bool IsSubstitutionSymbol(const std::string& symbolId) const = 0;
  virtual std::string GetSubstitutionSymbol(const std::string& symbolId, int reelIndex) const = 0;
  virtual void ClearSubstitutionSymbols() = 0;
};

class SubstitutionModel final : public Core::Object, public ISubstitutionModel {
 public:
  void SetSpinSubstitutions(std::vector<SubstitutionVO> substitutionsList) override {
    substitutionList = std::move(substitutionsList);
  }
  const std::vector<SubstitutionVO>& GetSpinSubstitutions() const override { return substitutionList; }
  void SetReelReplacements(std::vector<std::string> replacements) override {
    reelReplacements.push_back(std::move(replacements));
  }
  std::vector<std::string> GetReelReplacements() override;

 private:
  std::vector<SubstitutionVO> substitutionList;
  std::deque<std::vector<std::string>> reelReplacements;
};

}  // namespace Qor::Slots::Symbols
