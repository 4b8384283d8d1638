/*
 * Draws a panel of debug options grouped in categories, and lets code work the same options by
 * label. The containers hold the options; the console keeps references to the containers and
 * gathers the options anew for each drawing or lookup, so changes show at once. Each factory fills
 * only the callbacks that its kind uses, and the drawing picks them by kind. What the user changes
 * is queued while the panel is drawn and run at the end, since a callback may alter the containers
 * that the option pointers lead into.
 */
#include "engine/debug/console.h"

#include <algorithm>

#include "core/build.h"
#include "core/runtime.h"
#include "engine/input/input.h"
#include "engine/ui/gui.h"

namespace Engine::Debug {

namespace {

constexpr float kLeft = 16;
constexpr float kTop = 16;
constexpr float kWidth = 720;
constexpr float kPadding = 10;
constexpr float kRow = 26;
constexpr float kGap = 4;
constexpr float kLabelWidth = 250;
constexpr std::size_t kButtonsInARow = 6;
constexpr std::size_t kTabsInARow = 6;

Option Make(OptionKind kind, std::string label, std::string category, int sortPriority) {
  Option option;
  option.kind = kind;
  option.label = std::move(label);
  option.category = std::move(category);
  option.sortPriority = sortPriority;
  return option;
}

}  // namespace

Option Option::ReadOnly(std::string label, Core::Callback<std::string()> value, std::string category,
                        int sortPriority) {
  Option option = Make(OptionKind::ReadOnly, std::move(label), std::move(category), sortPriority);
  option.text = std::move(value);
  return option;
}

Option Option::Action(std::string label, Core::Action<> action, std::string category, int sortPriority) {
  Option option = Make(OptionKind::Action, std::move(label), std::move(category), sortPriority);
  option.action = std::move(action);
  return option;
}

Option Option::Toggle(std::string label, Core::Callback<bool()> value, Core::Action<bool> set,
                      std::string category, int sortPriority) {
  Option option = Make(OptionKind::Toggle, std::move(label), std::move(category), sortPriority);
  option.isOn = std::move(value);
  option.setOn = std::move(set);
  return option;
}

Option Option::Text(std::string label, Core::Callback<std::string()> value, Core::Action<std::string> set,
                    std::string category, int sortPriority) {
  Option option = Make(OptionKind::Text, std::move(label), std::move(category), sortPriority);
  option.text = std::move(value);
  option.setText = std::move(set);
  return option;
}

Option Option::Number(std::string label, Core::Callback<double()> value, Core::Action<double> set,
                      std::string category, int sortPriority) {
  Option option = Make(OptionKind::Number, std::move(label), std::move(category), sortPriority);
  option.number = std::move(value);
  option.setNumber = std::move(set);
  return option;
}

// Uses the same `text` and `setText` as a text option; only the kind tells them apart, so SetText
// does not find a picker and Choose does not find a text option.
Option Option::Picker(std::string label, std::vector<std::string> choices,
                      Core::Callback<std::string()> value, Core::Action<std::string> set,
                      std::string category, int sortPriority) {
  Option option = Make(OptionKind::Picker, std::move(label), std::move(category), sortPriority);
  option.choices = std::move(choices);
  option.text = std::move(value);
  option.setText = std::move(set);
  return option;
}

void Console::Describe(Core::TypeTable<Console>& type) {
  type.Base<Component>();
}

Console* Console::Shared() {
  if constexpr (!Core::kDevelopmentBuild) return nullptr;
  const Core::Runtime* runtime = Core::Runtime::TryCurrent();
  if (runtime == nullptr || Scene::TryCurrent() == nullptr) return nullptr;
  // One that exists is still handed out during shutdown; only making a new one is refused then.
  if (Exists()) return &Instance();
  // Nothing makes one on its way out.
  if (runtime->IsShuttingDown()) return nullptr;
  return &Instance();
}

void Console::OnCreateInstance() {
  GetNode().KeepAcrossScenes();
  Gui::Instance().Drawing.Add(this, &Console::Draw);
}

void Console::SetVisible(bool isVisible) {
  if (visible == isVisible) return;
  visible = isVisible;
  // Raised after the state is set, and only on a real change, so a listener that asks sees the new
  // state.
  PanelVisibilityChanged.Raise(visible);
}

void Console::AddOptionContainer(OptionContainer& container) {
  // Listing a container twice would show each of its options twice.
  if (std::ranges::find(containers, Core::Ref<OptionContainer>(container)) != containers.end()) return;
  containers.emplace_back(container);
}

void Console::RemoveOptionContainer(const OptionContainer& container) {
  std::erase_if(containers, [&](const Core::Ref<OptionContainer>& listed) {
    return !listed || listed.Get() == &container;
  });
}

std::vector<std::string> Console::Categories() const {
  std::vector<std::string> names;
  for (const Core::Ref<OptionContainer>& container : containers) {
    if (!container) continue;
    for (const Option& option : container->Options()) {
      if (std::ranges::find(names, option.category) == names.end()) names.push_back(option.category);
    }
  }
  std::ranges::sort(names);
  return names;
}

// The pointers lead into the containers' own options, so they hold only until a container changes
// or goes.
std::vector<const Option*> Console::OptionsOf(std::string_view category) const {
  std::vector<const Option*> found;
  for (const Core::Ref<OptionContainer>& container : containers) {
    if (!container) continue;
    for (const Option& option : container->Options()) {
      if (option.category == category) found.push_back(&option);
    }
  }
  // The sort is stable, so options of equal priority keep the order of their containers and of
  // their place within them: priorities 5, 0, 5 come out as 0 and then both fives in their first
  // order.
  std::ranges::stable_sort(found, {}, &Option::sortPriority);
  return found;
}

const Option* Console::Find(std::string_view label, OptionKind kind) const {
  // Categories are sorted, so when two of them hold the same label and kind, the one that sorts
  // first wins.
  for (const std::string& category : Categories()) {
    for (const Option* option : OptionsOf(category)) {
      if (option->label == label && option->kind == kind) return option;
    }
  }
  return nullptr;
}

// An action goes before a toggle of the same label. False means that neither was found, not that
// the callback failed.
bool Console::Press(std::string_view label) {
  if (const Option* action = Find(label, OptionKind::Action)) {
    // The action may change the containers, and with them the option.
    const Core::Action<> run = action->action;
    run();
    return true;
  }
  if (const Option* toggle = Find(label, OptionKind::Toggle)) {
    // Only the setter is copied; the state is read from the option before the setter runs, so
    // nothing touches the option afterwards.
    const Core::Action<bool> set = toggle->setOn;
    set(!toggle->isOn());
    return true;
  }
  return false;
}

bool Console::SetNumber(std::string_view label, double value) {
  const Option* option = Find(label, OptionKind::Number);
  if (option == nullptr) return false;
  // Copied for the same reason as in Press: the option may be gone while its setter runs.
  const Core::Action<double> set = option->setNumber;
  set(value);
  return true;
}

bool Console::SetText(std::string_view label, const std::string& value) {
  const Option* option = Find(label, OptionKind::Text);
  if (option == nullptr) return false;
  const Core::Action<std::string> set = option->setText;
  set(value);
  return true;
}

bool Console::Choose(std::string_view label, const std::string& choice) {
  const Option* option = Find(label, OptionKind::Picker);
  if (option == nullptr || std::ranges::find(option->choices, choice) == option->choices.end()) return false;
  const Core::Action<std::string> set = option->setText;
  set(choice);
  return true;
}

void Console::OnUpdate() {
  const Input* input = Input::TryCurrent();
  if (input != nullptr && (input->KeyPressed("F1") || input->KeyPressed("`"))) SetVisible(!visible);
}

void Console::Draw(Gui& gui) {
  if (!visible) return;
  std::erase_if(containers, [](const Core::Ref<OptionContainer>& listed) { return !listed; });
  const std::vector<std::string> categories = Categories();
  // The shown category may have vanished with its container; the first one then takes its place.
  if (std::ranges::find(categories, shownCategory) == categories.end())
    shownCategory = categories.empty() ? std::string() : categories.front();

  const float height = gui.ScreenSize().y - 2 * kTop;
  gui.Box({kLeft, kTop, kWidth, height}, "Debug options");
  const float left = kLeft + kPadding;
  const float inner = kWidth - 2 * kPadding;
  if (gui.Button({kLeft + kWidth - kPadding - 80, kTop + kPadding / 2, 80, kRow - 4}, "Close"))
    return SetVisible(false);
  float y = kTop + kRow + kPadding;
  if (categories.empty()) gui.Label({left, y, inner, kRow}, "No options");

  // The categories as tabs, in rows.
  for (std::size_t index = 0; index < categories.size(); index += kTabsInARow) {
    const std::size_t inRow = std::min(kTabsInARow, categories.size() - index);
    // The width assumes a full row, (700 - 4 * 5) / 6 = 113.3, so with 8 categories the two tabs
    // of the second row are as wide as those above.
    const float width = (inner - kGap * (kTabsInARow - 1)) / kTabsInARow;
    for (std::size_t column = 0; column < inRow; ++column) {
      const std::string& category = categories[index + column];
      const Rect area{left + column * (width + kGap), y, width, kRow};
      // Only a click on another tab counts; the options below are then gathered for the new
      // category in this same drawing, from its first page.
      if (gui.Toggle(area, category == shownCategory, category) && category != shownCategory) {
        shownCategory = category;
        firstShown = 0;
      }
    }
    y += kRow + kGap;
  }
  y += kGap;

  const std::vector<const Option*> options = OptionsOf(shownCategory);
  std::vector<Core::Action<>> pressed;
  if (firstShown >= options.size()) firstShown = 0;
  // A category longer than the panel shows a page of it at a time, the last row keeping the button that turns
  // to the next.
  const float bottom = kTop + height - kPadding;
  std::size_t index = firstShown;
  // Each row needs room for itself and for the button below. With a screen 600 high, `bottom` is
  // 16 + 568 - 10 = 574, so a row starts only where y < 518; it ends before 544 and the button
  // begins at 548.
  for (; index < options.size() && y + 2 * kRow + kGap < bottom; ++index) {
    const Option& option = *options[index];
    const Rect value{left + kLabelWidth + kGap, y, inner - kLabelWidth - kGap, kRow};
    switch (option.kind) {
      case OptionKind::ReadOnly:
        gui.Label({left, y, kLabelWidth, kRow}, option.label);
        gui.Label(value, option.text());
        break;
      case OptionKind::Toggle: {
        const bool on = option.isOn();
        if (gui.Toggle({left, y, inner, kRow}, on, option.label) != on) {
          // `on` is captured by value, so the setter gets the opposite of what was drawn, even if
          // an earlier queued action changes the state.
          pressed.push_back({this, [set = option.setOn, on] { set(!on); }});
        }
        break;
      }
      case OptionKind::Number: {
        gui.Label({left, y, kLabelWidth, kRow}, option.label);
        const double shown = option.number();
        const double typed = gui.NumberField(value, shown);
        if (typed != shown) pressed.push_back({this, [set = option.setNumber, typed] { set(typed); }});
        break;
      }
      case OptionKind::Text: {
        gui.Label({left, y, kLabelWidth, kRow}, option.label);
        const std::string shown = option.text();
        std::string typed = gui.TextField(value, shown);
        if (typed != shown) pressed.push_back({this, [set = option.setText, typed] { set(typed); }});
        break;
      }
      case OptionKind::Picker: {
        gui.Label({left, y, kLabelWidth, kRow}, option.label);
        const std::string shown = option.text();
        const std::size_t count = option.choices.size();
        const auto at = std::ranges::find(option.choices, shown);
        // A value that is not among the choices counts as the first, so the right button leads to
        // the second choice.
        const std::size_t picked = at == option.choices.end() ? 0 : at - option.choices.begin();
        const auto step = [&](std::size_t to) {
          pressed.push_back({this, [set = option.setText, choice = option.choices[to]] { set(choice); }});
        };
        // Adding `count` before subtracting keeps the unsigned value from wrapping: from 0 of 3
        // choices it gives (0 + 3 - 1) % 3 = 2, the last. The test of `count` keeps an empty list
        // from a division by zero.
        if (gui.Button({value.x, y, kRow, kRow}, "<") && count > 0) step((picked + count - 1) % count);
        gui.Label({value.x + kRow + kGap, y, value.width - 2 * (kRow + kGap), kRow}, shown);
        if (gui.Button({value.x + value.width - kRow, y, kRow, kRow}, ">") && count > 0)
          step((picked + 1) % count);
        break;
      }
      case OptionKind::Action: {
        // Buttons of one priority share a row.
        std::size_t last = index;
        // At most six neighbours in the sorted list join; an option of another kind between them
        // ends the row, and a seventh action starts a new one.
        while (last + 1 < options.size() && last + 1 - index < kButtonsInARow &&
               options[last + 1]->kind == OptionKind::Action &&
               options[last + 1]->sortPriority == option.sortPriority)
          ++last;
        const std::size_t count = last - index + 1;
        const float width = (inner - kGap * (count - 1)) / count;
        for (std::size_t column = 0; column < count; ++column) {
          const Option& button = *options[index + column];
          if (gui.Button({left + column * (width + kGap), y, width, kRow}, button.label))
            pressed.push_back(button.action);
        }
        // The loop's own step then moves past the whole row of buttons.
        index = last;
        break;
      }
    }
    y += kRow + kGap;
  }
  // With 30 plain rows of which 12 fit, pages start at 0, 12 and 24; after the last one the button
  // leads back to 0.
  if (index < options.size() || firstShown > 0) {
    if (gui.Button({left, bottom - kRow, inner, kRow}, "More options"))
      firstShown = index < options.size() ? index : 0;
  }
  // After the drawing, since an action may change the containers listed.
  for (const Core::Action<>& action : pressed) action();
}

void OptionsPage::AddOptionContainer(OptionContainer& container) {
  if (Console* console = Console::Shared()) console->AddOptionContainer(container);
}

void OptionsPage::RemoveOptionContainer(const OptionContainer& container) {
  // Checks first, since Instance would make a console merely to remove something from it.
  if (Console::Exists()) Console::Instance().RemoveOptionContainer(container);
}

}  // namespace Engine::Debug
