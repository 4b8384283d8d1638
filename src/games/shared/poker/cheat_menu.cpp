/*
 * Draws the cheat column in each GUI pass and turns its clicks into the name of the hand to force.
 * Draw is subscribed in OnCreate in development builds only, so elsewhere the flags stay at their
 * defaults. The visibility flags live here, while the chosen name is kept behind SelectCheat and
 * SelectedCheat. Draw hands over to DrawHandEditor while the editor is open.
 */
#include "games/shared/poker/cheat_menu.h"

#include <algorithm>

#include "engine/ui/gui.h"
#include "games/shared/poker/table.h"
#include "host/presentation_services.h"

namespace Games::Shared::Poker {

void PokerCheatMenu::Describe(Core::TypeTable<PokerCheatMenu>& type) {
  type.Base<Engine::Component>().Inject(&PokerCheatMenu::Init);
}

void PokerCheatMenu::Init(Qor::Services::ScreenManagerService::IScreenModel& model) {
  screenModel = &model;
}

void PokerCheatMenu::OnCreate() {
  if (!kIsDevelopmentBuild) return;
  Engine::Gui& gui = Engine::Gui::Instance();
  cheatMenuButtonRect = {5, gui.ScreenSize().y - 35, 100, 30};
  gui.Drawing.Add(this, &PokerCheatMenu::Draw);
}

void PokerCheatMenu::Draw(Engine::Gui& gui) {
  if (!IsActiveAndEnabled()) return;
  if (!IsWaitingForDraw()) {
    // The draw closes the editor and uses up the selection.
    showCheatHandMenu = false;
    return;
  }
  if (screenModel != nullptr && screenModel->ModalState()) return;
  const Engine::Vec2 screen = gui.ScreenSize();
  cheatMenuButtonRect.y = screen.y - 35;
  if (!showCheatButtons) {
    if (gui.Button(cheatMenuButtonRect, "Show Cheats")) showCheatButtons = true;
    // Runs in each pass with the column hidden, so a hand chosen earlier is dropped once the
    // column is closed.
    SelectCheat({});
    return;
  }

  // The column fills the screen's height above the button that hides it.
  const std::span<const ForcedHand> presets = Presets();
  if (presetLabels.size() != presets.size()) {
    presetLabels.clear();
    for (const ForcedHand& preset : presets) presetLabels.push_back(ForcedHandLabel(preset.name));
  }
  const std::size_t rows = presets.size() + (HasMetrics() ? 2 : 1);
  // Rows share the height but never shrink below 40: ten rows on a screen 845 high get 80 each,
  // while at 345 they keep 40 and run past the bottom.
  const float height = std::max(screen.y - 45, 40.f * static_cast<float>(rows));
  const float row = height / static_cast<float>(rows);
  float y = 5;
  if (gui.Button({5, y, 160, row - 2}, "CUSTOM")) showCheatHandMenu = !showCheatHandMenu;
  for (std::size_t index = 0; index < presets.size(); ++index) {
    y += row;
    if (gui.Button({5, y, 160, row - 2}, presetLabels[index])) SelectCheat(std::string(presets[index].name));
  }
  if (HasMetrics()) {
    y += row;
    if (gui.Button({5, y, 160, row - 2}, "Metrics")) showCurrentMetrics = !showCurrentMetrics;
  }
  if (gui.Button(cheatMenuButtonRect, "Hide Cheats")) {
    showCheatButtons = false;
    showCheatHandMenu = false;
    showCurrentMetrics = false;
  }

  if (showCheatHandMenu) {
    DrawHandEditor(gui, screen);
  } else if (SelectedCheat() == kCustomHand) {
    // Closing the editor drops only the custom hand; a chosen preset stays selected.
    SelectCheat({});
  }
}

void PokerCheatMenu::DrawHandEditor(Engine::Gui& gui, Engine::Vec2 screen) {
  FollowHandOnShow();
  // Comes after the column's buttons, so an open editor overrides a preset clicked in the same
  // pass.
  SelectCheat(kCustomHand);
  const Engine::Vec2 group{screen.x / 4, screen.y * 0.75f - 50};
  gui.Box({group.x, group.y, screen.x / 2, 90}, "Custom Hand Selection");
  for (std::size_t card = 0; card < 5; ++card) {
    const float x = group.x + screen.x * (0.01f + 0.1f * static_cast<float>(card));
    const float width = screen.x * 0.085f;
    if (gui.Button({x, group.y + 20, width, 30}, RankName(card))) StepRank(card);
    if (gui.Button({x, group.y + 55, width, 30}, SuitName(card))) StepSuit(card);
  }
}

}  // namespace Games::Shared::Poker
