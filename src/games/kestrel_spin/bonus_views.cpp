/*
 * Plays the round of gifts on screen as a set of routines. The start event launches Play, which
 * builds the results, waits for minigameComplete, shows the results and hands back to the reels.
 * Meanwhile clicks drive the picks: Event_GiftClicked looks up the box at currGiftBox and starts
 * its show, and TestForMinigameCompletion closes the pick, then either listens for the next click
 * or sets minigameComplete. The GiftSelected subscription is dropped on a click and renewed when
 * the pick closes, which keeps the picks one at a time.
 */
#include "games/kestrel_spin/bonus_views.h"

#include "engine/animation/tweens.h"
#include "games/kestrel_spin/bonus_items.h"
#include "games/kestrel_spin/camera_director.h"
#include "games/kestrel_spin/fanfare.h"
#include "games/kestrel_spin/mini_games.h"
#include "games/kestrel_spin/star_paytable.h"

namespace Qor::Slots::KestrelSpin {

// The round of gifts, from its intro to its fanfare. Whichever box is pressed, the next of the server's picks
// is revealed there.
class GiftBonusGameView final : public Engine::Component, public IBonusGame {
 public:
  static void Describe(Core::TypeTable<GiftBonusGameView>& type) {
    using Self = GiftBonusGameView;
    type.Base<Component>()
        .Inject(&Self::Init)
        .Method("OnPlayButton", &Self::OnPlayButton)
        .Field("giftBoxViewsParent", &Self::giftBoxViewsParent)
        .Field("starCounterTxt", &Self::starCounterTxt)
        .Field("totalWinningsTxt", &Self::totalWinningsTxt)
        .Field("bigTokenDisplayTxt", &Self::bigTokenDisplayTxt)
        .Field("djGame", &Self::djGame)
        .Field("balloonGame", &Self::balloonGame)
        .Field("partyFoulGame", &Self::partyFoulGame)
        .Field("resultsPanel", &Self::resultsPanel)
        .Field("giftsAnimator", &Self::giftsAnimator)
        .Field("introPanel", &Self::introPanel)
        .Field("starPaytable", &Self::starPaytable)
        .Field("stars", &Self::stars)
        .Field("partySavers", &Self::partySavers)
        .Field("splashAnchor", &Self::splashAnchor)
        .Field("starDestination", &Self::starDestination)
        .Field("balloonGameLogo", &Self::balloonGameLogo)
        .Field("djGameLogo", &Self::djGameLogo)
        .Field("partyFoulLogo", &Self::partyFoulLogo)
        .Field("backSplash", &Self::backSplash)
        .Field("bigTokenDisplay", &Self::bigTokenDisplay)
        .Field("starToolTip", &Self::starToolTip)
        .Field("openBoxSound", &Self::openBoxSound)
        .Field("numberStingerSound", &Self::numberStingerSound)
        .Field("startStingerSound", &Self::startStingerSound)
        .Field("VODJSound", &Self::VODJSound)
        .Field("VOBalloonSound", &Self::VOBalloonSound)
        .Field("partyFoulSound", &Self::partyFoulSound)
        .Field("bonusRoundMusic", &Self::bonusRoundMusic);
  }

  // The services are kept as plain pointers and are not owned. The subscription comes last, so
  // OnStartBonusGame can use betsModel without a null test.
  void Init(Audio::IAudioSources& sources, IBonusGamePM& presenter, IBonusGameExecutor& executor,
            IBetModel& bets, GiftBonusGameFactory factory, IBonusRoundModel& round) {
    roundModel = &round;
    audioSources = &sources;
    bonusGameExecutor = &executor;
    betsModel = &bets;
    giftBonusGameFactory = std::move(factory);
    presenter.OnStartBonusGame.Add(this, &GiftBonusGameView::OnStartBonusGame);
  }

  // Puts the scene in its waiting state: intro shown, results hidden, boxes hidden until the play
  // button is pressed.
  void OnStart() override {
    bonusGameView = GetNode().Get<BonusGameView>();
    winningsCounter = GetNode().Get<CountUpNumbers>();
    SetActive(resultsPanel, false);
    SetActive(bigTokenDisplay, false);
    SetActive(starToolTip, false);
    SetActive(introPanel, true);
    SetText(starCounterTxt, "0");
    HideBacksplash();
    giftBoxViews.clear();
    if (giftBoxViewsParent) {
      // Inactive items are included because a box may be hidden at this point. A child without an
      // item view is passed over.
      for (const Core::Own<Engine::Node>& child : giftBoxViewsParent->Children()) {
        if (auto* item = child->GetInChildren<BonusGameItemView>(Engine::Inactive::Include))
          giftBoxViews.emplace_back(*item);
      }
    }
    // Names compare as text, so "Box10" would sort before "Box2"; boxes with equal names keep the
    // order of their nodes.
    std::ranges::stable_sort(giftBoxViews, {},
                             [](const Core::Ref<BonusGameItemView>& view) { return view->GetNode().name; });
    HideClickables();
  }

  void OnStartBonusGame() {
    auto args = std::make_shared<BonusGameArgs>(std::int64_t{betsModel->CurrentBaseBet()}, 0.0f);
    round = Core::StartRoutine(this, Play(std::move(args)));
  }

  // Runs one whole round. The steps after the wait depend on the clicks, which arrive through
  // events while this routine is suspended.
  Core::Routine Play(std::shared_ptr<BonusGameArgs> args) override {
    EventManagerTyped::Queue(CameraLocations::MinigameIntro);
    betAmount = args->Parameters->betAmount();
    // Held by this routine because the game's own routine uses its members until it has finished.
    const Core::Own<GiftBonusGame> game = giftBonusGameFactory.Create();
    // Bonus data that cannot be read makes a round of no boxes, which still ends and is credited its total.
    try {
      co_await game->Play(args);
    } catch (const std::exception& error) {
      QorLog::LogError("The round of gifts cannot be built: {0}", error.what());
      // Makes the cast below give null, which leads to the fallback results.
      args->Results = nullptr;
    }
    results = std::dynamic_pointer_cast<GiftGameResults>(args->Results);
    // Without its boxes the round shows the total that is credited.
    if (!results) {
      results = std::make_shared<GiftGameResults>();
      results->payout = roundModel ? roundModel->TotalWin() : 0;
    }
    if (audioSources) PlayLooped(audioSources->AnimationDrivenSoundSecondaryMusic(), bonusRoundMusic);
    // The paytable needs the bet before the player can open it from the star panel event.
    if (auto* paytable = StarPaytable()) paytable->Init(betAmount);
    prevLocation = CameraLocations::Minigame;
    // A round without boxes goes straight to its results.
    if (results->allGiftBoxes.empty()) minigameComplete = true;
    co_await Core::Until([this] { return minigameComplete; });
    co_await DisplayResults();
    co_await CompleteGame();
  }

  // Shows the boxes at once, but they do not react yet: IntroSequence makes them ready after its
  // animation. Without an intro panel only the camera moves.
  void OnPlayButton() {
    EventManagerTyped::Queue(CameraLocations::Minigame);
    if (!introPanel) return;
    ShowClickables();
    introPanel->SetActive(false);
    intro = Core::StartRoutine(this, IntroSequence());
  }

  NodeRef giftBoxViewsParent;
  NodeRef starCounterTxt;
  NodeRef totalWinningsTxt;
  NodeRef bigTokenDisplayTxt;
  NodeRef djGame;
  NodeRef balloonGame;
  NodeRef partyFoulGame;
  NodeRef resultsPanel;
  NodeRef giftsAnimator;
  NodeRef introPanel;
  NodeRef starPaytable;
  std::vector<NodeRef> stars;
  std::vector<NodeRef> partySavers;
  NodeRef splashAnchor;
  NodeRef starDestination;
  NodeRef balloonGameLogo;
  NodeRef djGameLogo;
  NodeRef partyFoulLogo;
  NodeRef backSplash;
  NodeRef bigTokenDisplay;
  NodeRef starToolTip;
  Audio::AudioClip openBoxSound;
  Audio::AudioClip numberStingerSound;
  Audio::AudioClip startStingerSound;
  Audio::AudioClip VODJSound;
  Audio::AudioClip VOBalloonSound;
  Audio::AudioClip partyFoulSound;
  Audio::AudioClip bonusRoundMusic;

 private:
  // Serves as both the length of the logo's flight and the wait for it, so the splash starts when
  // the logo has arrived.
  static constexpr float LOGO_GROW_TIME = 1.5f;
  static constexpr float LOGO_SPLASH_DELAY_TIME = 0.5f;
  static constexpr float LOGO_SPLASH_FADE_TIME = 1.0f;

  StarPaytableView* StarPaytable() const {
    return starPaytable ? starPaytable->Get<StarPaytableView>() : nullptr;
  }
  // Gives null when the node is unset or carries another kind of view. PlayMiniGame relies on this
  // to tell which mini game a stage holds.
  template <class View>
  View* Game(const NodeRef& node) const {
    return node ? node->Get<View>() : nullptr;
  }

  Core::Routine IntroSequence() {
    Trigger(giftsAnimator, "ACTIVE");
    // Clicks and panel events are not listened to during these three seconds, so no box can be
    // opened while the gifts are still moving in.
    co_await Core::Seconds(3);
    EventManagerTyped::Subscribe(SelectedEvents::GiftSelected, this, &GiftBonusGameView::Event_GiftClicked);
    EventManagerTyped::Subscribe(GiftBonusGameViewEvents::ShowStarPanel, this,
                                 &GiftBonusGameView::Event_ShowStarPanel);
    EventManagerTyped::Subscribe(GiftBonusGameViewEvents::UpdateWinnings, this,
                                 &GiftBonusGameView::Event_UpdateWinnings);
    EventManagerTyped::Subscribe(GiftBonusGameViewEvents::UpdateStarCount, this,
                                 &GiftBonusGameView::Event_UpdateStarCount);
    EnableGiftViews(true);
  }

  // The pressed box decides only where the pick is shown; what it holds comes from currGiftBox.
  void Event_GiftClicked(BonusGameItemView* view) {
    if (bonusGameView) bonusGameView->busy = true;
    // Together with the next line this blocks a second click until TestForMinigameCompletion has
    // closed the pick.
    EventManagerTyped::Unsubscribe(SelectedEvents::GiftSelected, this, &GiftBonusGameView::Event_GiftClicked);
    EnableGiftViews(false);
    if (audioSources) PlayOnce(audioSources->AnimationDrivenSoundEffects(), openBoxSound);
    currGiftBoxView = view;
    if (!results || !Core::HasIndex(results->allGiftBoxes, currGiftBox)) return;
    const GiftBox& box = Core::At(results->allGiftBoxes, currGiftBox);
    switch (box.type) {
      case GiftGameType::STAR:
        if (Core::HasIndex(stars, currStarCount)) {
          const NodeRef& star = Core::At(stars, currStarCount);
          PlaceAt(star, view->GetNode());
          SetActive(star, true);
        }
        // Counts the star even when no node is left for it. ShowStarGift therefore finds this
        // star's node at currStarCount - 1.
        ++currStarCount;
        busy = Core::StartRoutine(this, ShowStarGift());
        break;
      case GiftGameType::BALLOON_BONUS:
        busy = Core::StartRoutine(this, PlayMiniGame(box, CameraLocations::MinigameBalloon, VOBalloonSound,
                                                     balloonGameLogo, balloonGame));
        break;
      case GiftGameType::DJ_BONUS:
        busy = Core::StartRoutine(
            this, PlayMiniGame(box, CameraLocations::MinigameDJ, VODJSound, djGameLogo, djGame));
        break;
      case GiftGameType::FOUL:
      case GiftGameType::FAKE_FOUL:
        busy = Core::StartRoutine(this, PlayMiniGame(box, CameraLocations::MinigamePartyFoul, partyFoulSound,
                                                     partyFoulLogo, partyFoulGame));
        break;
      case GiftGameType::PRIZE:
        // A prize has no show of its own, so the pick closes at once and the next box can be
        // pressed.
        TestForMinigameCompletion();
        if (audioSources) PlayOnce(audioSources->SoundEffects(), numberStingerSound);
        break;
    }
  }

  // Closes the current pick, and has to run exactly once for each: it moves currGiftBox on. Stars
  // and mini games call it at the end of their routines, a prize straight from the click.
  void TestForMinigameCompletion() {
    if (!results || !Core::HasIndex(results->allGiftBoxes, currGiftBox)) return;
    const GiftBox& box = Core::At(results->allGiftBoxes, currGiftBox);
    // The party saver appears on the box that was pressed, the first node for the first fake foul,
    // the second for the next.
    if (box.type == GiftGameType::FAKE_FOUL && Core::HasIndex(partySavers, currPartySaver)) {
      const NodeRef& saver = Core::At(partySavers, currPartySaver);
      if (currGiftBoxView) PlaceAt(saver, currGiftBoxView->GetNode());
      SetActive(saver, true);
      ++currPartySaver;
    } else if (box.type == GiftGameType::FAKE_FOUL) {
      ++currPartySaver;
    }
    // Stars and fake fouls show no amount on their box.
    if (box.type != GiftGameType::STAR && box.type != GiftGameType::FAKE_FOUL && currGiftBoxView)
      SetText(currGiftBoxView->displayTxt, FormatNumberString(box.payout, true, 3));
    // Sets the full total instead of adding to it, which also settles whatever
    // Event_UpdateWinnings has added. With 100 before the pick and a box of 120, the counter ends
    // at 220 whether or not the mini game reported its steps.
    if (winningsCounter) winningsCounter->UpdateField(box.currentTotal, true);
    EventManagerTyped::Queue(GiftBonusGameViewEvents::SyncWinnings, box.currentTotal);
    prevWinnings = box.currentTotal;
    ++currGiftBox;
    // With three boxes the index goes from 2 to 3 on the last pick, which equals the count and
    // lets Play go on.
    if (currGiftBox < Core::Count(results->allGiftBoxes)) {
      EnableGiftViews(true);
      EventManagerTyped::Subscribe(SelectedEvents::GiftSelected, this, &GiftBonusGameView::Event_GiftClicked);
    } else {
      minigameComplete = true;
      EnableGiftViews(false);
    }
    if (bonusGameView) bonusGameView->busy = false;
  }

  // The first star gets a tour with a tooltip; later ones go straight to the counter. Reset does
  // not clear seenStarToolTip, so later rounds in the same view skip the tour too.
  Core::Routine ShowStarGift() {
    if (audioSources) PlayOnce(audioSources->SoundEffects(), startStingerSound);
    if (!seenStarToolTip && Core::HasIndex(stars, currStarCount - 1)) {
      EnableGiftViews(false);
      seenStarToolTip = true;
      SetActive(starToolTip, true);
      // Runs apart from the flight. The waits below add up to 2 + 1.6 + 0.1 = 3.7 seconds, so the
      // tooltip stays about 1.3 seconds after the count has changed.
      tooltip = Core::After(5, {this, [this] { SetActive(starToolTip, false); }});
      const NodeRef star = Core::At(stars, currStarCount - 1);
      // Event_GiftClicked has just put the star on the pressed box, so this is the spot it returns
      // to.
      const Engine::Vec3 home = star ? star->LocalPosition() : Engine::Vec3();
      // Each flight runs while the wait that follows it counts: the waits set the pace.
      if (star && splashAnchor) {
        Engine::Tweens::MoveLocal(*star, LocalPlaceOf(*star, *splashAnchor), 1.5f);
        Engine::Tweens::Scale(*star, Engine::Vec3(4, 4, 1), 1.5f);
      }
      // The flight takes 1.5 seconds, which leaves the star resting at the splash for half a
      // second.
      co_await Core::Seconds(2);
      if (star && starDestination) {
        Engine::Tweens::MoveLocal(*star, LocalPlaceOf(*star, *starDestination), 1.5f);
        Engine::Tweens::Scale(*star, Engine::Vec3(1, 1, 1), 1.5f);
        Engine::Tweens::Rotate(*star, starDestination->LocalEuler(), 1.5f);
      }
      co_await Core::Seconds(1.6);
      // Undoes the turn taken from starDestination; otherwise the star would sit tilted on its
      // box.
      if (star) star->SetLocalEuler(Engine::Vec3(0));
      co_await Core::Seconds(0.1);
      if (star) star->SetLocalPosition(home);
    }
    SetText(starCounterTxt, std::to_string(currStarCount));
    EventManagerTyped::Queue(GiftBonusGameViewEvents::SyncStarCount, currStarCount);
    TestForMinigameCompletion();
    co_await Core::NextFrame();
  }

  // Shows the logo, runs the mini game on its stage and closes the pick. The parameters are taken
  // by value because the routine goes on after its caller has returned, when references could
  // dangle.
  Core::Routine PlayMiniGame(GiftBox box, CameraLocations location, Audio::AudioClip voice, NodeRef logo,
                             NodeRef stage) {
    // Lets the star panel, if closed during the mini game, send the camera back to this stage.
    prevLocation = location;
    if (logo && currGiftBoxView) {
      PlaceAt(logo, currGiftBoxView->GetNode());
      // Starts the logo small on the pressed box; the tweens below bring it to full size at the
      // splash.
      logo->SetLocalScale(0.2f);
    }
    if (audioSources && voice) PlayOnce(audioSources->SoundEffects(), voice);
    SetActive(logo, true);
    if (logo && splashAnchor) {
      Engine::Tweens::MoveLocal(*logo, LocalPlaceOf(*logo, *splashAnchor), LOGO_GROW_TIME);
      Engine::Tweens::Scale(*logo, Engine::Vec3(1), LOGO_GROW_TIME);
    }
    co_await Core::Seconds(LOGO_GROW_TIME);
    ShowBacksplash();
    if (backSplash) {
      // Stops a fade left from an earlier mini game, which would pull against the new one.
      Engine::Tweens::Cancel(*backSplash);
      Engine::Tweens::Fade(*backSplash, 1, LOGO_SPLASH_FADE_TIME).WithDelay(LOGO_SPLASH_DELAY_TIME);
    }
    // Delay and fade take 0.5 + 1.0 = 1.5 seconds, so the stage is switched on when the fade has
    // 0.1 to go.
    co_await Core::Seconds(1.4);
    SetActive(stage, true);
    auto* foul = Game<PartyFoulBonusGameView>(stage);
    // The foul begins before the camera is sent to its stage; the balloon and DJ games begin
    // after.
    if (foul) foul->Play(box);
    co_await CloseDialogs();
    EventManagerTyped::Queue(location);
    if (auto* balloon = Game<BalloonGameView>(stage)) balloon->Play(box);
    if (auto* dj = Game<DJBonusGameView>(stage)) dj->Play(box);
    SetActive(logo, false);
    if (backSplash) {
      Engine::Tweens::Cancel(*backSplash);
      Engine::Tweens::Fade(*backSplash, 0, 0).OnComplete({this, &GiftBonusGameView::HideBacksplash});
    } else {
      HideBacksplash();
    }
    // The view is looked up anew on each check because the stage may be gone by then. A missing
    // stage, or one without a known view, counts as finished, so the round cannot hang here.
    co_await Core::Until([stage] {
      if (!stage) return true;
      if (auto* view = stage->Get<BalloonGameView>()) return view->minigameComplete();
      if (auto* view = stage->Get<DJBonusGameView>()) return view->minigameComplete();
      if (auto* view = stage->Get<PartyFoulBonusGameView>()) return view->minigameComplete();
      return true;
    });
    // The foul's stage goes before the camera is sent back; the other stages stay until after
    // that.
    if (foul) SetActive(stage, false);
    co_await CloseDialogs();
    EventManagerTyped::Queue(CameraLocations::Minigame);
    prevLocation = CameraLocations::Minigame;
    if (!foul) SetActive(stage, false);
    TestForMinigameCompletion();
  }

  void Event_ShowStarPanel() {
    if (!starPaytable) return;
    // One event both opens and closes the panel. Closing returns the camera to prevLocation, which
    // is the gifts or the mini game in progress.
    if (starPaytable->ActiveInHierarchy()) {
      starPaytable->SetActive(false);
      EventManagerTyped::Queue(prevLocation);
    } else {
      starPaytable->SetActive(true);
      EventManagerTyped::Queue(CameraLocations::MinigameStarPrize);
    }
  }

  // Takes an increase, not a total, and drops it whole if it would pass the round's payout. With a
  // payout of 500 and 400 shown, 100 is added but 150 is ignored.
  void Event_UpdateWinnings(std::int64_t winAmount) {
    if (!results || prevWinnings + winAmount > results->payout) return;
    if (winningsCounter) winningsCounter->UpdateField(prevWinnings + winAmount, true);
    prevWinnings += winAmount;
  }

  void Event_UpdateStarCount(std::int32_t starModifier) {
    currStarCount += starModifier;
    // The change may be negative; below zero the text keeps its last value.
    if (currStarCount >= 0) SetText(starCounterTxt, std::to_string(currStarCount));
  }

  Core::Routine DisplayResults() {
    if (audioSources) audioSources->AnimationDrivenSoundSecondaryMusic().Stop();
    // Uses the server's count, not currStarCount, which follows what has been shown on screen.
    const std::int32_t starCount = results ? results->stars : 0;
    if (starCount >= 3 && starPaytable) {
      EventManagerTyped::Queue(CameraLocations::MinigameStarPrize);
      // Otherwise the event could close the paytable while it is showing the star prize.
      EventManagerTyped::Unsubscribe(GiftBonusGameViewEvents::ShowStarPanel, this,
                                     &GiftBonusGameView::Event_ShowStarPanel);
      starPaytable->SetActive(true);
      if (auto* paytable = StarPaytable()) {
        co_await paytable->DisplayResults(starCount, prevWinnings);
        // The reference turns empty if the paytable is destroyed, which ends the wait instead of
        // reading a dead view.
        co_await Core::Until([paytable = Core::Ref<StarPaytableView>(*paytable)] {
          return !paytable || paytable->displayFinished;
        });
      }
      starPaytable->SetActive(false);
    }
    SetActive(resultsPanel, true);
    // Steps scale with the bet: a bet of 20 gives 100, 1000, 2000 and 6000.
    const std::vector<std::int64_t> increments = {betAmount * 5, betAmount * 50, betAmount * 100,
                                                  betAmount * 300};
    co_await CloseDialogs();
    EventManagerTyped::Queue(CameraLocations::MinigameFanfare);
    // Without a results panel or a fanfare on it, the round ends without this display.
    if (auto* fanfare = resultsPanel ? resultsPanel->Get<FanfareItem>() : nullptr) {
      fanfare->Display(0, results ? results->payout : 0, betAmount, increments, WinLevelForStars(starCount));
      co_await Core::Until(
          [fanfare = Core::Ref<FanfareItem>(*fanfare)] { return !fanfare || !fanfare->isActive; });
    }
  }

  // Gives the scene one frame with the paytable hidden before the caller moves the camera or
  // changes a stage.
  Core::Routine CloseDialogs() {
    if (starPaytable && starPaytable->ActiveInHierarchy()) starPaytable->SetActive(false);
    co_await Core::NextFrame();
  }

  Core::Routine CompleteGame() {
    co_await CloseDialogs();
    EventManagerTyped::Queue(CameraLocations::Reels);
    Reset();
    // Raised after Reset because a listener may go on at once, for example a waiting sequence
    // task; a later Reset would wipe the state of a round started from here.
    if (bonusGameExecutor) bonusGameExecutor->FireEventOnCompleteBonusGame();
    co_await Core::NextFrame();
  }

  // Prepares the view for the next round and brings back the intro panel, whose play button starts
  // the picks.
  void Reset() {
    minigameComplete = false;
    currGiftBox = 0;
    currStarCount = 0;
    currPartySaver = 0;
    if (bonusGameView) bonusGameView->busy = false;
    if (winningsCounter) winningsCounter->Reset();
    EnableGiftViews(false);
    // The braces give these zeros the same types as the values queued during the round: 32 bits
    // for stars, 64 for winnings.
    EventManagerTyped::Queue(GiftBonusGameViewEvents::SyncStarCount, std::int32_t{0});
    EventManagerTyped::Queue(GiftBonusGameViewEvents::SyncWinnings, std::int64_t{0});
    SetText(starCounterTxt, "0");
    SetText(totalWinningsTxt, "");
    for (const Core::Ref<BonusGameItemView>& view : giftBoxViews) {
      if (view) view->Reset();
    }
    for (const NodeRef& star : stars) SetActive(star, false);
    for (const NodeRef& saver : partySavers) SetActive(saver, false);
    if (auto* paytable = StarPaytable()) paytable->Reset();
    SetActive(resultsPanel, false);
    SetActive(introPanel, true);
    HideClickables();
    // Pairs with the subscriptions of IntroSequence, without which the next intro would add them
    // again. Some may be gone already: the last click dropped GiftSelected, and a star prize
    // dropped ShowStarPanel.
    EventManagerTyped::Unsubscribe(SelectedEvents::GiftSelected, this, &GiftBonusGameView::Event_GiftClicked);
    EventManagerTyped::Unsubscribe(GiftBonusGameViewEvents::ShowStarPanel, this,
                                   &GiftBonusGameView::Event_ShowStarPanel);
    EventManagerTyped::Unsubscribe(GiftBonusGameViewEvents::UpdateWinnings, this,
                                   &GiftBonusGameView::Event_UpdateWinnings);
    EventManagerTyped::Unsubscribe(GiftBonusGameViewEvents::UpdateStarCount, this,
                                   &GiftBonusGameView::Event_UpdateStarCount);
  }

  // Changes only whether the boxes react; their visibility belongs to ShowClickables and
  // HideClickables.
  void EnableGiftViews(bool value) {
    for (const Core::Ref<BonusGameItemView>& view : giftBoxViews) {
      if (view) view->isReady = value;
    }
  }
  void ShowClickables() {
    for (const Core::Ref<BonusGameItemView>& view : giftBoxViews) {
      if (view) view->GetNode().SetActive(true);
    }
  }
  void HideClickables() {
    for (const Core::Ref<BonusGameItemView>& view : giftBoxViews) {
      if (view) view->GetNode().SetActive(false);
    }
  }
  void ShowBacksplash() { SetActive(backSplash, true); }
  void HideBacksplash() { SetActive(backSplash, false); }
  // The two nodes may have different parents, so the target's place is first put into the node's
  // own local coordinates.
  static void PlaceAt(const NodeRef& node, const Engine::Node& target) {
    if (node) node->SetLocalPosition(LocalPlaceOf(*node, target));
  }

  Audio::IAudioSources* audioSources = nullptr;
  IBonusRoundModel* roundModel = nullptr;
  IBonusGameExecutor* bonusGameExecutor = nullptr;
  IBetModel* betsModel = nullptr;
  GiftBonusGameFactory giftBonusGameFactory;
  std::vector<Core::Ref<BonusGameItemView>> giftBoxViews;
  CountUpNumbers* winningsCounter = nullptr;
  BonusGameView* bonusGameView = nullptr;
  std::int64_t betAmount = 0;
  std::shared_ptr<GiftGameResults> results;
  // Index of the pick that the next click reveals, and of the open pick until it is closed.
  std::int32_t currGiftBox = 0;
  Core::Ref<BonusGameItemView> currGiftBoxView;
  std::int32_t currStarCount = 0;
  std::int32_t currPartySaver = 0;
  // The total shown so far, including steps that a mini game has reported before its pick closes.
  std::int64_t prevWinnings = 0;
  // Ends the wait in Play. Set when the last pick closes, or at once for a round without boxes.
  bool minigameComplete = false;
  bool seenStarToolTip = false;
  CameraLocations prevLocation = CameraLocations::Minigame;
  // Separate handles, since the round, a pick's show and the tooltip's timer can all be running at
  // the same time.
  Core::Handle round;
  Core::Handle intro;
  Core::Handle busy;
  Core::Handle tooltip;
};

// Registers the views that the round is made of, ending with GiftBonusGameView, which is defined
// in this source file and so can only be added here.
void RegisterBonusViews(Core::TypeRegistry& registry) {
  RegisterBonusItems(registry);
  RegisterStarPaytable(registry);
  RegisterMiniGames(registry);
  RegisterCameraDirector(registry);
  RegisterFanfare(registry);
  registry.Add<GiftBonusGameView>();
}

}  // namespace Qor::Slots::KestrelSpin
