#pragma once

#include <cstdint>
#include <string_view>

#include "core/type_table.h"

namespace Engine {

class Animator;

// A state of an animator at one moment. The texts are good for as long as the animator is.
struct StateInfo {
  bool IsName(std::string_view wanted) const { return name == wanted; }
  bool IsTag(std::string_view wanted) const { return tag == wanted; }

  std::string_view name;
  std::string_view tag;
  std::int32_t nameHash = 0;
  // Of one pass, in seconds.
  float length = 0;
  // 1 at the end of the first pass, and growing on from there.
  float normalizedTime = 0;
  bool loops = false;
};

// Code that sits on a state. Each animator has instances of its own, injected with it. One on a machine also
// hears of every state inside it. An exception that leaves a hook is logged.
class StateBehaviour : public Core::Object {
 public:
  static void Describe(Core::TypeTable<StateBehaviour>&) {}

  virtual void OnStateEnter(Animator& animator, const StateInfo& state, int layer) {}
  // On every later update in the state, before the transitions out of it are tried.
  virtual void OnStateUpdate(Animator& animator, const StateInfo& state, int layer) {}
  virtual void OnStateExit(Animator& animator, const StateInfo& state, int layer) {}
  virtual void OnStateMachineEnter(Animator& animator, std::int32_t machineHash) {}
  virtual void OnStateMachineExit(Animator& animator, std::int32_t machineHash) {}
};

}  // namespace Engine
