// What every meta screen can show besides its game: the milestone popups that the milestone check raises, the
// first-time popups of a player new to meta games, the collections panel with its dialog, and a click handler
// over the whole screen. Each dialog is queued through the screen's dialog manager.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/content/template.h"
#include "engine/input/pointer.h"
#include "games/video_bingo/meta/commands.h"
#include "games/video_bingo/screens/dialog_bases.h"

namespace com::qorgames::videobingo::meta {

class MilestoneCompletePopup final : public VBSceneView {
 public:
  static void Describe(Core::TypeTable<MilestoneCompletePopup>& type);
  bool InitView() override;
  // -1 is the last, the whole game's; one beyond the list is reported and gives none.
  DialogSceneView* GetDialogById(std::int32_t id) const;
  void Cleanup() override;

  // One per popup entry of the model, in its order.
  std::vector<Core::Ref<DialogSceneView>> popups;
};

class MilestoneCompletePopupMediator final : public VBSceneMediator {
 public:
  static void Describe(Core::TypeTable<MilestoneCompletePopupMediator>& type);
  void Init(MilestoneCompletePopup& view, ShowCompletionPopup& showCompletionPopup,
            ShowDialogSignal& showDialog);
  void OnInit() override;
  void Cleanup() override;
  void ShowPopup(std::int32_t milestoneId);

 private:
  MilestoneCompletePopup* popup = nullptr;
  Core::Ref<ShowCompletionPopup> showCompletionPopupSignal;
  Core::Ref<ShowDialogSignal> showDialogSignal;
};

// The first-time popups of one screen.
struct FTUEInfo {
  static void Describe(Core::TypeTable<FTUEInfo>& type);

  ENUM_META_FTUE_SCREEN ShowInScreen = ENUM_META_FTUE_SCREEN::META_GAME;
  std::vector<Core::Ref<DialogSceneView>> Popups;
};

class MetagameFTUEView final : public VBSceneView {
 public:
  static void Describe(Core::TypeTable<MetagameFTUEView>& type);
  // The popups of the wager screen and of the round show while bingo's screens stand, when the meta screen
  // does not: a copy of the meta template's first-time list is placed on bingo's screen, in its context, and
  // initialised there. Null when the template's list has no popups for those screens.
  static MetagameFTUEView* PlaceOnBingoScreen(const Engine::Template& metaGame, Engine::Node& screen);

  bool InitView() override;
  // The popups of the first entry for the screen; null when none has it.
  const std::vector<Core::Ref<DialogSceneView>>* GetPopupForScreen(ENUM_META_FTUE_SCREEN screen) const;
  bool ShowsOnBingoScreens() const;
  void CloseActivePopup();
  void Cleanup() override;

  std::vector<FTUEInfo> metaFTUEDialogs;
  DialogManager* dialogManager = nullptr;
};

// Each screen's popups show at most once while the meta screen stands, and only to a player new to meta
// games.
class MetagameFTUEMediator final : public VBSceneMediator {
 public:
  static void Describe(Core::TypeTable<MetagameFTUEMediator>& type);
  void Init(MetagameFTUEView& view, MetaFTUEShowIntroSignal& onIntro,
            MetaFTUEShowHowToPlaySignal& onHowToPlay, MetaFTUEShowInfoSignal& onShowInfo,
            PlayerModel& playerModel, ShowDialogSignal& showDialog, DialogManager* dialogManager);
  void OnInit() override;
  void Cleanup() override;
  void OnShowWager();
  void OnShowMainScreen();
  void OnShowMetaScreen();

 private:
  void ShowPopupsForScreen(ENUM_META_FTUE_SCREEN screen);

  MetagameFTUEView* ftue = nullptr;
  Core::Ref<MetaFTUEShowIntroSignal> onIntroSignal;
  Core::Ref<MetaFTUEShowHowToPlaySignal> onHowToPlaySignal;
  Core::Ref<MetaFTUEShowInfoSignal> onShowInfoSignal;
  PlayerModel* playerModel = nullptr;
  Core::Ref<ShowDialogSignal> showDialogSignal;
  DialogManager* dialogManager = nullptr;
};

class MetagameFTUEDialogSceneView final : public DialogSceneView {
 public:
  static void Describe(Core::TypeTable<MetagameFTUEDialogSceneView>& type);
  void RemovePopup();
  void Unload() override;

  ENUM_META_FTUE_SCREEN ScreenType = ENUM_META_FTUE_SCREEN::META_GAME;
  Core::Ref<Engine::Button> ButtonClose;
  DialogManager* dialogManager = nullptr;
};

class MetagameFTUEDialogSceneMediator final : public DialogSceneViewMediator {
 public:
  static void Describe(Core::TypeTable<MetagameFTUEDialogSceneMediator>& type);
  void Init(MetagameFTUEDialogSceneView& view, OnMetaFTUEPopupClosed& onFTUEPopupClosed,
            PlayerModel& playerModel, ShowFreeRoundFTUE& showFreeRoundFTUE, DialogManager* dialogManager);
  void OnInit() override;
  void Cleanup() override;
  void OnClick();
  void OnUnload() override;

 private:
  void ShowFreeGamePopup();

  MetagameFTUEDialogSceneView* dialog = nullptr;
  Core::Ref<OnMetaFTUEPopupClosed> onFTUEPopupClosed;
  PlayerModel* playerModel = nullptr;
  Core::Ref<ShowFreeRoundFTUE> showFreeRoundFTUE;
  DialogManager* dialogManager = nullptr;
};

class CollectionsDialogSceneView;

class CollectionPanelSceneView final : public VBSceneView {
 public:
  static void Describe(Core::TypeTable<CollectionPanelSceneView>& type);
  bool InitView() override;
  void ShowBadgesView();
  void Cleanup() override;

  Core::Ref<CollectionsDialogSceneView> collectionsView;
  Core::Own<injection::Signal<>> showCollectionsSignal;
};

class CollectionPanelSceneMediator final : public VBSceneMediator {
 public:
  static void Describe(Core::TypeTable<CollectionPanelSceneMediator>& type);
  void Init(CollectionPanelSceneView& view, ShowCollectionsPanel& showBadgesPanel);
  void OnInit() override;
  void Cleanup() override;

 private:
  void OnShowCollections();

  CollectionPanelSceneView* panel = nullptr;
  Core::Ref<ShowCollectionsPanel> showBadgesPanel;
  DialogVOPtr badgeDialogVO;
};

class CollectionSceneView final : public VBSceneView {
 public:
  static void Describe(Core::TypeTable<CollectionSceneView>& type);
  bool InitView() override;
  void Unlock();

  Core::Ref<Engine::Node> disabledState;
  Core::Ref<Engine::Node> enabledState;
  std::int32_t id = 0;
  std::string collectionName;
};

class CollectionSceneViewMediator final : public VBSceneMediator {
 public:
  static void Describe(Core::TypeTable<CollectionSceneViewMediator>& type);
  void Init(CollectionSceneView& view) { collection = &view; }
  void OnInit() override;

 private:
  CollectionSceneView* collection = nullptr;
};

class CollectionsDialogSceneView final : public DialogSceneView {
 public:
  static void Describe(Core::TypeTable<CollectionsDialogSceneView>& type);
  bool InitView() override;
  void UnlockCollectionById(std::int32_t id);
  void OnCollectionUnlocked(std::int32_t id) { UnlockCollectionById(id); }
  void UpdateUnlockedCollections(std::vector<std::int32_t> ids);
  std::string CollectionIdToName(std::int32_t id) const;
  void ClosePopup();

  std::vector<Core::Ref<CollectionSceneView>> _collections;
  Core::Own<injection::Signal<>> closeSignal;
};

class CollectionsDialogSceneViewMediator final : public DialogSceneViewMediator {
 public:
  static void Describe(Core::TypeTable<CollectionsDialogSceneViewMediator>& type);
  void Init(CollectionsDialogSceneView& view, CollectionUnlocked& collectionUnlocked,
            UpdateUnlockedCollectionStatus& updateUnlockedCollectionStatus, VbSendAnalytics& sendAnalytics,
            DialogManager* dialogManager);
  void OnInit() override;
  void Cleanup() override;
  void OnCollectionUnlocked(std::int32_t id);
  void OnUnload() override;
  void OnClickCloseBtn();

 private:
  CollectionsDialogSceneView* collections = nullptr;
  Core::Ref<CollectionUnlocked> collectionUnlocked;
  Core::Ref<UpdateUnlockedCollectionStatus> updateUnlockedCollectionStatus;
  Core::Ref<VbSendAnalytics> sendAnalytics;
  DialogManager* dialogManager = nullptr;
};

// Reports every tap on its object as the screen point where the press began.
class ClickHandler final : public VBSceneMonoBehaviour, public Engine::ITapHandler {
 public:
  static void Describe(Core::TypeTable<ClickHandler>& type);
  void Inject(OnClickSignal& signal) { onClickSignal = &signal; }
  void Init() override { onClick = onClickSignal; }
  void OnTap(const Engine::Pointer& pointer) override;
  bool AcceptsTap() const override { return bool(onClick); }

  Core::Ref<OnClickSignal> onClickSignal;
  Core::Ref<OnClickSignal> onClick;
};

// The first-time popups' pairs, which the meta screen's binder and bingo's main game binder both hold.
void BindFirstTimePopups(injection::ViewMediatorBinder& binder);

void RegisterPopups(Core::TypeRegistry& registry);

}  // namespace com::qorgames::videobingo::meta
