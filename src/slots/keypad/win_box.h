// The keypad's displays of the current win.
#pragma once

#include <cstdint>
#include <optional>

#include "engine/render/image.h"
#include "slots/big_win/models.h"
#include "slots/keypad/executors.h"
#include "slots/keypad/modes.h"
#include "slots/providers/free_spins_model.h"
#include "slots/providers/providers.h"
#include "slots/utils/formatting_tools.h"
#include "slots/utils/text_field_wrapper.h"
#include "slots/win_presentation/count_up_model.h"
#include "slots/win_tiers/presentation.h"

namespace Qor::Slots::Keypad {

using WinPresentation::Features::CountUp::IWinCountUpModel;

class IWinBoxPM {
 public:
  virtual ~IWinBoxPM() = default;

  Core::Event<std::int64_t> OnShowWinAmount;
  Core::Event<> OnClearWinAmount;
  Core::Event<> OnShowGoodLuckImage;
  Core::Event<> OnHideGoodLuckImage;
};

// Passes on what the tasks show, and the running amount of a win's celebration.
class WinBoxPM final : public Core::Object, public IWinBoxPM, public IWinBoxExecutor {
 public:
  static void Describe(Core::TypeTable<WinBoxPM>& type) { type.Inject(&WinBoxPM::Init); }
  void Init(IWinTiersPresentation* winTiersPresentation);

  void ShowWinAmount(std::int64_t winAmount) override { OnShowWinAmount.Raise(winAmount); }
  void ClearWinAmount() override { OnClearWinAmount.Raise(); }
  void ShowGoodLuckImage() override { OnShowGoodLuckImage.Raise(); }
  void HideGoodLuckImage() override { OnHideGoodLuckImage.Raise(); }
};

class WinBox : public BaseKeypadElement {
 public:
  static void Describe(Core::TypeTable<WinBox>& type);
  void Init(IWinBoxPM& pm);

  KeypadElementID ID() const override { return KeypadElementID::WIN_BOX; }

  Utils::CoinFormat coinFormat{};
  TextFieldWrapper textComponent;
  // Optional: the caption of an amount, and what wishes the player luck.
  Core::Ref<Engine::Node> descriptionLabel;
  Core::Ref<Engine::Node> goodLuckLabel;
  Core::Ref<Engine::Image> goodLuckImage;

 private:
  void ShowAmount(std::int64_t amount);
  void ClearAmount();
  void SetGoodLuckShown(bool shown);

  std::optional<std::int64_t> winAmount;
};

// Mirrors the amounts of the win box on the free-spins keypad.
class FreeSpinsWinBox : public BaseKeypadElement {
 public:
  static void Describe(Core::TypeTable<FreeSpinsWinBox>& type);
  void Init(IWinBoxPM& pm);

  KeypadElementID ID() const override { return KeypadElementID::FREESPINS_WIN_BOX; }

  Utils::CoinFormat coinFormat{};
  TextFieldWrapper textComponent;
};

class ShowTotalWinAmountTask final : public Sequences::AbstractTask {
 public:
  ShowTotalWinAmountTask(IWinBoxExecutor& winBox, IWinDataProvider& wins,
                         bool shouldShowAccumulatedTumblingWin)
      : winBox(winBox), wins(wins), accumulated(shouldShowAccumulatedTumblingWin) {}

  void Execute() override;

 private:
  IWinBoxExecutor& winBox;
  IWinDataProvider& wins;
  bool accumulated;
};

// Shows what the round of free spins has won so far.
class ShowBonusCummulativeWinAmountTask final : public Sequences::AbstractTask {
 public:
  ShowBonusCummulativeWinAmountTask(IWinBoxExecutor& winBox, IFreeSpinsModel& freeSpins)
      : winBox(winBox), freeSpins(freeSpins) {}

  void Execute() override;

 private:
  IWinBoxExecutor& winBox;
  IFreeSpinsModel& freeSpins;
};

// From a result's game-specific values. Its absence is logged as an error.
std::optional<std::int64_t> ExpectRunningTotalWin(const Core::Value& gameSpecificValues);

class IWinPanelExecutor {
 public:
  virtual ~IWinPanelExecutor() = default;
  virtual void Show() = 0;
  virtual void Hide() = 0;
  virtual void ShowGoodLuckMessage() = 0;
  virtual void HideGoodLuckMessage() = 0;
  virtual void ShowWinLabelMessage() = 0;
  virtual void HideWinLabelMessage() = 0;
};

class IWinPanelPM {
 public:
  virtual ~IWinPanelPM() = default;

  Core::Event<> HideRequested;
  // Says whether the spin is a free one.
  Core::Event<bool> ShowRequested;
  Core::Event<float> ShowTotalWinRequested;
  Core::Event<> ShowGoodLuckMessageRequested;
  Core::Event<> HideGoodLuckMessageRequested;
  Core::Event<> ShowWinLabelMessageRequested;
  Core::Event<> HideWinLabelMessageRequested;
};

class WinPanelPM final : public Core::Object, public IWinPanelPM, public IWinPanelExecutor {
 public:
  WinPanelPM(IWinDataProvider& wins, IFreeSpinsModel& freeSpins);

  void Show() override { ShowRequested.Raise(freeSpins.IsExitingFreeSpins() || freeSpins.IsInFreespins()); }
  void Hide() override { HideRequested.Raise(); }
  void ShowGoodLuckMessage() override { ShowGoodLuckMessageRequested.Raise(); }
  void HideGoodLuckMessage() override { HideGoodLuckMessageRequested.Raise(); }
  void ShowWinLabelMessage() override { ShowWinLabelMessageRequested.Raise(); }
  void HideWinLabelMessage() override { HideWinLabelMessageRequested.Raise(); }

 private:
  IFreeSpinsModel& freeSpins;
};

// The win field of a keypad without a mode table.
class WinPanelView : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<WinPanelView>& type);
  void Init(IWinPanelPM& pm);

  Core::Ref<Engine::Node> goodLuckLabel;
  Core::Ref<Engine::Node> winCountupField;
  Core::Ref<Engine::Node> winLabel;
  // The panel belongs to the free-spins keypad.
  bool freeSpinsMode = false;

 private:
  void SetGoodLuckShown(bool shown);
};

// Writes the win count-up, and optionally the big-win counter, into its node's label. While nothing is won it
// shows its good-luck label in place of its caption, when it has them.
class WinKeypadView : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<WinKeypadView>& type);
  void Init(IWinCountUpModel& countUp, WinPresentation::Features::BigWin::IBigWinPresentationModel* bigWin);

  Utils::CoinFormat coinFormat{};
  bool showBigWinAmountCounter = false;
  Core::Ref<Engine::Node> goodLuckLabel;
  Core::Ref<Engine::Node> winLabel;

 protected:
  void OnStart() override { textComponent = TextFieldWrapper(GetNode()); }

 private:
  void ShowAmount(std::int64_t amount);

  TextFieldWrapper textComponent;
};

}  // namespace Qor::Slots::Keypad
