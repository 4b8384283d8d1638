#pragma once

#include <string>
#include <vector>

#include "slots/audio/audio_clips.h"

namespace Qor::Slots {

// Which symbol calls for attention as it lands, and on which reels.
struct AttentionConfigVO {
  static void Describe(Core::TypeTable<AttentionConfigVO>& type) {
    type.Field("freeGameSymbolID", &AttentionConfigVO::freeGameSymbolID)
        .Field("reels", &AttentionConfigVO::reels)
        .Field("attentionAudio", &AttentionConfigVO::attentionAudio);
  }

  std::string freeGameSymbolID;
  std::vector<int> reels;
  Audio::AudioClipMap attentionAudio;
};

}  // namespace Qor::Slots
