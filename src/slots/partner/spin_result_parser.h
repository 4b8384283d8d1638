#pragma once

#include "slots/partner/win_data_parser.h"
#include "slots/providers/providers.h"
#include "slots/reels/spin_scheduler.h"
#include "slots/sequences/task.h"
#include "slots/spin/spin_service.h"

namespace Qor::Slots::Apex5 {

// Reads spin replies in the partner's dialect. It derives the game states and the free-spin values that the
// kit's own dialect states, and queues each spin's reel replacements in the substitution model.
class Apex5SpinResultParser : public Core::Object,
                              public ISpinResultParser,
                              public ITumblingOnSessionChecker {
 public:
  Apex5SpinResultParser(IFinalStopsGridModel& finalGrid, IApex5SymbolsModel& symbols,
                        Symbols::IReelsReplacementModel& replacements,
                        Symbols::ISubstitutionModel& substitutions, IApex5InitConfigModel& initConfig)
      : symbols(symbols),
        substitutions(substitutions),
        winDataParser(finalGrid, symbols, replacements, substitutions, initConfig) {}

  GameSessionPtr Parse(const Core::Value& data) override;
  bool HasTumblingOnSession() const override { return hasTumbling; }

 private:
  SpinResultPtr BuildResult(const SpinRecord& record, const SpinRecord* next);

  IApex5SymbolsModel& symbols;
  Symbols::ISubstitutionModel& substitutions;
  Apex5WinDataParser winDataParser;
  bool hasTumbling = false;
};

namespace Apex5ReplacementHelper {

inline std::vector<std::string> GetReelReplacements(const IApex5SymbolsModel& symbols,
                                                    const std::vector<std::int32_t>& replacements) {
  return symbols.GetNames(replacements);
}

}  // namespace Apex5ReplacementHelper

// Puts the reels back on the saved result, with its replacement symbols.
class Apex5RestoreReelsFromSavedReelsTask final : public Sequences::AbstractTask {
 public:
  Apex5RestoreReelsFromSavedReelsTask(ISpinDataProvider& spinData,
                                      Symbols::IReelsReplacementModel& replacements,
                                      IApex5SymbolsModel& symbols, ISpinScheduler& scheduler)
      : spinData(spinData), replacements(replacements), symbols(symbols), scheduler(scheduler) {}

  void Execute() override;

 private:
  ISpinDataProvider& spinData;
  Symbols::IReelsReplacementModel& replacements;
  IApex5SymbolsModel& symbols;
  ISpinScheduler& scheduler;
};

}  // namespace Qor::Slots::Apex5
