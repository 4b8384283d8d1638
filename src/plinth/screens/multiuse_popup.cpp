/*
 * Fills the generic dialog from one parameter object and turns its buttons into callbacks.
 * OnCreate attaches the click handlers; SetParams then stores the parameters, picks the visible
 * parts and layout for the dialog type, writes the texts, takes in any content node and raises the
 * canvas. A click is reported to analytics, may start the close, and then runs its callback, while
 * the final Closed callback waits for the destruction of the view. The reconnect dialog is a
 * yes/no dialog with fixed texts.
 */
#include "plinth/screens/multiuse_popup.h"

#include "core/runtime.h"
#include "engine/ui/layout.h"
#include "plinth/analytics/signals.h"

namespace Plinth::ScreenManagement {
namespace {

// Each dialog of a run sorts above all earlier ones.
struct DialogLayers {
  int currentLayer = 0;
};

// Gives null for a missing button, which ShowDialogPart and WriteDialogText accept, so callers
// need no checks for optional parts.
Engine::Node* NodeOfDialogButton(const Core::Ref<Engine::Button>& button) {
  return button ? &button->GetNode() : nullptr;
}

void ShowDialogPart(Engine::Node* part, bool shown) {
  if (part != nullptr) part->SetActive(shown);
}

void WriteDialogText(Engine::Node* part, const std::string& text) {
  // Inactive labels are included because SetType may already have hidden the part that is being
  // written.
  auto* label = part != nullptr ? part->GetInChildren<Engine::Label>(Engine::Inactive::Include) : nullptr;
  if (label != nullptr) label->text = text;
}

}  // namespace

void PopupLayoutParams::Describe(Core::TypeTable<PopupLayoutParams>& type) {
  type.Field("LayoutGroupTopPadding", &PopupLayoutParams::LayoutGroupTopPadding)
      .Field("ParagraphSize", &PopupLayoutParams::ParagraphSize);
}

void MultiusePopUpView::Describe(Core::TypeTable<MultiusePopUpView>& type) {
  using Self = MultiusePopUpView;
  type.Base<PopupScreenView>()
      .Inject(&Self::Init)
      .Field("canvas", &Self::canvas)
      .Field("adLayout", &Self::adLayout)
      .Field("onlyTextLayout", &Self::onlyTextLayout)
      .Field("contentGroup", &Self::contentGroup)
      .Field("popUpTitle", &Self::popUpTitle)
      .Field("popUpTextArea", &Self::popUpTextArea)
      .Field("popUpInputText", &Self::popUpInputText)
      .Field("popUpFootNote", &Self::popUpFootNote)
      .Field("gameObjectContainer", &Self::gameObjectContainer)
      .Field("buttonNegative", &Self::buttonNegative)
      .Field("buttonPositive", &Self::buttonPositive)
      .Field("buttonSmall1", &Self::buttonSmall1)
      .Field("buttonSmall2", &Self::buttonSmall2)
      .Method("Close", &Self::Close);
}

void MultiusePopUpView::OnCreate() {
  // The handlers read params when the click comes, not when they are attached, so they may be
  // added before SetParams has run.
  const auto listen = [this](const Core::Ref<Engine::Button>& button, auto handler) {
    if (button) button->onClick.Add(this, handler);
  };
  listen(buttonNegative, [this] {
    CleanButtons();
    OnClick(params.NegativeButtonText, params.CloseOnClick, params.NegativeButtonClicked);
  });
  listen(buttonPositive, &MultiusePopUpView::OnPositiveClick);
  listen(buttonSmall1,
         [this] { OnClick(params.SmallButton1Text, params.CloseOnClick, params.SmallButton1Clicked); });
  listen(buttonSmall2,
         [this] { OnClick(params.SmallButton2Text, params.CloseOnClick, params.SmallButton2Clicked); });
  // Passes true instead of CloseOnClick, so this button closes even a dialog whose other buttons
  // leave it open.
  listen(CloseButton, [this] { OnClick("CloseButton", true, params.CloseButtonClicked); });
}

void MultiusePopUpView::SetParams(const std::any& paramsObject) {
  // The object must hold exactly a MultiusePopUpParams; any other content makes the cast throw
  // std::bad_any_cast.
  params = std::any_cast<MultiusePopUpParams>(paramsObject);
  bus->TryFire(Analytics::MultiusePopupShowSignal{params.Text});
  // Needs the whole of params in place, since the back button and the layout depend on more than
  // the type.
  SetType(params.Type);
  WriteTexts();
  ShowDialogPart(NodeOfDialogButton(CloseButton), params.HasSeparatedCloseButton);
  EmbedContent();
  // Adds to the authored order, so this is meant to run once for each dialog. With an authored
  // order of 100, the first dialog of a run gets 101 and the second 102.
  canvas->sortingOrder += ++Core::Runtime::Current().Local<DialogLayers>().currentLayer;
}

// Stores the type as well as showing its parts, so a later call also remaps the back button and
// lays the content out again. The positive button is left alone, as every type uses it.
void MultiusePopUpView::SetType(PopUpType type) {
  using enum PopUpType;
  params.Type = type;
  ShowDialogPart(NodeOfDialogButton(buttonNegative),
                 type == TwoButtons || type == ImageAndTwoButtons || type == TextInput);
  ShowDialogPart(NodeOfDialogButton(buttonSmall1), type == ThreeButtons);
  ShowDialogPart(NodeOfDialogButton(buttonSmall2), type == ThreeButtons);
  ShowDialogPart(popUpInputText.Get(), type == TextInput);
  MapBackButton();
  ApplyContentLayout();
}

// Chooses the button that the back key stands for. A yes/no dialog without a separate close button
// maps it to the negative button, so that back means no; a one-button dialog maps it to its only
// button.
void MultiusePopUpView::MapBackButton() {
  using enum PopUpType;
  if (params.HasSeparatedCloseButton || params.Type == ThreeButtons) {
    SetMappedBackButton(CloseButton);
  } else {
    const bool declines = params.Type == TwoButtons || params.Type == TextInput;
    SetMappedBackButton(declines ? buttonNegative : buttonPositive);
  }
}

void MultiusePopUpView::ApplyContentLayout() {
  // The node decides here, not the type: a TextAndImage dialog given no node gets the text-only
  // layout and a hidden container.
  const bool hasContent = static_cast<bool>(params.MiddleGameObject);
  const PopupLayoutParams& layout = hasContent ? adLayout : onlyTextLayout;
  ShowDialogPart(gameObjectContainer.Get(), hasContent);
  if (auto* column = contentGroup ? contentGroup->Get<Engine::VerticalLayout>() : nullptr) {
    column->padding.y = static_cast<float>(layout.LayoutGroupTopPadding);
  }
  if (popUpTextArea) popUpTextArea->SetSize(layout.ParagraphSize);
}

void MultiusePopUpView::WriteTexts() {
  WriteDialogText(popUpTitle.Get(), params.Title);
  WriteDialogText(popUpTextArea.Get(), params.Text);
  WriteDialogText(popUpFootNote.Get(), params.FootNote);
  WriteDialogText(NodeOfDialogButton(buttonPositive), params.PositiveButtonText);
  WriteDialogText(NodeOfDialogButton(buttonNegative), params.NegativeButtonText);
  WriteDialogText(NodeOfDialogButton(buttonSmall1), params.SmallButton1Text);
  WriteDialogText(NodeOfDialogButton(buttonSmall2), params.SmallButton2Text);
  // An empty paragraph gives its room in the column to the other parts.
  ShowDialogPart(popUpTextArea.Get(), !params.Text.empty());
  if (Engine::InputField* input = Input()) {
    input->SetText(params.InputText);
    if (input->placeholder) input->placeholder->text = params.InputTextPlaceholder;
  }
}

void MultiusePopUpView::EmbedContent() {
  if (!params.MiddleGameObject || !gameObjectContainer) return;
  Engine::Node& content = *params.MiddleGameObject;
  // Read before the move to the new parent, and set again after it, so that the content keeps
  // these values; the position then counts from the container.
  const Engine::Vec3 position = content.Position();
  const Engine::Quat rotation = content.Rotation();
  const float room = gameObjectContainer->Size().y;
  // Content is only ever shrunk, with both sides scaled alike: 400 by 600 in a room of 300 is
  // scaled by 0.5 to 200 by 300.
  if (gameObjectContainer->HasRect() && content.Size().y > room) {
    content.SetSize(content.Size() * (room / content.Size().y));
  }
  content.SetParent(gameObjectContainer.Get());
  content.SetLocalPosition(position);
  content.SetRotation(rotation);
}

Engine::InputField* MultiusePopUpView::Input() const {
  return popUpInputText ? popUpInputText->GetInChildren<Engine::InputField>(Engine::Inactive::Include)
                        : nullptr;
}

// The callback is taken by value, so it stays usable whatever the close does to params. The name
// may refer into params and is therefore used only before the close.
void MultiusePopUpView::OnClick(const std::string& buttonName, bool closes, Core::Action<> callback) {
  bus->TryFire(Analytics::MultiusePopupButtonClickedSignal{params.Text, buttonName});
  if (closes) Close();
  callback();
}

// The button's own callback runs before the one that receives the typed text. The field and params
// are read after OnClick, so the view has to outlive a close started there.
void MultiusePopUpView::OnPositiveClick() {
  OnClick(params.PositiveButtonText, params.CloseOnClick, params.PositiveButtonClicked);
  if (const Engine::InputField* input = Input()) params.InputTextCallback(input->Text());
}

void MultiusePopUpView::Close() {
  bus->TryFire(Analytics::MultiusePopupClosedSignal{params.Text});
  StartClosePopup();
}

void MultiusePopUpView::CleanButtons() {
  PopupScreenView::CleanButtons();
  for (const auto& button : {buttonNegative, buttonPositive, buttonSmall1, buttonSmall2}) {
    RemoveClickListeners(button);
  }
}

void MultiusePopUpView::OnDestroy() {
  // Skipped at shutdown, when the callback could reach objects that are already gone. The guard
  // lets the base clean-up run even if the callback fails.
  if (!Core::Runtime::Current().IsShuttingDown()) Core::Guarded(params.Closed);
  PopupScreenView::OnDestroy();
}

void ReconnectDialogService::ShowReconnectDialog(Core::Action<> reconnectCallback,
                                                 Core::Action<> cancelCallback, const std::string&,
                                                 const std::string&) {
  // The options leave enqueue at false, so the question does not wait behind queued popups.
  popupService.ShowYesNoDialog(
      "Connection error", "We're having some trouble connecting to our servers. Would you like to retry?",
      "Retry", "Cancel", {.yesCallback = reconnectCallback, .noCallback = cancelCallback});
}

}  // namespace Plinth::ScreenManagement
