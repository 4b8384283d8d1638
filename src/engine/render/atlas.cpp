/*
 * Looks pictures up by short name in the atlas that is drawn, and unloads textures.
 */
#include "engine/render/atlas.h"

#include "core/text.h"

namespace Engine {

void SpriteAtlas::Describe(Core::TypeTable<SpriteAtlas>& type) {
  type.Field("prefix", &SpriteAtlas::prefix).Field("sprites", &SpriteAtlas::sprites);
}

std::string SpriteAtlas::NameOf(const Sprite& sprite) const {
  const std::string& name = sprite.AssetName();
  // With prefix "hi_", "hi_coin" becomes "coin"; a name without the prefix stays whole.
  return Core::StartsWithIgnoreCase(name, prefix) ? name.substr(prefix.size()) : name;
}

Sprite* SpriteAtlas::Find(std::string_view name) const {
  const SpriteAtlas& shown = Effective();
  for (const Core::Own<Sprite>& sprite : shown.sprites) {
    // The shown atlas cuts its own prefix, which may differ from this one's.
    if (sprite && Core::EqualsIgnoreCase(shown.NameOf(*sprite), name)) return sprite.Get();
  }
  return nullptr;
}

void SpriteAtlas::UnloadTextures() {
  // Redirections are not followed here: these are this atlas's own pictures.
  for (const Core::Own<Sprite>& sprite : sprites) {
    if (sprite && sprite->texture) sprite->texture->Unload();
  }
}

void FontAtlas::Describe(Core::TypeTable<FontAtlas>& type) {
  type.Field("font", &FontAtlas::font);
}

}  // namespace Engine
