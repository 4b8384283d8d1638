/*
 * Moves the game between base and free-spin art, either when the task runs in a sequence or when
 * the test button is clicked. Both go through SelectTileSet, which throws for a set that has no
 * factory.
 */
#include "slots/tiles/tile_sets.h"

namespace Qor::Slots::Tiles {

void ChangeTileSetTask::Execute() {
  const std::string next = spinData.NextGameState();
  if (next == "FREESPINS") selector.SelectTileSet(TileSymbolSets::FreeSpins);
  if (next == "BASEGAME") selector.SelectTileSet(TileSymbolSets::Base);
  Complete();
}

void ToggleOverridesTestButton::Describe(Core::TypeTable<ToggleOverridesTestButton>& type) {
  type.Base<Engine::Component>()
      .Inject(&ToggleOverridesTestButton::Init)
      .Field("textField", &ToggleOverridesTestButton::textField)
      .Method("OnClick", &ToggleOverridesTestButton::OnClick);
}

void ToggleOverridesTestButton::Init(ITileSetSelector& tileSets) {
  selector = dynamic_cast<Factories::TileViewAbstractFactory*>(&tileSets);
  ShowCurrentSet();
}

void ToggleOverridesTestButton::OnClick() {
  const bool showsBase = selector->GetCurrentTileSymbolSet() == TileSymbolSets::Base;
  selector->SelectTileSet(showsBase ? TileSymbolSets::FreeSpins : TileSymbolSets::Base);
  // Read back after the switch, so the label shows the set actually in force.
  ShowCurrentSet();
}

void ToggleOverridesTestButton::ShowCurrentSet() {
  textField->text = "Symbols: " + Core::EnumName(selector->GetCurrentTileSymbolSet());
}

}  // namespace Qor::Slots::Tiles
