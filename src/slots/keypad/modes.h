// The keypad as a list of elements, and the authored table of modes that switches all of them at once.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/animation/state_behaviour.h"
#include "engine/content/asset.h"
#include "slots/keypad/controls.h"
#include "slots/sequences/task.h"

namespace Qor::Slots::Keypad {

CORE_ENUM(KeypadElementID, SPIN_BUTTON, WIN_BOX, AUTO_SPIN_WIDGET, BET_BOX, PAYTABLE_BUTTON, STOP_BUTTON,
          REMAINING_FREESPINS_BOX, FREESPINS_WIN_BOX, AUTO_SPIN_STOP, SKIP_WIN_PRESENTATION_BUTTON,
          REMAINING_FREESPINS_BOX_SKIP);
CORE_ENUM(KeypadElementState, ENABLED, DISABLED, HIDDEN);
CORE_ENUM(KeypadElementStateExt, NONE, ENABLED, DISABLED, HIDDEN);

struct KeypadElementStateVO {
  static void Describe(Core::TypeTable<KeypadElementStateVO>& type);

  KeypadElementID ElementId{};
  KeypadElementState State = KeypadElementState::ENABLED;
};

// The first entry for an element wins. An element without one stays as it is.
struct KeypadModeVO {
  static void Describe(Core::TypeTable<KeypadModeVO>& type);
  // With each of these elements enabled.
  static KeypadModeVO FromIds(const std::vector<KeypadElementID>& ids);

  std::string ID = "New mode name";
  std::vector<KeypadElementStateVO> elements;
};

// A game's mode table. The first mode of a name wins.
class KeypadModesScriptableObject final : public Engine::Asset {
 public:
  static void Describe(Core::TypeTable<KeypadModesScriptableObject>& type);

  std::vector<KeypadModeVO> modes;
};

// A control that the mode table governs.
class BaseKeypadElement : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<BaseKeypadElement>& type);

  virtual KeypadElementID ID() const = 0;
  virtual void Hide() { GetNode().SetActive(false); }
  virtual void Show() { GetNode().SetActive(true); }
  virtual void Enable() {}
  virtual void Disable() {}

  // Returns false for a number that names no state.
  bool Apply(KeypadElementState state);
};

// An element built around one button. It stays visible when it is disabled.
class BaseButtonElement : public BaseKeypadElement {
 public:
  static void Describe(Core::TypeTable<BaseButtonElement>& type);

  void Hide() override;
  void Enable() override { ShowAs(true); }
  void Disable() override { ShowAs(false); }

  // Taps the button at random intervals, for the automatic player of the debug tools.
  void StartTapSimulation(float minSeconds, float maxSeconds);
  void StopTapSimulation() { tapSimulationActive = false; }

  Core::Ref<Engine::Button> button;
  Core::Ref<Engine::Node> enabledText;
  Core::Ref<Engine::Node> disabledText;

 protected:
  // An override calls this one first.
  void OnUpdate() override;

 private:
  void ShowAs(bool enabled);
  void DrawNextTap();

  bool tapSimulationActive = false;
  float minTapDelaySeconds = 0;
  float maxTapDelaySeconds = 1;
  float secToNextTapTap = 0;
};

class IGlobalKeypadExecutor {
 public:
  virtual ~IGlobalKeypadExecutor() = default;
  // Throws std::invalid_argument for a name that the table lacks.
  virtual void SetMode(const std::string& modeName) = 0;
};

class IGlobalKeypadPM {
 public:
  virtual ~IGlobalKeypadPM() = default;

  Core::Event<std::vector<KeypadElementStateVO>> KeypadModeUpdated;
};

// Looks modes up. It keeps no current mode: the elements are the only memory.
class GlobalKeypadPM final : public Core::Object, public IGlobalKeypadExecutor, public IGlobalKeypadPM {
 public:
  explicit GlobalKeypadPM(KeypadModesScriptableObject& keypadModes) : keypadModes(keypadModes) {}

  void SetMode(const std::string& modeName) override;

 private:
  KeypadModesScriptableObject& keypadModes;
};

// Applies each mode to its elements, in their order.
class GlobalKeypadView final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<GlobalKeypadView>& type);
  void Init(IGlobalKeypadPM& pm) { pm.KeypadModeUpdated.Add(this, &GlobalKeypadView::OnKeypadModeUpdated); }

  // The first with that id, or null.
  BaseKeypadElement* GetElement(KeypadElementID id) const;

  std::vector<Core::Ref<BaseKeypadElement>> KeypadElements;

 private:
  void OnKeypadModeUpdated(const std::vector<KeypadElementStateVO>& entries);
};

// Drives one element of the scene's keypad, and does nothing while there is none.
class KeyPadElementControllerExecutor {
 public:
  explicit KeyPadElementControllerExecutor(KeypadElementID elementId = {}) : elementId(elementId) {}

  void Enable() { SetState(KeypadElementState::ENABLED); }
  void Disable() { SetState(KeypadElementState::DISABLED); }
  void Hide() { SetState(KeypadElementState::HIDDEN); }
  void SetState(KeypadElementState state);

 private:
  KeypadElementID elementId;
  Core::Ref<BaseKeypadElement> element;
};

// Lets authored events drive one element.
class KeyPadElementController final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<KeyPadElementController>& type);

  void Enable() { Executor().Enable(); }
  void Disable() { Executor().Disable(); }
  void Hide() { Executor().Hide(); }
  void SetState(KeypadElementState state) { Executor().SetState(state); }

  KeypadElementID elementId{};

 private:
  KeyPadElementControllerExecutor& Executor() { return executor ? *executor : executor.emplace(elementId); }

  std::optional<KeyPadElementControllerExecutor> executor;
};

// Drives one element as an animator enters and leaves a state.
class AnimationStateKeyPadController final : public Engine::StateBehaviour {
 public:
  static void Describe(Core::TypeTable<AnimationStateKeyPadController>& type);

  void OnStateEnter(Engine::Animator&, const Engine::StateInfo&, int) override { Apply(onStateEnter); }
  void OnStateExit(Engine::Animator&, const Engine::StateInfo&, int) override { Apply(onStateExit); }

  KeypadElementStateExt onStateEnter{};
  KeypadElementStateExt onStateExit{};
  KeypadElementID elementId{};

 private:
  void Apply(KeypadElementStateExt state);

  std::optional<KeyPadElementControllerExecutor> executor;
};

class SetKeypadModeTask final : public Sequences::AbstractTask {
 public:
  SetKeypadModeTask(std::string mode, IGlobalKeypadExecutor& keypad)
      : Mode(std::move(mode)), keypad(keypad) {}

  void Execute() override {
    keypad.SetMode(Mode);
    Complete();
  }

  std::string Mode;

 private:
  IGlobalKeypadExecutor& keypad;
};

}  // namespace Qor::Slots::Keypad
