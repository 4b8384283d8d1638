// Placeholder atlases and fonts of a scene, redirected to the ones that came with the game for as long as
// the reference lives.
#pragma once

#include "core/type_table.h"
#include "engine/render/atlas.h"
#include "engine/scene/component.h"

namespace Games::Shared {

// While it lives, every picture drawn from `referenceAtlas` comes from `replacementAtlas`. When it goes, it
// lets go of the pages of both and removes its redirection.
class UIAtlasReference final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<UIAtlasReference>& type);

  Core::Own<Engine::SpriteAtlas> referenceAtlas;
  Core::Own<Engine::SpriteAtlas> replacementAtlas;

 private:
  void OnCreate() override;
  void OnDestroy() override;
};

// The same for a font; nothing is unloaded.
class UIAtlasFontReference final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<UIAtlasFontReference>& type);

  Core::Own<Engine::FontAtlas> referenceAtlas;
  Core::Own<Engine::FontAtlas> replacementAtlas;

 private:
  void OnCreate() override;
  void OnDestroy() override;
};

}  // namespace Games::Shared
