// The implementation of plinth/ui/iris_service.h, and its task.
#pragma once

#include <string>

#include "engine/animation/animator.h"
#include "engine/scene/context.h"
#include "plinth/assets/asset_loading_service.h"
#include "plinth/authentication/user_service.h"
#include "plinth/orchestration/task.h"
#include "plinth/ui/iris_service.h"
#include "plinth/ui/shader_parameters.h"

namespace Qor::Modules::UI::Iris {

// Fills its node's rectangle, but for a round hole with a soft edge.
class IrisShape final : public Engine::Graphic {
 public:
  static void Describe(Core::TypeTable<IrisShape>& type);

  void Paint(Engine::Painter& painter) const override;

  // From (0, 0) at the bottom left to (1, 1).
  Engine::Vec2 center{0.5f, 0.5f};
  // At 1 the hole takes in the farthest corner.
  float opening = 1;
  Engine::Color rimColor = Engine::Color::Clear();
};

class UIIris final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<UIIris>& type);

  void Open(float speed, Engine::Vec2 screenPosition) { Move(true, speed, screenPosition); }
  void Close(float speed, Engine::Vec2 screenPosition) { Move(false, speed, screenPosition); }
  void Hide() { GetNode().SetActive(false); }

 private:
  void Move(bool opens, float speed, Engine::Vec2 screenPosition);

  Core::Ref<Engine::Animator> animator;
  std::string openIrisState;
  std::string closeIrisState;
  Core::Ref<UpdateImageShaderVector2Parameter> irisCenterControl;
  bool open = true;
};

// Until the iris has been made, its calls only raise their events.
class UIIrisService final : public Core::Object, public IUIIrisService {
 public:
  UIIrisService(Plinth::AssetLoading::IAssetLoadingService& assets,
                Plinth::Authentication::IUserService& userService, std::string irisPrefabName);

  using IUIIrisService::Close;
  using IUIIrisService::Open;
  void InstantiateIris() override;
  void Open(float speed, Engine::Vec2 screenPosition) override;
  void Close(float speed, Engine::Vec2 screenPosition) override;
  void Hide() override;

 private:
  Plinth::AssetLoading::IAssetLoadingService& assets;
  std::string irisPrefabName;
  Core::Ref<UIIris> iris;
};

CORE_ENUM(IrisMethod, Instantiate, Open, Close, Hide);

// Completes at once, without waiting for the animation.
class IrisCallTask final : public Plinth::Orchestration::TimedAbstractTask {
 public:
  IrisCallTask(IUIIrisService& irisService, IrisMethod method) : irisService(irisService), method(method) {}
  void Execute() override;

 private:
  IUIIrisService& irisService;
  IrisMethod method;
};

// Lets content call Open and Close, OpenAtSpeed and CloseAtSpeed, and OpenFrom and CloseOn with a position.
class IrisProxy final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<IrisProxy>& type);

  void Open() { irisService->Open(); }
  void Close() { irisService->Close(); }
  void OpenAtSpeed(float speed) { irisService->Open(speed); }
  void CloseAtSpeed(float speed) { irisService->Close(speed); }
  void OpenFrom(Engine::Vec2 screenPosition) { irisService->Open(screenPosition); }
  void CloseOn(Engine::Vec2 screenPosition) { irisService->Close(screenPosition); }
  void OpenAtSpeedFrom(float speed, Engine::Vec2 screenPosition) { irisService->Open(speed, screenPosition); }
  void CloseAtSpeedOn(float speed, Engine::Vec2 screenPosition) { irisService->Close(speed, screenPosition); }

 private:
  void Init(IUIIrisService& service) { irisService = service; }

  Core::Ref<IUIIrisService> irisService;
};

class IrisServiceInstaller final : public Engine::InstallerComponent {
 public:
  static void Describe(Core::TypeTable<IrisServiceInstaller>& type);

  void InstallBindings(Core::Container& container) override;

  std::string irisPrefabName = "Canvas_UI_Iris";
};

}  // namespace Qor::Modules::UI::Iris
