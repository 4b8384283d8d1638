#pragma once

#include <vector>

#include "engine/render/video_player.h"
#include "engine/scene/authored_event.h"
#include "plinth/screens/popup_service.h"
#include "plinth/utils/runtime_handlers.h"

namespace Qor::Modules::UI {

// Turns the end of a video, or its failure, into one authored event.
class VideoPlayerEvents final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<VideoPlayerEvents>& type);

  Core::Ref<Engine::VideoPlayer> target;
  Engine::AuthoredEvent<> OnVideoEnd;

 private:
  void OnStart() override;
  void Finish();

  Core::Scope watching{this};
};

// Switches two groups of nodes in opposite ways.
class ToggleObjects final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<ToggleObjects>& type);

  void Toggle(bool activeValue);

  std::vector<Core::Ref<Engine::Node>> objectsActive;
  std::vector<Core::Ref<Engine::Node>> objectsInactive;
};

namespace Dashboard {

// Asks whether to leave the app when the back key is pressed with no popup open.
class ExitAppWithBackButton final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<ExitAppWithBackButton>& type);

 private:
  void Init(Plinth::ScreenManagement::IPopupService& popupService, Plinth::Utils::IBackButtonProxy& proxy);
  void OnStart() override { Listen(); }
  void Listen();
  void Ask();

  Core::Ref<Plinth::ScreenManagement::IPopupService> popups;
  Core::Ref<Plinth::Utils::IBackButtonProxy> backButtonProxy;
  Core::Handle listening;
};

}  // namespace Dashboard
}  // namespace Qor::Modules::UI
