#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/callback.h"
#include "core/event.h"
#include "engine/scene/scene_singleton.h"

namespace Engine {
class Gui;
}

namespace Engine::Debug {

enum class OptionKind { ReadOnly, Action, Toggle, Number, Text, Picker };

// One line of the console. Its values are read whenever the console shows it, so what it shows is never
// stale.
struct Option {
  // A label with a text beside it.
  static Option ReadOnly(std::string label, Core::Callback<std::string()> value, std::string category,
                         int sortPriority);
  // A button.
  static Option Action(std::string label, Core::Action<> action, std::string category, int sortPriority);
  static Option Toggle(std::string label, Core::Callback<bool()> value, Core::Action<bool> set,
                       std::string category, int sortPriority);
  // A field for a number.
  static Option Number(std::string label, Core::Callback<double()> value, Core::Action<double> set,
                       std::string category, int sortPriority);
  // A field for a line of text.
  static Option Text(std::string label, Core::Callback<std::string()> value, Core::Action<std::string> set,
                     std::string category, int sortPriority);
  // One of a list of names, stepped through with two arrows.
  static Option Picker(std::string label, std::vector<std::string> choices,
                       Core::Callback<std::string()> value, Core::Action<std::string> set,
                       std::string category, int sortPriority);

  OptionKind kind = OptionKind::ReadOnly;
  std::string label;
  std::string category;
  int sortPriority = 0;
  Core::Callback<std::string()> text;
  Core::Action<> action;
  Core::Callback<bool()> isOn;
  Core::Action<bool> setOn;
  Core::Callback<double()> number;
  Core::Action<double> setNumber;
  Core::Action<std::string> setText;
  std::vector<std::string> choices;
};

// Options that a page puts into the console, and takes out again, as one. The console lists a container for
// as long as it is added and alive.
class OptionContainer final : public Core::Object {
 public:
  void AddOption(Option option) { options.push_back(std::move(option)); }
  const std::vector<Option>& Options() const { return options; }
  bool IsEmpty() const { return options.empty(); }

 private:
  std::vector<Option> options;
};

// The console of debug options: a panel over the game, opened with F1 or the back-quote key, that lists the
// options of its containers grouped by category, one category at a time, each sorted by priority. There is
// one shared instance in a development build and none in a release build.
class Console final : public SceneSingleton<Console> {
 public:
  static void Describe(Core::TypeTable<Console>& type);

  // Null in a release build, and before there is a scene.
  static Console* Shared();

  bool IsVisible() const { return visible; }
  // Raises PanelVisibilityChanged when it changes.
  void SetVisible(bool isVisible);
  // With the flag: true when the panel is shown, false when it is hidden.
  Core::Event<bool> PanelVisibilityChanged;

  void AddOptionContainer(OptionContainer& container);
  void RemoveOptionContainer(const OptionContainer& container);

  // The categories of the listed options, in order of their names.
  std::vector<std::string> Categories() const;
  // The listed options of one category, by priority and then in the order they were added.
  std::vector<const Option*> OptionsOf(std::string_view category) const;
  // Runs the action, or turns the toggle over, of the first listed option with that label. False when there
  // is none.
  bool Press(std::string_view label);
  // Sets the number of the first listed number option with that label. False when there is none.
  bool SetNumber(std::string_view label, double value);
  // Fills in the first listed text field with that label. False when there is none.
  bool SetText(std::string_view label, const std::string& value);
  // Picks one of the choices of the first listed picker with that label. False when there is none, or the
  // picker has no such choice.
  bool Choose(std::string_view label, const std::string& choice);

 private:
  void OnCreateInstance() override;
  void OnUpdate() override;
  void Draw(Gui& gui);
  const Option* Find(std::string_view label, OptionKind kind) const;

  std::vector<Core::Ref<OptionContainer>> containers;
  std::string shownCategory;
  // The first option of the shown category's page.
  std::size_t firstShown = 0;
  bool visible = false;
};

// The base of a page of options: a service that makes its containers and hands them to the console. Every
// call does nothing where there is no console.
class OptionsPage : public Core::Object {
 protected:
  static Console* SharedConsole() { return Console::Shared(); }
  static void AddOptionContainer(OptionContainer& container);
  static void RemoveOptionContainer(const OptionContainer& container);
};

}  // namespace Engine::Debug
