// The game's own view and mediator bases. Every mediator hears the five game-wide signals and passes them to
// its view; a scene view reacts to an interaction toggle only when all of its own bits lie inside the mask.
//
//   class HUDTokenMediator final : public VBSceneMediator {
//    public:
//     static void Describe(Core::TypeTable<HUDTokenMediator>& type) {
//       type.Base<VBSceneMediator>().Inject(&HUDTokenMediator::Init);
//     }
//     void Init(HUDTokenView& view, QorTokenBalanceChangedSignal& balance);
//   };
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/routine.h"
#include "engine/input/pointer.h"
#include "games/video_bingo/injection/view_mediator.h"
#include "games/video_bingo/views/view_signals.h"

namespace com::qorgames::videobingo {

class VBView;
class VBSceneView;

class VBBaseMediator : public injection::Mediator {
 public:
  static void Describe(Core::TypeTable<VBBaseMediator>& type);
  void InjectViewSignals(PauseViewSignal& pause, ResumeViewSignal& resume, ResetViewSignal& reset,
                         ResetViewPositionSignal& resetPosition, ToggleInteraction& toggle);

  // Subscribes to the five signals; again is harmless.
  void OnInit() override;
  void Cleanup() override;

  virtual void OnPauseView() {}
  virtual void OnResumeView() {}
  virtual void OnResetView(const ResetViewVO& vo) {}
  virtual void OnResetViewPosition(const ResetViewPositionVO& vo) {}
  virtual void OnToggleInteraction(const InteractionVO& vo) {}

  Core::Ref<PauseViewSignal> pauseViewSignal;
  Core::Ref<ResumeViewSignal> resumeViewSignal;
  Core::Ref<ResetViewSignal> resetViewSignal;
  Core::Ref<ResetViewPositionSignal> resetViewPositionSignal;
  Core::Ref<ToggleInteraction> toggleInteractionSignal;
};

// The mediator of a plain view. Its OnInit runs at binding and again at registration.
class VBMediator : public VBBaseMediator {
 public:
  void OnRegister() override { OnInit(); }
  void OnRemove() override { Cleanup(); }
  void OnPauseView() override;
  void OnResumeView() override;
  void OnResetView(const ResetViewVO& vo) override;

  Core::Ref<VBView> view;
};

// The mediator of a scene view: initialised once, by its binder, and cleaned up once per initialisation.
class VBSceneMediator : public VBBaseMediator {
 public:
  // A second call is reported and thrown.
  void OnInit() override;
  void OnRegister() override;
  void OnRemove() override;
  void Cleanup() override;
  void OnPauseView() override;
  void OnResumeView() override;
  void OnResetView(const ResetViewVO& vo) override;
  void OnResetViewPosition(const ResetViewPositionVO& vo) override;
  void OnToggleInteraction(const InteractionVO& vo) override;

  virtual void InitData() {}
  virtual void InitView() {}

  Core::Ref<VBSceneView> view;

 private:
  void OnInitViewSignal();

  bool isInitialized = false;
};

class VBView : public injection::View {
 public:
  static void Describe(Core::TypeTable<VBView>& type);

  void SetMediator(Core::Own<injection::IMediator> newMediator) override;
  bool InitView() override { return true; }
  // Sets the pair up now, for a view made at run time.
  void ForceInitView() { InitialiseView(); }

  virtual void PauseView() {}
  virtual void ResumeView() {}
  virtual void ResetView() {}
};

class VBSceneView : public injection::View {
 public:
  static void Describe(Core::TypeTable<VBSceneView>& type);

  // Throws std::bad_cast for a mediator that is no VBSceneMediator.
  void SetMediator(Core::Own<injection::IMediator> newMediator) override;
  bool InitView() override;
  void Cleanup() override;

  // Sets the pair up now if that has not happened.
  virtual void Init() { InitialiseView(); }
  virtual void PauseView() {}
  virtual void ResumeView() {}
  virtual void ResetView(const ResetViewVO& vo) {}
  virtual void ResetViewPosition(const ResetViewPositionVO& vo) {}
  virtual void PlayGameOverAnim(const GameOverDataVO& data) {}
  virtual void PlayGameStartAnim(const GameStartDataVO& data) {}
  virtual void OnToggle(bool value) {}
  virtual void ToggleInteraction(const InteractionVO& vo);

  std::int32_t UIObjectId() const { return uiObjectId; }
  void SetUIObjectId(std::int32_t id) { uiObjectId = id; }
  // A panel's own backdrop, taken away with it at clean-up.
  void DestroyOwnImage();

  Core::Own<injection::Signal<>> initViewSignal = Core::Make<injection::Signal<>>();
  Engine::Vec3 initPosition{0};

 private:
  std::int32_t uiObjectId = 0;
};

class VBMonoBehaviour : public Engine::Component {
 public:
  virtual void Init() {}
};

class VBSceneMonoBehaviour : public Engine::Component {
 public:
  virtual void Init() {}
};

// A scene view that passes its clicks to the nearest ancestor that handles them, once it is set up.
class ButtonMonoBehaviour : public VBSceneView, public Engine::ITapHandler {
 public:
  bool InitView() override;
  void OnTap(const Engine::Pointer& pointer) override;
  bool AcceptsTap() const override { return isInitialized; }

 private:
  bool isInitialized = false;
};

struct TransformCache {
  static void Describe(Core::TypeTable<TransformCache>& type);
  void updateDataFromTransform(const Engine::Node& rectTransform);

  Engine::Vec2 pivot{0};
  Engine::Vec2 anchor{0};
  Engine::Vec3 position{0};
  Engine::Vec3 scale{1};
  float width = 0;
  float height = 0;
  std::string gameObjectName;
};

// The cell of a grid.
class ICustomGridElement {
 public:
  virtual ~ICustomGridElement() = default;
  std::int32_t gridX = 0;
  std::int32_t gridY = 0;
  std::int32_t id = 0;
};

CORE_ENUM(ENUM_ALIGNMENT, HORIZONTAL, VERTICAL);
CORE_ENUM(ENUM_ZORDER, FRONT_TO_BACK, BACK_TO_FRONT);

// A grid whose layout is authored; it arranges nothing at run time.
class CustomGrid : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<CustomGrid>& type);

  std::int32_t numCells() const { return row * col; }
  void SetLayoutHorizontal() {}
  void SetLayoutVertical() {}
  // -1 for a node without a grid cell.
  static std::int32_t getIdFromTransform(const Engine::Node& node);

  float gridWidth = 0;
  float gridHeight = 0;
  std::int32_t paddingX = 0;
  std::int32_t paddingY = 0;
  std::int32_t row = 0;
  std::int32_t col = 0;
  ENUM_ALIGNMENT alignment = ENUM_ALIGNMENT::HORIZONTAL;
  bool autoRefresh = false;
  bool autoRefreshChild = true;
  std::vector<std::int32_t> sPrefabs;
  std::vector<std::string> nonIndexedPrefabs;
  std::vector<TransformCache> transformCache;
  TransformCache parentTransformCache;
};

// Stacks the cards of a view switcher.
class StackView final : public CustomGrid {
 public:
  static void Describe(Core::TypeTable<StackView>& type);

  Engine::Node* getChildById(std::int32_t wanted) const;
  Engine::Node* getChildByIndex(std::int32_t index) const;
  void updateZOrderByName(const std::vector<std::string>& names);
  // Front to back: the cells end in descending id, the one of id 0 drawn last.
  void updateZOrder();

  std::int32_t delWidth = 0;
  std::int32_t delHeight = 0;
  ENUM_ZORDER order = ENUM_ZORDER::FRONT_TO_BACK;
};

// Moves the node's local x to `to` over `seconds` of the frame clock, evenly, ending exactly there.
Core::Routine SlideLocalX(Engine::Node& node, float to, float seconds);

}  // namespace com::qorgames::videobingo
