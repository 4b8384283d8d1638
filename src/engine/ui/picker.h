#pragma once

#include <string>
#include <vector>

#include "engine/render/label.h"
#include "engine/ui/widgets.h"

namespace Engine {

// A choice among a few texts. Each tap moves on to the next one.
class Picker final : public Widget, public ITapHandler {
 public:
  static void Describe(Core::TypeTable<Picker>& type);

  // Empty when there is no such option.
  std::string SelectedText() const;

  void OnTap(const Pointer& pointer) override;
  bool AcceptsTap() const override { return IsInteractable(); }

  std::vector<std::string> options;
  int value = 0;
  Core::Ref<Label> label;

  AuthoredEvent<int> onValueChanged;

 private:
  void OnLateUpdate() override;
};

}  // namespace Engine
