/*
 * Fills in the two moving parts of a tile, the padlock and the video preview. The preview sets its
 * still picture and listeners once, when created; each time the node is enabled it waits, loads
 * the clip and plays it, and disabling undoes that. The delay and the load share one scope, so
 * clearing it drops whichever is pending.
 */
#include "app/sublobby/tile_parts.h"

#include "core/timer.h"
#include "plinth/logger/qor_log.h"

namespace Qor::Modules::Sublobby {

using Plinth::QorLog;

void SublobbyMachineLock::Describe(Core::TypeTable<SublobbyMachineLock>& type) {
  using Self = SublobbyMachineLock;
  type.Base<Component>()
      .Field("animator", &Self::animator)
      .Field("showStateName", &Self::showStateName)
      .Field("unlockBool", &Self::unlockBool)
      .Field("unlockParticles", &Self::unlockParticles)
      .Field("tempUnlockPanel", &Self::tempUnlockPanel)
      .Method("StartUnlockAnimation", &Self::StartUnlockAnimation)
      .Method("SpawnParticles", &Self::SpawnParticles)
      .Method("OnTempUnlockButtonClick", &Self::OnTempUnlockButtonClick)
      .Method("Disable", &Self::Disable);
}

void SublobbyMachineLock::ShowTempUnlockPanel() {
  // The panel is optional, and a padlock without one ignores the call.
  if (tempUnlockPanel) tempUnlockPanel->SetActive(true);
}

void SublobbyMachineVideo::Describe(Core::TypeTable<SublobbyMachineVideo>& type) {
  using Self = SublobbyMachineVideo;
  type.Base<Component>()
      .Inject(&Self::Init)
      .Field("player", &Self::player)
      .Field("defaultTexture", &Self::defaultTexture)
      .Field("videoFileName", &Self::videoFileName)
      .Field("startVideoDelay", &Self::startVideoDelay);
}

void SublobbyMachineVideo::OnCreate() {
  // Without a clip name the node's own image is left as it is. A named clip that is not available
  // still gets the default picture below.
  if (videoFileName.empty()) return;
  GetNode().Require<Engine::Image>().sprite = defaultTexture;
  QorLog::LogDebug("[VIDEO] Sublobby Slot Machine Video Awake {0}, {1}, {2}, Exists: {3}", videoFileName,
                   assetService->GetPathToCachedFile(videoFileName), IsValid(),
                   assetService->AssetExists(videoFileName));
  if (!IsValid()) return;
  // The listeners are added here and not in OnEnable, where every return to the screen would add
  // another set.
  player->Prepared.Add(this, [this] {
    QorLog::LogDebug("[VIDEO] Sublobby Slot Machine Video prepare completed {0}", videoFileName);
  });
  player->Started.Add(
      this, [this] { QorLog::LogDebug("[VIDEO] Sublobby Slot Machine Video started {0}", videoFileName); });
  player->Failed.Add(this, [this](const std::string& message) {
    QorLog::LogError("[VIDEO] Sublobby Slot Machine Video error {0}, {1}", videoFileName, message);
  });
}

void SublobbyMachineVideo::OnEnable() {
  // A tile that is disabled within the delay, half a second by default, never starts loading.
  if (IsValid()) Core::After(startVideoDelay, {&playing, [this] { Load(); }});
}

void SublobbyMachineVideo::Load() {
  assetService->Instantiate<Engine::FrameSequence>(
      videoFileName, {&playing, [this](const Core::Own<Engine::FrameSequence>& clip) {
                        player->clip = clip;
                        player->Play();
                      }});
}

void SublobbyMachineVideo::OnDisable() {
  // Pending work is dropped before the player stops, so a clip that arrives late cannot start it
  // again. The player is tested because this also runs on tiles without one.
  playing.Clear();
  if (player) player->Stop();
}

}  // namespace Qor::Modules::Sublobby
