/*
 * Publishes six private control references of the debug scene to the type table. The names are
 * plain strings, so renaming a member leaves its published name unchanged until the string is
 * edited as well.
 */
#include "app/debug_pages/debug_scene.h"

namespace Qor::Modules::DebugScene {

void DebugSceneController::Describe(Core::TypeTable<DebugSceneController>& type) {
  type.Base<Engine::Component>()
      .Field("_dropdown", &DebugSceneController::_dropdown)
      .Field("_enableWeftDebug", &DebugSceneController::_enableWeftDebug)
      .Field("_enableClientLogs", &DebugSceneController::_enableClientLogs)
      .Field("_enablelogsCloudWatch", &DebugSceneController::_enablelogsCloudWatch)
      .Field("_enableStatesAnalysis", &DebugSceneController::_enableStatesAnalysis)
      .Field("_customBucketUrl", &DebugSceneController::_customBucketUrl);
}

}  // namespace Qor::Modules::DebugScene
