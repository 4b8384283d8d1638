#pragma once

#include <string>
#include <vector>

#include "slots/providers/providers.h"

namespace Qor::Slots::Services::Providers {

struct StepperWildsConfiguration {
  static void Describe(Core::TypeTable<StepperWildsConfiguration>& type);

  std::vector<std::string> WildSymbols;
};

// A line that was paid for wilds keeps only the cells that show a wild.
std::vector<WinLineVO> RemoveCoordsThatAreNotWildIfWildWinline(std::vector<WinLineVO> winLines,
                                                               const std::vector<std::string>& wildSymbols,
                                                               const ISpinDataProvider& spinData);

// The WinDataPostprocess of stepper games that ask for one.
class StepperWinDataRemoveWildsPostprocessor final : public Core::Object {
 public:
  StepperWinDataRemoveWildsPostprocessor(const StepperWildsConfiguration& configuration,
                                         ISpinDataProvider& spinData)
      : configuration(configuration), spinData(spinData) {}

  std::vector<WinLineVO> RemoveWildsPostProcess(const std::vector<WinLineVO>& winLineVos) const {
    return RemoveCoordsThatAreNotWildIfWildWinline(winLineVos, configuration.WildSymbols, spinData);
  }

 private:
  StepperWildsConfiguration configuration;
  ISpinDataProvider& spinData;
};

}  // namespace Qor::Slots::Services::Providers
