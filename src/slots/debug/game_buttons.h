// Debug controls that call one of the game's features: a player who taps at random, and buttons for the
// anticipation, the big win, the dark overlay, the keypad's modes and the paytable.
#pragma once

#include <string>
#include <vector>

#include "engine/render/label.h"
#include "engine/ui/picker.h"
#include "host/network_services.h"
#include "slots/anticipation/anticipation.h"
#include "slots/big_win/celebration.h"
#include "slots/keypad/spin_buttons.h"
#include "slots/overlays/overlays.h"
#include "slots/paytable/views.h"
#include "slots/reels/grid_models.h"
#include "slots/win_presentation/all_winning_symbols.h"

namespace Qor::Slots::Debug {

// Taps the keypad's spin, skip and stop buttons at random intervals, until it is toggled off, the game
// pauses, or the balance cannot cover the bet.
class DebugUserSpinTapSimulator final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<DebugUserSpinTapSimulator>& type);
  void Init(SpinRequestedSignal& spinRequestedSignalTrigger,
            Qor::Services::NetworkServices::IBalanceModel& balanceModel, IBetModel& betModel,
            GameIntegration::Model::IGamePauseModel& pauseModel);

  void ToggleSimulation();
  bool IsSimulating() const { return simulationActive; }

  Core::Ref<Engine::Label> buttonTextField;
  Core::Ref<Keypad::SpinButton> spinButton;
  Core::Ref<Keypad::SkipWinPresentationButton> skipButton;
  Core::Ref<Keypad::StopButton> stopButton;
  bool AutoTapSpin = true;
  bool AutoTapSkip = true;
  bool AutoTapStop = true;
  float MinSecBetweenSpinTap = 0;
  float MinSecBetweenSkipTap = 0;
  float MinSecBetweenStopTap = 0;
  float MaxSecBetweenSpinTap = 1;
  float MaxSecBetweenSkipTap = 1;
  float MaxSecBetweenStopTap = 1;

 private:
  void OnSpinRequested();
  void OnPauseRequested() { StopSimulation(); }
  void StartSimulation();
  void StopSimulation();
  void SetLabel(const char* text);

  Core::Ref<Qor::Services::NetworkServices::IBalanceModel> balance;
  Core::Ref<IBetModel> bets;
  bool simulationActive = false;
};

// Shows the anticipation on the reel typed into the node "AniticipationInputField".
class DebugAnticipationButtons final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<DebugAnticipationButtons>& type);
  void Init(GameFeatures::Anticipation::IAnticipationPresentationModel& anticipation,
            ITilesGridInfoModel& tiles);

  void TriggerShow();
  void TriggerHide() { pm->Hide(); }

 private:
  Core::Ref<GameFeatures::Anticipation::IAnticipationPresentationModel> pm;
  Core::Ref<ITilesGridInfoModel> tilesModel;
};

// Celebrates the amount typed into the node "WinCountUpText".
class DebugBigWin final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<DebugBigWin>& type);
  void Init(WinPresentation::Features::BigWin::IBigWinBridge& bridge, IWinDataProvider& wins);

  void Trigger();

 private:
  Core::Ref<WinPresentation::Features::BigWin::IBigWinBridge> bigWinBridge;
  Core::Ref<IWinDataProvider> winDataProvider;
};

class DebugDarkOverlayAlt final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<DebugDarkOverlayAlt>& type);
  void Init(VisualComponents::IMaskableDarkOverlayView& overlay) { darkOverlayViewAlt = overlay; }

  void Show() { darkOverlayViewAlt->Show({{1, 1}}, {0, 0}); }

 private:
  Core::Ref<VisualComponents::IMaskableDarkOverlayView> darkOverlayViewAlt;
};

class DebugHideOverlayButton final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<DebugHideOverlayButton>& type);

  void Hide() { darkOverlay->Hide(); }

 private:
  Core::Ref<VisualComponents::MaskableDarkOverlayView> darkOverlay;
};

class DebugShowDarkOverlayButton final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<DebugShowDarkOverlayButton>& type);
  void Init(WinPresentation::Features::AllWinningSymbols::ShowAllWinningSymbols& show) {
    showAllWinningSymbols = show;
  }

  void ShowCoordinates() { showAllWinningSymbols({}); }
  // "x,y|x,y"; parts with fewer than two numbers are left out, and without any point it is the diagonal
  // (0, 0), (1, 1), (2, 2).
  static std::vector<Engine::Vec2> ParseInput(const std::string& input);

 private:
  Core::Ref<VisualComponents::MaskableDarkOverlayView> darkOverlay;
  Core::Ref<Engine::Node> dataProvider;
  WinPresentation::Features::AllWinningSymbols::ShowAllWinningSymbols showAllWinningSymbols;
};

// A picker of the keypad's modes, in the order of the table.
class DebugSetKeypadMode final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<DebugSetKeypadMode>& type);
  void Init(Keypad::KeypadModesScriptableObject& keypadModes, Keypad::IGlobalKeypadExecutor& keypadExecutor);

  void SelectMode(int newMode);

 private:
  void OnDestroy() override;

  Core::Ref<Engine::Picker> modesDropdown;
  Core::Ref<Keypad::KeypadModesScriptableObject> keypadModesScriptableObject;
  Core::Ref<Keypad::IGlobalKeypadExecutor> globalKeypadExecutor;
};

// Opens and closes the paytable, and says which it will do next.
class TriggerPayTableMessages final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<TriggerPayTableMessages>& type);
  void Init(GameFeatures::Paytable::IPaytableExecutor& executor, GameFeatures::Paytable::IPaytablePM& pm);

  void ToggleShowHidePayTable();
  void TriggerShowPayTable();
  void TriggerHidePayTable();
  std::string FormatPayTablesMessage(const std::string& message) const;

  Core::Ref<Engine::Label> textField;
  std::string messageFormat = "{0} PayTables";
  std::string showMessage = "Show";
  std::string hideMessage = "Hide";

 private:
  void SetLabel(const std::string& message) { textField->text = FormatPayTablesMessage(message); }

  Core::Ref<GameFeatures::Paytable::IPaytableExecutor> payTableExecutor;
  Core::Ref<GameFeatures::Paytable::IPaytablePM> payTablePM;
};

// Opens the paytable; its node's onClick calls OnTouch.
class DebugPaytableButton final : public GameFeatures::Paytable::PaytableButtonView {
 public:
  static void Describe(Core::TypeTable<DebugPaytableButton>& type);

  void OnTouch() override { executor->ShowPaytable(); }
};

}  // namespace Qor::Slots::Debug
