// The free-spins keypad's total win, its multipliers, and its button that both stops and skips.
#pragma once

#include <cstdint>

#include "slots/keypad/spin_buttons.h"
#include "slots/keypad/win_box.h"

namespace Qor::Slots::Keypad {

class IFreeSpinsTotalWinPM {
 public:
  virtual ~IFreeSpinsTotalWinPM() = default;

  Core::Event<std::int64_t> ShowTotalWin;
  Core::Event<> ResetRequested;
};

class IFreeSpinsTotalWinExecutor {
 public:
  virtual ~IFreeSpinsTotalWinExecutor() = default;
  virtual void Show() = 0;
  virtual void Reset() = 0;
};

// Writes the round's total at once; without one, the spin's win.
class FreeSpinsTotalWinPM final : public Core::Object,
                                  public IFreeSpinsTotalWinPM,
                                  public IFreeSpinsTotalWinExecutor {
 public:
  FreeSpinsTotalWinPM(IFreeSpinsModel& provider, IWinDataProvider& wins) : provider(provider), wins(wins) {}

  void Show() override;
  void Reset() override { ResetRequested.Raise(); }

 private:
  IFreeSpinsModel& provider;
  IWinDataProvider& wins;
};

// From Show on, adds the spin's count-up to the total before it, until that reaches the spin's win.
class FreespinsCountupTotalWinPM final : public Core::Object,
                                         public IFreeSpinsTotalWinPM,
                                         public IFreeSpinsTotalWinExecutor {
 public:
  FreespinsCountupTotalWinPM(IFreeSpinsModel& provider, IWinDataProvider& wins, IWinCountUpModel& countUp);

  void Show() override { listeningToCountup = true; }
  void Reset() override;

 private:
  void OnCountUp();

  IFreeSpinsModel& provider;
  IWinDataProvider& wins;
  IWinCountUpModel& countUp;
  bool listeningToCountup = false;
};

// Writes into its node's label.
class FreeSpinsTotalWinView : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<FreeSpinsTotalWinView>& type);
  void Init(IFreeSpinsTotalWinPM& pm);

  Utils::CoinFormat format{};

 private:
  TextFieldWrapper textComponent;
};

class IAllWinMultiplierPM {
 public:
  virtual ~IAllWinMultiplierPM() = default;

  Core::Event<int> ShowMultiplier;
  Core::Event<> HideMultiplier;
};

class IAllWinMultiplierExecutor {
 public:
  virtual ~IAllWinMultiplierExecutor() = default;
  // Does nothing when the result has no multiplier.
  virtual void Show() = 0;
  virtual void Hide() = 0;
};

class AllWinMultiplierPM final : public Core::Object,
                                 public IAllWinMultiplierPM,
                                 public IAllWinMultiplierExecutor {
 public:
  explicit AllWinMultiplierPM(IFreeSpinsModel& provider) : provider(provider) {}

  void Show() override;
  void Hide() override { HideMultiplier.Raise(); }

 private:
  IFreeSpinsModel& provider;
};

// Appears with a text such as "x3".
class AllWinMultiplierView : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<AllWinMultiplierView>& type);
  void Init(IAllWinMultiplierPM& pm);

  TextFieldWrapper multiplierText;
};

class IFreeSpinsMultiplierPM {
 public:
  virtual ~IFreeSpinsMultiplierPM() = default;

  Core::Event<int> ShowMultiplier;
};

// Passes on the multiplier of every result that has one.
class FreeSpinsMultiplierPM final : public Core::Object, public IFreeSpinsMultiplierPM {
 public:
  explicit FreeSpinsMultiplierPM(IFreeSpinsModel& provider);
};

// Writes the bare number into its node's label.
class FreeSpinsMultiplierView : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<FreeSpinsMultiplierView>& type);
  void Init(IFreeSpinsMultiplierPM& pm);
};

class IFreeSpinsButtonPM {
 public:
  virtual ~IFreeSpinsButtonPM() = default;
  virtual void SpinStarted() = 0;
  virtual void WinPresentationStarted() = 0;

  Core::Event<> OnSpinStarted;
  Core::Event<> OnWinPresentationStarted;
};

class FreeSpinsButtonPM final : public Core::Object, public IFreeSpinsButtonPM {
 public:
  void SpinStarted() override { OnSpinStarted.Raise(); }
  void WinPresentationStarted() override { OnWinPresentationStarted.Raise(); }
};

// Stops the reels or skips the win, whichever began last. It takes taps while either button would.
class FreeSpinsButtonView : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<FreeSpinsButtonView>& type);
  void Init(IFreeSpinsButtonPM& pm, ISkipWinPresentationButtonPM& skipButtonPM,
            IStopSpinButtonPM& stopSpinButtonPM);

  void OnTouch();

 private:
  void Track(IControlEvents& control, bool& enabled);

  Core::Ref<ISkipWinPresentationButtonPM> skipPM;
  Core::Ref<IStopSpinButtonPM> stopPM;
  bool stopEnabled = true;
  bool skipEnabled = false;
  bool presentingWin = false;
};

}  // namespace Qor::Slots::Keypad
