#pragma once

#include "core/enum.h"

namespace Qor::Slots {

// The easing curves that content can name.
CORE_ENUM(EaseType, Linear, QuadIn, QuadOut, QuadInOut, CubicIn, CubicOut, CubicInOut, QuartIn, QuartOut,
          QuartInOut, QuintIn, QuintOut, QuintInOut, SineIn, SineOut, SineInOut, ExpoIn, ExpoOut, ExpoInOut,
          CircIn, CircOut, CircInOut, BackIn, BackOut, BackInOut, ElasticIn, ElasticOut, ElasticInOut,
          BounceIn, BounceOut, BounceInOut);

}  // namespace Qor::Slots
