/*
 * Lets other code drive the multiplier presentation and listen to it without including the view,
 * which is only declared here.
 */
#pragma once

#include <cstdint>

#include "core/event.h"

namespace Qor::Slots::Features::CoinPixie {

class ICoinPixieTokenMultipierView;

struct CoinPixieAwardMultipierSignal {
  int Multipier = 0;
  // Before the factor.
  std::int64_t TotalWin = 0;
};

// Shows the multiplier that the free-token feature awards to a spin.
class ICoinPixieTokenMultiplierPresenter {
 public:
  virtual ~ICoinPixieTokenMultiplierPresenter() = default;
  virtual void RegisterView(ICoinPixieTokenMultipierView& view) = 0;
  virtual void CoinPixieMultiplierEventHandler(const CoinPixieAwardMultipierSignal& signal) = 0;
  virtual void ExecuteCoinPixieMultiplierEntrySequence() = 0;
  virtual void ExecuteCoinPixieExitSequence() = 0;
  virtual void ExecuteMultiplierSlamSequence() = 0;

  // Raised even when no view is registered, so a flow may wait on it.
  Core::Event<> ExitPresenterSequenceComplete;
  Core::Event<> SlamPresenterSequenceComplete;
  Core::Event<> EntryPresenterSequenceComplete;
  // Comes before SlamPresenterSequenceComplete; the shown win changes here.
  Core::Event<> SlamPresenterSequenceOnEnter;
};

}  // namespace Qor::Slots::Features::CoinPixie
