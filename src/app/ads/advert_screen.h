#pragma once

#include "engine/device/device.h"
#include "engine/render/label.h"
#include "engine/scene/component.h"

namespace Qor::Modules::Ads {

// Draws the advertising network's full-screen advert, which has no window of its own here, over everything
// else: a countdown to the reward, and the button that closes it.
class AdvertScreen final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<AdvertScreen>& type);

  void Close() { device->adNetwork.Close(); }

 private:
  void Init(Engine::Device& engineDevice) { device = &engineDevice; }
  void OnStart() override;
  void OnUpdate() override;
  void Refresh();

  Core::Ref<Engine::Node> content;
  Core::Ref<Engine::Label> countdown;
  std::string countdownText = "Reward in {0}";
  std::string rewardedText = "Reward earned!";
  Engine::Device* device = nullptr;
};

}  // namespace Qor::Modules::Ads
