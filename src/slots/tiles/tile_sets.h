// Switching between tile sets.
#pragma once

#include "engine/render/label.h"
#include "slots/providers/providers.h"
#include "slots/sequences/task.h"
#include "slots/tiles/tile_factories.h"

namespace Qor::Slots::Tiles {

// Selects the tile set of the next game state, if that state has one.
class ChangeTileSetTask final : public Sequences::AbstractTask {
 public:
  ChangeTileSetTask(ITileSetSelector& selector, ISpinDataProvider& spinData)
      : selector(selector), spinData(spinData) {}

  void Execute() override;

 private:
  ITileSetSelector& selector;
  ISpinDataProvider& spinData;
};

// Lets an artist flip between the base and the free-spin art.
class ToggleOverridesTestButton final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<ToggleOverridesTestButton>& type);
  void Init(ITileSetSelector& tileSets);
  void OnClick();

 private:
  void ShowCurrentSet();

  Core::Ref<Factories::TileViewAbstractFactory> selector;
  Core::Ref<Engine::Label> textField;
};

}  // namespace Qor::Slots::Tiles
