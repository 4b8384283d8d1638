#pragma once

#include <string>

#include "engine/animation/animator.h"
#include "engine/render/image.h"
#include "engine/render/particles.h"
#include "engine/render/video_player.h"
#include "plinth/assets/asset_loading_service.h"

namespace Qor::Modules::Sublobby {

// The padlock over a machine that the player does not own.
class SublobbyMachineLock final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<SublobbyMachineLock>& type);

  void Unlock() { animator->SetBool(unlockBool, true); }
  void Disable() { GetNode().SetActive(false); }
  void ShowTempUnlockPanel();

  // For its animation and its button.
  void StartUnlockAnimation() { UnlockAnimationStartEvent.Raise(); }
  void SpawnParticles() { unlockParticles->Play(); }
  void OnTempUnlockButtonClick() { TempUnlockButtonClicked.Raise(); }

  Core::Event<> UnlockAnimationStartEvent;
  Core::Event<> TempUnlockButtonClicked;

 private:
  void OnEnable() override { animator->Play(showStateName); }
  void OnDisable() override { animator->SetBool(unlockBool, false); }

  Core::Ref<Engine::Animator> animator;
  std::string showStateName;
  std::string unlockBool;
  Core::Ref<Engine::Particles> unlockParticles;
  Core::Ref<Engine::Node> tempUnlockPanel;
};

// Loops a preview on its node's image while the node is active. Without the clip, the still picture stays.
class SublobbyMachineVideo final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<SublobbyMachineVideo>& type);

 private:
  void Init(Plinth::AssetLoading::IAssetLoadingService& assets) { assetService = assets; }
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  bool IsValid() const {
    return !videoFileName.empty() && player && assetService->AssetExists(videoFileName);
  }
  void Load();

  Core::Ref<Engine::VideoPlayer> player;
  Core::Own<Engine::Sprite> defaultTexture;
  // The id of a frame sequence.
  std::string videoFileName;
  float startVideoDelay = 0.5f;
  Core::Ref<Plinth::AssetLoading::IAssetLoadingService> assetService;
  Core::Scope playing{this};
};

}  // namespace Qor::Modules::Sublobby
