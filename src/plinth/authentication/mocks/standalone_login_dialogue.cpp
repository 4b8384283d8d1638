#include "plinth/authentication/mocks/standalone_login_dialogue.h"

#include "core/format.h"
#include "engine/device/device.h"
#include "engine/ui/layout.h"
#include "engine/ui/scroll_view.h"

namespace Plinth::Authentication::Mocks {
namespace {

// A tenth of the screen's height; the panel is nine such rows high.
constexpr float kPickerRowHeight = 72;
constexpr float kPickerRows = 9;

Engine::Node& AddPickerArea(Engine::Node& parent, std::string name, Engine::Vec2 min = {0, 0},
                            Engine::Vec2 max = {1, 1}) {
  Engine::Node& area = parent.CreateChild(std::move(name));
  area.SetAnchors(min, max);
  area.SetExtraSize({-8, -8});
  return area;
}

Engine::Node& AddPickerRows(Engine::Node& panel, std::string name, float first, float count) {
  return AddPickerArea(panel, std::move(name), {0, 1 - (first + count) / kPickerRows},
                       {1, 1 - first / kPickerRows});
}

Engine::Label& AddPickerLabel(Engine::Node& parent, std::string text) {
  Engine::Label& label = AddPickerArea(parent, "Text").Add<Engine::Label>();
  label.text = std::move(text);
  label.size = WeftStandaloneLoginDialogue::FONT_SIZE;
  label.richText = false;
  return label;
}

Engine::Button& MakePickerButton(Engine::Node& node, std::string text) {
  node.Add<Engine::Image>().color = {0.3f, 0.3f, 0.35f, 1};
  AddPickerLabel(node, std::move(text));
  return node.Add<Engine::Button>();
}

}  // namespace

void WeftStandaloneLoginDialogue::OnCreate() {
  Engine::Node& screen = AddPickerArea(GetNode(), "TestUserPicker");
  panel = screen;
  screen.Add<Engine::Canvas>().sortingLayer = Engine::SortLayer::UI;
  group = screen.Add<Engine::Group>();

  Engine::Node& box = AddPickerArea(screen, "Box", {0.15f, 0.05f}, {0.85f, 0.95f});
  box.Add<Engine::Image>().color = {0.1f, 0.1f, 0.12f, 0.95f};
  AddPickerLabel(AddPickerRows(box, "Title", 0, 1), "Select or write your test user number:");
  AddEntryRow(AddPickerRows(box, "Entry", 1, 1));
  AddUserList(AddPickerRows(box, "Users", 2, 5));
  errorLabel = AddPickerLabel(AddPickerRows(box, "Error", 7, 2), "");
}

void WeftStandaloneLoginDialogue::AddEntryRow(Engine::Node& row) {
  Engine::Node& number = AddPickerArea(row, "Number", {0, 0}, {0.6f, 1});
  number.Add<Engine::Image>().color = Engine::Color::Black();
  Engine::Label& shown = AddPickerLabel(number, "");
  const Core::Ref<Engine::InputField> field = number.Add<Engine::InputField>();
  field->label = shown;
  field->SetText(Engine::Device::Current().preferences.GetString(PLAYER_PREFS_KEY, "1000"));

  Engine::Button& login = MakePickerButton(AddPickerArea(row, "Login", {0.6f, 0}, {1, 1}), "Login");
  login.onClick.Add(this, [this, field] { ProceedLogin(field->Text()); });
}

void WeftStandaloneLoginDialogue::AddUserList(Engine::Node& viewport) {
  Engine::Node& list = AddPickerArea(viewport, "List", {0, 1}, {1, 1});
  list.SetPivot({0.5f, 1});
  auto& column = list.Add<Engine::VerticalLayout>();
  column.spacing = 4;
  column.stretch = true;
  column.fitHeight = true;
  for (int index = 0; index < TEST_USER_COUNT; ++index) {
    const std::string number = std::to_string(TEST_USER_COUNT_BASE + index);
    Engine::Node& item = list.CreateChild("User" + number);
    item.SetSize({0, kPickerRowHeight});
    MakePickerButton(item, number).onClick.Add(this, [this, number] { ProceedLogin(number); });
  }
  viewport.Add<Engine::Clip>();
  viewport.Add<Engine::ScrollView>().content = list;
}

void WeftStandaloneLoginDialogue::OnDestroy() {
  if (panel) panel->Destroy();
}

void WeftStandaloneLoginDialogue::ProceedLogin(const std::string& number) {
  SetState(false, "");
  Engine::Preferences& preferences = Engine::Device::Current().preferences;
  preferences.SetString(PLAYER_PREFS_KEY, number);
  preferences.Save();
  LoginPressed.Raise(TEST_USER_PREFIX + number);
}

void WeftStandaloneLoginDialogue::ShowError(const Weft::SDK::WeftError& error) {
  SetState(true, Core::Format("ERROR: {0} - {1}", error.code, error.message));
}

void WeftStandaloneLoginDialogue::SetState(bool isGuiEnabled, const std::string& errorText) {
  group->interactable = isGuiEnabled;
  errorLabel->text = errorText;
}

}  // namespace Plinth::Authentication::Mocks
