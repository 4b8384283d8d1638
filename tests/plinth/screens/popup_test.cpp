/*
 * These tests cover modal popups: the queue that shows them in turn, the dialogs that can lie
 * above it, the back key, and the presenters and commands bound to them. Callbacks write short
 * notes into `heard`, whose order is then compared with the expected course of events. Popups need
 * time to open and close, so a test settles before it looks at the result. The shared signs of an
 * open popup are the dark overlay and the modal state, and both must be gone when the last one
 * closes.
 */
#include <gmock/gmock.h>

#include "engine/render/canvas.h"
#include "plinth/views/command.h"
#include "plinth/views/view.h"
#include "support/plinth/screens_test.h"

namespace {

using namespace Plinth::ScreenManagement;
using namespace Qor::Brightwell::Views;
using ::testing::ElementsAre;

using Notes = std::vector<std::string>;

class PrizeView final : public BaseDialogViewOf<std::string> {};

class PrizePresenter final : public BaseDialogPresenter<PrizeView> {
 public:
  explicit PrizePresenter(Notes& notes) : notes(notes) {}

  // Data is optional and is empty when the popup was given something other than a string.
  void Initialized() override { notes.push_back("initialized " + View->Data.value_or("nothing")); }
  void Start() override { notes.push_back("start"); }
  void DialogOpened() override { notes.push_back("opened"); }
  void Dispose() override { notes.push_back("dispose"); }

 private:
  Notes& notes;
};

class PopupTest : public Testing::ScreensTest {
 protected:
  PopupTest()
      : ScreensTest([](Core::TypeRegistry& registry) {
          // The content below names PrizeView, so the type has to be registered before the bundle
          // is loaded.
          RegisterFramework(registry);
          registry.Add<PrizeView>();
        }) {
    LoadBundle("popups", R"(
$item: {repeat: [One, Two, Three], extends: ModalPopup, title: $item}
Prize: {extends: ModalPopup, view: PrizeView}
Lobby: {use: ScreenCanvas, ExitAppWithBackButton: , children: {Back: {use: Backdrop}}}
)");
  }

  Core::Action<> Note(std::string text) {
    // The text is captured by value, since the callback runs long after the caller's string is
    // gone.
    return {&owner, [this, text] { heard.push_back(text); }};
  }
  void Enqueue(const std::string& id) {
    // A leading slash marks closing, so "One", "/One" reads as shown and then closed.
    Popups().ShowModalScreen(id, {.screenShownCallback = Note(id), .screenClosedCallback = Note("/" + id)});
  }
  bool IsDimmed() const { return scene.FindByName("DarkOverlay") != nullptr; }
  void Settle() { StepSeconds(0.6); }

  Notes heard;
};

// "Missing" has no content. It is not shown, but its closed callback still runs and the queue
// moves on; otherwise whoever waits for it, and the popups behind it, would be stuck.
TEST_F(PopupTest, QueuedPopupsShowOneAtATimeInOrder) {
  std::vector<bool> modalStates;
  Model().ModalStateChanged.Add(&owner, [&](bool isModal) { modalStates.push_back(isModal); });
  for (const char* id : {"One", "Missing", "Two", "Three"}) Enqueue(id);
  for (const char* id : {"One", "Two", "Three"}) {
    Settle();
    EXPECT_THAT(Texts(), ElementsAre(id));
    EXPECT_EQ(Model().CurrentQueuedPopupId(), id);
    EXPECT_TRUE(IsDimmed());
    Tap("CloseButton");
  }
  Settle();
  EXPECT_THAT(heard, ElementsAre("One", "/One", "/Missing", "Two", "/Two", "Three", "/Three"));
  // The modal state stays true between popups: one change at the start and one at the end, with no
  // flicker as each gives way to the next.
  EXPECT_THAT(modalStates, ElementsAre(true, false));
  EXPECT_FALSE(IsDimmed() || Model().SpinnerActive());
  EXPECT_TRUE(TakeError("Asset path for id missing is not found"));
}

// The back key goes to the topmost popup and counts as "no" on the dialog. "One" stays open
// beneath it, with the overlay back behind it at 999, and takes the second press.
TEST_F(PopupTest, ADialogCoversAQueuedPopupAndTakesTheBackKey) {
  Enqueue("One");
  Popups().ShowYesNoDialog("Connection error",
                           "We're having some trouble connecting. Would you like to retry?", "Retry",
                           "Cancel", {.yesCallback = Note("yes"), .noCallback = Note("no")});
  Settle();
  Shot("dialog_two_buttons");
  PressBack();
  Settle();
  EXPECT_THAT(heard, ElementsAre("One", "no"));
  EXPECT_EQ(scene.FindByName("DarkOverlay")->Require<Engine::Canvas>().sortingOrder, 999);
  PressBack();
  Settle();
  EXPECT_FALSE(IsDimmed() || Model().ModalState());
}

TEST_F(PopupTest, AScreenClosesPopupsAndEmptiesTheQueue) {
  Enqueue("One");
  Enqueue("Two");
  Settle();
  EXPECT_TRUE(Popups().IsEnqueued("Two"));
  ShowScreen("Lobby");
  Settle();
  // "Two" was still waiting, so it is dropped without a callback; "One" was showing and is told
  // that it closed.
  EXPECT_THAT(heard, ElementsAre("One", "/One"));
  EXPECT_FALSE(IsDimmed() || Model().ModalState() || Model().AreModalScreensWaiting());
}

TEST_F(PopupTest, DialogsReportTheirButtonsOnce) {
  ShowScreen("Lobby");
  Popups().ShowMessageDialog("Hi", "There",
                             {.onClose = Note("closed"), .showSpinner = false, .onClick = Note("ok")});
  Settle();
  Tap("OK");
  // A second tap while the dialog is closing must not report again, whether or not it finds the
  // button.
  robot.TryTap("OK");
  Settle();
  Popups().ShowThreeOptionsDialog("Enjoying it?", "Tell us", "Never", "Rate", "Later",
                                  {.small2Callback = Note("later")});
  Settle();
  Shot("dialog_three_buttons");
  // The back key and the button together must yield a single "later".
  PressBack();
  Tap("Later");
  Settle();
  Popups().ShowInputDialog("Your name",
                           {.originalInputText = "Ann",
                            .confirmButtonText = "Save",
                            .cancelButtonText = "Cancel",
                            .inputTextCallback = {&owner, [&](std::string text) { heard.push_back(text); }}});
  Settle();
  Shot("dialog_input");
  // The text was not edited, so the original "Ann" comes back.
  Tap("Save");
  EXPECT_THAT(heard, ElementsAre("ok", "closed", "later", "Ann"));
}

// The picture is scaled in proportion: 680x340 becomes 340x170, half of both sides.
TEST_F(PopupTest, ContentShrinksToFitTheDialog) {
  Engine::Node& content = scene.CreateNode("Picture");
  content.SetSize({680, 340});
  content.Add<Engine::Image>();
  Popups().ShowContainerDialog("Look", "A picture", "Nice", &content, {.OnClose = Note("closed")});
  Settle();
  Shot("dialog_content");
  EXPECT_EQ(content.Size(), Engine::Vec2(340, 170));
  PressBack();
  Settle();
  EXPECT_THAT(heard, ElementsAre("closed"));
}

// The first press asks, and Play dismisses the question. The next press must therefore ask again
// rather than quit, and the press after that, with the question open, leaves the app.
TEST_F(PopupTest, TheBackKeyAsksBeforeLeaving) {
  ShowScreen("Lobby");
  PressBack();
  Tap("Play");
  Settle();
  PressBack();
  Settle();
  EXPECT_FALSE(app.GetDevice().IsQuitting());
  PressBack();
  EXPECT_TRUE(app.GetDevice().IsQuitting());
}

TEST_F(PopupTest, APresenterFollowsItsDialog) {
  // The presenter takes its notes by reference through the container, so the binding has to exist
  // before a popup creates one.
  container.BindReference(heard);
  BindViewToPresenter<PrizeView, PrizePresenter>(container);
  ShowPopup("Prize", std::string("gold"));
  Tap("CloseButton");
  Settle();
  // A number does not fit a view of strings; the dialog opens all the same, without data.
  ShowPopup("Prize", 5);
  // Compared while the second dialog is still open, so its "dispose" is not in the list.
  EXPECT_THAT(heard, ElementsAre("initialized gold", "start", "opened", "dispose", "initialized nothing",
                                 "start", "opened"));
  Popups().CloseAllModalScreens();
  Step();
}

struct RingSignal {
  std::string text;
};

class RingCommand final : public Qor::Brightwell::Commands::BaseCommand<RingSignal> {
 public:
  explicit RingCommand(Notes& notes) : notes(notes) {}
  // `said` grows with each call on the same object. A reused command would note "ab" for the
  // second signal, so "b" proves that a new one was made.
  void Execute(const RingSignal& signal) override { notes.push_back(said += signal.text); }

 private:
  Notes& notes;
  std::string said;
};

TEST_F(PopupTest, EachSignalRunsANewCommand) {
  container.BindReference(heard);
  Qor::Brightwell::Commands::BindSignalToCommand<RingSignal, RingCommand>(container);
  container.Signals().Fire(RingSignal{"a"});
  container.Signals().Fire(RingSignal{"b"});
  EXPECT_THAT(heard, ElementsAre("a", "b"));
}

}  // namespace
