// The game's debug panel: a cheat switch, free daubs, a caller-speed slider, and actions that reach the
// backend's debug operations. The board's set-up switches it off, so in play every switch reads as off.
#pragma once

#include <string>

#include "engine/ui/input_field.h"
#include "engine/ui/widgets.h"
#include "games/video_bingo/injection/signal.h"
#include "games/video_bingo/round/models.h"
#include "games/video_bingo/round/network_service.h"
#include "games/video_bingo/views/view_bases.h"

namespace com::qorgames::videobingo {

// Daubs every called number of every card.
class DebugDaubAll final : public injection::Signal<> {};

class DebugSettings final : public VBSceneMonoBehaviour {
 public:
  static void Describe(Core::TypeTable<DebugSettings>& type);
  void Inject(DebugDaubAll& newDebugDaubAll, IVBNetworkService& newNetworkService, GameModel* newGameModel);

  bool isAvailable() const { return _isAvailable; }
  bool useCheat() const { return _isAvailable && cheatToggle && cheatToggle->IsOn(); }
  // The round's daub command then accepts a daub on any number.
  bool freeDaubs() const { return _isAvailable && freeDaubsToggle && freeDaubsToggle->IsOn(); }
  float callerSpeed() const;

  void Initialize() { ToggleDebugHolder(false); }
  void ToggleDebugHolder(bool val);
  void DisableSettings();
  void EnableSettings();
  void ToggleDebug(bool val);
  void AddCollectible();
  void DaubAll();
  void CompleteMetaGameLevel() {}
  void ClearAllDataTest();
  static void ClearDataResponse(const std::string* result);
  static void LogLog(const std::string&) {}
  static void LogWarning(const std::string&) {}
  static void LogError(const std::string&) {}

  Core::Ref<Engine::Node> debugPanel;
  Core::Ref<Engine::Node> debugPanelHolder;
  Core::Ref<Engine::InputField> collectibleId;
  Core::Ref<Engine::InputField> collectibleCount;
  bool dynamicTlc = false;
  bool loadLocalAssets = false;
  Core::Ref<Engine::Toggle> cheatToggle;
  Core::Ref<Engine::Toggle> freeDaubsToggle;
  Core::Ref<Engine::Slider> callerSpeedSlider;

 protected:
  void OnStart() override { Initialize(); }

 private:
  Core::Ref<DebugDaubAll> debugDaubAll;
  IVBNetworkService* networkService = nullptr;
  GameModel* gameModel = nullptr;
  bool _isAvailable = false;
};

}  // namespace com::qorgames::videobingo
