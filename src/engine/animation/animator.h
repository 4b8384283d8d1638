#pragma once

#include <memory>
#include <span>
#include <vector>

#include "engine/animation/animator_graph.h"
#include "engine/animation/state_behaviour.h"
#include "engine/scene/node.h"

namespace Engine {

class AnimatorLayer;

// A state machine whose states play motions and report to behaviours; docs/content.md has its notation.
//
// States change only in the animator's own update, once a frame at most, and never inside a setter. The first
// state is entered after the start hooks, so views that subscribe there miss nothing. Disabling the component
// freezes it. Deactivating the node rewinds it, without reporting any exit, unless `keepState` is set.
class Animator final : public Component {
 public:
  static void Describe(Core::TypeTable<Animator>& type);

  Animator();
  ~Animator() override;

  // A trigger stays set until a transition takes it or it is reset. An undeclared parameter ignores what it
  // is given and reads as zero.
  void SetTrigger(NameId parameter) { SetParameter(parameter, 1); }
  void ResetTrigger(NameId parameter) { SetParameter(parameter, 0); }
  void ResetAllTriggers();
  void SetBool(NameId parameter, bool value) { SetParameter(parameter, value); }
  void SetInt(NameId parameter, int value) { SetParameter(parameter, value); }
  void SetFloat(NameId parameter, float value) { SetParameter(parameter, value); }
  bool GetBool(NameId parameter) const { return ParameterValue(parameter) != 0; }
  int GetInt(NameId parameter) const;
  float GetFloat(NameId parameter) const { return static_cast<float>(ParameterValue(parameter)); }
  std::span<const AnimatorParameter> Parameters() const;
  // Null when there is none.
  const AnimatorParameter* FindParameter(NameId parameter) const;

  // Goes to the state, in the first layer that has it, at the next update, unless it is still playing.
  // An unknown state is a warning.
  void Play(NameId state);
  // Always starts the state afresh. A negative layer means the first that has the state.
  void Play(NameId state, int layer, float normalizedTime = 0);
  bool HasState(NameId state, int layer = 0) const;
  // Before the first update, the starting state. Empty for a layer that does not exist.
  StateInfo CurrentState(int layer = 0) const;
  // Whether a change of state is due at the next update, through Play or through the parameters.
  bool IsInTransition(int layer = 0) const;

  int LayerCount() const;
  // -1 when there is none.
  int LayerIndex(std::string_view name) const;
  // A layer of weight 0 runs its states but shows nothing.
  float LayerWeight(int layer) const;
  void SetLayerWeight(int layer, float weight);

  // The behaviours of class T or one derived from it, in authored order.
  template <class T>
  std::vector<T*> Behaviours() const {
    std::vector<T*> found;
    for (const Core::Own<StateBehaviour>& behaviour : behaviours) {
      if (T* match = dynamic_cast<T*>(behaviour.Get())) found.push_back(match);
    }
    return found;
  }
  template <class T>
  T* Behaviour() const {
    const std::vector<T*> found = Behaviours<T>();
    return found.empty() ? nullptr : found.front();
  }

  // Returns to the starting states and initial parameters, without reporting any exit.
  void Rewind();
  // An extra update now, as for showing the first pose at once. Does nothing from inside an update.
  void Advance(float seconds);

  float speed = 1;
  bool keepState = false;
  // Runs on while the game's time scale is 0.
  bool unscaledTime = false;
  // These two are set before first use, and not again.
  Core::Own<AnimatorGraph> graph;
  std::vector<Core::Own<StateBehaviour>> behaviours;

 private:
  friend class AnimatorLayer;

  void Init(Core::Container& container);
  void OnCreate() override;
  void OnStart() override;
  void OnDisable() override;
  void OnRetire() override;
  void OnFrame();
  void Preview();

  void SetParameter(NameId parameter, double value);
  double ParameterValue(NameId parameter) const;
  std::vector<double>& Values() const;
  const std::vector<std::unique_ptr<AnimatorLayer>>& Layers() const;
  AnimatorLayer* LayerAt(int index) const;
  AnimatorLayer* LayerToPlay(NameId state, int index) const;

  // For content, which has only texts to give.
  void SetTriggerByName(const std::string& parameter) { SetTrigger(parameter); }
  void ResetTriggerByName(const std::string& parameter) { ResetTrigger(parameter); }
  void PlayByName(const std::string& state) { Play(state); }

  // Made on first use, which may come before OnCreate.
  mutable std::vector<double> values;
  mutable std::vector<std::unique_ptr<AnimatorLayer>> layers;
  bool started = false;
  bool updating = false;
};

}  // namespace Engine
