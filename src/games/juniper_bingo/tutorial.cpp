/*
 * Drives the game's progression button, its first-time tutorial and the choice of picture set for
 * the screen. The button follows the round's events and the state model's requests, and opening or
 * closing progression moves the bingo panels out of or into view and switches the MINIGAME pause.
 * The tutorial listens to the same stream of events and answers with named panels, whose "seen"
 * marks and overall off switch are kept in the device's preferences. Its free round writes the
 * card value, totals, wager and bet step before it raises the start event. The picture set is
 * picked once, at creation, from the view's size in pixels, and replaces a placeholder atlas when
 * it has loaded.
 */
#include "games/juniper_bingo/tutorial.h"

#include "core/build.h"
#include "engine/animation/clip_player.h"
#include "engine/device/device.h"
#include "engine/input/input.h"
#include "engine/ui/widgets.h"
#include "games/juniper_bingo/basket.h"
#include "games/juniper_bingo/card_manager.h"
#include "games/juniper_bingo/common.h"
#include "games/juniper_bingo/control.h"
#include "games/juniper_bingo/score.h"
#include "games/juniper_bingo/screens.h"
#include "games/shared/list_extensions.h"
#include "plinth/logger/qor_log.h"

namespace Games::JuniperBingo {

// The progression switch.

void BingoProgressionManager::Describe(Core::TypeTable<BingoProgressionManager>& type) {
  type.Base<Engine::Component>();
}

BingoProgressionManager* BingoProgressionManager::Instance() {
  return SceneInstance<BingoProgressionManager>::Get();
}

// Returns the registered manager, or adds one on a new node of the current scene. OnCreate
// registers the new one, so later calls find it instead of adding a second.
BingoProgressionManager& BingoProgressionManager::Ensure() {
  if (BingoProgressionManager* found = Instance()) return *found;
  return Engine::Scene::Current().CreateNode("BingoProgressionManager").Add<BingoProgressionManager>();
}

void BingoProgressionManager::OnCreate() {
  SceneInstance<BingoProgressionManager>::Register(*this);
}

void BingoProgressionManager::OnDestroy() {
  SceneInstance<BingoProgressionManager>::Clear(*this);
}

// The progression button.

void BingoProgressionButton::Describe(Core::TypeTable<BingoProgressionButton>& type) {
  using Self = BingoProgressionButton;
  type.Base<Engine::Component>()
      .Inject(&Self::Init)
      .Field("screenLocation", &Self::screenLocation)
      .Field("bingoPanelTransforms", &Self::bingoPanelTransforms)
      .Field("progressionBackground", &Self::progressionBackground)
      .Field("progressionFtue", &Self::progressionFtue)
      .Field("puzzlePip", &Self::puzzlePip)
      .Field("puzzleCountLabel", &Self::puzzleCountLabel)
      .Method("ShowProgression", &Self::ShowProgression)
      .Method("CloseProgression", &Self::CloseProgression);
}

// The handlers capture this and are filed under it, so OnDestroy has to remove them from the same
// three events; a model that outlives the button would otherwise call into a destroyed object.
void BingoProgressionButton::Init(IBingoStateModel& bingoStateModel) {
  _bingoStateModel = &bingoStateModel;
  bingoStateModel.ModelReady.Add(this, [this] { ShowButton(); });
  bingoStateModel.CloseProgressionRequested.Add(this, [this] {
    EnableCollider();
    CloseProgression();
  });
  bingoStateModel.UpdatePipLabelRequested.Add(this,
                                              [this](const std::string& text) { UpdatePipLabel(text); });
}

void BingoProgressionButton::OnCreate() {
  // CleanupListeners names the same four events; an event added to one list has to be added to the
  // other.
  ListenFor(*this, {BingoGameResetEvent::Name(), BingoGameStartEvent::Name(), BingoGameSetupEvent::Name(),
                    BingoGameResultsEvent::Name()});
}

void BingoProgressionButton::OnDestroy() {
  // The model is unset if Init never ran, and then there is nothing to remove.
  if (_bingoStateModel) {
    _bingoStateModel->ModelReady.RemoveAll(this);
    _bingoStateModel->CloseProgressionRequested.RemoveAll(this);
    _bingoStateModel->UpdatePipLabelRequested.RemoveAll(this);
  }
}

// Hides a panel by depth: z becomes -10000 and x and y are kept, so the panel returns to its own
// place when z goes back to 0. The node stays active throughout.
void BingoProgressionButton::TogglePanel(Engine::Node& panel, bool toggle) {
  const Engine::Vec3 at = panel.LocalPosition();
  panel.SetLocalPosition(Engine::Vec3(at.x, at.y, toggle ? 0 : -10000));
}

bool BingoProgressionButton::IsShown() const {
  // The exact comparison works because TogglePanel writes z as exactly 0 or -10000. Code that
  // places the button at some other depth would make it count as hidden.
  return GetNode().LocalPosition().z == 0;
}

void BingoProgressionButton::EnableCollider() {
  if (auto* button = GetNode().Get<Engine::Button>()) button->SetInteractable(true);
}

void BingoProgressionButton::ShowButton() {
  TogglePanel(GetNode(), true);
  EnableCollider();
  if (auto* player = GetNode().Get<Engine::ClipPlayer>()) player->Play("PopIn");
}

void BingoProgressionButton::HideButton() {
  TogglePanel(GetNode(), false);
}

void BingoProgressionButton::UpdatePipLabel(const std::string& num) {
  // The count arrives as text, so just the exact string "0" hides the pip; "3" shows it and
  // becomes the label. The label keeps its old text while the pip is hidden.
  if (num == "0") {
    SetShown(puzzlePip, false);
    return;
  }
  SetShown(puzzlePip, true);
  SetText(puzzleCountLabel, num);
  // A button that is moved out of view takes the new count without playing the bounce.
  if (IsShown()) {
    if (auto* player = GetNode().Get<Engine::ClipPlayer>()) player->Play("BounceSingle");
  }
}

void BingoProgressionButton::ShowProgression() {
  SetShown(progressionFtue, false);
  for (const Core::Ref<Engine::Node>& panel : bingoPanelTransforms) {
    // Unlike TogglePanel, this discards x and y, and CloseProgression puts the panels back at the
    // origin. Panels listed here must therefore have the origin of their parent as their normal
    // place.
    if (panel) panel->SetLocalPosition(Engine::Vec3(0, 0, -10000));
  }
  SetShown(progressionBackground, true);
  Queue<BingoPauseEvent>(BINGO_PAUSE_STATE::MINIGAME, true);
}

void BingoProgressionButton::CloseProgression() {
  for (const Core::Ref<Engine::Node>& panel : bingoPanelTransforms) {
    if (panel) panel->SetLocalPosition(Engine::Vec3(0));
  }
  SetShown(progressionBackground, false);
  const BingoCardManager* cards = BingoCardManager::Instance();
  // In wild mode the MINIGAME pause is left on, so closing progression does not restart play under
  // it. Without a card manager there is no wild mode to respect and the pause is lifted.
  if (cards == nullptr || !cards->WildMode()) Queue<BingoPauseEvent>(BINGO_PAUSE_STATE::MINIGAME, false);
}

bool BingoProgressionButton::HandleEvent(const IBingoEvent& evt) {
  // Several buttons can share this code, one for each screen: a PLAY button shows itself on the
  // start event and hides on the set-up and results events.
  const auto showOn = [this](SCREEN_LOCATION location) {
    if (screenLocation == location) {
      ShowButton();
    } else {
      HideButton();
    }
  };
  if (dynamic_cast<const BingoGameSetupEvent*>(&evt) != nullptr) {
    showOn(SCREEN_LOCATION::SETUP);
  } else if (dynamic_cast<const BingoGameStartEvent*>(&evt) != nullptr) {
    showOn(SCREEN_LOCATION::PLAY);
  } else if (dynamic_cast<const BingoGameResultsEvent*>(&evt) != nullptr) {
    showOn(SCREEN_LOCATION::RESULTS);
  } else if (dynamic_cast<const BingoGameResetEvent*>(&evt) != nullptr) {
    // A reset hides the play and results buttons but leaves the set-up button as it is; the set-up
    // event is what shows that one.
    if (screenLocation != SCREEN_LOCATION::SETUP) HideButton();
  }
  return false;
}

bool BingoProgressionButton::CleanupListeners() {
  StopListeningFor(*this, {BingoGameResetEvent::Name(), BingoGameStartEvent::Name(),
                           BingoGameSetupEvent::Name(), BingoGameResultsEvent::Name()});
  return true;
}

// The first-time tutorial.

void BingoFTUEControl::Describe(Core::TypeTable<BingoFTUEControl>& type) {
  using Self = BingoFTUEControl;
  type.Base<Engine::Component>()
      .Field("enableFTUE", &Self::enableFTUE)
      .Field("clearPlayerPrefsOnStart", &Self::clearPlayerPrefsOnStart)
      .Field("playerPrefsPrefix", &Self::playerPrefsPrefix)
      .Field("freeGameCardValue", &Self::freeGameCardValue)
      .Field("overlay", &Self::overlay)
      .Field("setupScreen", &Self::setupScreen)
      .Field("panelNames", &Self::panelNames)
      .Field("panelList", &Self::panelList)
      .Field("ballsUntilSpeedAdjustPanel", &Self::ballsUntilSpeedAdjustPanel)
      .Method("BeginFreeGame", &Self::BeginFreeGame)
      .Method("SkipButton", &Self::SkipButton)
      .Method("ContinueButton", &Self::ContinueButton)
      .Method("ContinueWithoutResumeButton", &Self::ContinueWithoutResumeButton);
}

// Saved at once, so a mark survives even if the game closes right after a panel appears. The
// prefix keeps the tutorial's keys apart from other preferences.
void BingoFTUEControl::SaveInt(const std::string& key, std::int32_t value) {
  Engine::Preferences& stored = Engine::Device::Current().preferences;
  stored.SetInt(playerPrefsPrefix + key, value);
  stored.Save();
}

std::int32_t BingoFTUEControl::LoadInt(const std::string& key) const {
  // A key that was never written reads as 0, which the callers take as "panel not seen" or
  // "tutorial not disabled".
  return Engine::Device::Current().preferences.GetInt(playerPrefsPrefix + key, 0);
}

void BingoFTUEControl::ResetSaveData() {
  Engine::Preferences& stored = Engine::Device::Current().preferences;
  for (const std::string& name : panelNames) stored.DeleteKey(playerPrefsPrefix + name);
  stored.DeleteKey(playerPrefsPrefix + "DisableFTUE");
  stored.Save();
}

void BingoFTUEControl::OnCreate() {
  // The reset has to come before the DisableFTUE check, or the stored 1 would still switch off the
  // tutorial that the reset is meant to replay.
  if (clearPlayerPrefsOnStart) ResetSaveData();
  if (LoadInt("DisableFTUE") == 1) {
    enableFTUE = false;
    // Leaves before the listeners are registered, so listening stays unset and CleanupListeners
    // has nothing to undo. OnStart then destroys the node.
    return;
  }
  for (const auto& [name, panel] : Shared::ListExtensions::CreateDictionary(panelNames, panelList)) {
    _panels.emplace(name, panel);
  }
  for (const auto& [name, panel] : _panels) SetShown(panel, false);
  bingoSelectionBasket = BingoSelectionBasket::Find();
  ListenFor(*this, {BingoGameStartAnimationFinishedEvent::Name(), BingoGameSetupEvent::Name(),
                    BingoGameResultsEvent::Name(), BingoNewBallEvent::Name(), BingoDaubEvent::Name(),
                    BingoGotBingoEvent::Name(), BingoQueueAdditionalBall::Name(),
                    BingoNumberWillExpireEvent::Name(), BingoBonusBallsStartingEvent::Name()});
  listening = true;
}

void BingoFTUEControl::OnStart() {
  if (!enableFTUE) {
    GetNode().Destroy();
    return;
  }
  ShowPanel("Intro", true);
  // Stored as soon as the tutorial begins, so it is offered in one visit even if the player leaves
  // halfway. enableFTUE stays true in memory, which lets the current visit carry on through the
  // later panels.
  SaveInt("DisableFTUE", 1);
}

bool BingoFTUEControl::CleanupListeners() {
  // The flag makes a second call harmless and covers the tutorial that was disabled before it
  // registered.
  if (!listening) return true;
  listening = false;
  StopListeningFor(*this, {BingoGameStartAnimationFinishedEvent::Name(), BingoGameSetupEvent::Name(),
                           BingoGameResultsEvent::Name(), BingoNewBallEvent::Name(), BingoDaubEvent::Name(),
                           BingoGotBingoEvent::Name(), BingoQueueAdditionalBall::Name(),
                           BingoNumberWillExpireEvent::Name(), BingoBonusBallsStartingEvent::Name()});
  return true;
}

// The listeners stay registered; HandleEvent tests enableFTUE first and ignores what still
// arrives.
void BingoFTUEControl::Disable() {
  enableFTUE = false;
  SaveInt("DisableFTUE", 1);
}

void BingoFTUEControl::ShowPanel(const std::string& panelType, bool dimBackground) {
  const auto found = _panels.find(panelType);
  // A panel appears once per stored mark: the first daub shows "FirstDaub" and saves 1, and the
  // second daub stops here. An unknown name or an empty panel also stops here, before the current
  // panel is closed or a mark is saved.
  if (found == _panels.end() || !found->second || LoadInt(panelType) == 1) return;
  SaveInt(panelType, 1);
  // Closed without a resume, so play does not start up between two panels. This must come before
  // the overlay is switched on, because HidePanel switches the overlay off.
  CloseCurrentPanel(false);
  currentPanel = found->second;
  currentPanel->SetActive(true);
  if (dimBackground && overlay) {
    overlay->SetActive(true);
    Trigger(BingoPauseEvent(BINGO_PAUSE_STATE::DIALOG, true));
  }
}

void BingoFTUEControl::HidePanel(Engine::Node& panel, bool resume) {
  panel.SetActive(false);
  if (resume) Trigger(BingoPauseEvent(BINGO_PAUSE_STATE::DIALOG, false));
  SetShown(overlay, false);
}

// The panel is taken by value, since the routine outlives the call that started it, and is tested
// after the wait because its node may be gone by then.
Core::Routine BingoFTUEControl::ClosePanelLater(Core::Ref<Engine::Node> panel, bool resume, float delay) {
  co_await Core::Seconds(delay);
  if (panel) HidePanel(*panel, resume);
}

void BingoFTUEControl::ClosePanel(const std::string& panelType, bool resume, float delay) {
  const auto found = _panels.find(panelType);
  if (found == _panels.end() || !found->second) return;
  StartRoutine(ClosePanelLater(found->second, resume, delay));
}

void BingoFTUEControl::CloseCurrentPanel(bool resume) {
  // currentPanel is not cleared, so a further call hides the same panel again and, with resume,
  // raises the resume event again.
  if (currentPanel) HidePanel(*currentPanel, resume);
}

void BingoFTUEControl::ContinueButton() {
  CloseCurrentPanel(true);
}

void BingoFTUEControl::ContinueWithoutResumeButton() {
  CloseCurrentPanel(false);
}

void BingoFTUEControl::SkipButton() {
  CloseCurrentPanel(true);
  Disable();
  // Skipped before the free round, the set-up screen that the tutorial switched off comes back.
  const BingoGameControl* control = BingoGameControl::Instance();
  // Once the round has left SETUP the screen stays closed, so skipping in the middle of play does
  // not bring it up over the cards.
  if (setupScreen && control != nullptr && control->CurrentState() == BINGO_GAME_STATE::SETUP) {
    setupScreen->GetNode().SetActive(true);
  }
}

void BingoFTUEControl::BeginFreeGame() {
  BingoGameControl* control = BingoGameControl::Instance();
  if (control != nullptr) SetShown(control->activityIndicator, true);
  CloseCurrentPanel(true);
  // Set before UpdateTotals below, which has to work from the free round's value and not from the
  // bet chosen earlier.
  if (BingoScoreCalculator* scores = BingoScoreCalculator::Instance()) scores->cardValue = freeGameCardValue;
  // The potential wins follow the free round's value; the totals are worked out first, the wager set to 0
  // after.
  if (setupScreen) setupScreen->UpdateTotals();
  if (BingoWallet* wallet = BingoWallet::Instance()) wallet->currentWager = 0;
  if (setupScreen) {
    // The ladder's step of the free round's value becomes the current bet; the ladder itself stays.
    const auto& ladder = setupScreen->betValues;
    // With the default ladder, a free value of 500 gives step 2; 700 is not on the ladder and
    // gives step 0.
    const auto step = std::ranges::find(ladder, freeGameCardValue);
    setupScreen->SetBetIndex(step == ladder.end() ? 0 : static_cast<std::int32_t>(step - ladder.begin()));
    setupScreen->adjustStartingBetAtSetup = true;
  }
  // Raised after the value, wager and step are set, so that listeners to the start find the free
  // round's figures.
  Trigger(BingoGameStartEvent());
  Trigger(BingoPlayAudioEvent("LetsPlayBingo"));
  // Counts a full ball interval as already elapsed at the start of the free round.
  if (control != nullptr) control->timeSinceLastBall = control->GameSpeed();
}

Core::Routine BingoFTUEControl::HideSetupScreen() {
  co_await Core::NextFrame();
  // enableFTUE is tested again after the one-frame wait, because a skip in between disables the
  // tutorial and the screen must then stay open.
  if (enableFTUE && setupScreen) setupScreen->GetNode().SetActive(false);
}

bool BingoFTUEControl::HandleEvent(const IBingoEvent& evt) {
  if (!enableFTUE) return false;
  if (dynamic_cast<const BingoGameStartAnimationFinishedEvent*>(&evt) != nullptr) {
    ShowPanel("GameStart", true);
  } else if (dynamic_cast<const BingoGameResultsEvent*>(&evt) != nullptr) {
    Disable();
  } else if (dynamic_cast<const BingoGameSetupEvent*>(&evt) != nullptr) {
    StartRoutine(HideSetupScreen());
  } else if (dynamic_cast<const BingoNewBallEvent*>(&evt) != nullptr) {
    ShowPanel("FirstBall", false);
    ++numberOfCalledBalls;
    // The ball is counted before the test, so with a setting of 5 and a count from 0 the fifth
    // ball shows the panel. The equality holds for one ball, and a setting of 0 never matches.
    if (numberOfCalledBalls == ballsUntilSpeedAdjustPanel) ShowPanel("SpeedAdjust", true);
  } else if (dynamic_cast<const BingoDaubEvent*>(&evt) != nullptr) {
    ShowPanel("FirstDaub", true);
  } else if (const auto* bingo = dynamic_cast<const BingoGotBingoEvent*>(&evt)) {
    // Bonus calling takes precedence over the style, so a single bingo during it shows
    // "BonusBallBingo" and leaves "FirstBingo" unseen. Outside it, styles other than 1 and 2 show
    // nothing.
    if (bingoSelectionBasket && bingoSelectionBasket->BonusCalling()) {
      ShowPanel("BonusBallBingo", true);
    } else if (bingo->BingoStyle == 1) {
      ShowPanel("FirstBingo", true);
    } else if (bingo->BingoStyle == 2) {
      ShowPanel("FirstDoubleBingo", true);
    }
  } else if (dynamic_cast<const BingoNumberWillExpireEvent*>(&evt) != nullptr) {
    ShowPanel("BallWillExpire", true);
  } else if (dynamic_cast<const BingoBonusBallsStartingEvent*>(&evt) != nullptr) {
    ShowPanel("BonusBalls", false);
    // This panel did not dim or pause, so it closes itself after 5 seconds without a resume.
    ClosePanel("BonusBalls", false, 5);
  }
  return false;
}

// The picture set.

void ResolutionSwitcherBingo::Describe(Core::TypeTable<ResolutionSwitcherBingo>& type) {
  using Self = ResolutionSwitcherBingo;
  type.Base<Engine::Component>()
      .Inject(&Self::Init)
      .Field("ReferenceAtlas", &Self::ReferenceAtlas)
      .Field("TabletHighAtlasName", &Self::TabletHighAtlasName)
      .Field("TabletLowAtlasName", &Self::TabletLowAtlasName)
      .Field("PhoneHighAtlasName", &Self::PhoneHighAtlasName)
      .Field("PhoneLowAtlasName", &Self::PhoneLowAtlasName)
      .Field("disableInEditor", &Self::disableInEditor)
      .Field("forceToHiRes", &Self::forceToHiRes)
      .Field("forceToLowRes", &Self::forceToLowRes);
}

void ResolutionSwitcherBingo::Init(Qor::Services::ScreenManagerService::IScreenModel& screenModel,
                                   Qor::Services::Assets::IAssetLoadingService& assetLoadingService) {
  _screenModel = &screenModel;
  _assetLoadingService = &assetLoadingService;
}

// Width is judged first, then height, and forceToLowRes wins when both force flags are set.
// Unforced, 1920x1080 gives tablet high, 1024x768 tablet low, 1136x640 phone high and 960x639
// phone low. The flags change the quality but not the tablet or phone choice, which is returned
// through tablet.
std::string ResolutionSwitcherBingo::ChooseFolder(std::int32_t width, std::int32_t height, bool forceToHiRes,
                                                  bool forceToLowRes, bool& tablet) {
  if (width > 1919) {
    tablet = true;
    return forceToLowRes ? "Atlases_Tablet_Low/" : "Atlases_Tablet_High/";
  }
  if (height >= 768) {
    tablet = true;
    return forceToHiRes && !forceToLowRes ? "Atlases_Tablet_High/" : "Atlases_Tablet_Low/";
  }
  tablet = false;
  return forceToLowRes || (height <= 639 && !forceToHiRes) ? "Atlases_Phone_Low/" : "Atlases_Phone_High/";
}

std::string ResolutionSwitcherBingo::AssetNameOf(const std::string& folder, const std::string& atlasName) {
  // Drops the folder's closing slash and joins with an underscore: "Atlases_Phone_Low/" and
  // "Cards" give "Atlases_Phone_Low_Cards".
  return folder.substr(0, folder.size() - 1) + "_" + atlasName;
}

void ResolutionSwitcherBingo::OnCreate() {
  struct Choice {
    const char* folder;
    const std::string* name;
    const char* message;
  };
  const Choice choices[] = {
      {"Atlases_Tablet_High/", &TabletHighAtlasName, "Atlases | Tablet | High: "},
      {"Atlases_Tablet_Low/", &TabletLowAtlasName, "Atlases | Tablet | Low: "},
      {"Atlases_Phone_High/", &PhoneHighAtlasName, "Atlases | Phone | High: "},
      {"Atlases_Phone_Low/", &PhoneLowAtlasName, "Atlases | Phone | Low: "},
  };
  // The view's size is in scene units, so it is scaled to pixels, the measure that ChooseFolder's
  // limits use.
  const Engine::Vec2 view = Engine::Scene::Current().ViewSize() * Engine::Input::Current().PixelsPerUnit();
  const std::string folder =
      ChooseFolder(static_cast<std::int32_t>(view.x), static_cast<std::int32_t>(view.y), forceToHiRes,
                   forceToLowRes, tabletResolution);
  // The result is dereferenced without a test, which relies on ChooseFolder returning one of the
  // four folders in the table. A new folder there needs a row here, spelled the same.
  const Choice& chosen = *std::ranges::find_if(choices, [&](const Choice& c) { return folder == c.folder; });
  debugMessage = chosen.message + *chosen.name;
  if constexpr (Core::kDevelopmentBuild) Plinth::QorLog::LogDebug(debugMessage);
  if (!_assetLoadingService || chosen.name->empty()) return;
  const std::string asset = AssetNameOf(folder, *chosen.name);
  // A set that is not in the game leaves the placeholder as it is.
  if (!_assetLoadingService->AssetExists(asset)) return;
  _assetLoadingService->Instantiate<Engine::SpriteAtlas>(
      asset, {this, [this](const Core::Own<Engine::SpriteAtlas>& loaded) { OnLoaded(loaded); }});
}

void ResolutionSwitcherBingo::OnLoaded(const Core::Own<Engine::SpriteAtlas>& loaded) {
  // A failed load or an unset reference leaves the placeholder in use.
  if (!loaded || !ReferenceAtlas) return;
  // The member takes the loaded atlas before the redirect, so the atlas is held for as long as the
  // placeholder points to it.
  ReplacementAtlas = loaded;
  ReferenceAtlas->Redirect(ReplacementAtlas.Get());
}

}  // namespace Games::JuniperBingo
