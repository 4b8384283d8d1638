/*
 * Shows a running game's flow, as text in panels and as graphs sent to an address. Each panel's
 * Init calls Watch for the spin data and keeps its state machine; each OnUpdate passes the state's
 * name and tasks to the shared Refresh, which flattens nested sequences into lines, extends the
 * log and rebuilds the lists that changed. Spin data arrives separately, refreshing the stops and
 * starting the log anew. DebugLiveGraphs polls in the same way, but builds graph text and posts it
 * only when it differs from the last one.
 */
#include "slots/debug/state_machine_panels.h"

#include <algorithm>
#include <cctype>
#include <typeindex>
#include <unordered_map>
#include <unordered_set>

#include "core/guid.h"
#include "core/text.h"
#include "engine/device/clipboard.h"
#include "engine/device/device.h"
#include "engine/device/text_post.h"
#include "slots/sequences/graph_generators.h"
#include "slots/sequences/task_sequence.h"

namespace Qor::Slots::Debug {
namespace {

constexpr const char* kLogRule = "-------------------------------";

std::string Identifier(std::string_view text) {
  std::string name(text.substr(text.rfind("::") == std::string_view::npos ? 0 : text.rfind("::") + 2));
  // Turns what is left into letters, digits and underscores. The cast matters because isalnum is
  // undefined for a negative char.
  for (char& c : name) {
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') c = '_';
  }
  return name;
}

// A plain type gives its own short name, a template the name of its first argument. For
// A::Wrap<B::Task<int>, C> the scan passes the inner brackets and stops at the comma, leaving
// B::Task<int>; this is cut at its bracket to B::Task, and Identifier makes it Task.
std::string NameOfType(const std::type_info& type) {
  const std::string name = Core::FullName(type);
  const std::size_t open = name.find('<');
  if (open == std::string::npos) return Identifier(Core::ShortName(type));
  // The first argument, up to the comma or bracket that ends it at the same depth.
  int depth = 0;
  std::size_t end = open + 1;
  for (; end < name.size(); ++end) {
    if (name[end] == '<') ++depth;
    if ((name[end] == '>' || name[end] == ',') && depth-- == 0) break;
  }
  std::string argument = Core::Trim(name.substr(open + 1, end - open - 1));
  if (const std::size_t inner = argument.find('<'); inner != std::string::npos) argument.resize(inner);
  return Identifier(argument);
}

}  // namespace

// The panels name every task of the flow each frame; a name is worked out once for each type.
std::string TaskName(const std::type_info& type) {
  // One map for each thread, so the lookup needs no lock. The entry is added empty and filled only
  // the first time that the type is seen.
  thread_local std::unordered_map<std::type_index, std::string> names;
  const auto [found, added] = names.try_emplace(type);
  if (added) found->second = NameOfType(type);
  return found->second;
}

std::string TaskName(const Sequences::ITask& task) {
  // Through a reference to a polymorphic class, typeid gives the type of the actual task, not
  // ITask.
  return TaskName(typeid(task));
}

void DebugTaskInfoButton::Describe(Core::TypeTable<DebugTaskInfoButton>& type) {
  type.Base<Component>().Field("textField", &DebugTaskInfoButton::textField);
}

// Lists the fields and methods that both panels share, so that each Describe adds only its Inject.
// The body stands in this file, where both panels are described; a panel in another file could not
// instantiate it from there.
template <class Self>
void StateMachinePanelBase::DescribeFields(Core::TypeTable<Self>& type) {
  type.Field("currentStateText", &Self::currentStateText)
      .Field("currentReelStops", &Self::currentReelStops)
      .Field("taskInfoButtonPrefab", &Self::taskInfoButtonPrefab)
      .Field("executingTasksContainer", &Self::executingTasksContainer)
      .Field("executedTaskContainer", &Self::executedTaskContainer)
      .Field("forceReelsButtonView", &Self::forceReelsButtonView)
      .Method("CopyReelStops", &Self::CopyReelStops)
      .Method("CopyExecutedTaskLogToClipboard", &Self::CopyExecutedTaskLogToClipboard);
}

void StateMachinePanelBase::Watch(ISpinDataProvider& provider) {
  spinDataProvider = provider;
  provider.SpinDataUpdated.Add(this, &StateMachinePanelBase::OnSpinDataUpdated);
}

void StateMachinePanelBase::CopyReelStops() {
  if (forceReelsButtonView) forceReelsButtonView->SetCustomReelStops(latestReelStopsString);
}

void StateMachinePanelBase::CopyExecutedTaskLogToClipboard() {
  Engine::Clipboard::SetText(executedTasksLog);
}

void StateMachinePanelBase::OnSpinDataUpdated() {
  // The first update keeps the log, which already holds the tasks run before any spin; each later
  // one empties it, so that the log starts again with the newest spin data. This happens even when
  // the data has no stops, in which case the text of the previous stops remains.
  if (!std::exchange(firstSpin, false)) executedTasksLog.clear();
  const std::vector<std::int32_t> stops = spinDataProvider->GetReelStops();
  if (stops.empty()) return;
  std::vector<std::string> texts;
  for (const std::int32_t stop : stops) texts.push_back(std::to_string(stop));
  latestReelStopsString = Core::Join(texts, ",");
  if (currentReelStops) currentReelStops->text = "Stops: " + latestReelStopsString;
}

// Flattens a task list into lines. A plain task becomes a line in running or executed, as
// runningList says; a sequence gets no line of its own but is entered. A sequence in a running
// list is entered twice, because its finished steps belong in executed while the others still run.
// A sequence in an executed list is entered only for its executed tasks.
void StateMachinePanelBase::Gather(const Sequences::TaskList& tasks, const std::string& prefix,
                                   bool runningList, std::vector<std::string>& executed,
                                   std::vector<std::string>& running, const Layout& layout) {
  // A sequence's running list holds what runs inside its nested sequences too; those lines come with the
  // nested sequence's own prefix, not again at this level.
  std::unordered_set<const Sequences::ITask*> nested;
  for (const auto& task : tasks) {
    // A null task fails the cast and is passed over here; the second loop tests for it before use.
    if (const auto* sequence = dynamic_cast<const Plinth::Flow::TaskGraph*>(task.Get())) {
      for (const auto& inner : runningList ? sequence->GetRunningTasks() : sequence->GetExecutedTasks()) {
        nested.insert(inner.Get());
      }
    }
  }
  for (const auto& task : tasks) {
    if (!task || nested.contains(task.Get())) continue;
    if (const auto* sequence = dynamic_cast<const Plinth::Flow::TaskGraph*>(task.Get())) {
      // Built without the prefix received, so a task several sequences deep carries only the name
      // of the innermost one.
      const std::string inner = layout.nestedPrefix + TaskName(*task) + layout.nestedSuffix;
      if (runningList) {
        Gather(sequence->GetRunningTasks(), inner, true, executed, running, layout);
        Gather(sequence->GetExecutedTasks(), inner, false, executed, running, layout);
      } else {
        Gather(sequence->GetExecutedTasks(), inner, false, executed, running, layout);
      }
      continue;
    }
    const std::string line = prefix + (layout.spaceBeforeName ? " " : "") + TaskName(*task);
    (runningList ? running : executed).push_back(line);
  }
}

void StateMachinePanelBase::Refresh(const std::string& stateName, const Sequences::TaskList& executedTasks,
                                    const Sequences::TaskList& runningTasks, const Layout& layout) {
  std::vector<std::string> executed;
  std::vector<std::string> running;
  Gather(executedTasks, "", false, executed, running, layout);
  // This pass adds to executed as well, behind the lines of the first pass, so both must be done
  // before the lists are compared or shown.
  Gather(runningTasks, "", true, executed, running, layout);

  // The log takes lines only when the list has grown, and then each new text once: from {A} to {A,
  // B, B} it gains a single B, and from {A} to {A, A} nothing. Lines are compared as text, so a
  // second run of a task with the same line is not logged while the first is still listed.
  if (executed.size() > LatestExecutedTasks.size()) {
    std::vector<std::string> logged;
    for (const std::string& line : executed) {
      if (std::ranges::find(LatestExecutedTasks, line) != LatestExecutedTasks.end()) continue;
      if (std::ranges::find(logged, line) != logged.end()) continue;
      logged.push_back(line);
      executedTasksLog += line + "\n";
    }
  }
  // Replaced even when the list has shrunk, so that growth is next measured from the shorter list.
  LatestExecutedTasks = executed;

  if (stateName != previousState) {
    if (currentStateText) currentStateText->text = "State: " + stateName;
    previousState = stateName;
    executedTasksLog += std::string(kLogRule) + "\nSTATE: " + stateName + "\n" + kLogRule + "\n";
  }
  Rebuild(executingTasksContainer.Get(), running);
  Rebuild(executedTaskContainer.Get(), executed);
}

void StateMachinePanelBase::Rebuild(Engine::Node* container, const std::vector<std::string>& lines) {
  if (container == nullptr || !taskInfoButtonPrefab) return;
  // Lines already shown stay: only a change of the list rebuilds it.
  const auto children = container->Children();
  // Equal means the same count, order and text. The loop stops at the first difference, and a
  // child without a DebugTaskInfoButton counts as one.
  bool same = children.size() == lines.size();
  for (std::size_t index = 0; same && index < lines.size(); ++index) {
    const auto* line = children[index]->Get<DebugTaskInfoButton>();
    same = line != nullptr && line->Label() == lines[index];
  }
  if (same) return;
  container->DestroyChildren();
  for (const std::string& line : lines) {
    taskInfoButtonPrefab->Instantiate(container).Require<DebugTaskInfoButton>().SetLabel(line);
  }
}

void StateMachinePanelBase::OnDestroy() {
  executedTasksLog.clear();
  spinDataProvider.Reset();
}

void DebugFSMPanel::Describe(Core::TypeTable<DebugFSMPanel>& type) {
  type.Base<Component>().Inject(&DebugFSMPanel::Init);
  DescribeFields(type);
}

void DebugFSMPanel::Init(DebugStateMachinePanelPM&, ISpinDataProvider& provider,
                         GameStates::IGameStateMachine& flow) {
  Watch(provider);
  fsm = flow;
}

void DebugFSMPanel::OnUpdate() {
  // Before the flow has entered a state, and once it is gone, there is nothing to show.
  if (!fsm || fsm->GetSequenceStates().empty()) return;
  Refresh(fsm->GetCurrentState(), fsm->GetExecutedTasks(), fsm->GetCurrentRunningTasks(),
          {.nestedSuffix = " - "});
}

void DebugFSMPanel::OnDestroy() {
  // This override replaces the base version, so it has to call it for the log and the provider to
  // be released too.
  StateMachinePanelBase::OnDestroy();
  fsm.Reset();
}

void DebugStateMachinePanel::Describe(Core::TypeTable<DebugStateMachinePanel>& type) {
  type.Base<Component>().Inject(&DebugStateMachinePanel::Init);
  DescribeFields(type);
}

void DebugStateMachinePanel::Init(DebugStateMachinePanelPM&, ISpinDataProvider& provider,
                                  GameStates::GameFlowFSMWithoutEnum& flow) {
  Watch(provider);
  stateMachine = flow;
}

void DebugStateMachinePanel::OnUpdate() {
  // The machine can outlive its usefulness as an object that is still referenced, so IsAlive is
  // asked before its states are.
  if (!stateMachine || !stateMachine->IsAlive() || stateMachine->GetSequenceStates().empty()) return;
  const GameStates::IGameStateMachine& machine = *stateMachine;
  // With these settings a task Wait inside a sequence Intro reads as a tab and then "Intro-Wait",
  // and a task at the top level as its bare name.
  Refresh(machine.GetCurrentState(), machine.GetExecutedTasks(), machine.GetCurrentRunningTasks(),
          {.nestedPrefix = "\t", .nestedSuffix = "-", .spaceBeforeName = false});
}

void DebugLiveGraphs::Describe(Core::TypeTable<DebugLiveGraphs>& type) {
  type.Base<Component>()
      .Inject(&DebugLiveGraphs::Init)
      .Field("IpField", &DebugLiveGraphs::IpField)
      .Field("sessionIdText", &DebugLiveGraphs::sessionIdText)
      .Method("StartSequences", &DebugLiveGraphs::StartSequences)
      .Method("StopSequences", &DebugLiveGraphs::StopSequences)
      .Method("StartStates", &DebugLiveGraphs::StartStates)
      .Method("StopStates", &DebugLiveGraphs::StopStates);
}

void DebugLiveGraphs::OnStart() {
  // Made once and added to the end of each address, so the pages opened and the graphs posted by
  // this component share it.
  sessionId = Core::Guid::New().ToString().substr(0, 6);
  if (sessionIdText) sessionIdText->SetText(sessionId);
}

// A typed address may already name its scheme, or end with a slash.
std::string DebugLiveGraphs::Address(const std::string& path) const {
  std::string typed = IpField ? Core::Trim(IpField->Text()) : std::string();
  while (typed.ends_with('/')) typed.pop_back();
  const bool hasScheme =
      Core::StartsWithIgnoreCase(typed, "http://") || Core::StartsWithIgnoreCase(typed, "https://");
  // The path must bring its own slashes: "myhost/" loses its last one, gets the http scheme in
  // front, and is followed by "/states/" and the session id. An address typed with https keeps it.
  return (hasScheme ? "" : "http://") + typed + path + sessionId;
}

void DebugLiveGraphs::StartSequences() {
  // Only the flag starts the posting; OnUpdate looks at it each time and does the sending.
  isSequencesToggled = true;
  Engine::Device::Current().OpenUrl(Address("/sequences/"));
}

void DebugLiveGraphs::StartStates() {
  isStatesToggled = true;
  Engine::Device::Current().OpenUrl(Address("/states/"));
}

void DebugLiveGraphs::OnUpdate() {
  if (!_fsm || !_fsm->IsAlive() || _fsm->GetSequenceStates().empty()) return;
  const auto& state = _fsm->State();
  if (!state) return;
  if (isSequencesToggled) {
    // Only the state's first sequence is drawn. The test for an empty list comes before front(),
    // which is undefined on one, and a sequence without a serializable form sends nothing.
    if (const auto* sequence = dynamic_cast<const Plinth::Flow::IConditionalSequence*>(
            state->GetAllTaskSequences().empty() ? nullptr : state->GetAllTaskSequences().front().Get());
        sequence != nullptr && sequence->SerializableSequence) {
      std::string graph =
          Sequences::SequenceGraphGenerator::GenerateSequenceGraph(
              *sequence->SerializableSequence, state->GetRunningTasks(), state->GetExecutedTasks())
              .Build();
      if (graph != previousSequencesGraph) {
        // Copied before the move below, which may leave graph empty. The address is built anew for
        // each post, so an edited field takes effect with the next change of the graph.
        previousSequencesGraph = graph;
        Engine::PostTextAndForget(Address("/sendSequence/"), std::move(graph));
      }
    }
  }
  if (isStatesToggled) {
    // Of the flow's progress this graph takes only the current state's name, whereas the sequence
    // graph also takes the running and executed tasks.
    std::string graph = Sequences::StateMachineGraphGenerator::GenerateStateMachineGraph(
                            _fsm->SerializableStateMachine, state->Name)
                            .Build();
    if (graph != previousStatesGraph) {
      previousStatesGraph = graph;
      Engine::PostTextAndForget(Address("/sendStates/"), std::move(graph));
    }
  }
}

void DebugRunningGraphs::Describe(Core::TypeTable<DebugRunningGraphs>& type) {
  type.Base<Component>()
      .Method("ShowCurrentStateMachine", &DebugRunningGraphs::ShowCurrentStateMachine)
      .Method("ShowCurrentSequence", &DebugRunningGraphs::ShowCurrentSequence);
}

}  // namespace Qor::Slots::Debug
