/*
 * Gives flow tests a small set of named tasks and conditions whose effects can be read as text.
 * The fixture registers them under the names that a flow's YAML uses and binds the trace and flags
 * they share in a host container. A test packs a flow, launches it in a game container under that
 * host, and compares the trace with what it expects. Flags steer the conditions, and waiting
 * probes hold a state until the test finishes them.
 */
#pragma once

#include <set>
#include <string>

#include "core/format.h"
#include "slots/game_states/installer.h"
#include "slots/game_states/register.h"
#include "slots/sequences/registry.h"
#include "support/engine/content.h"
#include "support/plinth/probe_tasks.h"
#include "support/runtime_test.h"

namespace Qor::Slots::GameStates {

CORE_ENUM(Pace, Slow, Fast);

struct Banner {
  static void Describe(Core::TypeTable<Banner>& type) { type.Field("title", &Banner::title); }
  std::string title = "untitled";
};

// Separate types, so that the container can bind a handler to each and the registry can offer each
// as a task.
struct StartShow : Core::Action<Core::Action<>> {
  using Callback::Callback;
};
struct StopShow : Core::Action<> {
  using Callback::Callback;
};

// Traces the arguments it was built with.
class TuneTask final : public Sequences::AbstractTask {
 public:
  TuneTask(std::string id, Testing::Trace& trace, int low, int high, float seconds, bool loop, Pace pace,
           const Banner& banner)
      : trace(trace) {
    // Built in the constructor, so the trace shows the arguments as they were converted from the
    // flow. With id a, low 1, high 5, pace Fast and no banner title, it begins with a|1|5 and ends
    // with Fast|untitled.
    Name = Core::Format("{0}|{1}|{2}|{3}|{4}|{5}|{6}", id, low, high, seconds, loop, Core::EnumName(pace),
                        banner.title);
  }
  void Execute() override {
    trace.Add(Name);
    Complete();
  }

 private:
  Testing::Trace& trace;
};

using Flags = std::set<std::string>;

class FlagCondition final : public Sequences::AbstractCondition {
 public:
  FlagCondition(std::string name, Flags& flags) : name(std::move(name)), flags(flags) {}
  // Looks the name up on each call through a reference, so a flag changed while a game runs counts
  // at the next check.
  bool isMet() override { return flags.contains(name); }

 private:
  std::string name;
  Flags& flags;
};

// A task that traces a fixed word, and a condition on a fixed flag, for names that take no arguments.
template <Core::FixedText Word>
struct WordTask final : Sequences::AbstractTask {
  explicit WordTask(Testing::Trace& trace) : trace(trace) {}
  void Execute() override {
    trace.Add(Word.characters);
    Complete();
  }
  Testing::Trace& trace;
};

template <Core::FixedText Flag>
struct FixedFlagCondition final : Sequences::AbstractCondition {
  // The flag's name is part of the type, so the shared flags are the only argument to supply.
  explicit FixedFlagCondition(Flags& flags) : flags(flags) {}
  bool isMet() override { return flags.contains(Flag.characters); }
  Flags& flags;
};

struct IdleActivationModel final : Core::Object, Modules::Games::IGameActivationModel {
  std::string GameId() const override { return "test"; }
  Engine::Node* GameInstance() const override { return nullptr; }
  Modules::Games::GameActivationState State() const override { return {}; }
  bool IsInGame() const override { return true; }
  // Ignores the key and writes found even when it returns false, which is the case until a test
  // fills metadata.
  bool TryGetGameMetadata(const std::string&, Core::Value& found) const override {
    found = metadata;
    return metadata.HasValue();
  }
  Core::Value metadata;
};

// Packs flows over a few tracing tasks, and runs them as a game would.
class FlowTest : public Testing::RuntimeTest, public Testing::Probes {
 protected:
  FlowTest() {
    RegisterGameStates(types);
    RFKTask<Testing::InstantProbe>(types, "Say", {RFKParameter<std::string>("Word")});
    RFKTask<Testing::WaitingProbe>(types, "Wait", {RFKParameter<std::string>("Word")});
    RFKTask<Testing::AbortableProbe>(types, "Play", {RFKParameter<std::string>("Word")});
    // The parameters follow the order of the constructor's arguments, except for the trace, which
    // is not listed here because it comes from the host's binding.
    RFKTask<TuneTask>(types, "Tune Up",
                      {RFKParameter<std::string>("Value ID"), RFKParameter<int>("Low"),
                       RFKParameter<int>("High"), RFKParameter<float>("Seconds"), RFKParameter<bool>("Loop"),
                       RFKParameter<Pace>("Pace"), RFKParameter<Banner>("Banner")});
    RFKTask<StartShow>(types, "StartShow");
    RFKTask<StopShow>(types, "StopShow");
    RFKCondition<FlagCondition>(types, "Flag", {RFKParameter<std::string>("Name")});

    host.BindInstance(trace);
    host.BindValue(Flags());
    host.Bind<IdleActivationModel>().As<Modules::Games::IGameActivationModel>();
    host.BindValue(Modules::Games::GameIdleEvent(&owner, [this] { trace.Add("(idle)"); }));
    // The handler takes no argument, so the action that StartShow carries is dropped and never
    // called.
    host.BindValue(StartShow(&owner, [this] { trace.Add("show"); }));
    host.BindValue(StopShow(&owner, [this] { trace.Add("~show"); }));
  }

  Core::Own<GameFlow> Pack(std::string_view yaml) {
    return Testing::PackYaml(yaml, types)->Load<GameFlow>("Flow");
  }

  // Ends the game before, if there is one.
  GameFlowFSMWithoutEnum& Launch(const Core::Own<GameFlow>& flow) {
    // The host outlives each game, so trace and flags carry over from one launch to the next.
    // Bindings and the installer have to be in place before Start.
    game = Core::Make<Core::Container>(&host);
    game->Bind<Sequences::TaskFactory>();
    game->Install<GenericGameStateInstaller>(flow);
    game->Start();
    return Machine();
  }
  GameFlowFSMWithoutEnum& Machine() { return game->Resolve<GameFlowFSMWithoutEnum>(); }
  // Assigns into the bound set instead of binding a new one, so conditions that hold a reference
  // to it see the change.
  void SetFlags(Flags flags) { host.Resolve<Flags>() = std::move(flags); }

  // Completes the current state's running probe of that name, and returns the trace so far.
  std::string Finish(const std::string& name) {
    // Returns right after the first match, since finishing a probe can change the very tasks being
    // looped over. If none matches, the returned text makes a comparison fail with a readable
    // reason.
    for (const auto& task : Machine().GetCurrentRunningTasks()) {
      const auto probe = task.As<Testing::WaitingProbe>();
      if (!probe || probe->Name != name) continue;
      probe->Finish();
      return trace.Take();
    }
    return name + " is not running";
  }

  // Declared before names, which is initialised from it.
  Core::TypeRegistry& types = runtime.Local<Core::TypeRegistry>();
  const Plinth::Flow::Registry& names = types.Catalog<SerializableConfig::KitFlowNames>();
  // Declared before game, so the game's container is destroyed first, while its parent still
  // exists.
  Core::Container host;
  Core::Own<Core::Container> game;
};

}  // namespace Qor::Slots::GameStates
