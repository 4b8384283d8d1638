// The states and transitions of an animator, shared by all instances of a template.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/motion.h"

namespace Engine {

constexpr std::int32_t NameHash(std::string_view name) {
  std::uint32_t hash = 2166136261u;
  for (const char character : name) hash = (hash ^ static_cast<std::uint8_t>(character)) * 16777619u;
  return static_cast<std::int32_t>(hash);
}

// A parameter or a state, given by its name or by the name's hash.
struct NameId {
  constexpr NameId(std::int32_t hash) : hash(hash) {}
  constexpr NameId(std::string_view name) : hash(NameHash(name)) {}
  constexpr NameId(const char* name) : hash(NameHash(name)) {}
  NameId(const std::string& name) : hash(NameHash(name)) {}

  std::int32_t hash;
};

CORE_ENUM(ParameterKind, Float, Int, Bool, Trigger);
CORE_ENUM(Comparison, Equal, NotEqual, Less, LessOrEqual, Greater, GreaterOrEqual);

struct AnimatorParameter {
  static void Describe(Core::TypeTable<AnimatorParameter>& type);

  std::string name;
  ParameterKind kind = ParameterKind::Trigger;
  double initial = 0;
  std::int32_t hash = 0;
};

class AnimatorGraph final : public Asset {
 public:
  // Stands for "no state" and "no motion"; other numbers here are indexes.
  static constexpr int kNone = -1;

  struct Condition {
    static void Describe(Core::TypeTable<Condition>& type);
    bool Holds(double value) const;

    int parameter = 0;
    Comparison comparison = Comparison::NotEqual;
    double operand = 0;
  };

  struct Transition {
    static void Describe(Core::TypeTable<Transition>& type);

    int source = 0;
    int target = 0;
    std::vector<Condition> conditions;
    // Waits for the end of a pass of the source's motion.
    bool atEnd = false;
    // Fires once each time its conditions come to hold, rather than for as long as they do.
    bool onChange = false;
  };

  // A state, or a machine of further states; a machine's transitions and behaviours apply to all inside it.
  struct State {
    static void Describe(Core::TypeTable<State>& type);

    std::string name;
    std::string tag;
    int parent = kNone;
    int start = kNone;   // of a machine
    int motion = kNone;  // of any other state
    // Entering it puts every field that the layer has animated back to rest.
    bool restores = false;
    // Among those of the animator.
    std::vector<int> behaviours;
    std::int32_t hash = 0;
  };

  struct Layer {
    static void Describe(Core::TypeTable<Layer>& type);

    // True for the machine itself too.
    bool IsWithin(int state, int machine) const;
    // Where entering a state or a machine leads.
    int Innermost(int state) const;

    std::string name;
    float weight = 1;
    // The first is the machine that holds all others; a machine comes before its states.
    std::vector<State> states;
    // In order of precedence.
    std::vector<Transition> transitions;
  };

  static void Describe(Core::TypeTable<AnimatorGraph>& type);
  // Checks every index, and computes the hashes.
  void OnLoaded() override;

  std::vector<AnimatorParameter> parameters;
  std::vector<Layer> layers;
  std::vector<Motion> motions;

 private:
  bool IsSound(const Layer& layer) const;
};

}  // namespace Engine
