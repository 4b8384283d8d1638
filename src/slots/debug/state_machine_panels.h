// On-screen inspectors of a game's flow: its state, its tasks, the last stops, and graphs of it.
#pragma once

#include <string>
#include <vector>

#include "engine/content/template.h"
#include "engine/render/label.h"
#include "engine/ui/input_field.h"
#include "slots/debug/force_reels_view.h"
#include "slots/debug/state_machine_panel_pm.h"
#include "slots/game_states/game_flow.h"
#include "slots/providers/providers.h"

namespace Qor::Slots::Debug {

// The name that logs and graphs give a task: its class, or the first argument of a class template.
std::string TaskName(const std::type_info& type);
std::string TaskName(const Sequences::ITask& task);

// One line of a panel's task lists.
class DebugTaskInfoButton final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<DebugTaskInfoButton>& type);

  std::string Label() const { return textField ? textField->text : std::string(); }
  void SetLabel(const std::string& text) {
    if (textField) textField->text = text;
  }

 private:
  Core::Ref<Engine::Label> textField;
};

// What the two panels share: the lists rebuilt each frame, the log of what ran, and the last stops.
class StateMachinePanelBase : public Engine::Component {
 public:
  // Puts the last spin's stops into the forced-reel list's own field, to replay it.
  void CopyReelStops();
  void CopyExecutedTaskLogToClipboard();
  const std::string& ExecutedTasksLog() const { return executedTasksLog; }

 protected:
  struct Layout {
    std::string nestedPrefix;
    std::string nestedSuffix;
    bool spaceBeforeName = true;
  };
  template <class Self>
  static void DescribeFields(Core::TypeTable<Self>& type);

  void Watch(ISpinDataProvider& provider);
  void Refresh(const std::string& stateName, const Sequences::TaskList& executed,
               const Sequences::TaskList& running, const Layout& layout);
  void OnDestroy() override;

  Core::Ref<ISpinDataProvider> spinDataProvider;

 private:
  void OnSpinDataUpdated();
  void Gather(const Sequences::TaskList& tasks, const std::string& prefix, bool runningList,
              std::vector<std::string>& executed, std::vector<std::string>& running, const Layout& layout);
  void Rebuild(Engine::Node* container, const std::vector<std::string>& lines);

  Core::Ref<Engine::Label> currentStateText;
  Core::Ref<Engine::Label> currentReelStops;
  Core::Own<Engine::Template> taskInfoButtonPrefab;
  Core::Ref<Engine::Node> executingTasksContainer;
  Core::Ref<Engine::Node> executedTaskContainer;
  Core::Ref<ForceReelsDebugView> forceReelsButtonView;

  std::string previousState;
  std::string latestReelStopsString;
  std::string executedTasksLog;
  bool firstSpin = true;
  std::vector<std::string> LatestExecutedTasks;
};

// The panel of the game's flow: "State: ..." and "Stops: ...", the running and the executed tasks.
class DebugFSMPanel final : public StateMachinePanelBase {
 public:
  static void Describe(Core::TypeTable<DebugFSMPanel>& type);
  // Any flow, authored or written in code.
  void Init(DebugStateMachinePanelPM& pm, ISpinDataProvider& provider, GameStates::IGameStateMachine& flow);

 private:
  void OnUpdate() override;
  void OnDestroy() override;

  Core::Ref<GameStates::IGameStateMachine> fsm;
};

// The older panel, which reads the flow through its inspection interface. It takes the game's flow, which
// keeps its states for as long as the game runs.
class DebugStateMachinePanel final : public StateMachinePanelBase {
 public:
  static void Describe(Core::TypeTable<DebugStateMachinePanel>& type);
  void Init(DebugStateMachinePanelPM& pm, ISpinDataProvider& provider,
            GameStates::GameFlowFSMWithoutEnum& flow);

 private:
  void OnUpdate() override;

  Core::Ref<GameStates::GameFlowFSMWithoutEnum> stateMachine;
};

// Sends the graphs of the flow and of the current state's sequence to a companion viewer on the network.
class DebugLiveGraphs final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<DebugLiveGraphs>& type);
  // Only an authored flow has graphs to send.
  void Init(GameStates::GameFlowFSMWithoutEnum* flow) {
    if (flow != nullptr) _fsm = *flow;
  }

  void StartSequences();
  void StopSequences() { isSequencesToggled = false; }
  void StartStates();
  void StopStates() { isStatesToggled = false; }

 private:
  void OnStart() override;
  void OnUpdate() override;
  std::string Address(const std::string& path) const;

  Core::Ref<Engine::InputField> IpField;
  Core::Ref<Engine::InputField> sessionIdText;
  Core::Ref<GameStates::GameFlowFSMWithoutEnum> _fsm;
  std::string previousStatesGraph;
  std::string previousSequencesGraph;
  bool isSequencesToggled = false;
  bool isStatesToggled = false;
  std::string sessionId;
};

// Has a form in an authoring tool only: anywhere else it removes itself.
class DebugRunningGraphs final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<DebugRunningGraphs>& type);
  void ShowCurrentStateMachine() {}
  void ShowCurrentSequence() {}

 private:
  void OnCreate() override { DestroyComponent(); }
};

}  // namespace Qor::Slots::Debug
