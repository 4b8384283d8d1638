/*
 * Runs the layers of an animator once a frame and keeps the parameter values that their
 * transitions read. Layers and values are built on demand from the graph, so queries and setters
 * work before the first frame. Setters and Play only store a value or a request; the change itself
 * comes when the Animate phase calls OnFrame, which hands the scaled time to each layer in turn.
 * Until OnStart has run, a frame shows a preview pose instead and enters no state.
 */
#include "engine/animation/animator.h"

#include <algorithm>

#include "core/container.h"
#include "core/numbers.h"
#include "core/runtime.h"
#include "engine/animation/animator_layer.h"

namespace Engine {

void Animator::Describe(Core::TypeTable<Animator>& type) {
  type.Base<Component>()
      .Inject(&Animator::Init)
      .Field("graph", &Animator::graph)
      .Field("behaviours", &Animator::behaviours)
      .Field("speed", &Animator::speed)
      .Field("keepState", &Animator::keepState)
      .Field("unscaledTime", &Animator::unscaledTime)
      .Method("SetTrigger", &Animator::SetTriggerByName)
      .Method("ResetTrigger", &Animator::ResetTriggerByName)
      .Method("Play", &Animator::PlayByName);
}

Animator::Animator() = default;
Animator::~Animator() = default;

// Behaviours are looked up by their dynamic type, since the list holds them as the base class. One
// whose type has no type info is passed over without an error.
void Animator::Init(Core::Container& container) {
  for (const Core::Own<StateBehaviour>& behaviour : behaviours) {
    StateBehaviour& instance = *behaviour;
    if (const Core::TypeInfo* type = Core::FindTypeInfo(typeid(instance))) container.Inject(*type, instance);
  }
}

void Animator::OnCreate() {
  Core::Runtime::Current().On(Core::Phase::Animate).Add(this, &Animator::OnFrame);
}

void Animator::OnStart() {
  started = true;
  Preview();
}

// Disabling just the component leaves its node active, so the layers keep their place and go on
// from there later.
void Animator::OnDisable() {
  if (!keepState && !GetNode().ActiveInHierarchy()) Rewind();
}

// Goes through the member and not Layers(), so that no layer is built merely to be rewound. The
// layers stop their playbacks before the behaviours are retired.
void Animator::OnRetire() {
  for (const auto& layer : layers) layer->Rewind();
  for (const Core::Own<StateBehaviour>& behaviour : behaviours) behaviour->Retire();
}

void Animator::OnFrame() {
  if (!IsActiveAndEnabled()) return;
  if (started) {
    Advance(unscaledTime ? Core::Time().unscaledDelta : Core::Time().delta);
  } else {
    Preview();
  }
}

void Animator::Preview() {
  for (const auto& layer : Layers()) layer->Preview();
}

void Animator::Advance(float seconds) {
  // The exchange gives the old flag: a call from a behaviour during an update finds it true and
  // leaves, and the outer call still clears it at the end.
  if (std::exchange(updating, true)) return;
  for (const auto& layer : Layers()) {
    // Checked again for each layer, because a behaviour run by an earlier one may have destroyed
    // or deactivated the node. With a speed of 2, a frame of 0.02 seconds moves the layers on by
    // 0.04.
    if (IsAlive() && GetNode().ActiveInHierarchy()) Core::Guarded([&] { layer->Update(seconds * speed); });
  }
  updating = false;
}

void Animator::Rewind() {
  // An empty list makes Values() fill in the initial values at its next use. The layers are
  // rewound in place, not dropped, so a behaviour can call this while Advance is still looping
  // over them. Their weights stay as set.
  values.clear();
  for (const auto& layer : layers) layer->Rewind();
}

std::span<const AnimatorParameter> Animator::Parameters() const {
  if (!graph) return {};
  return graph->parameters;
}

const AnimatorParameter* Animator::FindParameter(NameId parameter) const {
  const auto all = Parameters();
  const auto found = std::ranges::find(all, parameter.hash, &AnimatorParameter::hash);
  return found != all.end() ? &*found : nullptr;
}

std::vector<double>& Animator::Values() const {
  // The values stand in the order of the graph's parameters, so a condition's parameter index also
  // works here.
  if (values.empty()) {
    for (const AnimatorParameter& parameter : Parameters()) values.push_back(parameter.initial);
  }
  return values;
}

void Animator::SetParameter(NameId parameter, double value) {
  if (const AnimatorParameter* found = FindParameter(parameter))
    Values()[found - Parameters().data()] = value;
}

double Animator::ParameterValue(NameId parameter) const {
  const AnimatorParameter* found = FindParameter(parameter);
  return found != nullptr ? Values()[found - Parameters().data()] : 0;
}

int Animator::GetInt(NameId parameter) const {
  return Core::Saturate<int>(ParameterValue(parameter));
}

void Animator::ResetAllTriggers() {
  for (const AnimatorParameter& parameter : Parameters()) {
    if (parameter.kind == ParameterKind::Trigger) ResetTrigger(parameter.hash);
  }
}

// Const queries such as CurrentState may be the first to need a layer, hence the mutable list and
// the cast. Each new layer takes the count so far as its index: 0, then 1, and so on. Without a
// graph there are none.
const std::vector<std::unique_ptr<AnimatorLayer>>& Animator::Layers() const {
  while (Core::Count(layers) < LayerCount()) {
    layers.push_back(std::make_unique<AnimatorLayer>(const_cast<Animator&>(*this), Core::Count(layers)));
  }
  return layers;
}

AnimatorLayer* Animator::LayerAt(int index) const {
  // The call to Layers() has built the list by the time the member is read.
  return Core::HasIndex(Layers(), index) ? layers[index].get() : nullptr;
}

AnimatorLayer* Animator::LayerToPlay(NameId state, int index) const {
  // A negative index accepts each layer in turn; any other accepts only its own, so one out of
  // range ends in the warning.
  for (int i = 0; i < LayerCount(); ++i) {
    if ((index < 0 || index == i) && HasState(state, i)) return LayerAt(i);
  }
  Core::LogWarning("The animator of '" + GetNode().Path() + "' was asked to play a state that it lacks");
  return nullptr;
}

void Animator::Play(NameId state) {
  AnimatorLayer* layer = LayerToPlay(state, -1);
  // A pending request makes IsPlaying false, so a later Play in the same frame replaces an earlier
  // one.
  if (layer != nullptr && !layer->IsPlaying(state)) layer->Request(state, 0);
}

void Animator::Play(NameId state, int layer, float normalizedTime) {
  if (AnimatorLayer* found = LayerToPlay(state, layer)) found->Request(state, normalizedTime);
}

bool Animator::HasState(NameId state, int layer) const {
  const AnimatorLayer* found = LayerAt(layer);
  return found != nullptr && found->Find(state) != AnimatorGraph::kNone;
}

StateInfo Animator::CurrentState(int layer) const {
  const AnimatorLayer* found = LayerAt(layer);
  return found != nullptr ? found->Info() : StateInfo();
}

bool Animator::IsInTransition(int layer) const {
  const AnimatorLayer* found = LayerAt(layer);
  return found != nullptr && found->IsAboutToChange();
}

int Animator::LayerCount() const {
  return graph ? Core::Count(graph->layers) : 0;
}

int Animator::LayerIndex(std::string_view name) const {
  for (int i = 0; i < LayerCount(); ++i) {
    if (graph->layers[i].name == name) return i;
  }
  return -1;
}

float Animator::LayerWeight(int layer) const {
  const AnimatorLayer* found = LayerAt(layer);
  return found != nullptr ? found->weight : 0;
}

void Animator::SetLayerWeight(int layer, float weight) {
  // The layer notices the new weight at its next update, by comparing it with the one last shown.
  if (AnimatorLayer* found = LayerAt(layer)) found->weight = Clamp01(weight);
}

}  // namespace Engine
