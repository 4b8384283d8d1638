// Small components of the game's templates, each of which does one thing.
#pragma once

#include <string>
#include <vector>

#include "core/enum.h"
#include "engine/content/template.h"
#include "engine/input/pointer.h"
#include "engine/render/graphic.h"
#include "engine/render/image.h"
#include "engine/render/particles.h"
#include "engine/render/sprite.h"
#include "engine/ui/widgets.h"
#include "games/video_bingo/round/models.h"
#include "games/video_bingo/views/view_bases.h"

namespace com::qorgames::videobingo {

CORE_ENUM(ENUM_DAUB_SPRITE_TYPE, NONE, NORMAL, SINGLEDAUB_BOOST, EXTRADAUBS_BOOST, PRIZE, BONUS, WILD,
          WILD_SELECTION, WILD_UNAVAILABLE, PATHFINDER);

struct DaubSpriteMap {
  static void Describe(Core::TypeTable<DaubSpriteMap>& type);
  ENUM_DAUB_SPRITE_TYPE Type = ENUM_DAUB_SPRITE_TYPE::NONE;
  Core::Own<Engine::Sprite> Image;
};

// The templates and pictures that code looks up.
class AssetReference final : public VBSceneMonoBehaviour {
 public:
  static void Describe(Core::TypeTable<AssetReference>& type);

  // By the template's root name, exactly; null when absent.
  Engine::Template* GetPopupByName(const std::string& name) const;
  // The first record's picture; null when none has the type.
  Engine::Sprite* GetDaubImageByName(ENUM_DAUB_SPRITE_TYPE type) const;
  Engine::Sprite* GetJigsawPuzzleCollectible() const { return PuzzlePieceCollectible.Get(); }
  const std::vector<Core::Own<Engine::Sprite>>& GetPathFinderCollectibles() const {
    return PathFinderCollectibles;
  }
  Engine::Sprite* GetTLCCollectible() const { return TLCDaubCollectible.Get(); }
  Engine::Sprite* GetSpecialCell() const { return TLCSpecialCell.Get(); }

  Core::Own<Engine::Template> coinPrefab;
  Core::Own<Engine::Template> floatTextPrefab;
  std::vector<Core::Own<Engine::Template>> popups;
  Core::Own<Engine::Sprite> PuzzlePieceCollectible;
  Core::Own<Engine::Sprite> TLCDaubCollectible;
  Core::Own<Engine::Sprite> TLCSpecialCell;
  std::vector<DaubSpriteMap> DaubImages;
  std::vector<Core::Own<Engine::Sprite>> PathFinderCollectibles;

 protected:
  void OnDestroy() override;
};

// The first-time-user configuration of one device kind.
class FTUEConfig final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<FTUEConfig>& type);
  std::string configData;
};

// Marks a node that is meant for one device kind only.
class DeviceDependentComponent final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<DeviceDependentComponent>& type);
  ENUM_DEVICE_TYPE deviceType = ENUM_DEVICE_TYPE::Tablet;
};

// Activates each marked node below `root` exactly when it is meant for the device kind.
void ApplyDeviceLayout(Engine::Node& root, ENUM_DEVICE_TYPE device);

class DestroyAfterTime final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<DestroyAfterTime>& type);
  void KillSelf() { GetNode().Destroy(); }
  float time = 1;

 protected:
  void OnStart() override { CallLater("KillSelf", time); }
};

// Initialises its scene views in the authored order.
class OrderedExecution final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<OrderedExecution>& type);
  void Init();
  std::vector<Core::Ref<VBSceneView>> _sceneViews;

 protected:
  void OnDestroy() override { _sceneViews.clear(); }
};

// A marker for where a template is laid out; the game does not read it.
class MarkForPositionConfig final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<MarkForPositionConfig>& type);
  bool markChildren = false;
};

// Puts the graphics of its node, and of those below when asked, on one layer and order.
class SortRenderer final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<SortRenderer>& type);
  void Sort();

  std::string _sortingLayerName = "Default";
  std::int32_t _order = 0;
  bool _includeChildren = true;

 protected:
  void OnCreate() override;
  void OnStart() override { Sort(); }

 private:
  std::vector<Core::Ref<Engine::Graphic>> renderers;
};

// Turns its emitters evenly around the circle.
class StarburstCreation final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<StarburstCreation>& type);
  std::vector<Core::Ref<Engine::Particles>> emitters;

 protected:
  void OnCreate() override;
};

// A button whose presses go to its parent.
// An image that the masks above it do not cut.
class UnmaskedImage final : public Engine::Image {
 public:
  static void Describe(Core::TypeTable<UnmaskedImage>& type) { type.Base<Engine::Image>(); }
  void OnCreate() override {
    Engine::Image::OnCreate();
    masked = false;
  }
};

class ButtonExt final : public Engine::Button {
 public:
  void OnPress(const Engine::Pointer& pointer) override;
  void OnRelease(const Engine::Pointer& pointer) override;
};

}  // namespace com::qorgames::videobingo
