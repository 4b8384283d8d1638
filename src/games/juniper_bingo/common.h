// Small helpers that every part of the bingo game uses.
#pragma once

#include <cstdint>
#include <string>

#include "core/format.h"
#include "core/runtime.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"

namespace Engine {
class Label;
}

namespace Games::JuniperBingo {

// The one registered component of a kind, else the first found in the scene.
template <class T>
class SceneInstance {
 public:
  static T* Get() {
    Core::Runtime* runtime = Core::Runtime::TryCurrent();
    if (runtime == nullptr) return nullptr;
    if (T* registered = runtime->Local<Slot>().instance.Get()) return registered;
    Engine::Scene* scene = Engine::Scene::TryCurrent();
    return scene == nullptr ? nullptr : scene->Find<T>(Engine::Inactive::Include);
  }
  static void Register(T& instance) { Core::Runtime::Current().Local<Slot>().instance = &instance; }
  static void Clear(const T& instance) {
    Slot& slot = Core::Runtime::Current().Local<Slot>();
    if (slot.instance.Get() == &instance) slot.instance.Reset();
  }

 private:
  struct Slot {
    Core::Ref<T> instance;
  };
};

// Numbers as the player reads them: grouped thousands, no decimals.
inline std::string Tokens(std::int64_t amount) {
  return Core::FormatNumber(amount, "n0");
}

void SetText(const Core::Ref<Engine::Label>& label, const std::string& text);
void SetShown(const Core::Ref<Engine::Node>& node, bool shown);
inline bool Present(const Core::Ref<Engine::Node>& node) {
  return static_cast<bool>(node);
}

// Rounds to the nearest whole number, halves to the even neighbour.
std::int64_t RoundHalfEven(double value);

// The engine's shared random range, lower bound included and upper excluded.
inline std::int32_t RandomRange(std::int32_t min, std::int32_t max) {
  return Core::SharedRandom().Range(min, max);
}

}  // namespace Games::JuniperBingo
