/*
 * Turns the app's feature setting and the device type into a cohort name and a device kind, and
 * uses the two to name the bundle and the prefabs that it loads. The start is a chain: a routine
 * frees old assets and sets both names, the bundle is requested, and its arrival builds the common
 * game under the loader's own node. The main and the meta game come later, on request, with the
 * parent and the container of the caller. Assets arrive through callbacks, so what a callback
 * needs is checked again when it runs. The bundle is given back when the loader is destroyed.
 */
#include "games/video_bingo/loader/video_bingo_loader.h"

#include "core/format.h"
#include "core/json.h"
#include "core/runtime.h"
#include "engine/content/bundle.h"
#include "games/video_bingo/meta/popups.h"
#include "games/video_bingo/services/casino_container_manager.h"
#include "games/video_bingo/services/logging.h"
#include "games/video_bingo/services/routines.h"

namespace com::qorgames::videobingo {
void VideoBingoLoader::Describe(Core::TypeTable<VideoBingoLoader>& type) {
  using Self = VideoBingoLoader;
  type.Base<Engine::Component>()
      .Inject(&Self::Init)
      .Field("loadingMode", &Self::loadingMode)
      .Field("overrideBundle", &Self::overrideBundle)
      .Field("overridenBundleName", &Self::overridenBundleName)
      .Field("overrideDeviceKind", &Self::overrideDeviceKind);
}

void VideoBingoLoader::Init(IContainerManager& newContainerManager, Core::Container& newMainContainer) {
  containerManager = &newContainerManager;
  vbMainContainer = &newMainContainer;
}

void VideoBingoLoader::OnStart() {
  StartRoutine(Loading());
}

Core::Routine VideoBingoLoader::Loading() {
  co_await ReleaseUnusedAssets();
  gameLaunchTimeStamp = Core::UtcNow().ToUnixSeconds();
  ReadCohort();
  VBLog::LeaveBreadcrumb("Cohort: " + tlcName);
  const bool phone = containerManager->IsPhone();
  deviceKind = phone ? PHONE : TABLET;
  SetCurrentDeviceType(phone ? ENUM_DEVICE_TYPE::Phone : ENUM_DEVICE_TYPE::Tablet);
  // This comes last because the bundle's name is built from tlcName and deviceKind, which must
  // both be set by now.
  LoadGameAssetBundleAndBegin();
}

// Every open bundle forgets the assets that nothing owns any more; they are freed at the end of the frame,
// which the routine waits for.
Core::Routine VideoBingoLoader::ReleaseUnusedAssets() {
  Engine::ReleaseUnusedAssets();
  co_await Core::NextFrame();
}

// The fallback is itself JSON, {"tlc":"jan19_tlc"}, so the app's setting and its default go
// through the same parsing. A value that is no map, or whose "tlc" is no text, throws into the
// catch below, which logs it and takes the fallback cohort, so the start goes on.
void VideoBingoLoader::ReadCohort() {
  const std::string fallback = Core::ToJson(Core::Value::Map({{TLC_KEY, FALLBACK_TLC_VALUE}}));
  try {
    const Core::Value cohort =
        Core::ParseJson(containerManager->GetFeatureString(TLC_FEATURE_CONFIG_KEY, fallback));
    if (!cohort.IsMap() || !cohort[TLC_KEY].IsText()) throw std::runtime_error("The cohort names no \"tlc\"");
    tlcName = cohort[TLC_KEY].Text();
  } catch (const std::exception& error) {
    tlcName = FALLBACK_TLC_VALUE;
    VBLog::LogHandledException(LogException("[VideoBingoLoader]: ReadCohort: Error", error));
  }
}

// {0} takes the cohort and {1} the device kind: on a phone with the fallback cohort,
// "video_bingo_{0}_{1}" gives "video_bingo_jan19_tlc_phone".
std::string VideoBingoLoader::GetPrefabName(const std::string& format) const {
  return Core::Format(format, tlcName, deviceKind);
}

void VideoBingoLoader::LoadGameAssetBundleAndBegin() {
  DownloadGameAssetBundleIfNotExist({this, &VideoBingoLoader::LoadCommonGame});
}

// The app's asset service decides whether the bundle must be downloaded first.
void VideoBingoLoader::DownloadGameAssetBundleIfNotExist(Core::Action<> onReady) {
  containerManager->LoadBundle(GetAssetBundleName(),
                               {this,
                                [onReady] {
                                  VBLog::LeaveBreadcrumb("Video Bingo TLC bundle loaded successfully!");
                                  onReady();
                                }},
                               {this, &VideoBingoLoader::OnAssetBundleLoadFailure});
}

// RETRY runs the whole request again. The cohort and the device kind are still held, so it asks
// for the same bundle, and another failure brings the dialog back.
void VideoBingoLoader::OnAssetBundleLoadFailure() {
  VBLog::LogHandledException(LogException("Error occured while loading video bingo TLC bundle!"));
  containerManager->ShowYesNoDialog("We hit a snag!",
                                    "We're experience troubles downloading video bingo assets", "RETRY",
                                    "CANCEL", {this, &VideoBingoLoader::LoadGameAssetBundleAndBegin},
                                    {this, [this] { containerManager->ReturnToDashboard(); }});
}

// The common game hangs under the loader's node and resolves from the loader's container.
// commonGameObject stays empty until the template has arrived and been built.
void VideoBingoLoader::LoadCommonGame() {
  LoadPrefabFromBundle(GetPrefabName(VB_COMMON_PREFAB_NAME),
                       {this, [this](Engine::Node& common) { commonGameObject = &common; }}, &GetNode(),
                       *vbMainContainer);
}

// The cohort's meta template is read first, so that its first-time popups of the wager screen and the round
// stand on the main game before anything shows it.
void VideoBingoLoader::LoadMainGame(PrefabLoaded onLoad, Engine::Node* parent, Core::Container& container) {
  const std::string mainGame = GetPrefabName(VB_MAINGAME_PREFAB_NAME);
  const std::string metaGame = GetPrefabName(VB_METAGAME_PREFAB_NAME);
  // A cohort without a meta template has no popups to place, so its main game loads directly.
  if (!containerManager->AssetExists(metaGame)) {
    LoadPrefabFromBundle(mainGame, std::move(onLoad), parent, container);
    return;
  }
  // The reply can come after the caller's parent or container has gone, so both are held as
  // references that are tested then. hasParent tells a parent that has gone from a null parent,
  // which is a valid request for none.
  const Core::Ref<Core::Container> target(&container);
  const Core::Ref<Engine::Node> under(parent);
  const bool hasParent = parent != nullptr;
  containerManager->GetAsset<Engine::Template>(
      metaGame, {this, [=, this](const Core::Own<Engine::Template>& meta) {
                   if (!target || (hasParent && !under)) return;
                   // The popups are placed before the caller's callback runs, so the caller gets a
                   // complete screen. The callback holds the meta template until then; if that
                   // template did not arrive, the main game still loads, without popups.
                   const PrefabLoaded withPopups{this, [meta, onLoad](Engine::Node& screen) {
                                                   if (meta)
                                                     meta::MetagameFTUEView::PlaceOnBingoScreen(*meta,
                                                                                                screen);
                                                   onLoad(screen);
                                                 }};
                   LoadPrefabFromBundle(mainGame, withPopups, under.Get(), *target);
                 }});
}

void VideoBingoLoader::LoadMetaGame(PrefabLoaded onLoad, Engine::Node* parent, Core::Container& container) {
  LoadPrefabFromBundle(GetPrefabName(VB_METAGAME_PREFAB_NAME), std::move(onLoad), parent, container);
}

void VideoBingoLoader::LoadPrefabFromBundle(const std::string& prefabName, PrefabLoaded onLoad,
                                            Engine::Node* parent, Core::Container& container) {
  VBLog::LeaveBreadcrumb("Trying to instantiate prefab: " + prefabName);
  const Core::Ref<Core::Container> target(&container);
  const Core::Ref<Engine::Node> under(parent);
  const bool hasParent = parent != nullptr;
  containerManager->GetAsset<Engine::Template>(
      prefabName, {this, [=](const Core::Own<Engine::Template>& prefab) {
                     // onLoad is not called when the template is missing or its target has gone,
                     // so a caller must not count on an answer.
                     if (!prefab || !target || (hasParent && !under)) return;
                     InstantiateLoadedPrefab(*prefab, onLoad, under.Get(), *target);
                     VBLog::LeaveBreadcrumb("Instantiated prefab: " + prefabName);
                   }});
}

// The node is switched on before it joins the scene. Its local position and rotation are reset
// once it has its parent, so it sits at the parent's origin whatever the template held, and onLoad
// comes last so that it sees the node in place.
void VideoBingoLoader::InstantiateLoadedPrefab(const Engine::Template& prefab, const PrefabLoaded& onLoad,
                                               Engine::Node* parent, Core::Container& container) {
  Core::Own<Engine::Node> built = prefab.Build();
  built->SetActive(true);
  Engine::Node& instance = Engine::Instantiate(std::move(built), parent, &container);
  instance.SetLocalPosition(Engine::Vec3(0));
  instance.SetLocalRotation(Engine::Quat(1, 0, 0, 0));
  onLoad(instance);
}

void VideoBingoLoader::OnDestroy() {
  UnloadAll();
}

// The cohort's bundle goes with every object loaded from it; the games it holds are not unloaded one by one.
void VideoBingoLoader::UnloadAll() {
  // An empty tlcName means that the start had not yet reached the cohort, so no bundle was
  // requested. Once it is set, deviceKind is too, because the routine does not pause between them.
  if (containerManager != nullptr && !tlcName.empty())
    containerManager->UnloadBundle(GetAssetBundleName(), true);
}

void VBLoaderInstaller::Describe(Core::TypeTable<VBLoaderInstaller>& type) {
  type.Base<Engine::InstallerComponent>().Field("videoBingoLoader", &VBLoaderInstaller::videoBingoLoader);
}

void VBLoaderInstaller::InstallBindings(Core::Container& container) {
  // The routine host is set up before any binding, so that it exists by the time bound objects
  // start routines.
  CoroutineManager::Init(GetNode());
  container.Bind<CasinoVintageContainerManager>()
      .As<IContainerManager, Core::IInitializable, Core::IDisposable>();
  container.Bind<QorTokenBalanceChangedSignal>();
  container.Bind<HideLoadingScreenSignal>();
  // When the template leaves this field unset, IVideoBingoLoader stays unbound, so users must
  // accept a missing loader.
  if (videoBingoLoader) container.BindInstance(*videoBingoLoader).As<IVideoBingoLoader>();
}

}  // namespace com::qorgames::videobingo
