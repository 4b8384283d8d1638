#pragma once

#include "engine/audio/sound_source.h"
#include "engine/ui/widgets.h"

namespace Engine {

// Sounds when the widget on its node is tapped. List it before the widget, which a tap may switch off.
class TapSound final : public Component, public ITapHandler {
 public:
  static void Describe(Core::TypeTable<TapSound>& type) {
    type.Base<Component>().Field("tapSource", &TapSound::source);
  }

  void OnTap(const Pointer&) override {
    if (source && AcceptsTap()) source->Play();
  }
  bool AcceptsTap() const override {
    const Widget* widget = GetNode().Get<Widget>();
    return widget != nullptr && widget->IsInteractable();
  }

  Core::Ref<SoundSource> source;
};

}  // namespace Engine
