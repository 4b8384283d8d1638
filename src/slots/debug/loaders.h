// Loaders for trying a game's content outside the app's own loading path.
#pragma once

#include <string>
#include <vector>

#include "core/routine.h"
#include "engine/content/bundle.h"
#include "engine/content/template.h"
#include "engine/net/web_request.h"

namespace Engine {
class Gui;
}

namespace Qor::Slots::Debug {

// Downloads a bundle from a typed address, makes a named template of it, and frees memory with a report.
class LoadAssetBundleDebug final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<LoadAssetBundleDebug>& type);

  std::string BundleURL =
      "http://localhost:8080/cdn/BrightwellHall/assets/3.34.0/games/rushmoor_slots/ios/"
      "rushmoor_slots.assetbundle_Ios";
  std::string PrefabName = "main";

  const std::string& Console() const { return console; }
  bool IsLoading() const { return loading; }
  Engine::Node* Instance() const { return gameInstance.Get(); }

 private:
  enum class Order { Plain, ClassicA, ClassicB, ClassicC };

  void OnCreate() override;
  void OnDestroy() override;
  void Draw(Engine::Gui& gui);
  void StartLoad(Order order);
  Core::Routine Load(Order order);
  Core::Routine UnloadResources(bool logIt);
  void ReassignShaders(bool logIt);
  bool Instantiate(Engine::Node* parent);

  Core::Ref<Engine::Node> gameInstance;
  Core::Own<Engine::Bundle> bundle;
  Core::Own<Engine::Template> loaded;
  Core::Own<Engine::WebRequest> download;
  bool loading = false;
  bool cleaning = false;
  std::string console;
};

// Makes and destroys a template set in its fields, and frees memory.
class LoadPrefabDebug final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<LoadPrefabDebug>& type);

  Engine::Node* Instance() const { return gameInstance.Get(); }

 private:
  void OnCreate() override;
  void Draw(Engine::Gui& gui);

  Core::Own<Engine::Template> gamePrefab;
  Core::Ref<Engine::Node> gameInstance;
};

}  // namespace Qor::Slots::Debug
