// The frame that every meta game stands on. The cohort's meta template carries one MetaGameInstaller, which
// fills a context below bingo's, one MetaGameViewMediatorBinder, the MetaGameInitialiser that opens the game
// once the context has started, the MetaGameObjectRefs of the screen, the screen's MetagameContainer, and one
// behaviour derived from MetaGameBinder: the only part that differs between meta games.
//
// A meta game's binder, in its InstallBindings, binds its model as itself and as IMetaGameModel, its own
// signals, and its subclasses of the six base commands (commands.h) to InitMetaGameSignal, ShowMetaGame,
// OnMetaSpinResult, SaveMetaGameDataSignal, MetaNodeCompletionSignal (or a signal of its own) and
// UpdateMetaGameSessionState; in InstallViewMediatorBindings it pairs its views; and it answers whether the
// shared collections panel and click handler stay, and how its node map is laid out.
#pragma once

#include <cstdint>

#include "core/enum.h"
#include "engine/ui/widgets.h"
#include "games/video_bingo/injection/installer.h"
#include "games/video_bingo/meta/commands.h"
#include "games/video_bingo/views/view_bases.h"

namespace com::qorgames::videobingo {
class AssetManager;
class DialogManager;
class GameModel;
}  // namespace com::qorgames::videobingo

namespace com::qorgames::videobingo::meta {

CORE_ENUM(IsSaveMetaGameData, No = 0, Yes = 1);

class MetaGameViewMediatorBinder;

class IMetaGameBinder {
 public:
  virtual ~IMetaGameBinder() = default;
  virtual void InstallBindings(Core::Container& container) = 0;
  virtual void InitSpinService() = 0;
  virtual bool EnableCollections() const = 0;
  virtual bool EnableClickHandler() const = 0;
  virtual std::int32_t GetFTUEInfoCount() const = 0;
  virtual void UnbindInjections() = 0;
};

class MetaGameBinder : public VBSceneMonoBehaviour, public IMetaGameBinder {
 public:
  static void Describe(Core::TypeTable<MetaGameBinder>& type) { type.Base<Engine::Component>(); }

  void InstallBindings(Core::Container&) override {}
  virtual void InstallViewMediatorBindings(MetaGameViewMediatorBinder& binder) = 0;
  void InitSpinService() override {}
  bool EnableCollections() const override { return false; }
  bool EnableClickHandler() const override { return false; }
  std::int32_t GetFTUEInfoCount() const override { return 0; }
  virtual NodeProgressionScreenInfo GetProgressionScreenInfo() const { return {1, 1}; }
  void UnbindInjections() override {}
};

class MetaGameViewMediatorBinder final : public injection::ViewMediatorBinder {
 public:
  static void Describe(Core::TypeTable<MetaGameViewMediatorBinder>& type);
  void InstallViewMediatorBindings() override;
  void InstallThemeSpecificViewMediatorBindings();

  Core::Ref<MetaGameBinder> metaGameBinder;
};

// Opens the meta game once its context has started, and applies the binder's answers to the shared views.
class MetaGameInitialiser final : public VBMonoBehaviour {
 public:
  static void Describe(Core::TypeTable<MetaGameInitialiser>& type);
  void Inject(MetaGameBinder& binder, ShowMetaGame& showMetaGame, MetaGameObjectRefs& metaGameObjectRefs,
              AssetManager* assetManager);
  // Opens the meta game: the game's show command fetches its state.
  void Initialize();

  IsSaveMetaGameData isSaveMetaGameData = IsSaveMetaGameData::Yes;

 protected:
  void OnStart() override;

 private:
  void InitSharedViews();

  Core::Ref<MetaGameBinder> binder;
  Core::Ref<ShowMetaGame> showMetaGame;
  Core::Ref<MetaGameObjectRefs> metaGameObjectRefs;
  AssetManager* assetManager = nullptr;
};

class MetagameContainer;

// The meta screen's named parts, for the commands and views of every game.
class MetaGameObjectRefs final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<MetaGameObjectRefs>& type);

  Engine::Node* GetTlcContainer() const { return tlcContainer.Get(); }
  MetagameContainer* GetMetaGameContainer() const { return metaGameContainer.Get(); }
  Engine::Node* GetCollectionsPanel() const { return collectionsPanel.Get(); }
  Engine::Node* GetClickHandler() const { return clickHandler.Get(); }
  VBSceneView* GetFTUEView() const { return ftueView.Get(); }
  VBSceneView* GetMileStoneCompletePopup() const { return mileStoneCompletePopup.Get(); }
  Engine::Button* GetBackToBingoBtn() const { return backToBingoBtn.Get(); }
  Engine::Button* GetMetagameHelpBtn() const { return metaGameHelpBtn.Get(); }

  Core::Ref<MetagameContainer> metaGameContainer;
  Core::Ref<Engine::Node> tlcContainer;
  Core::Ref<Engine::Node> collectionsPanel;
  Core::Ref<Engine::Node> clickHandler;
  Core::Ref<VBSceneView> ftueView;
  Core::Ref<VBSceneView> mileStoneCompletePopup;
  Core::Ref<Engine::Button> backToBingoBtn;
  Core::Ref<Engine::Button> metaGameHelpBtn;

 protected:
  void OnDestroy() override;
};

class MetaGameInstaller final : public injection::VBMonoInstaller<MetaGameInstaller> {
 public:
  static void Describe(Core::TypeTable<MetaGameInstaller>& type);

  Core::Ref<MetaGameInitialiser> metaGameInitialiser;
  Core::Ref<DialogManager> dialogManager;
  Core::Ref<MetaGameBinder> metaGameBinder;
  Core::Ref<MetaGameObjectRefs> metaGameObjectRefs;

 protected:
  void InstallSignals() override;
  void InstallCommands() override;
  void InstallMonobehaviours() override;
  void InstallOtherBindings() override;
  void UninstallBindings() override;
};

// The meta screen's root.
class MetagameContainer final : public VBSceneView {
 public:
  static void Describe(Core::TypeTable<MetagameContainer>& type) { type.Base<VBSceneView>(); }
  bool InitView() override;
  void SaveMetagameData(bool isBackToBingoClicked) { saveMeta->Dispatch(isBackToBingoClicked); }

  Core::Own<injection::Signal<bool>> saveMeta;
};

class MetagameContainerMediator final : public VBSceneMediator {
 public:
  static void Describe(Core::TypeTable<MetagameContainerMediator>& type);
  void Init(MetagameContainer& view, ConfigModel& configModel, SaveMetaGameDataSignal& saveMetaData,
            SignalCreateDialogHelpScreen& signalCreateDialogHelpScreen,
            MetaGameObjectRefs& metaGameObjectRefs, GameModel& gameModel, IContainerManager& containerManager,
            CommonGameObjectRefs* commonGameObjectRefs, DialogManager* dialogManager);
  void OnInit() override;
  void Cleanup() override;

  void OnBackToBingoClicked();
  void SaveMetaGameData(bool isBackToBingoClicked);
  void OnHelpButtonClicked();

 private:
  void SendButtonAnalytics(const std::string& element);

  MetagameContainer* container = nullptr;
  ConfigModel* configModel = nullptr;
  Core::Ref<SaveMetaGameDataSignal> saveMetaData;
  Core::Ref<SignalCreateDialogHelpScreen> signalCreateDialogHelpScreen;
  Core::Ref<MetaGameObjectRefs> metaGameObjectRefs;
  GameModel* gameModel = nullptr;
  IContainerManager* containerManager = nullptr;
  CommonGameObjectRefs* commonGameObjectRefs = nullptr;
  DialogManager* dialogManager = nullptr;
  Core::Ref<Engine::Button> backToBingoBtn;
};

void Register(Core::TypeRegistry& registry);

}  // namespace com::qorgames::videobingo::meta
