// A pop-up's parts by id: clicks become deep links with the values of other parts, and the pop-up goes.
#include <gmock/gmock.h>

#include "app/promotions/in_app_popup.h"
#include "app/promotions/installer.h"
#include "core/type_registry.h"
#include "engine/content/bundle.h"
#include "engine/content/template.h"
#include "support/engine/content.h"
#include "support/engine/scene_test.h"

namespace Qor::Refrain::InAppMessage {
namespace {

using Core::Value;

class PopUpWidgets : public Testing::SceneTest {
 protected:
  PopUpWidgets() {
    auto& types = container.Resolve<Core::TypeRegistry>();
    // The promotion types go into the registry before the YAML is packed against it, because the
    // YAML names InAppPopupComponent.
    Modules::RegisterPromotions(types);
    Engine::Node& node = Testing::PackYaml(R"(
Subject:
  size: [400, 300]
  InAppPopupComponent:
    inputfields:
      - {id: Code, inputField: Code, validationRegex: "^[0-9]+$",
         OnValidationSuccess: Send.SetActive(true), OnValidationFailed: Send.SetActive(false)}
    buttons: [{id: Send, button: Send}]
  children:
    Code: {use: InputField, at: [0, 60], size: [300, 60]}
    Send: {use: GreenButton, text: SEND, at: [0, -60]}
)",
                                           types)
                             ->Load<Engine::Template>("Subject")
                             ->Instantiate(&scene.Root(), &container);
    popup = node.Get<InAppPopupComponent>();
    Step();
    popup->RegisterForDeepLinkAction({&owner, [this](const Deeplink& link) { links.push_back(link); }});
    popup->OnHide.Add(&owner, [this](InAppPopupComponent&) { ++hidden; });
  }

  void Click() { popup->Buttons().at(0).button->onClick.Raise(); }
  void Type(const std::string& text) {
    popup->GameObject().Find("Code")->Get<Engine::InputField>()->SetText(text);
  }

  // This reference does not keep the pop-up alive: it turns false once the pop-up is destroyed,
  // which the dismiss test relies on.
  Core::Ref<InAppPopupComponent> popup;
  std::vector<Deeplink> links;
  int hidden = 0;
};

TEST_F(PopUpWidgets, AClickSendsTheTypedTextWhereItsActionNamesTheFieldAndEachClickItsOwn) {
  // A macro is replaced by the text of the field with exactly that id. ${<code>} differs in case
  // and ${<Nope>} names no field, so both stay as written. Nested maps are filled too.
  popup->Buttons().at(0).SetDeepLink(Value::Map({{"Type", "Redeem"},
                                                 {"Value", "${<Code>} ${<code>} ${<Nope>}"},
                                                 {"More", Value::Map({{"Code", "${<Code>}"}})}}));
  Type("1234");
  Click();
  Type("99");
  Click();
  ASSERT_EQ(links.size(), 2u);
  EXPECT_EQ(links[0].Id, "Send");
  EXPECT_EQ(links[0].Action["Value"], Value("1234 ${<code>} ${<Nope>}"));
  EXPECT_EQ(links[0].Action["More"]["Code"], Value("1234"));
  // Each click fills the authored action anew. Had the first click written 1234 into the stored
  // action, no macro would be left to become 99.
  EXPECT_EQ(links[1].Action["More"]["Code"], Value("99"));
}

// The content decides what a field's validation does: here the button shows only for digits.
TEST_F(PopUpWidgets, ATypedValueRunsTheFieldsAuthoredValidationCalls) {
  Engine::Node& send = *popup->GameObject().Find("Send");
  // 12a does not match ^[0-9]+$, so the failure call hides Send; 12 matches and the success call
  // shows it again.
  Type("12a");
  EXPECT_FALSE(send.ActiveSelf());
  Type("12");
  EXPECT_TRUE(send.ActiveSelf());
}

TEST_F(PopUpWidgets, ADismissLocksTheButtonsAtOnceAndEndsThePopUpHalfASecondLater) {
  popup->Dismiss(false);
  EXPECT_FALSE(popup->Buttons().at(0).button->IsInteractable());
  // The two steps bracket the half second: 0.4 is too early, and 0.4 + 0.2 = 0.6 is past it.
  StepSeconds(0.4);
  EXPECT_EQ(hidden, 0);
  StepSeconds(0.2);
  EXPECT_EQ(hidden, 1);
  EXPECT_FALSE(popup);
}

// A pop-up's art is its own: once it has gone, what no one else holds is let go of.
TEST_F(PopUpWidgets, APopUpThatHasGoneLetsGoOfTheArtThatNothingElseHolds) {
  const auto art = Testing::PackYaml("data: {badge: {text: sale}, kept: {text: store}}",
                                     container.Resolve<Core::TypeRegistry>());
  // The handle returned by Load is a temporary, so badge merely watches the asset, while kept
  // below holds on to its handle.
  Core::Ref<Engine::FileAsset> badge(art->Load<Engine::FileAsset>("badge").Get());
  const auto kept = art->Load<Engine::FileAsset>("kept");
  ASSERT_TRUE(badge);
  // Unlike Dismiss(false), this ends the pop-up within a single step.
  popup->Dismiss(true);
  Step();
  EXPECT_EQ(hidden, 1);
  EXPECT_FALSE(badge);
  // Getting the same object from a second load shows that the held asset was never released.
  EXPECT_EQ(art->Load<Engine::FileAsset>("kept").Get(), kept.Get());
}

}  // namespace
}  // namespace Qor::Refrain::InAppMessage
