/*
 * Connects debug buttons and fields to game features: simulated taps, reel anticipation, big wins,
 * overlays, keypad modes and the paytable. The components receive their models through Init and
 * keep references to them, and their button methods are registered by name in Describe. Some
 * inputs are looked up by node name when a button is pressed, so those names have to match the
 * scene. The tap simulator also listens to the game and ends itself when the bet can no longer be
 * paid.
 */
#include "slots/debug/game_buttons.h"

#include "core/format.h"
#include "core/numbers.h"
#include "core/text.h"
#include "engine/scene/scene.h"
#include "engine/ui/input_field.h"

namespace Qor::Slots::Debug {
namespace {

// Searches the current scene on each call and throws when the name is not found, so callers can
// use the node without a check.
Engine::Node& NodeNamed(std::string_view name) {
  Engine::Node* node = Engine::Scene::Current().FindByName(name);
  if (node == nullptr) throw std::runtime_error("There is no node " + std::string(name));
  return *node;
}

// With fewer than two found, the button stays unset.
template <class Button>
void FindIfUnset(Core::Ref<Button>& button) {
  // A button that is already assigned is kept; the search only fills gaps.
  if (button) return;
  // Inactive buttons are included, as a skip or stop button may be hidden at the time of the
  // search.
  const std::vector<Button*> found = Engine::Scene::Current().FindAll<Button>(Engine::Inactive::Include);
  if (found.size() >= 2) button = *found.front();
}

}  // namespace

void DebugUserSpinTapSimulator::Describe(Core::TypeTable<DebugUserSpinTapSimulator>& type) {
  using Self = DebugUserSpinTapSimulator;
  type.Base<Engine::Component>()
      .Inject(&Self::Init)
      .Field("buttonTextField", &Self::buttonTextField)
      .Field("spinButton", &Self::spinButton)
      .Field("skipButton", &Self::skipButton)
      .Field("stopButton", &Self::stopButton)
      .Field("AutoTapSpin", &Self::AutoTapSpin)
      .Field("AutoTapSkip", &Self::AutoTapSkip)
      .Field("AutoTapStop", &Self::AutoTapStop)
      .Field("MinSecBetweenSpinTap", &Self::MinSecBetweenSpinTap)
      .Field("MinSecBetweenSkipTap", &Self::MinSecBetweenSkipTap)
      .Field("MinSecBetweenStopTap", &Self::MinSecBetweenStopTap)
      .Field("MaxSecBetweenSpinTap", &Self::MaxSecBetweenSpinTap)
      .Field("MaxSecBetweenSkipTap", &Self::MaxSecBetweenSkipTap)
      .Field("MaxSecBetweenStopTap", &Self::MaxSecBetweenStopTap)
      .Method("ToggleSimulation", &Self::ToggleSimulation);
}

void DebugUserSpinTapSimulator::Init(SpinRequestedSignal& spinRequestedSignalTrigger,
                                     Qor::Services::NetworkServices::IBalanceModel& balanceModel,
                                     IBetModel& betModel,
                                     GameIntegration::Model::IGamePauseModel& pauseModel) {
  balance = balanceModel;
  bets = betModel;
  spinRequestedSignalTrigger.Event.Add(this, &DebugUserSpinTapSimulator::OnSpinRequested);
  pauseModel.GamePaused.Add(this, &DebugUserSpinTapSimulator::OnPauseRequested);
  // The searches come after the fields are set, so authored buttons take precedence over found
  // ones.
  FindIfUnset(spinButton);
  FindIfUnset(skipButton);
  FindIfUnset(stopButton);
}

void DebugUserSpinTapSimulator::ToggleSimulation() {
  // The flag flips before the call, so it already tells the new state when StartSimulation or
  // StopSimulation runs.
  simulationActive = !simulationActive;
  if (simulationActive) {
    StartSimulation();
  } else {
    StopSimulation();
  }
}

// Starts each button whose AutoTap flag is set and which exists, with its own range of seconds
// between taps. The label changes even when no button qualifies.
void DebugUserSpinTapSimulator::StartSimulation() {
  if (AutoTapSpin && spinButton) spinButton->StartTapSimulation(MinSecBetweenSpinTap, MaxSecBetweenSpinTap);
  if (AutoTapSkip && skipButton) skipButton->StartTapSimulation(MinSecBetweenSkipTap, MaxSecBetweenSkipTap);
  if (AutoTapStop && stopButton) stopButton->StartTapSimulation(MinSecBetweenStopTap, MaxSecBetweenStopTap);
  SetLabel("STOP TAP SIMULATION");
}

// Stops all three buttons whatever their AutoTap flags say, since a flag may have been changed
// after the start.
void DebugUserSpinTapSimulator::StopSimulation() {
  if (spinButton) spinButton->StopTapSimulation();
  if (skipButton) skipButton->StopTapSimulation();
  if (stopButton) stopButton->StopTapSimulation();
  // Needed because OnSpinRequested calls this without going through ToggleSimulation. If the flag
  // stayed true, the next toggle would stop again instead of starting.
  simulationActive = false;
  SetLabel("START TAP SIMULATION");
}

// Runs on each spin request and ends the simulation once the balance cannot cover the current
// total bet, so the taps do not go on without funds.
void DebugUserSpinTapSimulator::OnSpinRequested() {
  if (simulationActive && !balance->CanWager(bets->CurrentTotalBet())) StopSimulation();
}

void DebugUserSpinTapSimulator::SetLabel(const char* text) {
  if (buttonTextField) buttonTextField->text = text;
}

void DebugAnticipationButtons::Describe(Core::TypeTable<DebugAnticipationButtons>& type) {
  using Self = DebugAnticipationButtons;
  type.Base<Engine::Component>()
      .Inject(&Self::Init)
      .Method("TriggerShow", &Self::TriggerShow)
      .Method("TriggerHide", &Self::TriggerHide);
}

void DebugAnticipationButtons::Init(GameFeatures::Anticipation::IAnticipationPresentationModel& anticipation,
                                    ITilesGridInfoModel& tiles) {
  pm = anticipation;
  tilesModel = tiles;
}

// Takes the reel index from the input field, with empty text meaning reel 0. A negative number
// throws, while one past the last reel is lowered to it and written back to the field: 9 on five
// reels becomes 4.
void DebugAnticipationButtons::TriggerShow() {
  auto& field = NodeNamed("AniticipationInputField").Require<Engine::InputField>();
  const std::string text = field.Text();
  // Parsed as 64 bits so that a number too large for an int still reaches the clamp below, after
  // which the cast to int loses nothing.
  std::int64_t index = text.empty() ? 0 : Core::ParseInt64(text);
  if (index < 0) throw std::invalid_argument("A reel is not negative: " + text);
  if (index >= tilesModel->GetReelCount()) {
    index = tilesModel->GetReelCount() - 1;
    field.SetText(std::to_string(index));
  }
  pm->ShowOnReel(static_cast<int>(index));
}

void DebugBigWin::Describe(Core::TypeTable<DebugBigWin>& type) {
  type.Base<Engine::Component>().Inject(&DebugBigWin::Init).Method("Trigger", &DebugBigWin::Trigger);
}

void DebugBigWin::Init(WinPresentation::Features::BigWin::IBigWinBridge& bridge, IWinDataProvider& wins) {
  bigWinBridge = bridge;
  winDataProvider = wins;
}

// Uses the number shown in the count-up label as the win. The total is set before the bridge
// starts, so the presentation finds it in place. If the node is missing, the exception comes
// before either call.
void DebugBigWin::Trigger() {
  winDataProvider->SetTotalWin(Core::ParseInt64(NodeNamed("WinCountUpText").Require<Engine::Label>().text));
  bigWinBridge->Start();
}

void DebugDarkOverlayAlt::Describe(Core::TypeTable<DebugDarkOverlayAlt>& type) {
  type.Base<Engine::Component>()
      .Inject(&DebugDarkOverlayAlt::Init)
      .Method("Show", &DebugDarkOverlayAlt::Show);
}

void DebugHideOverlayButton::Describe(Core::TypeTable<DebugHideOverlayButton>& type) {
  type.Base<Engine::Component>()
      .Field("darkOverlay", &DebugHideOverlayButton::darkOverlay)
      .Method("Hide", &DebugHideOverlayButton::Hide);
}

void DebugShowDarkOverlayButton::Describe(Core::TypeTable<DebugShowDarkOverlayButton>& type) {
  using Self = DebugShowDarkOverlayButton;
  type.Base<Engine::Component>()
      .Inject(&Self::Init)
      .Field("darkOverlay", &Self::darkOverlay)
      .Field("dataProvider", &Self::dataProvider)
      .Method("ShowCoordinates", &Self::ShowCoordinates);
}

// Reads points written as "x,y" and separated by "|": "1,2|3,4" gives (1,2) and (3,4).
std::vector<Engine::Vec2> DebugShowDarkOverlayButton::ParseInput(const std::string& input) {
  std::vector<Engine::Vec2> points;
  for (const std::string& part : Core::Split(input, '|')) {
    const std::vector<std::string> values = Core::Split(part, ',');
    // A part with fewer than two values is skipped and values after the second are ignored, so
    // "5|6,7,8" gives only (6,7).
    if (values.size() >= 2) points.emplace_back(Core::ParseDouble(values[0]), Core::ParseDouble(values[1]));
  }
  // When no part yields a point, three diagonal ones stand in, so the result is never empty.
  if (points.empty()) points = {{0, 0}, {1, 1}, {2, 2}};
  return points;
}

void DebugSetKeypadMode::Describe(Core::TypeTable<DebugSetKeypadMode>& type) {
  using Self = DebugSetKeypadMode;
  type.Base<Engine::Component>()
      .Inject(&Self::Init)
      .Field("modesDropdown", &Self::modesDropdown)
      .Method("SelectMode", &Self::SelectMode);
}

void DebugSetKeypadMode::Init(Keypad::KeypadModesScriptableObject& keypadModes,
                              Keypad::IGlobalKeypadExecutor& keypadExecutor) {
  keypadModesScriptableObject = keypadModes;
  globalKeypadExecutor = keypadExecutor;
  // Options are added in the order of the modes, because SelectMode uses the dropdown position as
  // an index into the same list. Sorting or filtering the options would select the wrong mode.
  for (const Keypad::KeypadModeVO& mode : keypadModes.modes) modesDropdown->options.push_back(mode.ID);
  modesDropdown->onValueChanged.Add(this, &DebugSetKeypadMode::SelectMode);
}

void DebugSetKeypadMode::SelectMode(int newMode) {
  globalKeypadExecutor->SetMode(Core::At(keypadModesScriptableObject->modes, newMode).ID);
}

void DebugSetKeypadMode::OnDestroy() {
  // The dropdown can already be gone when this component is destroyed, hence the check.
  if (modesDropdown) modesDropdown->options.clear();
  keypadModesScriptableObject = nullptr;
}

void TriggerPayTableMessages::Describe(Core::TypeTable<TriggerPayTableMessages>& type) {
  using Self = TriggerPayTableMessages;
  type.Base<Engine::Component>()
      .Inject(&Self::Init)
      .Field("textField", &Self::textField)
      .Field("messageFormat", &Self::messageFormat)
      .Field("showMessage", &Self::showMessage)
      .Field("hideMessage", &Self::hideMessage)
      .Method("ToggleShowHidePayTable", &Self::ToggleShowHidePayTable);
}

void TriggerPayTableMessages::Init(GameFeatures::Paytable::IPaytableExecutor& executor,
                                   GameFeatures::Paytable::IPaytablePM& pm) {
  payTableExecutor = executor;
  payTablePM = pm;
  // Each request tells what the paytable is about to become, whoever made it.
  pm.OnShowPaytableRequested.Add(this, [this] { SetLabel(hideMessage); });
  pm.OnClosePaytableRequested.Add(this, [this] { SetLabel(showMessage); });
  // The events report changes only, so the first text has to be set here. It offers to show the
  // paytable.
  SetLabel(showMessage);
}

void TriggerPayTableMessages::ToggleShowHidePayTable() {
  // Asks the executor instead of keeping a flag, so the button still does the right thing after
  // the paytable was opened or closed elsewhere.
  if (payTableExecutor->IsShowing()) {
    TriggerHidePayTable();
  } else {
    TriggerShowPayTable();
  }
}

// This and TriggerHidePayTable make the same toggle call and differ only in the label. The caller
// must have checked IsShowing; called while the paytable is open, this would close it.
void TriggerPayTableMessages::TriggerShowPayTable() {
  payTableExecutor->ToggleVisibility();
  SetLabel(hideMessage);
}

void TriggerPayTableMessages::TriggerHidePayTable() {
  payTableExecutor->ToggleVisibility();
  SetLabel(showMessage);
}

// The authored messageFormat is the pattern and the message its first argument, so text around the
// message can change without touching code.
std::string TriggerPayTableMessages::FormatPayTablesMessage(const std::string& message) const {
  return Core::Format(messageFormat, message);
}

void DebugPaytableButton::Describe(Core::TypeTable<DebugPaytableButton>& type) {
  // Registers no fields or methods of its own; what the button offers by name comes from the base
  // view.
  type.Base<GameFeatures::Paytable::PaytableButtonView>();
}

}  // namespace Qor::Slots::Debug
