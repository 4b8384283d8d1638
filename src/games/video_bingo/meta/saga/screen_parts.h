// What the saga map's screens share: the open statuses, the markers that pop in and out, the award that rises
// over a completed node or sub-node, and the particles copied under a marker.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/animation/skeleton.h"
#include "games/video_bingo/meta/panels.h"
#include "games/video_bingo/meta/saga/saga.h"

namespace com::qorgames::videobingo::meta::hiddenobject::sagaScreen {

using parts::Show;
using Status = ENUM_NODE_PROGRESSION_STATUS;

// UNLOCKED and INPROGRESS alike: the requirement is met and the completion is due.
inline bool IsOpenStatus(Status status) {
  return status == Status::UNLOCKED || status == Status::INPROGRESS;
}

// The marker's own skeleton, else the first among its children, inactive ones included.
Core::Ref<Engine::Skeleton> MarkerOf(const Core::Ref<Engine::Node>& marker);
// Plays the animation once when the marker has it.
void PlayMarker(const Core::Ref<Engine::Skeleton>& marker, const char* name);
// "+<award>" floating up from the marker, with the map's award template; nothing without either.
void FloatAward(MetaSagaAssetReferences* assets, const Core::Ref<Engine::Node>& marker, std::int64_t award);
// A copy of every effect under the marker of that index, for two seconds.
void CopyParticles(const std::vector<Core::Ref<Engine::Node>>& effects,
                   const std::vector<Core::Ref<Engine::Node>>& markers, std::size_t index);

}  // namespace com::qorgames::videobingo::meta::hiddenobject::sagaScreen
