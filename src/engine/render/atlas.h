// Named sets of pictures and named fonts that images and labels draw from, and that can stand in for each
// other: a set of pictures of another resolution, chosen at start for the screen, replaces a placeholder
// wherever it is drawn.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/asset.h"
#include "engine/render/fonts.h"
#include "engine/render/sprite.h"

namespace Engine {

// Points at another asset of its kind that is drawn in its place, until the redirection is removed.
template <class T>
class Redirectable : public Asset {
 public:
  // Null removes the redirection. One that would lead back to this asset is refused.
  void Redirect(T* replacement) {
    for (const T* step = replacement; step != nullptr; step = step->Replacement()) {
      if (step == this) throw std::invalid_argument("A redirection may not lead back to " + AssetName());
    }
    redirected = replacement;
  }
  T* Replacement() const { return redirected.Get(); }
  // The asset at the end of the redirections: the one that is drawn.
  const T& Effective() const {
    const T* shown = static_cast<const T*>(this);
    while (const T* next = shown->Replacement()) shown = next;
    return *shown;
  }

 private:
  Core::Ref<T> redirected;
};

// Pictures by name, in any case. A picture's name is its own without the atlas's `prefix`, so that two
// atlases can hold pictures of the same names: `{type: SpriteAtlas, prefix: hi_, sprites: [hi_*]}`.
class SpriteAtlas final : public Redirectable<SpriteAtlas> {
 public:
  static void Describe(Core::TypeTable<SpriteAtlas>& type);

  // The picture of that name in the atlas that is drawn in this one's place; null when it has none.
  Sprite* Find(std::string_view name) const;
  // The picture's name in this atlas.
  std::string NameOf(const Sprite& sprite) const;
  // Lets go of the pages of its pictures; they are read again when they are next drawn.
  void UnloadTextures();

  std::string prefix;
  std::vector<Core::Own<Sprite>> sprites;
};

// A face that labels draw with.
class FontAtlas final : public Redirectable<FontAtlas> {
 public:
  static void Describe(Core::TypeTable<FontAtlas>& type);

  Font font = Font::Bold;
};

}  // namespace Engine
