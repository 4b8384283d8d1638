// What the round shows and sounds around its rules: the celebration messages, the word animations, the
// puzzle piece, the sounds and the ball caller's voice.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/build.h"
#include "engine/audio/sound_clip.h"
#include "engine/audio/sound_source.h"
#include "engine/render/label.h"
#include "games/juniper_bingo/audio.h"
#include "games/juniper_bingo/basket.h"
#include "games/juniper_bingo/card_manager.h"
#include "games/juniper_bingo/cards.h"
#include "games/juniper_bingo/control.h"
#include "games/juniper_bingo/effects.h"
#include "games/juniper_bingo/messages.h"
#include "games/juniper_bingo/queue.h"
#include "games/juniper_bingo/register.h"
#include "games/juniper_bingo/score.h"
#include "games/juniper_bingo/screens.h"
#include "games/shared/event_manager.h"
#include "support/engine/content.h"
#include "support/engine/scene_test.h"

namespace Games::JuniperBingo {
namespace {

// Records the events of the names it is given, with what the tests look at.
class Watcher final : public Core::Object, public IBingoEventListener {
 public:
  explicit Watcher(std::initializer_list<std::string_view> names) { ListenFor(*this, names); }
  bool HandleEvent(const IBingoEvent& evt) override {
    seen.push_back(evt.GetName());
    if (const auto* sound = dynamic_cast<const BingoPlayAudioEvent*>(&evt))
      sounds.push_back(sound->SoundClip);
    if (const auto* ball = dynamic_cast<const BingoNewBallEvent*>(&evt)) delays.push_back(ball->Delay);
    if (const auto* pause = dynamic_cast<const BingoPauseMusicEvent*>(&evt)) music.push_back(pause->Pause);
    if (const auto* more = dynamic_cast<const BingoContinueGameEvent*>(&evt))
      balls.push_back(more->AdditionalBalls);
    if (const auto* pick = dynamic_cast<const BingoBallPickEvent*>(&evt)) {
      picks.push_back(pick->BallPicked->number);
      EXPECT_TRUE(!pick->AutoSelect && !pick->Preview && pick->CallBall);
    }
    if (const auto* bingo = dynamic_cast<const BingoGotBingoEvent*>(&evt))
      bingos.push_back({bingo->Card ? bingo->Card->cardNumber : 0, bingo->BingoStyle});
    return false;
  }
  bool CleanupListeners() override { return true; }
  std::int32_t Count(std::string_view name) const {
    return static_cast<std::int32_t>(std::ranges::count(seen, name));
  }
  void HearAddPiece(const Shared::EventParams& param) {
    pieces.push_back(param.size() == 2 ? param[0].ToText() + " " + param[1].ToText() : "?");
  }

  std::vector<std::string> seen;
  std::vector<std::string> sounds;
  std::vector<float> delays;
  std::vector<bool> music;
  std::vector<std::int32_t> balls;
  std::vector<std::string> pieces;
  std::vector<std::int32_t> picks;
  std::vector<std::pair<std::int32_t, std::int32_t>> bingos;
};

class SilentMixer final : public Core::Object, public Qor::Services::AudioManager::IAudioManagerService {
 public:
  Core::Ref<Engine::MixerGroup> GetAudioMixerGroup(const std::string&) const override { return {}; }
};

class Presentation : public Testing::SceneTest {
 protected:
  Presentation() {
    game.Add<BingoEventManager>();
    scores = &game.Add<BingoScoreCalculator>();
    scores->bingoMultipliers = {4, 12, 40};
    scores->cardValue = 1000;
    Register(container.Resolve<Core::TypeRegistry>());
  }
  ~Presentation() override {
    if (const Core::Ref<Engine::Node> alive = gameRef) alive->Destroy();
  }

  // The texts of the labels below a node, in child order.
  static std::vector<std::string> TextsBelow(const Engine::Node& node) {
    std::vector<std::string> texts;
    for (const Engine::Label* label : node.GetAllInChildren<Engine::Label>()) texts.push_back(label->text);
    return texts;
  }
  // The clip that the caller or an effects player is sounding now, or null.
  static const Engine::SoundClip* Sounding() {
    const Engine::Node* shot = Engine::Scene::Current().FindByName("One shot audio");
    const auto* source = shot == nullptr ? nullptr : shot->Get<Engine::SoundSource>();
    return source == nullptr ? nullptr : source->Clip().Get();
  }

  Engine::Node& game = scene.CreateNode("Game");
  Core::Ref<Engine::Node> gameRef = &game;
  BingoScoreCalculator* scores = nullptr;
  SilentMixer mixer;
};

// In dynamic mode a bingo in the round reads its count over its card. At the end of the round only the cards
// with bingos are summed up, with their winnings, 3 s apart; then the total shows for its delay before the
// results, which clear every message.
TEST_F(Presentation, TheEndOfARoundSumsUpOnlyTheCardsWithBingosThenShowsTheirTotal) {
  const auto bundle = Testing::PackYaml(
      "Plain:\n"
      "  children:\n"
      "    Count: {Label: {}}\n"
      "Won:\n"
      "  children:\n"
      "    Count: {Label: {}}\n"
      "    Tokens: {Label: {}}\n"
      "Total:\n"
      "  children:\n"
      "    Count: {Label: {}}\n",
      container.Resolve<Core::TypeRegistry>());
  auto& manager = game.CreateChild("Cards").Add<BingoCardManager>();
  std::vector<BingoCard*> cards;
  for (std::int32_t number = 1; number <= 3; ++number) {
    BingoCard& card = manager.GetNode().CreateChild("Card" + std::to_string(number)).Add<BingoCard>();
    card.cardNumber = number;
    cards.push_back(&card);
  }
  auto& display = game.CreateChild("Messages").Add<BingoMessageDisplay>();
  display.hasEndGameAnimation = true;
  display.dynamicMessages = true;
  display.dynamicSplash = bundle->Load<Engine::Template>("Plain");
  display.dynamicSplashWithTokenWinnings = bundle->Load<Engine::Template>("Won");
  display.totalBingosSplash = bundle->Load<Engine::Template>("Total");
  display.totalBingosSplashDelay = 1.5f;
  Watcher events{BingoGameResultsEvent::Name(), BingoPlayAudioEvent::Name()};
  Step();
  scores->ResetScores();
  manager.cardList.assign(cards.begin(), cards.end());

  Trigger(BingoGotBingoEvent(1, cards[0]));
  EXPECT_EQ(TextsBelow(cards[0]->GetNode()), (std::vector<std::string>{"1 BINGO!"}));
  StepSeconds(5.1);
  EXPECT_TRUE(TextsBelow(game).empty()) << "a message without a clip shows for 5 s";

  // The round's score has only the second card's two bingos.
  scores->ResetScores();
  scores->ProcessBingoForCard(2, 2);
  Trigger(BingoGameEndAnimationEvent());
  EXPECT_EQ(TextsBelow(cards[1]->GetNode()), (std::vector<std::string>{"2 BINGOS!", "+12,000"}));
  EXPECT_EQ(TextsBelow(game).size(), 2u) << "the cards without a bingo take no summary";
  StepSeconds(2.9);
  EXPECT_EQ(TextsBelow(display.GetNode()), std::vector<std::string>{});
  StepSeconds(0.2);
  EXPECT_EQ(TextsBelow(display.GetNode()), (std::vector<std::string>{"2"}));
  EXPECT_EQ(events.sounds, (std::vector<std::string>{"BingoSplash", "BingoSplash", "BingoSplashTotal"}));
  StepSeconds(1.3);
  EXPECT_EQ(events.Count(BingoGameResultsEvent::Name()), 0);
  StepSeconds(0.3);
  EXPECT_EQ(events.Count(BingoGameResultsEvent::Name()), 1);
  Step();
  EXPECT_TRUE(TextsBelow(game).empty()) << "the results clear what is still on show";
}

// The bonus-ball announcement holds the next ball for its delay once a round; later starts of bonus balls
// ask for the next ball at once.
TEST_F(Presentation, TheBonusBallAnnouncementRunsOnceARound) {
  const auto bundle = Testing::PackYaml("Announcement: {}\n", container.Resolve<Core::TypeRegistry>());
  auto& display = game.CreateChild("Messages").Add<BingoMessageDisplay>();
  display.bonusBallRoundSplash = bundle->Load<Engine::Template>("Announcement");
  display.bonusBallRoundSplashDelay = 1.5f;
  Watcher events{BingoNewBallEvent::Name(), BingoPauseEvent::Name()};
  Step();
  Trigger(BingoBonusBallsStartingEvent());
  Trigger(BingoBonusBallsStartingEvent());
  EXPECT_EQ(events.delays, (std::vector<float>{1.5f, 0}));
  StepSeconds(7);
  Trigger(BingoGameResultsEvent());
  Trigger(BingoBonusBallsStartingEvent());
  EXPECT_EQ(events.delays, (std::vector<float>{1.5f, 0, 1.5f}));
  StepSeconds(7);
}

// The opening words tell the round that they are done only once the last word has shrunk away, and play
// again from where the scene put them.
TEST_F(Presentation, TheOpeningWordsFinishAfterTheLastHasShrunkAndPlayAgainFromTheirPlaces) {
  Engine::Node& node = game.CreateChild("Start");
  auto& start = node.Add<BingoGameStartAnimation>();
  Engine::Node* words[3];
  const char* names[] = {"Lets", "Play", "Bingo"};
  for (int i = 0; i < 3; ++i) {
    words[i] = &node.CreateChild(names[i]);
    words[i]->SetLocalPosition(Engine::Vec3(-200.f + 200.f * static_cast<float>(i), 40, 0));
  }
  start.lets = words[0];
  start.play = words[1];
  start.bingo = words[2];
  Watcher events{BingoGameStartAnimationFinishedEvent::Name()};
  Step();
  EXPECT_FALSE(node.ActiveSelf());
  for (int round = 1; round <= 2; ++round) {
    start.StartAnimation();
    EXPECT_EQ(words[0]->LocalPosition(), Engine::Vec3(-200, 40, 0));
    EXPECT_EQ(words[2]->LocalScale(), Engine::Vec3(1));
    StepSeconds(3.45);
    EXPECT_EQ(events.Count(BingoGameStartAnimationFinishedEvent::Name()), round - 1);
    EXPECT_EQ(words[2]->LocalScale(), Engine::Vec3(0)) << "shrunk away, the wait after it running";
    StepSeconds(0.3);
    EXPECT_EQ(events.Count(BingoGameStartAnimationFinishedEvent::Name()), round);
    EXPECT_FALSE(node.ActiveSelf());
  }
}

// A prize piece pays three tenths of the card value, rounded half to even in single precision, and shows it
// where it was daubed, right-aligned on the third card; any piece flies to the target and tells of itself.
TEST_F(Presentation, APrizePiecePaysThreeTenthsOfTheCardValueAndEveryPieceLandsOnTheTarget) {
  const auto bundle = Testing::PackYaml(
      "Prize:\n"
      "  children:\n"
      "    Left: {Label: {}}\n"
      "PrizeRight:\n"
      "  children:\n"
      "    Right: {Label: {}}\n",
      container.Resolve<Core::TypeRegistry>());
  auto& manager = game.CreateChild("Cards").Add<BingoCardManager>();
  Engine::Node& board = game.CreateChild("Board");
  manager.puzzlePieceAnimTarget = &board.CreateChild("Target");
  scores->SelectedCards = 3;
  scores->ResetScores();
  Watcher events{BingoGotPrizeEvent::Name(), BingoPlayAudioEvent::Name()};
  Shared::EventManager::RegisterEvent("AddPiece", {&events, &Watcher::HearAddPiece}, 0);
  const struct {
    std::int64_t cardValue;
    std::int32_t cardIndex;
    bool prize;
    std::vector<std::string> shown;
  } pieces[] = {{1000, 0, true, {"+300"}},
                {5, 1, true, {"+2"}},
                {15, 0, true, {"+4"}},
                {25, 2, true, {"+8"}},
                {1000, 1, false, {}}};
  for (const auto& each : pieces) {
    SCOPED_TRACE(each.cardValue);
    scores->cardValue = each.cardValue;
    events.seen.clear();
    events.sounds.clear();
    events.pieces.clear();
    Engine::Node& number = game.CreateChild("Number");
    auto& cardNumber = number.Add<BingoCardNumber>();
    cardNumber.isPrizePuzzlePiece = each.prize;
    cardNumber.cardParentIndex = each.cardIndex;
    auto& piece = number.CreateChild("Piece").Add<BingoPuzzlePieceEffect>();
    const Core::Ref<Engine::Node> pieceNode = &piece.GetNode();
    piece.puzzlePrizeDaub = bundle->Load<Engine::Template>("Prize");
    piece.puzzlePrizeDaub_AlignRight = bundle->Load<Engine::Template>("PrizeRight");
    piece.cardNumberScript = &cardNumber;
    piece.StartAdd();
    EXPECT_EQ(TextsBelow(board), each.shown);
    if (each.cardIndex == 2) EXPECT_NE(board.Find("PrizeRight"), nullptr);
    EXPECT_EQ(events.Count(BingoGotPrizeEvent::Name()), each.prize ? 1 : 0);
    StepSeconds(1);
    EXPECT_FALSE(pieceNode) << "the piece goes once it has landed";
    EXPECT_EQ(events.pieces, (std::vector<std::string>{"1 in-game"}));
    const std::vector<std::string> sounds =
        each.prize ? std::vector<std::string>{"PuzzlePieceAdded", "PuzzlePieceNotification"}
                   : std::vector<std::string>{"PuzzlePieceNotification"};
    EXPECT_EQ(events.sounds, sounds);
    StepSeconds(2.1);
    EXPECT_TRUE(TextsBelow(board).empty()) << "the prize shows for 3 s";
    number.Destroy();
  }
  EXPECT_EQ(scores->GetPrizeTotal(), 300 + 2 + 4 + 8);
  Shared::EventManager::RemoveEvent("AddPiece", {&events, &Watcher::HearAddPiece});
}

// Effects that hold the music pause it until the effect started last has ended.
TEST_F(Presentation, OverlappingEffectsHoldTheMusicUntilTheLastOneEnds) {
  auto model = Core::Make<BingoStateModel>();
  auto& sounds = game.CreateChild("Sounds").Add<BingoUISoundController>();
  sounds.clipNames = {"Long", "Short"};
  sounds.clipList = {Engine::SoundClip::Silent("long", 44100), Engine::SoundClip::Silent("short", 22050)};
  sounds.pausesMusic = true;
  sounds.Init(*model, mixer);
  Watcher events{BingoPauseMusicEvent::Name()};
  Trigger(BingoPlayAudioEvent("Long"));
  StepSeconds(0.3);
  Trigger(BingoPlayAudioEvent("Short"));
  Trigger(BingoPlayAudioEvent("Unknown"));
  EXPECT_EQ(events.music, (std::vector<bool>{true, true}));
  StepSeconds(0.4);
  EXPECT_EQ(events.music.size(), 2u) << "the long effect is still playing, the short one too";
  StepSeconds(0.2);
  EXPECT_EQ(events.music, (std::vector<bool>{true, true, false}));
  StepSeconds(0.6);
  EXPECT_EQ(events.music.size(), 3u) << "the first effect's end resumes nothing more";
  Trigger(BingoPlayAudioEvent("Short", 0.5f));
  StepSeconds(0.4);
  EXPECT_EQ(events.music.size(), 3u);
  StepSeconds(0.2);
  EXPECT_EQ(events.music.size(), 4u) << "a delayed effect waits before it pauses the music";
  StepSeconds(1);
}

// The caller says a ball's letter, waits its length and the gap, then says the number; only a called ball
// with a number is said. A bingo shout takes the clip of its count, the last for a count beyond them.
TEST_F(Presentation, TheCallerSaysTheLetterThenTheNumberAndShoutsTheBingoCount) {
  auto& caller = game.CreateChild("Caller").Add<BingoVocalCaller>();
  caller.Init(mixer);
  for (const char* letter : {"B", "I", "N", "G", "O"})
    caller.audio_letters.push_back(Engine::SoundClip::Silent(letter, 22050));
  for (int number = 1; number <= 75; ++number)
    caller.audio_numbers.push_back(Engine::SoundClip::Silent(std::to_string(number), 22050));
  for (const char* shout : {"single", "double", "triple", "mega"})
    caller.bingo_clips.push_back(Engine::SoundClip::Silent(shout, 22050));
  Watcher events{BingoPlayAudioEvent::Name()};

  Trigger(BingoBallPickEvent(std::make_shared<BingoBall>(12), true, false, false));
  EXPECT_EQ(Sounding(), nullptr) << "a pick that is not a call says nothing";
  Trigger(BingoBallPickEvent(std::make_shared<BingoBall>(12), true, false, true));
  EXPECT_EQ(Sounding(), caller.audio_letters[0].Get());
  StepSeconds(0.6);
  EXPECT_EQ(Sounding(), nullptr) << "the gap after the letter";
  StepSeconds(0.15);
  EXPECT_EQ(Sounding(), caller.audio_numbers[11].Get());
  StepSeconds(0.6);

  const struct {
    std::int32_t bingos;
    std::size_t clip;
    const char* name;
  } shouts[] = {{1, 0, "Bingo"}, {2, 1, "DoubleBingo"}, {4, 3, "MegaBingo"}, {5, 3, "MegaBingo"}};
  for (const auto& shout : shouts) {
    events.sounds.clear();
    Trigger(BingoGotBingoEvent(shout.bingos, nullptr));
    EXPECT_EQ(Sounding(), caller.bingo_clips[shout.clip].Get()) << shout.bingos;
    EXPECT_EQ(events.sounds, (std::vector<std::string>{shout.name})) << shout.bingos;
    StepSeconds(0.6);
  }
}

// A bonus ball won once the round is over gives it one more ball; one won during the draw does not.
TEST_F(Presentation, ABonusBallWonAfterTheEndPlaysOnForOneBall) {
  game.CreateChild("Control").Add<BingoGameControl>();
  game.CreateChild("PlayOn").Add<BingoBonusPlayOn>();
  Watcher events{BingoContinueGameEvent::Name(), BingoKickOutOfCountdownEvent::Name()};
  Step();
  Trigger(BingoGameStartEvent());
  Trigger(BingoQueueAdditionalBall());
  EXPECT_TRUE(events.seen.empty());
  Trigger(BingoGameFinishedEvent(true));
  Trigger(BingoQueueAdditionalBall());
  EXPECT_EQ(events.seen,
            (std::vector<std::string>{"BingoContinueGameEvent", "BingoKickOutOfCountdownEvent"}));
  EXPECT_EQ(events.balls, (std::vector<std::int32_t>{1}));
}

// The debug panel calls the ball that its slider or its field holds, forces the queue's next prize or bonus,
// and forces one, two or three bingos on a dealt card.
TEST_F(Presentation, TheCheatPanelCallsItsBallAndForcesBingosOnDealtCards) {
  auto& manager = game.CreateChild("Cards").Add<BingoCardManager>();
  auto& queue = game.CreateChild("Queue").Add<BingoBallQueue>();
  auto& cheats = game.CreateChild("Cheats").Add<BingoCheatControl>();
  Watcher events{BingoBallPickEvent::Name(), BingoGotBingoEvent::Name()};
  Step();
  EXPECT_EQ(std::ranges::count(Texts(), "Call Ball"), 0) << "not while the scene's flag is off";
  cheats.cheatsDisplayed = true;
  Step();
  if constexpr (!Core::kDevelopmentBuild) {
    EXPECT_EQ(std::ranges::count(Texts(), "Call Ball"), 0) << "the game as played has no panel, flag or not";
    return;
  }
  BingoCard& second = manager.GetNode().CreateChild("Card2").Add<BingoCard>();
  second.cardNumber = 2;
  manager.cardList = {nullptr, &second};

  ASSERT_TRUE(Tap("Call Ball"));
  Step();
  Tap("Gui3");
  robot.PressKey("Backspace");
  robot.Type("12");
  robot.PressKey("Return");
  Step();
  Tap("Call Ball");
  Step();
  Tap("Gui3");
  robot.PressKey("Backspace");
  robot.PressKey("Backspace");
  robot.Type("lots");
  robot.PressKey("Return");
  Step();
  Tap("Call Ball");
  Step();
  EXPECT_EQ(events.picks, (std::vector<std::int32_t>{1, 12, 12}));
  Tap("Force Next Prize");
  Tap("Force Next Bonus");
  Step();
  EXPECT_TRUE(queue.forceNextPrize);
  EXPECT_TRUE(queue.forceNextBonus);
  // Each card's row is its label, then its three buttons: the second card's double is the fifteenth control.
  Tap("Gui14");
  Tap("Gui9");
  Step();
  EXPECT_EQ(events.bingos, (std::vector<std::pair<std::int32_t, std::int32_t>>{{2, 2}}))
      << "the first card was not dealt";
}

}  // namespace
}  // namespace Games::JuniperBingo
