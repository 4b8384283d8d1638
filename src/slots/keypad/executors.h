// What the rest of the kit may ask of the keypad's displays.
#pragma once

#include <cstdint>

namespace Qor::Slots::Keypad {

// Enabling covers only the spin button here, whereas IControlExecutor switches a whole control.
// Showing the display and enabling its button are separate requests.
class IFreeSpinsKeypadExecutor {
 public:
  virtual ~IFreeSpinsKeypadExecutor() = default;
  virtual void Show() = 0;
  virtual void Hide() = 0;
  virtual void EnableSpinButton() = 0;
  virtual void DisableSpinButton() = 0;
};

class IWinBoxExecutor {
 public:
  // Lets an owner that holds only this interface destroy the object behind it.
  virtual ~IWinBoxExecutor() = default;
  virtual void ShowWinAmount(std::int64_t winAmount) = 0;
  virtual void ClearWinAmount() = 0;
  virtual void ShowGoodLuckImage() = 0;
  virtual void HideGoodLuckImage() = 0;
};

class IGameToasterExecutor {
 public:
  virtual ~IGameToasterExecutor() = default;
  virtual void Clear() = 0;
};

class IWaysToasterExecutor {
 public:
  virtual ~IWaysToasterExecutor() = default;
  // The win is a 64-bit whole number, as in IWinBoxExecutor, so large amounts pass without
  // rounding.
  virtual void ShowScatterBucksPay(std::int64_t win, float colorOffset) = 0;
  virtual void ShowBonusRoundEnded() = 0;
  virtual void ClearWaysToaster() = 0;
};

}  // namespace Qor::Slots::Keypad
