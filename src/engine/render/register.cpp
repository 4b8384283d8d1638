/*
 * Adds the assets, cameras, canvases, masks and graphics of the renderer to a type registry in one
 * chained call; a new render type joins them by being listed here.
 */
#include "engine/render/register.h"

#include "core/type_registry.h"
#include "engine/render/canvas.h"
#include "engine/render/image.h"
#include "engine/render/label.h"
#include "engine/render/line.h"
#include "engine/render/particles.h"
#include "engine/render/still.h"
#include "engine/render/video_player.h"

namespace Engine {

void RegisterRender(Core::TypeRegistry& registry) {
  registry.Add<Texture, Sprite, FrameSequence, SpriteAtlas, FontAtlas>()
      .Add<Camera, Canvas, Group, SortingGroup, Clip, Mask>()
      .Add<Image, Label, Line, Particles, VideoPlayer, StillBehind>();
}

}  // namespace Engine
