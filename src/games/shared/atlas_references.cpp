/*
 * Redirects a placeholder atlas or font to its replacement when the component is created and
 * undoes that when it is destroyed.
 */
#include "games/shared/atlas_references.h"

namespace Games::Shared {
namespace {

// Only its own: one that another part of the scene has set since stays.
template <class Atlas>
void RemoveRedirection(const Core::Own<Atlas>& reference, const Core::Own<Atlas>& replacement) {
  // If A was redirected to X and later to Y, destroying the component that set X finds Y here and
  // leaves it.
  if (reference && replacement && reference->Replacement() == replacement.Get()) reference->Redirect(nullptr);
}

}  // namespace

void UIAtlasReference::Describe(Core::TypeTable<UIAtlasReference>& type) {
  type.Base<Engine::Component>()
      .Field("referenceAtlas", &UIAtlasReference::referenceAtlas)
      .Field("replacementAtlas", &UIAtlasReference::replacementAtlas);
}

void UIAtlasReference::OnCreate() {
  // Both must be set: redirecting to null would remove a redirection made elsewhere.
  if (referenceAtlas && replacementAtlas) referenceAtlas->Redirect(replacementAtlas.Get());
}

void UIAtlasReference::OnDestroy() {
  // Each atlas is checked by itself, so one is unloaded even when the other was never set.
  if (referenceAtlas) referenceAtlas->UnloadTextures();
  if (replacementAtlas) replacementAtlas->UnloadTextures();
  RemoveRedirection(referenceAtlas, replacementAtlas);
}

void UIAtlasFontReference::Describe(Core::TypeTable<UIAtlasFontReference>& type) {
  type.Base<Engine::Component>()
      .Field("referenceAtlas", &UIAtlasFontReference::referenceAtlas)
      .Field("replacementAtlas", &UIAtlasFontReference::replacementAtlas);
}

void UIAtlasFontReference::OnCreate() {
  if (referenceAtlas && replacementAtlas) referenceAtlas->Redirect(replacementAtlas.Get());
}

void UIAtlasFontReference::OnDestroy() {
  RemoveRedirection(referenceAtlas, replacementAtlas);
}

}  // namespace Games::Shared
