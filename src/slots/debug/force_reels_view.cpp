/*
 * Builds the list of debug spin choices and passes the chosen one to the force-reel model. A click
 * raises the choice's event; its handlers move the highlight and then set the spin mode. A
 * separate component reads stops from a text field and hands them straight to the spin scheduler.
 */
#include "slots/debug/force_reels_view.h"

#include <utility>

#include "core/format.h"
#include "core/text.h"

namespace Qor::Slots::Debug {

void ForceChoiceView::Describe(Core::TypeTable<ForceChoiceView>& type) {
  type.Base<Component>().Field("button", &ForceChoiceView::button);
}

void ForceChoiceView::OnCreate() {
  button->onClick.Add(this, [this] { Clicked.Raise(); });
}

void ForceChoiceView::SetSelected(bool value) {
  // A repeated call must stop here: selecting twice would otherwise save the green colours as the
  // unselected ones, and deselecting could not restore the button.
  if (std::exchange(selected, value) == value) return;
  if (selected) {
    unselectedColors = button->colors;
    Highlight(button->colors);
  } else {
    button->colors = unselectedColors;
  }
}

void ForceChoiceView::Highlight(Engine::WidgetColors& colors) const {
  colors.normal = colors.highlighted = {0, 1, 0, 1};
}

void ForceReelButtonView::Describe(Core::TypeTable<ForceReelButtonView>& type) {
  type.Base<ForceChoiceView>().Field("textField", &ForceReelButtonView::textField);
}

// Extends the highlight to the pressed colour, which the base version leaves alone.
void ForceReelButtonView::Highlight(Engine::WidgetColors& colors) const {
  ForceChoiceView::Highlight(colors);
  colors.pressed = colors.normal;
}

void ForceCustomReelButtonView::Describe(Core::TypeTable<ForceCustomReelButtonView>& type) {
  type.Base<ForceChoiceView>().Field("inputField", &ForceCustomReelButtonView::inputField);
}

void ForceReelsDebugView::Describe(Core::TypeTable<ForceReelsDebugView>& type) {
  type.Base<Component>()
      .Inject(&ForceReelsDebugView::Init)
      .Field("buttonPrefab", &ForceReelsDebugView::buttonPrefab)
      .Field("customButtonPrefab", &ForceReelsDebugView::customButtonPrefab)
      .Field("buttonsContainer", &ForceReelsDebugView::buttonsContainer);
}

// Creates the choices in display order: RANDOM, the optional custom entry, backend spins, then
// local spins. RANDOM is only marked as selected here; StopForceReel runs when it is clicked.
void ForceReelsDebugView::Init(IForceReelPM& forceReelPM) {
  pm = forceReelPM;
  ForceReelButtonView& random = AddButton("RANDOM");
  random.Clicked.Add(this, [this] { pm->StopForceReel(); });
  Select(random);
  if (customButtonPrefab) AddCustomPanel();

  for (const DebugSpinRequestVO& spin : pm->GetSpinRequestVOs()) {
    ForceReelButtonView& button = AddButton(spin.label, spin.reelValue);
    button.extraArgs = spin.extraArgs;
    // The handler reads the button's fields at click time, so setting extraArgs after AddButton is
    // early enough.
    button.Clicked.Add(this, [this, &button] { pm->ForceReel(button.value, button.extraArgs); });
  }
  for (const DebugLocalSpinVO& spin : pm->GetDebugLocalSpinVOs()) {
    ForceReelButtonView& button = AddButton(spin.label, spin.spinData);
    button.Clicked.Add(this, [this, &button] { pm->ForceLocalSpin(button.value); });
  }
}

ForceReelButtonView& ForceReelsDebugView::AddButton(const std::string& label, const std::string& value) {
  auto& button = buttonPrefab->Instantiate(buttonsContainer.Get()).Require<ForceReelButtonView>();
  button.SetLabel(label);
  button.value = value;
  // Added before the callers attach their own handlers, so each button made here carries the
  // selection handling whatever mode it sets.
  button.Clicked.Add(this, [this, &button] { Select(button); });
  return button;
}

void ForceReelsDebugView::AddCustomPanel() {
  customPanel = customButtonPrefab->Instantiate(buttonsContainer.Get()).Require<ForceCustomReelButtonView>();
  customPanel->Clicked.Add(this, [this] {
    Select(*customPanel);
    // The text is read on each click, so edits made after selecting take effect with the next
    // click.
    pm->ForceReel(customPanel->Value(), customPanel->extraArgs);
  });
}

void ForceReelsDebugView::Select(ForceChoiceView& choice) {
  // The old choice is released first. When the same choice is clicked again it goes off and on;
  // the reverse order would leave it unselected.
  if (selectedChoice) selectedChoice->SetSelected(false);
  selectedChoice = choice;
  choice.SetSelected(true);
}

// Fills in the text without selecting the entry or forcing anything; that still takes a click.
// Without a custom panel the call does nothing.
void ForceReelsDebugView::SetCustomReelStops(const std::string& reelStops) {
  if (customPanel) customPanel->SetReelStops(reelStops);
}

void DebugForceReels::Describe(Core::TypeTable<DebugForceReels>& type) {
  type.Base<Component>()
      .Inject(&DebugForceReels::Init)
      .Field("reelStopsString", &DebugForceReels::reelStopsString)
      .Method("ForceReels", &DebugForceReels::ForceReels);
}

void DebugForceReels::ForceReels() {
  const std::vector<int> stops = ParseIntegerList(reelStopsString->Text());
  const int reels = reelsModel->GetNumberOfReels();
  // Compares the unsigned size with the signed reel count without converting either. For "4,0,17"
  // on five reels, 3 differs from 5 and the scheduler is not called.
  if (std::cmp_not_equal(stops.size(), reels)) {
    Core::LogWarning(
        Core::Format("[DebugForceReels] {0} stops for {1} reels: nothing is moved", stops.size(), reels));
    return;
  }
  spinScheduler->ForceReelStops(stops);
}

std::vector<int> ParseIntegerList(const std::string& text) {
  std::vector<int> numbers;
  // Spaces go before the split, so "4, 0, 17" gives 4, 0 and 17.
  for (const std::string& part : Core::Split(Core::Replace(text, " ", ""), ',')) {
    numbers.push_back(Core::ParseInt32(part));
  }
  return numbers;
}

}  // namespace Qor::Slots::Debug
