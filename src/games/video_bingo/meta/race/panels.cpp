/*
 * Drives the panels around the race: the bet meter, the character selection, the drink counters
 * and the level panel with its podium. Each view holds widgets and display state, while its
 * mediator listens to signals, reads the race model and writes the results into the view. The bet
 * update signal feeds two panels, the bet meter and the podium. Character ids and places count
 * from 1, so lists are indexed with the value minus one, and a place of -1 means the character has
 * none. Mediators call InitView before they attach listeners.
 */
#include "games/video_bingo/meta/race/views.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/render/graphic.h"
#include "engine/ui/layout.h"
#include "games/video_bingo/animation/coin_animator.h"
#include "games/video_bingo/audio/audio_controller.h"
#include "games/video_bingo/meta/race/screen_parts.h"
#include "games/video_bingo/services/logging.h"
#include "games/video_bingo/services/routines.h"
#include "games/video_bingo/utils/utility.h"

namespace com::qorgames::videobingo::meta::race {
using namespace screen;

namespace {

// Only the first three places have a text; anything else, including -1 for no place, gives an
// empty string.
std::string Ordinal(std::int32_t place) {
  switch (place) {
    case 1:
      return "1st";
    case 2:
      return "2nd";
    case 3:
      return "3rd";
    default:
      return "";
  }
}

}  // namespace

void RaceBetMeterView::Describe(Core::TypeTable<RaceBetMeterView>& type) {
  using Self = RaceBetMeterView;
  type.Base<VBSceneView>()
      .Field("betMeterPanel", &Self::betMeterPanel)
      .Field("characterImage", &Self::characterImage)
      .Field("coinImage", &Self::coinImage)
      .Field("characterPosition", &Self::characterPosition)
      .Field("betAmount", &Self::betAmount)
      .Field("betHeader", &Self::betHeader);
}

// Shows either the bet or the result, depending on place: -1 selects the bet header and hides the
// place and the prize, while any other value selects the win header. For example, place 2 with
// amount 500 shows the place text filled with "2nd", the coin and 500; place 2 with amount -1
// shows the place alone.
void RaceBetMeterView::SetMeter(const Engine::Sprite* portrait, std::int32_t place, std::int32_t amount) {
  // Without a portrait the previous image stays, and neither the header nor the image is activated
  // here.
  if (portrait != nullptr) {
    if (betHeader) betHeader->GetNode().SetActive(true);
    if (characterImage) {
      characterImage->GetNode().SetActive(true);
      parts::SetSprite(characterImage, *portrait);
    }
  }
  if (betHeader) betHeader->text = place == -1 ? Constants::BET_HEADER : Constants::WIN_HEADER;
  const bool placed = place != -1;
  if (characterPosition) {
    characterPosition->GetNode().SetActive(placed);
    characterPosition->text = Fill(Constants::WIN_TEXT, Ordinal(place));
  }
  // A place that the level pays nothing for (the model answers -1 for one without a prize) shows no prize.
  const bool paid = placed && amount > 0;
  Show(coinImage, paid);
  if (betAmount) {
    betAmount->GetNode().SetActive(paid);
    betAmount->text = std::to_string(amount);
  }
}

// Opens the panel but hides the header, place, amount and portrait, so nothing from the last race
// shows until SetMeter fills them in again.
void RaceBetMeterView::Reset() {
  Show(betMeterPanel, true);
  if (betHeader) betHeader->GetNode().SetActive(false);
  if (characterPosition) characterPosition->GetNode().SetActive(false);
  if (betAmount) betAmount->GetNode().SetActive(false);
  if (characterImage) characterImage->GetNode().SetActive(false);
}

void RaceBetMeterView::Cleanup() {
  if (characterImage) characterImage->sprite = nullptr;
  VBSceneView::Cleanup();
}

void RaceBetMeterMediator::Describe(Core::TypeTable<RaceBetMeterMediator>& type) {
  type.Base<VBSceneMediator>().Inject(&RaceBetMeterMediator::Init);
}

void RaceBetMeterMediator::Init(RaceBetMeterView& view, MetaRaceModel& newModel,
                                MetaRaceAssetReferences& newAssets, ShowBetMeterSignal& show,
                                OnUpdateBetMeterSignal& update, OnLoadNewLevelSignal& load,
                                OnTLCCompleteSignal& tlc, CommonGameObjectRefs* refs) {
  meter = &view;
  model = &newModel;
  assets = &newAssets;
  showBetMeter = &show;
  onUpdateBetMeter = &update;
  onLoadNewLevel = &load;
  onTLCComplete = &tlc;
  commonGameObjectRefs = refs;
}

void RaceBetMeterMediator::OnInit() {
  VBSceneMediator::OnInit();
  meter->InitView();
  using Self = RaceBetMeterMediator;
  showBetMeter->AddListener(this, &Self::OnShow);
  onUpdateBetMeter->AddListener(this, &Self::OnUpdate);
  onLoadNewLevel->AddListener(this, &Self::OnLoadNewLevel);
  onTLCComplete->AddListener(this, &Self::OnTLCComplete);
  // The panel stays hidden until the show signal or a level load opens it.
  Show(meter->betMeterPanel, false);
}

void RaceBetMeterMediator::Cleanup() {
  try {
    using Self = RaceBetMeterMediator;
    if (showBetMeter) showBetMeter->RemoveListener(this, &Self::OnShow);
    if (onUpdateBetMeter) onUpdateBetMeter->RemoveListener(this, &Self::OnUpdate);
    if (onLoadNewLevel) onLoadNewLevel->RemoveListener(this, &Self::OnLoadNewLevel);
    if (onTLCComplete) onTLCComplete->RemoveListener(this, &Self::OnTLCComplete);
    // Update may still be waiting out its delay at this point, so its routine manager is removed
    // before the base cleanup.
    CoroutineManager::RemoveManager(ROUTINES);
  } catch (const std::exception& error) {
    VBLog::LogHandledException(LogException("[RaceBetMeterMediator]: Cleanup: Error", error));
  }
  VBSceneMediator::Cleanup();
}

void RaceBetMeterMediator::OnShow() {
  Show(meter->betMeterPanel, true);
  // Passing -1 as the place puts the meter in its bet state, before any result exists.
  meter->SetMeter(assets->GetMetaNPCSpriteById(model->selectedCharId), -1,
                  model->GetWinAmountForPosition(-1));
}

void RaceBetMeterMediator::OnUpdate(std::int32_t charId, bool withAward) {
  // The signal comes for other racers too, and the podium uses those; the meter follows only the
  // character the player picked.
  if (charId != model->selectedCharId) return;
  CoroutineManager::StartCoroutine(ROUTINES, Update(withAward));
}

// Waits first and reads the place and the prize afterwards, so the meter shows what the model
// holds at the end of the interval, not at the time of the signal.
Core::Routine RaceBetMeterMediator::Update(bool withAward) {
  co_await Core::Seconds(Constants::BET_METER_UPDATE_INTERVAL);
  const std::int32_t place = model->GetWinPositionForCharId(model->selectedCharId);
  meter->SetMeter(assets->GetMetaNPCSpriteById(model->selectedCharId), place,
                  model->GetWinAmountForPosition(place));
  // Without an award the routine ends after refreshing the meter. With one, the sound plays in any
  // case, but the floating token amount needs a POSITION award in the model.
  if (!withAward) co_return;
  PlaySound(commonGameObjectRefs, "SFX_Bet_Won");
  if (model->HasTokenAwardOfType(Award::POSITION))
    FloatText(*assets, meter->GetNode(),
              "+" + Utility::FormatNumber(
                        static_cast<std::uint64_t>(std::max(model->GetTokenAwardByType(Award::POSITION), 0))),
              Constants::TOKEN_REWARD_ANIM_DURATION);
}

void RaceBetMeterMediator::OnLoadNewLevel() {
  meter->Reset();
}

void RaceBetMeterMediator::OnTLCComplete() {
  Show(meter->betMeterPanel, false);
}

// The character selection

void RaceCharacterSelectionView::Describe(Core::TypeTable<RaceCharacterSelectionView>& type) {
  using Self = RaceCharacterSelectionView;
  type.Base<VBSceneView>()
      .Field("characterSelectionPanel", &Self::characterSelectionPanel)
      .Field("winAmounts", &Self::winAmounts)
      .Field("characterImages", &Self::characterImages)
      .Field("nextButton", &Self::nextButton);
}

bool RaceCharacterSelectionView::InitView() {
  VBSceneView::InitView();
  // The signal is created here, so the mediator can attach to it only after calling InitView.
  OnCharacterSelectedSignal = Core::Make<injection::Signal<std::int32_t>>();
  // Each portrait reports its index plus one: the button at index 0 selects character 1. The id is
  // captured by value, because the loop variable is gone by the time of a click.
  for (std::size_t i = 0; i < characterImages.size(); ++i) {
    if (characterImages[i])
      characterImages[i]->onClick.Add(
          this, [this, id = static_cast<std::int32_t>(i) + 1] { OnCharacterSelected(id); });
  }
  if (nextButton) nextButton->onClick.Add(this, &RaceCharacterSelectionView::OnClickNext);
  return true;
}

void RaceCharacterSelectionView::Cleanup() {
  // The scale and the selection are put back as well as the handlers, so no enlarged portrait is
  // left behind.
  ResetScales();
  selectedCharacterId = 0;
  for (const Core::Ref<Engine::Button>& portrait : characterImages) {
    if (portrait) portrait->onClick.RemoveAll(this);
  }
  if (nextButton) nextButton->onClick.RemoveAll(this);
  VBSceneView::Cleanup();
}

void RaceCharacterSelectionView::ResetScales() {
  for (const Core::Ref<Engine::Button>& portrait : characterImages) {
    if (portrait) portrait->GetNode().SetLocalScale(Engine::Vec3(1));
  }
}

// Enlarges the chosen portrait by a fifth after returning the others to normal size. Picking the
// same character again leaves the scales alone, but the next button is shown either way.
void RaceCharacterSelectionView::OnCharacterSelected(std::int32_t characterId) {
  if (characterId != selectedCharacterId) {
    ResetScales();
    // An id of 0 would wrap round to a very large index, which the size check then rejects.
    const auto index = static_cast<std::size_t>(characterId - 1);
    if (index < characterImages.size() && characterImages[index])
      characterImages[index]->GetNode().SetLocalScale(Engine::Vec3(1.2f, 1.2f, 1));
    selectedCharacterId = characterId;
  }
  if (nextButton) nextButton->GetNode().SetActive(true);
}

// The panel closes before the dispatch, so listeners run with the selection already off the
// screen. The selected id is passed on and not reset here.
void RaceCharacterSelectionView::OnClickNext() {
  Show(characterSelectionPanel, false);
  OnCharacterSelectedSignal->Dispatch(selectedCharacterId);
  ResetScales();
}

void RaceCharacterSelectionMediator::Describe(Core::TypeTable<RaceCharacterSelectionMediator>& type) {
  type.Base<VBSceneMediator>().Inject(&RaceCharacterSelectionMediator::Init);
}

void RaceCharacterSelectionMediator::Init(RaceCharacterSelectionView& view, MetaRaceModel& newModel,
                                          MetaRaceAssetReferences& newAssets,
                                          ShowCharacterSelectionSignal& show,
                                          RaceCharSelectedSignal& selected) {
  selection = &view;
  model = &newModel;
  assets = &newAssets;
  showSelection = &show;
  charSelected = &selected;
}

void RaceCharacterSelectionMediator::OnInit() {
  VBSceneMediator::OnInit();
  selection->InitView();
  Show(selection->characterSelectionPanel, false);
  // The next button stays hidden until a portrait is clicked, which keeps the player from
  // confirming the id 0 that stands for no selection.
  if (selection->nextButton) selection->nextButton->GetNode().SetActive(false);
  selection->selectedCharacterId = 0;
  selection->raceAssets = assets;
  showSelection->AddListener(this, &RaceCharacterSelectionMediator::OnShow);
  // This has to follow InitView above, which creates the signal.
  selection->OnCharacterSelectedSignal->AddListener(this, &RaceCharacterSelectionMediator::OnSelected);
}

void RaceCharacterSelectionMediator::Cleanup() {
  try {
    if (showSelection) showSelection->RemoveListener(this, &RaceCharacterSelectionMediator::OnShow);
    // The signal exists only once InitView has run, so both the view and the signal are checked
    // before detaching.
    if (selection != nullptr && selection->OnCharacterSelectedSignal)
      selection->OnCharacterSelectedSignal->RemoveListener(this, &RaceCharacterSelectionMediator::OnSelected);
  } catch (const std::exception& error) {
    VBLog::LogHandledException(LogException("[RaceCharacterSelectionMediator]: Cleanup: Error", error));
  }
  VBSceneMediator::Cleanup();
}

void RaceCharacterSelectionMediator::OnShow() {
  Show(selection->characterSelectionPanel, true);
  const auto count = static_cast<std::int32_t>(model->currentLevelInfo.winRewards.size());
  // Stops at the shorter of the two lists: 3 rewards and 2 labels fill 2 labels. Index i stands
  // for place i + 1, so the first label shows the winner's amount.
  for (std::int32_t i = 0; i < count && i < static_cast<std::int32_t>(selection->winAmounts.size()); ++i) {
    if (const Core::Ref<Engine::Label>& text = selection->winAmounts[static_cast<std::size_t>(i)])
      text->text = std::to_string(model->GetWinAmountForPosition(i + 1));
  }
}

// Hides the next button again, so that it takes another click on a portrait to bring it back. The
// choice is sent on last, after the panel is closed and the scales are reset.
void RaceCharacterSelectionMediator::OnSelected(std::int32_t characterId) {
  Show(selection->characterSelectionPanel, false);
  if (selection->nextButton) selection->nextButton->GetNode().SetActive(false);
  selection->ResetScales();
  charSelected->Dispatch(false, characterId);
}

// The drink counters

void RaceCollectiblesCountersView::Describe(Core::TypeTable<RaceCollectiblesCountersView>& type) {
  type.Base<VBSceneView>()
      .Field("collectibles", &RaceCollectiblesCountersView::collectibles)
      .Field("bag", &RaceCollectiblesCountersView::bag)
      .Field("counters", &RaceCollectiblesCountersView::counters);
}

void RaceCollectiblesCountersView::Cleanup() {
  inRaceCharIds.clear();
  VBSceneView::Cleanup();
}

void RaceCollectiblesCountersMediator::Describe(Core::TypeTable<RaceCollectiblesCountersMediator>& type) {
  type.Base<VBSceneMediator>().Inject(&RaceCollectiblesCountersMediator::Init);
}

void RaceCollectiblesCountersMediator::Init(RaceCollectiblesCountersView& view, MetaRaceModel& newModel,
                                            MetaRaceAssetReferences& newAssets, MetaRaceObjRefs& newObjRefs,
                                            UpdateCollectiblesCountersSignal& update,
                                            StartCharDrinkAnimSignal& start, CommonGameObjectRefs* refs) {
  counters = &view;
  model = &newModel;
  assets = &newAssets;
  objRefs = &newObjRefs;
  updateCounters = &update;
  startDrinks = &start;
  commonGameObjectRefs = refs;
}

void RaceCollectiblesCountersMediator::OnInit() {
  VBSceneMediator::OnInit();
  counters->InitView();
  updateCounters->AddListener(this, &RaceCollectiblesCountersMediator::OnUpdateCounters);
  // The counters stay hidden until the first drink lands; OnLanded then shows them.
  counters->GetNode().SetActive(false);
  Show(objRefs->collectiblesParent, false);
  Show(counters->bag, false);
}

void RaceCollectiblesCountersMediator::Cleanup() {
  try {
    if (updateCounters)
      updateCounters->RemoveListener(this, &RaceCollectiblesCountersMediator::OnUpdateCounters);
    // Feed spends most of its time waiting between steps, so its manager is removed before the
    // base cleanup.
    CoroutineManager::RemoveManager(ROUTINES);
  } catch (const std::exception& error) {
    VBLog::LogHandledException(LogException("[RaceCollectiblesCountersMediator]: Cleanup: Error", error));
  }
  VBSceneMediator::Cleanup();
}

VBAudioController* RaceCollectiblesCountersMediator::Audio() const {
  return AudioOf(commonGameObjectRefs);
}

// The drinks fly from the bag to one marker per racer fed; with none to feed the feeding goes on at once.
void RaceCollectiblesCountersMediator::OnUpdateCounters() {
  PlaySound(commonGameObjectRefs, "SFX_Bag_Appear");
  Show(counters->bag, true);
  const std::vector<std::int32_t>& ids = model->GetRaceCharIds();
  // The ids are copied so that the round works on a fixed list through the flights and the waits
  // in Feed. Feed empties the list at the end, which is why appending is enough here.
  counters->inRaceCharIds.insert(counters->inRaceCharIds.end(), ids.begin(), ids.end());
  // Counts landings, not racers; OnLanded compares it with the number of ids to know when the last
  // drink has arrived.
  count = 0;
  const Engine::Template* drink = assets->GetPrefabByName(Constants::PREFAB_COLLECTIBLE);
  for (std::size_t i = 0; i < counters->inRaceCharIds.size(); ++i) {
    const std::int32_t c = counters->inRaceCharIds[i];
    Show(objRefs->collectiblesParent, true);
    // Two ways of indexing meet here: the collectible goes by character id, the marker by position
    // in the list. For ids 3 and 1, character 3 uses collectible 2 and marker 0, and character 1
    // uses collectible 0 and marker 1.
    if (const auto index = static_cast<std::size_t>(c - 1); index < counters->collectibles.size())
      Show(counters->collectibles[index], true);
    Engine::Node* marker =
        i < objRefs->collectiblesTransform.size() ? objRefs->collectiblesTransform[i].Get() : nullptr;
    if (marker != nullptr) marker->SetActive(true);
    // With no drink, marker or bag there is nothing to fly, so the landing is counted on the spot.
    // Otherwise count would never reach the number of ids and Feed would not start.
    if (drink == nullptr || marker == nullptr || !counters->bag) {
      OnLanded();
      continue;
    }
    CoinAnimator::ObjectRunnerWithFlyAnim(
        drink, counters->bag.Get(), marker,
        Core::Own<Engine::Sprite>(const_cast<Engine::Sprite*>(assets->GetCollectiblesSpriteById(c))),
        {this, [this] { OnLanded(); }}, Constants::COLLECTIBLES_ANIM_DURATION, 0.05f, 1);
  }
  PlaySound(commonGameObjectRefs, "SFX_Collectible_Fly_Up");
  // With no ids, OnLanded is never called, so the feeding has to be started from here.
  if (counters->inRaceCharIds.empty()) CoroutineManager::StartCoroutine(ROUTINES, Feed());
}

// Runs once per drink. The landing order decides which counter is written: the first landing
// updates the first id in the list, whichever flight it came from. With three ids, the third call
// raises count to 3 and starts Feed.
void RaceCollectiblesCountersMediator::OnLanded() {
  counters->GetNode().SetActive(true);
  // A landing beyond the end of the list is ignored, so it can neither read past the ids nor start
  // Feed again.
  if (count >= counters->inRaceCharIds.size()) return;
  const std::int32_t c = counters->inRaceCharIds[count];
  if (const auto index = static_cast<std::size_t>(c - 1);
      index < counters->counters.size() && counters->counters[index])
    counters->counters[index]->text = std::to_string(model->GetCollectiblesForId(c));
  if (++count == counters->inRaceCharIds.size()) CoroutineManager::StartCoroutine(ROUTINES, Feed());
}

// Carries the drinks from the markers to the racers, then ends the round. After the first wait the
// bag is hidden, and after the second the drinks fly while the counters go back to 0. A last wait
// gives the flights time before the markers are hidden and the drinking signal is sent.
Core::Routine RaceCollectiblesCountersMediator::Feed() {
  co_await Core::Seconds(Constants::WAIT_DRINKS_FED_ANIM);
  Show(counters->bag, false);
  co_await Core::Seconds(Constants::WAIT_DRINKS_FED_ANIM);
  PlaySound(commonGameObjectRefs, "SFX_Collectible_Fly_Down");
  const Engine::Template* drink = assets->GetPrefabByName(Constants::PREFAB_COLLECTIBLE);
  for (std::size_t i = 0; i < counters->inRaceCharIds.size(); ++i) {
    const std::int32_t c = counters->inRaceCharIds[i];
    Engine::Node* marker =
        i < objRefs->collectiblesTransform.size() ? objRefs->collectiblesTransform[i].Get() : nullptr;
    // The drink flies to the racer's own collectible animation, looked up by character id. If that
    // racer or its animation is absent, the flight is skipped but the counter is still cleared.
    Engine::Node* target = nullptr;
    if (const auto index = static_cast<std::size_t>(c - 1); index < objRefs->raceNPCViews.size()) {
      if (const Core::Ref<RaceNPCView>& npc = objRefs->raceNPCViews[index]; npc && npc->collectibleAnim)
        target = &npc->collectibleAnim->GetNode();
    }
    // These flights get an empty callback, since no landing is counted here; the timed wait
    // further down takes its place.
    if (drink != nullptr && marker != nullptr && target != nullptr)
      CoinAnimator::ObjectRunnerWithFlyAnim(
          drink, marker, target,
          Core::Own<Engine::Sprite>(const_cast<Engine::Sprite*>(assets->GetCollectiblesSpriteById(c))), {},
          Constants::COLLECTIBLES_ANIM_DURATION, 0.05f, 1);
    if (const auto index = static_cast<std::size_t>(c - 1); index < counters->collectibles.size())
      Show(counters->collectibles[index], false);
    if (const auto index = static_cast<std::size_t>(c - 1);
        index < counters->counters.size() && counters->counters[index])
      counters->counters[index]->text = "0";
  }
  Engine::Image* image = counters->GetNode().Get<Engine::Image>();
  // Only the image is switched off; the node has to stay active for now, because the bonus text
  // below floats from it.
  if (image != nullptr) image->SetEnabled(false);
  // A bonus for extra items is shown once for the whole round, not per racer, and only when the
  // model holds such an award.
  if (model->HasTokenAwardOfType(Award::EXTRA_ITEM)) {
    FloatText(*assets, counters->GetNode(),
              Fill(Constants::EXTRA_AWARD_TEXT, Utility::FormatNumber(static_cast<std::uint64_t>(std::max(
                                                    model->GetTokenAwardByType(Award::EXTRA_ITEM), 0)))),
              Constants::EXTRA_COLLECTIBLES_TOKEN_ANIM_DURATION);
    PlaySound(commonGameObjectRefs, "SFX_Coin_Reward");
  }
  co_await Core::Seconds(Constants::COLLECTIBLES_ANIM_INTERVAL);
  Show(objRefs->collectiblesParent, false);
  // Hides only as many markers as there were racers, which are the ones OnUpdateCounters switched
  // on.
  for (std::size_t i = 0; i < counters->inRaceCharIds.size() && i < objRefs->collectiblesTransform.size();
       ++i)
    Show(objRefs->collectiblesTransform[i], false);
  // The list is emptied before the dispatch, so if a listener starts another round, it appends to
  // an empty list.
  counters->inRaceCharIds.clear();
  startDrinks->Dispatch();
  // The image is enabled again before the node is hidden, so the panel appears complete when the
  // next round activates it.
  if (image != nullptr) image->SetEnabled(true);
  counters->GetNode().SetActive(false);
}

// The level panel

void RaceLevelInfoView::Describe(Core::TypeTable<RaceLevelInfoView>& type) {
  type.Base<VBSceneView>()
      .Field("levelNameText", &RaceLevelInfoView::levelNameText)
      .Field("tokenAwardText", &RaceLevelInfoView::tokenAwardText)
      .Field("raceWinners", &RaceLevelInfoView::raceWinners);
}

void RaceLevelInfoView::HidePodium() {
  for (const Core::Ref<Engine::Image>& winner : raceWinners) {
    if (winner) winner->GetNode().SetActive(false);
  }
}

void RaceLevelInfoView::Cleanup() {
  // The podium animation works on a winner's node, so it is stopped before the podium is hidden
  // and the base cleans up.
  if (tween) tween->Cancel();
  tween = nullptr;
  HidePodium();
  VBSceneView::Cleanup();
}

void RaceLevelInfoMediator::Describe(Core::TypeTable<RaceLevelInfoMediator>& type) {
  type.Base<VBSceneMediator>().Inject(&RaceLevelInfoMediator::Init);
}

void RaceLevelInfoMediator::Init(RaceLevelInfoView& view, MetaRaceModel& newModel,
                                 MetaRaceAssetReferences& newAssets, OnLoadNewLevelSignal& load,
                                 OnUpdateBetMeterSignal& update, OnTLCCompleteSignal& tlc,
                                 CommonGameObjectRefs* refs) {
  info = &view;
  model = &newModel;
  assets = &newAssets;
  onLoadNewLevel = &load;
  updateBetMeter = &update;
  onTLCComplete = &tlc;
  commonGameObjectRefs = refs;
}

void RaceLevelInfoMediator::OnInit() {
  VBSceneMediator::OnInit();
  info->InitView();
  using Self = RaceLevelInfoMediator;
  onLoadNewLevel->AddListener(this, &Self::OnLoadNewLevel);
  // This is the signal the bet meter also listens to, but here it is handled for any character
  // that has a place.
  updateBetMeter->AddListener(this, &Self::OnPodium);
  onTLCComplete->AddListener(this, &Self::OnTLCComplete);
  info->GetNode().SetActive(false);
  info->HidePodium();
}

void RaceLevelInfoMediator::Cleanup() {
  try {
    using Self = RaceLevelInfoMediator;
    if (onLoadNewLevel) onLoadNewLevel->RemoveListener(this, &Self::OnLoadNewLevel);
    if (updateBetMeter) updateBetMeter->RemoveListener(this, &Self::OnPodium);
    if (onTLCComplete) onTLCComplete->RemoveListener(this, &Self::OnTLCComplete);
  } catch (const std::exception& error) {
    VBLog::LogHandledException(LogException("[RaceLevelInfoMediator]: Cleanup: Error", error));
  }
  VBSceneMediator::Cleanup();
}

void RaceLevelInfoMediator::OnLoadNewLevel() {
  // The podium of the last race is cleared before the panel appears with the new level's name and
  // award.
  info->HidePodium();
  info->GetNode().SetActive(true);
  if (info->levelNameText)
    info->levelNameText->text = Fill(Constants::LEVEL_NAME_TEXT, std::to_string(model->CurrentLevel()));
  // As with the token awards, a negative value becomes 0 before the unsigned cast, so it cannot
  // turn into a huge number.
  if (info->tokenAwardText)
    info->tokenAwardText->text =
        Utility::FormatNumber(static_cast<std::uint64_t>(std::max(model->currentLevelInfo.levelAward, 0)));
}

// Puts a racer's portrait on the podium slot for its place and makes the slot pulse. A racer
// without a place changes nothing. The sound comes before the slot check, so it plays even when
// the place has no image, such as place 4 with three slots.
void RaceLevelInfoMediator::OnPodium(std::int32_t charId, bool withSound) {
  const std::int32_t place = model->GetWinPositionForCharId(charId);
  if (place == -1) return;
  if (withSound) PlaySound(commonGameObjectRefs, "SFX_Podium_Update");
  const auto index = static_cast<std::size_t>(place - 1);
  if (index >= info->raceWinners.size() || !info->raceWinners[index]) return;
  Engine::Image& winner = *info->raceWinners[index];
  winner.GetNode().SetActive(true);
  if (const Engine::Sprite* portrait = assets->GetMetaNPCSpriteById(charId))
    winner.sprite = Core::Own<Engine::Sprite>(const_cast<Engine::Sprite*>(portrait));
  // The view keeps a single tween for the whole podium, so a new winner ends the pulse still
  // running. The scale is then set to 1 so that this pulse starts from normal size.
  if (info->tween) info->tween->Cancel();
  Engine::Node& node = winner.GetNode();
  node.SetLocalScale(Engine::Vec3(1));
  // The pulse is a chain of four quarter-second steps, about a second in all: 1 to 1.25, to 0.85,
  // to 1.1 and back to 1. Each step starts from the completion of the one before and replaces
  // info->tween, so a cancel reaches whichever step is running. The last one clears the pointer.
  info->tween =
      &Engine::Tweens::Scale(node, Engine::Vec3(1.25f, 1.25f, 1), 0.25f)
           .OnComplete({info, [this, &node] {
                          info->tween =
                              &Engine::Tweens::Scale(node, Engine::Vec3(0.85f, 0.85f, 1), 0.25f)
                                   .OnComplete(
                                       {info, [this, &node] {
                                          info->tween =
                                              &Engine::Tweens::Scale(node, Engine::Vec3(1.1f, 1.1f, 1), 0.25f)
                                                   .OnComplete({info, [this, &node] {
                                                                  info->tween =
                                                                      &Engine::Tweens::Scale(
                                                                           node, Engine::Vec3(1), 0.25f)
                                                                           .OnComplete({info, [this] {
                                                                                          info->tween =
                                                                                              nullptr;
                                                                                        }});
                                                                }});
                                        }});
                        }});
}

void RaceLevelInfoMediator::OnTLCComplete() {
  info->GetNode().SetActive(false);
}

// The reward dialog

void RaceLevelRewardMediator::Describe(Core::TypeTable<RaceLevelRewardMediator>& type) {
  // Builds on the general level reward dialog mediator and takes its own dependencies through
  // Init, as the mediators above do.
  type.Base<LevelRewardDialogMediator>().Inject(&RaceLevelRewardMediator::Init);
}

}  // namespace com::qorgames::videobingo::meta::race
