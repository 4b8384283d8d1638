#pragma once

#include <string>

#include "engine/scene/component.h"

namespace Engine {
class Gui;

// A small inspector over the game: the scene's nodes under the root, each with whether it is active, a level
// deeper for the one chosen.
class RuntimeInspectorOverlay final : public Component {
 public:
  static void Describe(Core::TypeTable<RuntimeInspectorOverlay>& type);

 private:
  void OnCreate() override;
  void Draw(Gui& gui);

  std::string chosen;
};

}  // namespace Engine
