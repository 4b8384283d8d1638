/*
 * Shows messages either as plain text or as text with icons, each mode under its own root node.
 * Showing a message fills in the mode's content first and then switches to its root, so at most
 * one mode is meant to be visible. Clearing empties the content, while disabling hides the root;
 * both leave the current mode as it is. Icon pictures are found by id in a map built when the
 * setup is loaded.
 */
#include "games/yarrow_plains/message_bar.h"

#include <stdexcept>

#include "core/text.h"

namespace Qor::Slots::YarrowPlains {
namespace {

// An authored "\n" breaks the line.
std::string WithLineBreaks(const std::string& message) {
  // Searches for the two characters backslash and n, as typed in a text, and puts one real line
  // feed in their place.
  return Core::Replace(message, "\\n", "\n");
}

}  // namespace

void MessageIcon::Describe(Core::TypeTable<MessageIcon>& type) {
  type.Field("id", &MessageIcon::id).Field("picture", &MessageIcon::picture);
}

void IconsSetup::Describe(Core::TypeTable<IconsSetup>& type) {
  type.Field("iconContainer", &IconsSetup::iconContainer).Field("messageIcons", &IconsSetup::messageIcons);
}

// PictureOf reads only byId, so icons can't be found until this has run. Clearing first lets it
// run again without taking its own earlier entries for duplicates.
void IconsSetup::OnLoaded() {
  byId.clear();
  for (const MessageIcon& icon : messageIcons) {
    if (!byId.emplace(icon.id, icon.picture.Get()).second)
      throw std::invalid_argument("Two message icons have the id " + icon.id);
  }
}

const Engine::Template* IconsSetup::PictureOf(const std::string& id) const {
  const auto found = byId.find(id);
  return found == byId.end() ? nullptr : found->second;
}

void TextMessageMode::Describe(Core::TypeTable<TextMessageMode>& type) {
  type.Field("root", &TextMessageMode::root).Field("messageText", &TextMessageMode::messageText);
}

void IconsMessageMode::Describe(Core::TypeTable<IconsMessageMode>& type) {
  type.Field("root", &IconsMessageMode::root)
      .Field("messageText", &IconsMessageMode::messageText)
      .Field("iconsRoot", &IconsMessageMode::iconsRoot)
      .Field("iconsSetup", &IconsMessageMode::iconsSetup);
}

void YarrowPlainsMessageDisplayView::Describe(Core::TypeTable<YarrowPlainsMessageDisplayView>& type) {
  using Self = YarrowPlainsMessageDisplayView;
  type.Base<Component>()
      .Inject(&Self::Init)
      .Method("DisableLastMode", &Self::DisableLastMode)
      .Field("id", &Self::id)
      .Field("onlyTextMode", &Self::onlyTextMode)
      .Field("textWithIconsMode", &Self::textWithIconsMode);
}

void YarrowPlainsMessageDisplayView::Init(MessageDisplay::IMessageDisplayPresenter& presenter) {
  if (onlyTextMode.root) onlyTextMode.root->SetActive(false);
  if (textWithIconsMode.root) textWithIconsMode.root->SetActive(false);
  // Registered last, so that a message shown during registration isn't hidden again by the lines
  // above.
  presenter.RegisterView(*this, id);
}

Engine::Node* YarrowPlainsMessageDisplayView::RootOf(Mode mode) const {
  switch (mode) {
    case Mode::Text:
      return onlyTextMode.root.Get();
    case Mode::Icons:
      return textWithIconsMode.root.Get();
    case Mode::None:
      break;
  }
  return nullptr;
}

// Switching to the mode already current turns its root off and on again, which also brings it back
// after DisableLastMode.
void YarrowPlainsMessageDisplayView::SwitchTo(Mode mode) {
  if (Engine::Node* root = RootOf(currentMode)) root->SetActive(false);
  currentMode = mode;
  if (Engine::Node* root = RootOf(currentMode)) root->SetActive(true);
}

void YarrowPlainsMessageDisplayView::Show(const std::string& message) {
  if (onlyTextMode.messageText) onlyTextMode.messageText->text = WithLineBreaks(message);
  SwitchTo(Mode::Text);
}

void YarrowPlainsMessageDisplayView::ShowWithIcons(const std::string& message,
                                                   const std::vector<std::string>& iconsIds) {
  IconsMessageMode& mode = textWithIconsMode;
  if (mode.messageText) mode.messageText->text = WithLineBreaks(message);
  const IconsSetup* setup = mode.iconsSetup.Get();
  if (setup != nullptr && setup->iconContainer && mode.iconsRoot) {
    for (const std::string& iconId : iconsIds) {
      const Engine::Template* picture = setup->PictureOf(iconId);
      if (picture == nullptr) throw std::invalid_argument("No message icon has the id " + iconId);
      // The picture is placed inside the slot, and only the slot is remembered, as the node for
      // Clear to destroy. Slots add up over repeated calls until then.
      Engine::Node& slot = setup->iconContainer->Instantiate(mode.iconsRoot.Get());
      picture->Instantiate(&slot);
      mode.icons.emplace_back(slot);
    }
  }
  // The text stays in front of the icons.
  if (mode.messageText) {
    Engine::Node& label = mode.messageText->GetNode();
    // Done after the icons are made, since they may raise the child count. With 4 children the
    // label moves to index 3, the last.
    if (label.Parent() != nullptr) label.SetSiblingIndex(label.Parent()->ChildCount() - 1);
  }
  SwitchTo(Mode::Icons);
}

// The root stays active and currentMode is kept; only the content of the current mode is emptied.
void YarrowPlainsMessageDisplayView::Clear() {
  switch (currentMode) {
    case Mode::Text:
      if (onlyTextMode.messageText) onlyTextMode.messageText->text.clear();
      break;
    case Mode::Icons:
      if (textWithIconsMode.messageText) textWithIconsMode.messageText->text.clear();
      for (const Core::Ref<Engine::Node>& icon : textWithIconsMode.icons)
        if (icon) icon->Destroy();
      textWithIconsMode.icons.clear();
      break;
    case Mode::None:
      break;
  }
}

// currentMode is kept, so a later Clear still knows which text and icons to remove.
void YarrowPlainsMessageDisplayView::DisableLastMode() {
  if (Engine::Node* root = RootOf(currentMode)) root->SetActive(false);
}

}  // namespace Qor::Slots::YarrowPlains
