// The on-screen controls that force spins and reel stops.
#pragma once

#include <string>

#include "engine/content/template.h"
#include "engine/ui/input_field.h"
#include "slots/debug/force_reel_pm.h"
#include "slots/reels/reels_model.h"
#include "slots/reels/spin_scheduler.h"

namespace Qor::Slots::Debug {

// A button that turns green while it is the chosen one.
class ForceChoiceView : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<ForceChoiceView>& type);

  bool Selected() const { return selected; }
  void SetSelected(bool value);

  Core::Event<> Clicked;
  std::string extraArgs;

 protected:
  virtual void Highlight(Engine::WidgetColors& colors) const;

 private:
  void OnCreate() override;

  Core::Ref<Engine::Button> button;
  Engine::WidgetColors unselectedColors;
  bool selected = false;
};

class ForceReelButtonView final : public ForceChoiceView {
 public:
  static void Describe(Core::TypeTable<ForceReelButtonView>& type);

  void SetLabel(const std::string& label) { textField->text = label; }

  std::string value;

 private:
  void Highlight(Engine::WidgetColors& colors) const override;

  Core::Ref<Engine::Label> textField;
};

// For stops that the tester types.
class ForceCustomReelButtonView final : public ForceChoiceView {
 public:
  static void Describe(Core::TypeTable<ForceCustomReelButtonView>& type);

  std::string Value() const { return inputField->Text(); }
  void SetReelStops(const std::string& text) { inputField->SetText(text); }

 private:
  Core::Ref<Engine::InputField> inputField;
};

// Lists "RANDOM", the free-text entry, and the game's configured debug spins.
class ForceReelsDebugView final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<ForceReelsDebugView>& type);
  void Init(IForceReelPM& forceReelPM);

  void SetCustomReelStops(const std::string& reelStops);

 private:
  ForceReelButtonView& AddButton(const std::string& label, const std::string& value = {});
  void AddCustomPanel();
  void Select(ForceChoiceView& choice);

  Core::Own<Engine::Template> buttonPrefab;
  Core::Own<Engine::Template> customButtonPrefab;
  Core::Ref<Engine::Node> buttonsContainer;

  Core::Ref<IForceReelPM> pm;
  Core::Ref<ForceChoiceView> selectedChoice;
  Core::Ref<ForceCustomReelButtonView> customPanel;
};

// Moves the reels to typed stops at once, without a spin.
class DebugForceReels final : public Engine::Component {
 public:
  static void Describe(Core::TypeTable<DebugForceReels>& type);
  void Init(ISpinScheduler& scheduler, IReelsModel& reels) {
    spinScheduler = scheduler;
    reelsModel = reels;
  }

  // Throws unless the text is integers between commas. Stops for some of the reels only move none: the list
  // needs one stop for each reel.
  void ForceReels();

 private:
  Core::Ref<Engine::InputField> reelStopsString;
  Core::Ref<ISpinScheduler> spinScheduler;
  Core::Ref<IReelsModel> reelsModel;
};

// Throws for anything but integers between commas.
std::vector<int> ParseIntegerList(const std::string& text);

}  // namespace Qor::Slots::Debug
