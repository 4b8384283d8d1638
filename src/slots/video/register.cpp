#include "slots/video/register.h"

#include "core/type_registry.h"
#include "slots/video/player_components.h"
#include "slots/video/video_service.h"

namespace Qor::Slots {

void RegisterVideo(Core::TypeRegistry& registry) {
  using namespace Video;
  // The engine and the framework have components with these two plain names.
  registry.AddAs<VideoPlayer>("SlotsVideoPlayer");
  registry.AddAs<VideoPlayerEvents>("SlotsVideoPlayerEvents");
  registry.Add<VideoInstaller, VideoBlackBarView, VideoPlayerAnimationHook, VideoPathResolver,
               PlayVideoOnImage, PrepareVideoForCanvas, VideoPlayerAutoPrepare, VideoPlayStarter>();
}

}  // namespace Qor::Slots
