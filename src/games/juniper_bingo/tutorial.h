// The progression switch and its button, the first-time tutorial around a free first round, the debug panel
// and the choice of picture set for the screen.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "core/routine.h"
#include "engine/render/atlas.h"
#include "engine/render/label.h"
#include "games/juniper_bingo/common.h"
#include "games/juniper_bingo/events.h"
#include "host/presentation_services.h"

namespace Games::JuniperBingo {

class BingoSetupState;
class BingoSelectionBasket;
class IBingoStateModel;

// The puzzle progression is switched off: prize balls stay prize balls.
class BingoProgressionManager final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<BingoProgressionManager>& type);
  static BingoProgressionManager* Instance();
  // The scene's manager, made when there is none.
  static BingoProgressionManager& Ensure();

  bool IsPuzzleProgressionActive() const { return false; }
  std::int32_t PuzzlePiecesPerCard() {
    _puzzlePiecesPerCard = 1;
    return _puzzlePiecesPerCard;
  }

 private:
  void OnCreate() override;
  void OnDestroy() override;

  std::int32_t _puzzlePiecesPerCard = 1;
};

CORE_ENUM(SCREEN_LOCATION, SETUP, PLAY, RESULTS);

class BingoProgressionButton final : public Engine::Component, public IBingoEventListener {
 public:
  static void Describe(Core::TypeTable<BingoProgressionButton>& type);

  void Init(IBingoStateModel& bingoStateModel);
  void ShowButton();
  void HideButton();
  void ShowProgression();
  void CloseProgression();
  void UpdatePipLabel(const std::string& num);
  void TogglePanel(Engine::Node& panel, bool toggle);
  void CloseProgressionFtue() { SetShown(progressionFtue, false); }
  void ShowProgressionFtue() {}
  bool IsShown() const;
  bool HandleEvent(const IBingoEvent& evt) override;
  bool CleanupListeners() override;

  SCREEN_LOCATION screenLocation = SCREEN_LOCATION::PLAY;
  std::vector<Core::Ref<Engine::Node>> bingoPanelTransforms;
  Core::Ref<Engine::Node> progressionBackground;
  Core::Ref<Engine::Node> progressionFtue;
  Core::Ref<Engine::Node> puzzlePip;
  Core::Ref<Engine::Label> puzzleCountLabel;

 private:
  void OnCreate() override;
  void OnDestroy() override;
  // The button's touch area: what takes its taps.
  void EnableCollider();

  Core::Ref<IBingoStateModel> _bingoStateModel;
};

class BingoFTUEControl final : public Engine::Component, public IBingoEventListener {
 public:
  static void Describe(Core::TypeTable<BingoFTUEControl>& type);

  void BeginFreeGame();
  void SkipButton();
  void ContinueButton();
  void ContinueWithoutResumeButton();
  void ShowPanel(const std::string& panelType, bool dimBackground);
  void ClosePanel(const std::string& panelType, bool resume, float delay);
  void CloseCurrentPanel(bool resume);
  bool Enabled() const { return enableFTUE; }
  bool HandleEvent(const IBingoEvent& evt) override;
  bool CleanupListeners() override;

  bool enableFTUE = true;
  bool clearPlayerPrefsOnStart = false;
  std::string playerPrefsPrefix = "JuniperBingo";
  std::int32_t freeGameCardValue = 2000;
  Core::Ref<Engine::Node> overlay;
  Core::Ref<BingoSetupState> setupScreen;
  std::vector<std::string> panelNames;
  std::vector<Core::Ref<Engine::Node>> panelList;
  std::int32_t numberOfCalledBalls = 0;
  std::int32_t ballsUntilSpeedAdjustPanel = 3;

 private:
  void OnCreate() override;
  void OnStart() override;
  void SaveInt(const std::string& key, std::int32_t value);
  std::int32_t LoadInt(const std::string& key) const;
  void ResetSaveData();
  void Disable();
  void HidePanel(Engine::Node& panel, bool resume);
  Core::Routine ClosePanelLater(Core::Ref<Engine::Node> panel, bool resume, float delay);
  Core::Routine HideSetupScreen();

  std::map<std::string, Core::Ref<Engine::Node>> _panels;
  Core::Ref<Engine::Node> currentPanel;
  Core::Ref<BingoSelectionBasket> bingoSelectionBasket;
  bool listening = false;
};

// Chooses the picture set for the screen's size and density.
// Chooses the set of pictures for the screen's size once, and has the widgets' placeholder atlas draw from
// it.
class ResolutionSwitcherBingo final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<ResolutionSwitcherBingo>& type);
  // The folder of the set that a screen of this size takes; sets `tablet`.
  static std::string ChooseFolder(std::int32_t width, std::int32_t height, bool forceToHiRes,
                                  bool forceToLowRes, bool& tablet);
  // A bundle's names hold no folders: the set NAME of the folder "F/" is the asset F_NAME.
  static std::string AssetNameOf(const std::string& folder, const std::string& atlasName);

  void Init(Qor::Services::ScreenManagerService::IScreenModel& screenModel,
            Qor::Services::Assets::IAssetLoadingService& assetLoadingService);

  Core::Own<Engine::SpriteAtlas> ReferenceAtlas;
  std::string TabletHighAtlasName;
  std::string TabletLowAtlasName;
  std::string PhoneHighAtlasName;
  std::string PhoneLowAtlasName;
  // Only the authoring tool would skip the choice, and the game never runs inside one.
  bool disableInEditor = true;
  bool forceToHiRes = false;
  bool forceToLowRes = false;
  Core::Own<Engine::SpriteAtlas> ReplacementAtlas;
  std::string debugMessage;
  bool tabletResolution = true;

 private:
  void OnCreate() override;
  void OnLoaded(const Core::Own<Engine::SpriteAtlas>& loaded);

  Core::Ref<Qor::Services::ScreenManagerService::IScreenModel> _screenModel;
  Core::Ref<Qor::Services::Assets::IAssetLoadingService> _assetLoadingService;
};

}  // namespace Games::JuniperBingo
