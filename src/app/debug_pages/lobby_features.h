// The debug console's pages of the lobby's features: launching a game, the hostess's messages, the rate-us
// prompt, a restart, the player's remote preferences and machine lists.
#pragma once

#include <string>
#include <vector>

#include "app/debug_pages/diagnostics.h"

namespace Qor::Services::RemotePreference {
class IRemotePreferenceService;
}

namespace Qor::DebugPanel {

class GamesSROptions final : public DebugOptionsPage {
 public:
  // The catalogue's games: the slot machines, the two bingo games and the card tables.
  static const std::vector<std::string>& GameIds();

  // Nothing when that game is playing already; otherwise the lobby closes and the game opens.
  void LoadGame();

  std::string GameId = GameIds().front();

 protected:
  void AddOptions(Engine::Debug::OptionContainer& container) override;
};

class HostNotificationsSROptions final : public DebugOptionsPage {
 protected:
  void AddOptions(Engine::Debug::OptionContainer& container) override;
};

class RateUsSROptions final : public DebugOptionsPage {
 protected:
  void AddOptions(Engine::Debug::OptionContainer& container) override;
};

class RefreshAppSROptions final : public DebugOptionsPage {
 protected:
  void AddOptions(Engine::Debug::OptionContainer& container) override;
};

class RemotePrefSROptions final : public NotifyOnPropertyChangedSROptions {
 public:
  static constexpr char CATEGORY[] = "Remote Preferences";

  void SaveRemotePreference();
  void GetRemotePreference();
  void DeleteRemotePreference();

  std::string FeatureKey;
  std::string Key;
  std::string Value;

 protected:
  void AddOptions(Engine::Debug::OptionContainer& container) override;

 private:
  Services::RemotePreference::IRemotePreferenceService* remotePreferences = nullptr;
};

class UserSROptions final : public DebugOptionsPage {
 public:
  void UnlockGameMachine();
  void MarkGameMachineAsPlayed();

  std::string MachineSku;

 protected:
  void AddOptions(Engine::Debug::OptionContainer& container) override;

 private:
  // Logs why it refuses a sku that is empty or has a space.
  bool CheckMachineSku() const;
};

}  // namespace Qor::DebugPanel
