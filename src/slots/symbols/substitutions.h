// What the backend announces for a spin: one replacement symbol for each reel, and substitution symbols
// whose multiplier picks their art.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "slots/providers/free_spins_model.h"
#include "slots/scatter_bucks/scatter_bucks_model.h"
#include "slots/symbols/symbol_modifiers.h"

namespace Qor::Slots::Symbols {

// One authored substitution. SubstitutionConfigProvider converts it to a SubstitutionVO when it is
// built.
struct SubstitutionSymbol {
  static void Describe(Core::TypeTable<SubstitutionSymbol>& type);

  std::string name;
  std::string substitutionName;
  int id = 0;
  // The key that ties an announced substitution to this entry. If two entries in a list share it,
  // the first is used.
  int multiplier = 0;
};

// Serves both for announced substitutions, which are looked up by ReelIndex and Multiplier, and
// for authored ones, which supply the SubstitutionName.
struct SubstitutionVO {
  std::string Name;
  std::string SubstitutionName;
  // Compared only on announced entries; authored ones leave it at 0, which does not mean the first
  // reel.
  int ReelIndex = 0;
  int Multiplier = 0;
  GridCoord Coord;
};

struct SubstitutionInstallerConfigVO {
  static void Describe(Core::TypeTable<SubstitutionInstallerConfigVO>& type);

  std::vector<SubstitutionSymbol> substitutionList;
  // May stay empty, in which case substitutionList applies during free spins too.
  std::vector<SubstitutionSymbol> freespinsSubstitutionList;
};

// What the reply parser found, kept until its spin is shown.
class ISubstitutionModel {
 public:
  virtual ~ISubstitutionModel() = default;
  // Overwrites the previous list, whereas replacements queue up.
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
  // Expects one id for each reel, in reel order.
  virtual void SetReelReplacements(std::vector<std::string> reelReplacements) = 0;
  virtual std::vector<std::string> GetReelReplacements() const = 0;
  // Also false for a placeholder while no replacements are set.
  virtual bool IsReplacementSymbol(const std::string& symbolId) const = 0;
  virtual std::string GetReplacmentSymbol(int reelIndex) const = 0;
  // Gives the authored list for the current mode, not what SetSpinSubstitution stored.
  virtual const std::vector<SubstitutionVO>& GetSubstitutionList() const = 0;
  virtual void SetSpinSubstitution(std::vector<SubstitutionVO> substitutions) = 0;
  virtual bool IsSubstitutionSymbol(const std::string& symbolId) const = 0;
  // Returns symbolId itself when nothing matches, so the result can be used directly.
  virtual std::string GetSubstitutionSymbol(const std::string& symbolId, int reelIndex) const = 0;
  // Leaves the replacements and the placeholder ids as they are.
  virtual void ClearSubstitutionSymbols() = 0;
};

class SubstitutionModel final : public Core::Object, public ISubstitutionModel {
 public:
  void SetSpinSubstitutions(std::vector<SubstitutionVO> substitutionsList) override {
    substitutionList = std::move(substitutionsList);
  }
  // The reference follows the member, so the next SetSpinSubstitutions changes what it shows. Copy
  // the list to keep it.
  const std::vector<SubstitutionVO>& GetSpinSubstitutions() const override { return substitutionList; }
  void SetReelReplacements(std::vector<std::string> replacements) override {
    reelReplacements.push_back(std::move(replacements));
  }
  // Each call uses up one entry: after two spins are queued, the first call gives the first spin's
  // list and the second call the other's.
  std::vector<std::string> GetReelReplacements() override;

 private:
  std::vector<SubstitutionVO> substitutionList;
  std::deque<std::vector<std::string>> reelReplacements;
};

// The authored substitutions that apply to the current game mode.
class SubstitutionConfigProvider final : public Core::Object {
 public:
  SubstitutionConfigProvider(const SubstitutionInstallerConfigVO& config, IFreeSpinsModel& freespinsModel);

  // The choice depends on the mode at the time of the call, so ask again instead of keeping the
  // reference.
  const std::vector<SubstitutionVO>& GetSubstitutionList() const;

 private:
  std::vector<SubstitutionVO> substitutionList;
  std::vector<SubstitutionVO> freespinsSubstitutionList;
  // Asked at each call, so it must outlive the provider.
  IFreeSpinsModel& freespinsModel;
};

// Keeps the state of one spin until the setters replace it. The placeholder ids, replacements and
// announced substitutions are set separately, and an id is resolved from whatever is in place at
// that moment.
class ReelsReplacementModel final : public Core::Object, public IReelsReplacementModel {
 public:
  static void Describe(Core::TypeTable<ReelsReplacementModel>& type);
  // Called through the injection set up in Describe. It must run before GetSubstitutionList, which
  // uses the provider without a check.
  void Init(SubstitutionConfigProvider& provider) { substitutionConfigProvider = provider; }

  void SetReelSymbolReplacements(std::vector<std::string> symbols) override {
    replacementSymbolList = std::move(symbols);
  }
  void SetReelReplacements(std::vector<std::string> replacements) override {
    reelReplacements = std::move(replacements);
  }
  // Returns a copy and keeps the list, unlike the method of the same name in SubstitutionModel,
  // which takes its result out of the queue.
  std::vector<std::string> GetReelReplacements() const override { return reelReplacements; }
  bool IsReplacementSymbol(const std::string& symbolId) const override;
  std::string GetReplacmentSymbol(int reelIndex) const override;
  const std::vector<SubstitutionVO>& GetSubstitutionList() const override;
  void SetSpinSubstitution(std::vector<SubstitutionVO> substitutions) override {
    reelSubstitutionsList = std::move(substitutions);
  }
  bool IsSubstitutionSymbol(const std::string& symbolId) const override;
  std::string GetSubstitutionSymbol(const std::string& symbolId, int reelIndex) const override;
  void ClearSubstitutionSymbols() override { reelSubstitutionsList.clear(); }

 private:
  // By reel index; empty until a spin has set them.
  std::vector<std::string> reelReplacements;
  // The ids that stand for "the replacement of this reel". They have no effect while
  // reelReplacements is empty.
  std::vector<std::string> replacementSymbolList;
  Core::Ref<SubstitutionConfigProvider> substitutionConfigProvider;
  // The announced substitutions only; their art is looked up in the provider's list.
  std::vector<SubstitutionVO> reelSubstitutionsList;
};

// Tries the reel's replacement, then the spin's substitutions, then scatter bucks.
class SubstitutionAndReplacementSymbolIDModifier final : public Core::Object, public ISymbolIDModifier {
 public:
  static void Describe(Core::TypeTable<SubstitutionAndReplacementSymbolIDModifier>& type);
  void Init(IReelsReplacementModel& replacements, IScatterBucksModel* scatterBucks);

  std::string ModifySymbolID(const std::string& symbolId, int reelIndex) override;

 private:
  Core::Ref<IReelsReplacementModel> reelsReplacementModel;
  // Empty when Init was given null, so it is checked before use.
  Core::Ref<IScatterBucksModel> scatterBucksModel;
};

}  // namespace Qor::Slots::Symbols
