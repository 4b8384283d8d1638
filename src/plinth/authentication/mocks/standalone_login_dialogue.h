#pragma once

#include <string>

#include "engine/render/canvas.h"
#include "engine/ui/input_field.h"
#include "weft/result.h"

namespace Plinth::Authentication::Mocks {

// A picker of numbered test users. It makes its own plain widgets, so that it needs no bundle.
class WeftStandaloneLoginDialogue final : public Engine::Component {
 public:
  static constexpr int TEST_USER_COUNT_BASE = 1;
  static constexpr int TEST_USER_COUNT = 50;
  static constexpr float FONT_SIZE = 16;
  static constexpr char TEST_USER_PREFIX[] = "test-user-";
  static constexpr char PLAYER_PREFS_KEY[] = "WeftStandaloneUserNumber";

  // Switches the picker off until ShowError.
  void ProceedLogin(const std::string& number);
  void ShowError(const Weft::SDK::WeftError& error);
  void Remove() { DestroyComponent(); }

  // Carries the test user's name.
  Core::Event<std::string> LoginPressed;

 private:
  void OnCreate() override;
  void OnDestroy() override;
  void AddEntryRow(Engine::Node& row);
  void AddUserList(Engine::Node& viewport);
  void SetState(bool isGuiEnabled, const std::string& errorText);

  Core::Ref<Engine::Node> panel;
  Core::Ref<Engine::Group> group;
  Core::Ref<Engine::Label> errorLabel;
};

}  // namespace Plinth::Authentication::Mocks
