#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/content/asset.h"
#include "engine/content/template.h"
#include "engine/render/label.h"
#include "engine/scene/component.h"
#include "slots/message_display/message_display.h"

// The title's message bar: a line of text, or a line of text in front of a row of symbol icons.
namespace Qor::Slots::YarrowPlains {

struct MessageIcon {
  static void Describe(Core::TypeTable<MessageIcon>& type);
  std::string id;
  Core::Own<Engine::Template> picture;
};

// The slot that holds one icon, and the picture of each symbol.
class IconsSetup final : public Engine::Asset {
 public:
  static void Describe(Core::TypeTable<IconsSetup>& type);
  // Throws for an id that two icons share.
  void OnLoaded() override;
  // None for an id without an icon.
  const Engine::Template* PictureOf(const std::string& id) const;

  Core::Own<Engine::Template> iconContainer;
  std::vector<MessageIcon> messageIcons;

 private:
  std::map<std::string, const Engine::Template*> byId;
};

struct TextMessageMode {
  static void Describe(Core::TypeTable<TextMessageMode>& type);
  Core::Ref<Engine::Node> root;
  Core::Ref<Engine::Label> messageText;
};

struct IconsMessageMode {
  static void Describe(Core::TypeTable<IconsMessageMode>& type);
  Core::Ref<Engine::Node> root;
  Core::Ref<Engine::Label> messageText;
  Core::Ref<Engine::Node> iconsRoot;
  Core::Own<IconsSetup> iconsSetup;
  std::vector<Core::Ref<Engine::Node>> icons;
};

class YarrowPlainsMessageDisplayView final : public Engine::Component,
                                             public MessageDisplay::IMessageDisplayView {
 public:
  static constexpr char DEFAULT[] = "Default";

  static void Describe(Core::TypeTable<YarrowPlainsMessageDisplayView>& type);
  void Init(MessageDisplay::IMessageDisplayPresenter& presenter);

  void Show(const std::string& message) override;
  void Clear() override;
  // Icons of a second message without a clear between go after those already shown.
  void ShowWithIcons(const std::string& message, const std::vector<std::string>& iconsIds) override;
  void DisableLastMode();

  const IconsMessageMode& IconsMode() const { return textWithIconsMode; }

 private:
  enum class Mode { None, Text, Icons };
  Engine::Node* RootOf(Mode mode) const;
  void SwitchTo(Mode mode);

  std::string id = DEFAULT;
  TextMessageMode onlyTextMode;
  IconsMessageMode textWithIconsMode;
  Mode currentMode = Mode::None;
};

}  // namespace Qor::Slots::YarrowPlains
