// What the race's screens share: their names for the race's constants and the meta games' guards, the
// scene's audio and the floating award texts.
#pragma once

#include <string>

#include "games/video_bingo/animation/coin_animator.h"
#include "games/video_bingo/audio/audio_controller.h"
#include "games/video_bingo/meta/panels.h"
#include "games/video_bingo/meta/race/views.h"

namespace com::qorgames::videobingo::meta::race::screen {

using Constants = MetaRaceConstants;
using Award = E_META_TOKEN_AWARD_TYPE;

using parts::Fill;
using parts::PlaySound;
using parts::Show;

inline VBAudioController* AudioOf(CommonGameObjectRefs* refs) {
  return refs != nullptr ? refs->GetAudioController() : nullptr;
}

// A floating text from the race's award template under the parent.
inline void FloatText(const MetaRaceAssetReferences& assets, Engine::Node& parent, const std::string& text,
                      float seconds) {
  const Engine::Template* prefab = assets.GetPrefabByName(Constants::PREFAB_TOKEN_AWARD);
  if (prefab == nullptr) return;
  // Drawn over the lanes and the runners, on the layer of the screens' panels.
  if (Engine::Node* award = CoinAnimator::ShowTextFloatEffect(*prefab, parent, text, seconds, {}))
    parts::OnPanelLayer(*award);
}

}  // namespace com::qorgames::videobingo::meta::race::screen
