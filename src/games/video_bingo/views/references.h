// The holders of the game's long-lived scene objects, set where the templates are authored, and the pools
// of reusable objects.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/content/template.h"
#include "games/video_bingo/loader/video_bingo_loader.h"
#include "games/video_bingo/views/screen_load.h"
#include "games/video_bingo/views/view_bases.h"

namespace com::qorgames::videobingo {

// Gives game code one place to ask for scene nodes, instead of searching the scene for them.
// CommonReferenceCache and ReferenceCache each offer a static instance() whose gameObjectRefs
// leads to a holder, and GameObjectRefs also links on to CommonGameObjectRefs. The getters hand
// out plain pointers taken from references, and some choose between a phone and a tablet node on
// each call. ObjectPoolManager stands apart: it keeps the nodes of each named pool in one map and
// whether a node is free in another, so a change to one map has to be matched in the other.
class VBAudioController;
class TimeManager;
class LegacyAnimatorManager;
class AnimationManager;
class DebugSettings;
class MainGameInitialiser;
class FTUEConfig;

class CommonGameObjectRefs final : public VBSceneMonoBehaviour {
 public:
  static void Describe(Core::TypeTable<CommonGameObjectRefs>& type);

  Engine::Node* GetBgCanvas() const { return bgCanvas.Get(); }
  Engine::Node* GetVBCamera() const { return vbCamera.Get(); }
  Engine::Node* GetHelpScreen() const { return _helpScreen.Get(); }
  Engine::Template* GetAudioAsetPrefab() const { return _audioAssetPrefab.Get(); }
  Engine::Node* GetAudioList() const { return _audioList.Get(); }
  VBScreenLoadView* GetVBScreenLoad() const { return _vbScreenLoad.Get(); }
  // The device kind is ignored: phone and tablet get the same HUD node.
  Engine::Node* GetCommonHud(ENUM_DEVICE_TYPE) const { return commonHud.Get(); }
  // The loading mediator uses this twice for a screen: to find the parent for a newly loaded
  // instance, and later to find the child to destroy. It allows for a null result when it unloads.
  Engine::Node* GetGameContainer(ENUM_SCREEN_TYPE type) const;
  Engine::Node* GetRoot() const { return _root.Get(); }
  VBAudioController* GetAudioController() const { return _audioController.Get(); }
  // Null until _timeManager has been set. This is a raw pointer, unlike the references around it,
  // so it can't tell a caller that the object has gone.
  TimeManager* GetTimeManager() const { return _timeManager; }
  void SetAudioController(VBAudioController* controller);
  Engine::Node* GetHUDTokenView(ENUM_DEVICE_TYPE device) const;
  Engine::Node* GetScreenTransition() const { return _screenTransition.Get(); }
  Engine::Node* GetWebGLToolBar() const { return _webglToolbar.Get(); }
  LegacyAnimatorManager* GetLegacyAnimManger() const { return _legacyAnimatorManager.Get(); }

  Core::Ref<Engine::Node> commonHud;
  Core::Ref<Engine::Node> _root;
  Core::Ref<Engine::Node> _webglToolbar;
  Core::Ref<VBAudioController> _audioController;
  Core::Ref<VBScreenLoadView> _vbScreenLoad;
  // Set by the common game when it starts.
  TimeManager* _timeManager = nullptr;
  Core::Ref<Engine::Node> _HUDTokenViewPhone;
  Core::Ref<Engine::Node> _HUDTokenViewTablet;
  Core::Ref<Engine::Node> _screenTransition;
  Core::Ref<LegacyAnimatorManager> _legacyAnimatorManager;
  Core::Ref<Engine::Node> bgCanvas;
  Core::Ref<Engine::Node> _MainGameContainer;
  Core::Ref<Engine::Node> _MetaGameContainer;
  // The node that carries the VBAudioList.
  Core::Ref<Engine::Node> _audioList;
  // Owned by this holder, while the scene nodes around it are only referred to.
  // GetAudioAssetPrefab lends the pointer and doesn't pass ownership on.
  Core::Own<Engine::Template> _audioAssetPrefab;
  Core::Ref<Engine::Node> vbCamera;
  Core::Ref<Engine::Node> _helpScreen;

 protected:
  void OnDestroy() override;
};

class GameObjectRefs final : public VBSceneMonoBehaviour, public Core::IInitializable {
 public:
  static void Describe(Core::TypeTable<GameObjectRefs>& type);

  // Does no work, so calling it early, late or twice changes nothing here.
  void Initialize() override {}
  // The first-time-user configuration text of the device kind; empty without one.
  std::string GetFtueConfig(ENUM_DEVICE_TYPE device) const;
  // Only Phone is tested, so any other device value gets the tablet node. The panel getters below
  // follow the same rule.
  Engine::Node* GetMainGame(ENUM_DEVICE_TYPE device) const {
    return (device == ENUM_DEVICE_TYPE::Phone ? _phoneMainGame : _tabletMainGame).Get();
  }
  // One wager screen serves both device kinds; the argument has no effect.
  Engine::Node* GetWagerScreen(ENUM_DEVICE_TYPE) const { return _mobileWagerScreen.Get(); }
  // Returns a copy of the list, so adding or removing entries in the result leaves the stored
  // panel unchanged, while the entries still refer to the same views. Code that needs the list
  // repeatedly should fetch it once.
  std::vector<Core::Ref<VBSceneView>> GetLeftPanelObjects(ENUM_DEVICE_TYPE device) const {
    return device == ENUM_DEVICE_TYPE::Phone ? _leftPanelObjectsPhone : _leftPanelObjectsTablet;
  }
  std::vector<Core::Ref<VBSceneView>> GetRightPanelObjects(ENUM_DEVICE_TYPE device) const {
    return device == ENUM_DEVICE_TYPE::Phone ? _rightPanelObjectsPhone : _rightPanelObjectsTablet;
  }
  std::vector<Core::Ref<VBSceneView>> GetCenterPanelObjects(ENUM_DEVICE_TYPE device) const {
    return device == ENUM_DEVICE_TYPE::Phone ? _centerPanelObjectsPhone : _centerPanelObjectsTablet;
  }
  MainGameInitialiser* GetMainGameContext() const { return _mainGameContext.Get(); }
  DebugSettings* GetDebugSettings() const { return _debugSettings.Get(); }
  AnimationManager* GetAnimationManager() const { return _animationManager.Get(); }
  Engine::Node* GetGameOverPopup() const { return _playAgainPopup.Get(); }
  Engine::Node* GetBigWinSharePopup() const { return _bigWinSharePopup.Get(); }
  Engine::Node* GetGameOverOnMenuPopup() const { return _gameOverOnMenuPopup.Get(); }
  Engine::Node* GetDISkinnableObject() const { return _diSkinnableObjects.Get(); }
  Engine::Node* GetWebGLToolBar() const { return _webglToolbar.Get(); }
  Engine::Node* GetFTUEView() const { return ftueView.Get(); }
  Engine::Node* GetFreeRoundFTUEView() const { return freeRoundFTUEView.Get(); }

  Core::Ref<CommonGameObjectRefs> commonGameObjectRefs;
  Core::Ref<MainGameInitialiser> _mainGameContext;
  Core::Ref<AnimationManager> _animationManager;
  Core::Ref<DebugSettings> _debugSettings;
  // The tablet and phone lists are separate, so a view that belongs to both layouts has to be
  // entered in both.
  std::vector<Core::Ref<VBSceneView>> _leftPanelObjectsTablet, _rightPanelObjectsTablet,
      _centerPanelObjectsTablet;
  std::vector<Core::Ref<VBSceneView>> _leftPanelObjectsPhone, _rightPanelObjectsPhone,
      _centerPanelObjectsPhone;
  Core::Ref<Engine::Node> _mobileWagerScreen;
  Core::Ref<Engine::Node> _tabletMainGame;
  Core::Ref<Engine::Node> _phoneMainGame;
  Core::Ref<Engine::Node> _diSkinnableObjects;
  Core::Ref<Engine::Node> _bigWinSharePopup, _playAgainPopup, _gameOverOnMenuPopup;
  Core::Ref<Engine::Node> _webglToolbar;
  Core::Ref<Engine::Node> _dialogManager;
  Core::Ref<Engine::Node> ftueView;
  Core::Ref<Engine::Node> freeRoundFTUEView;
  Core::Ref<FTUEConfig> _mobileFtueConfig;
  Core::Ref<FTUEConfig> _tabletFtueConfig;
};

// Where the game finds its common references; the state belongs to the runtime.
class CommonReferenceCache final : public VBSceneMonoBehaviour {
 public:
  static void Describe(Core::TypeTable<CommonReferenceCache>& type);
  static CommonReferenceCache* instance();

  // Finds the one CommonGameObjectRefs in the scene; more than one is reported and thrown.
  void Init() override;

  Core::Ref<CommonGameObjectRefs> gameObjectRefs;

 protected:
  void OnCreate() override;
  void OnDestroy() override;
};

// The counterpart of CommonReferenceCache for GameObjectRefs. It also carries assetRefs, typed
// only as a general component, so a user has to find out the concrete type before using it.
class ReferenceCache final : public VBSceneMonoBehaviour {
 public:
  static void Describe(Core::TypeTable<ReferenceCache>& type);
  static ReferenceCache* instance();

  void Init() override;

  Core::Ref<GameObjectRefs> gameObjectRefs;
  Core::Ref<Engine::Component> assetRefs;

 protected:
  void OnCreate() override;
  void OnDestroy() override;
};

// One authored entry of the pool manager's list: the pool's name, the template it owns and a
// count, which is 1 when none is given.
struct PoolObjectInfo {
  static void Describe(Core::TypeTable<PoolObjectInfo>& type);
  std::string name;
  Core::Own<Engine::Template> prefab;
  std::int32_t count = 1;
};

// Pools of reusable objects by name. A pool grows by one when all of its objects are in use, and never
// shrinks; every object stays a child of the pool while it is free.
class ObjectPoolManager final : public Engine::Component {
 public:
  static constexpr char kRoutineKey[] = "com.qorgames.videobingo.ObjectPoolManager";
  static void Describe(Core::TypeTable<ObjectPoolManager>& type);

  void Init();
  void PoolObject(const std::string& identifier, const Engine::Template& prefab, std::int32_t startingCount);
  // Returns a reference, so a caller has no null to test for, unlike with GetAvailableInstanceOf.
  Engine::Node& AddNew(const std::string& identifier, const Engine::Template& prefab);
  // Null, and reported, for an empty identifier; throws for one that has no pool.
  Engine::Node* GetAvailableInstanceOf(const std::string& identifier);
  void ReclaimInstance(Engine::Node& object);
  std::int32_t GetCurrentCountOfMaxPooledObjOfType(const std::string& identifier) const;
  std::int32_t GetCountOfCurrentObjInUseOfType(const std::string& identifier) const;
  // A routine and not a plain call, so the reset may still be under way when the call returns.
  Core::Routine ResetAll();

  std::vector<PoolObjectInfo> poolInfo;

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  // Takes the instance by value as an owner: the caller gives the node up and goes on with the
  // returned reference.
  Engine::Node& Place(Core::Own<Engine::Node> instance, const std::string& identifier);

  // The lists only refer to their nodes; they don't keep them alive.
  std::map<std::string, std::vector<Core::Ref<Engine::Node>>> pool;
  // Keyed by node address, so the state of a node can be looked up without its pool's name. The
  // address alone doesn't tell whether the node still exists.
  std::map<const Engine::Node*, bool> availability;
};

}  // namespace com::qorgames::videobingo
