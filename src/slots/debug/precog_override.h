// Lets a tester choose the presentation of the reel stops, in place of the dice.
#pragma once

#include <string>

#include "core/container.h"
#include "engine/ui/picker.h"

namespace Qor::Slots::GameFeatures::Precog {
struct PrecogAnimationConfiguration;
}

namespace Qor::Slots::Debug {

class DebugPrecogOverride;

// The name of the precog to show; empty to leave it to the dice.
struct PrecogOverrider : Core::Callback<std::string()> {
  using Callback::Callback;
};

class IDebugPrecogOverridePresenter {
 public:
  virtual ~IDebugPrecogOverridePresenter() = default;

  virtual void InitView(DebugPrecogOverride& view) = 0;
  // Empty while there is no view.
  virtual std::string Override() const = 0;
};

// In a game without the precog feature there is nothing to choose, and the list hides itself. A list authored
// with no options offers none and then each precog that the game animates.
class DebugPrecogOverride final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<DebugPrecogOverride>& type);
  void Init(IDebugPrecogOverridePresenter* presenter,
            const GameFeatures::Precog::PrecogAnimationConfiguration* animations);

  std::string PrecogOverride() const { return dropdown->SelectedText(); }

 private:
  Core::Ref<Engine::Picker> dropdown;
};

class DebugPrecogOverridePresenter final : public Core::Object, public IDebugPrecogOverridePresenter {
 public:
  void InitView(DebugPrecogOverride& newView) override { view = newView; }
  std::string Override() const override { return view ? view->PrecogOverride() : ""; }

 private:
  Core::Ref<DebugPrecogOverride> view;
};

inline void InstallPrecogOverride(Core::Container& container) {
  container.Bind<DebugPrecogOverridePresenter>().As<IDebugPrecogOverridePresenter>();
  container.BindMethod<PrecogOverrider>([](Core::Container& game) {
    return PrecogOverrider(&game.Resolve<IDebugPrecogOverridePresenter>(),
                           &IDebugPrecogOverridePresenter::Override);
  });
}

}  // namespace Qor::Slots::Debug
