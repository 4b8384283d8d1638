// What the mystery room's screens share: small guards around the parts that the content may leave out.
#pragma once

#include <string>
#include <type_traits>

#include "engine/render/image.h"
#include "engine/render/label.h"
#include "engine/ui/widgets.h"
#include "games/video_bingo/audio/audio_controller.h"
#include "games/video_bingo/meta/frame.h"
#include "games/video_bingo/views/references.h"

namespace com::qorgames::videobingo::meta::mystery::parts {

inline void ShowButton(Engine::Button* button, bool active) {
  if (button != nullptr) button->GetNode().SetActive(active);
}

inline void EnableButton(Engine::Button* button, bool interactable) {
  if (button != nullptr) button->SetInteractable(interactable);
}

// The way back to bingo and the help button, shown or hidden together.
inline void ShowSharedButtons(MetaGameObjectRefs* refs, bool shown) {
  if (refs == nullptr) return;
  ShowButton(refs->GetBackToBingoBtn(), shown);
  EnableButton(refs->GetMetagameHelpBtn(), shown);
}

inline void SetText(const Core::Ref<Engine::Label>& label, const std::string& text) {
  if (label) label->text = text;
}

// A picture that is absent hides its frame.
inline void SetSprite(const Core::Ref<Engine::Image>& image, Engine::Sprite* sprite) {
  if (!image) return;
  image->sprite = sprite != nullptr ? Core::Own<Engine::Sprite>(sprite) : Core::Own<Engine::Sprite>();
  image->GetNode().SetActive(sprite != nullptr);
}

template <class T>
void Show(const Core::Ref<T>& part, bool shown) {
  if constexpr (std::is_same_v<T, Engine::Node>) {
    if (part) part->SetActive(shown);
  } else {
    if (part) part->GetNode().SetActive(shown);
  }
}

inline void PlayClip(CommonGameObjectRefs* refs, const std::string& name) {
  if (refs == nullptr) return;
  if (VBAudioController* audio = refs->GetAudioController()) audio->PlaySound(name, false);
}

}  // namespace com::qorgames::videobingo::meta::mystery::parts
