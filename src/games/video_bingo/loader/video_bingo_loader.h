// The path from the app's instance of the game's template to the game's own start: the loader context binds
// the door to the app, and the loader reads the cohort and the device kind, loads the cohort's bundle and
// instantiates the common game from it.
#pragma once

#include <cstdint>
#include <string>

#include "core/container.h"
#include "core/routine.h"
#include "engine/content/template.h"
#include "engine/scene/context.h"
#include "games/video_bingo/round/models.h"
#include "games/video_bingo/services/container_manager.h"

namespace com::qorgames::videobingo {

using PrefabLoaded = Core::Action<Engine::Node&>;

class IVideoBingoLoader {
 public:
  virtual ~IVideoBingoLoader() = default;
  virtual void LoadMainGame(PrefabLoaded onLoad, Engine::Node* parent, Core::Container& container) = 0;
  virtual void UnloadMetaGame() = 0;
  virtual void LoadMetaGame(PrefabLoaded onLoad, Engine::Node* parent, Core::Container& container) = 0;
  virtual void UnloadMainGame() = 0;
  // The cohort read at start-up.
  virtual std::string GetTLCName() const = 0;
};

CORE_ENUM(LoadingMode, FromAssetBundle = 1, FromLocalPrefab = 2);
CORE_ENUM(DeviceKind, Default = 0, TabletOrIpad = 1, Phone = 2);

class VideoBingoLoader final : public Engine::Component, public IVideoBingoLoader {
 public:
  static constexpr char TLC_FEATURE_CONFIG_KEY[] = "videobingo";
  static constexpr char TLC_KEY[] = "tlc";
  static constexpr char FALLBACK_TLC_VALUE[] = "jan19_tlc";
  static constexpr char VB_GAME_ASSET_BUNDLE_NAME[] = "video_bingo_{0}_{1}";
  static constexpr char VB_COMMON_PREFAB_NAME[] = "VB_common_{0}_{1}";
  static constexpr char VB_MAINGAME_PREFAB_NAME[] = "VB_maingame_{0}_{1}";
  static constexpr char VB_METAGAME_PREFAB_NAME[] = "VB_metagame_{0}_{1}";
  static constexpr char PHONE[] = "phone";
  static constexpr char TABLET[] = "tablet";

  static void Describe(Core::TypeTable<VideoBingoLoader>& type);
  void Init(IContainerManager& newContainerManager, Core::Container& newMainContainer);

  void LoadMainGame(PrefabLoaded onLoad, Engine::Node* parent, Core::Container& container) override;
  void UnloadMetaGame() override {}
  void LoadMetaGame(PrefabLoaded onLoad, Engine::Node* parent, Core::Container& container) override;
  void UnloadMainGame() override {}
  void UnloadCommonGame() {}
  std::string GetTLCName() const override { return tlcName; }

  std::string GetAssetBundleName() const { return GetPrefabName(VB_GAME_ASSET_BUNDLE_NAME); }
  std::string GetPrefabName(const std::string& format) const;
  std::int64_t GameLaunchTimeStamp() const { return gameLaunchTimeStamp; }
  Engine::Node* CommonGameObject() const { return commonGameObject.Get(); }

  // Authoring settings; the game reads none of them.
  LoadingMode loadingMode = LoadingMode::FromAssetBundle;
  bool overrideBundle = false;
  std::string overridenBundleName;
  DeviceKind overrideDeviceKind = DeviceKind::Default;

 protected:
  void OnStart() override;
  void OnDestroy() override;

 private:
  Core::Routine Loading();
  static Core::Routine ReleaseUnusedAssets();
  void ReadCohort();
  void LoadGameAssetBundleAndBegin();
  void DownloadGameAssetBundleIfNotExist(Core::Action<> onReady);
  void UnloadAll();
  void OnAssetBundleLoadFailure();
  void LoadCommonGame();
  void LoadPrefabFromBundle(const std::string& prefabName, PrefabLoaded onLoad, Engine::Node* parent,
                            Core::Container& container);
  static void InstantiateLoadedPrefab(const Engine::Template& prefab, const PrefabLoaded& onLoad,
                                      Engine::Node* parent, Core::Container& container);

  IContainerManager* containerManager = nullptr;
  Core::Ref<Core::Container> vbMainContainer;
  std::int64_t gameLaunchTimeStamp = 0;
  std::string tlcName;
  std::string deviceKind;
  Core::Ref<Engine::Node> commonGameObject;
};

// Binds the loader context: the routine host under its own node, the door to the app, the host's balance
// signal and the loader itself.
class VBLoaderInstaller final : public Engine::InstallerComponent {
 public:
  static void Describe(Core::TypeTable<VBLoaderInstaller>& type);
  void InstallBindings(Core::Container& container) override;

  Core::Ref<VideoBingoLoader> videoBingoLoader;
};

}  // namespace com::qorgames::videobingo
