#include "games/video_bingo/meta/puzzle/views.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "games/video_bingo/audio/audio_controller.h"
#include "games/video_bingo/round/caller.h"
#include "games/video_bingo/services/logging.h"
#include "games/video_bingo/services/routines.h"
#include "games/video_bingo/utils/utility.h"

namespace com::qorgames::videobingo::meta::collection1 {
namespace {

using Constants = MetagameCollection1Constants;

void Show(const Core::Ref<Engine::Node>& node, bool shown) {
  if (node) node->SetActive(shown);
}

void PlayBoardSound(CommonGameObjectRefs* refs, const std::string& name) {
  if (VBAudioController* audio = refs != nullptr ? refs->GetAudioController() : nullptr)
    audio->PlaySound(name, false);
}

std::string Fill(std::string text, const std::string& first, const std::string& second = "") {
  if (const auto at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, first);
  if (const auto at = text.find("{1}"); at != std::string::npos) text.replace(at, 3, second);
  return text;
}

std::string Formatted(std::int64_t amount) {
  return Utility::FormatNumber(static_cast<std::uint64_t>(std::max<std::int64_t>(amount, 0)));
}

}  // namespace

// The root

void AssetContainer::Describe(Core::TypeTable<AssetContainer>& type) {
  type.Base<Engine::Component>()
      .Field("Sprites", &AssetContainer::Sprites)
      .Field("SpriteNames", &AssetContainer::SpriteNames)
      .Field("Materials", &AssetContainer::Materials);
}

void MetagameCollection_1View::Describe(Core::TypeTable<MetagameCollection_1View>& type) {
  type.Base<VBSceneView>()
      .Field("_assets", &MetagameCollection_1View::_assets)
      .Method("OnButton", &MetagameCollection_1View::OnButton);
}

bool MetagameCollection_1View::InitView() {
  VBSceneView::InitView();
  TestSignal = Core::Make<injection::Signal<>>();
  try {
    for (VBSceneView* child : GetNode().GetAllInChildren<VBSceneView>(Engine::Inactive::Include)) {
      if (child != this) child->Init();
    }
  } catch (const std::exception& error) {
    VBLog::LogHandledException(std::string("[MetagameCollection_1View]: Exception : ") + error.what());
  }
  return true;
}

void MetagameCollection_1View::OnButton() {
  if (TestSignal) TestSignal->Dispatch();
}

void MetagameCollection_1Mediator::Describe(Core::TypeTable<MetagameCollection_1Mediator>& type) {
  type.Base<VBSceneMediator>().Inject(&MetagameCollection_1Mediator::Init);
}

void MetagameCollection_1Mediator::Init(MetagameCollection_1View& view, MetagameCollectionAssets& newAssets,
                                        ShowPuzzleRewardPanel& reward) {
  root = &view;
  assets = &newAssets;
  showReward = &reward;
}

void MetagameCollection_1Mediator::OnInit() {
  VBSceneMediator::OnInit();
  if (root->_assets) {
    assets->Init(root->_assets->Sprites, root->_assets->SpriteNames);
    for (const std::string& material : root->_assets->Materials) assets->AddMaterial(material);
  }
  root->InitView();
  root->TestSignal->AddListener(this, &MetagameCollection_1Mediator::OnTest);
}

void MetagameCollection_1Mediator::Cleanup() {
  if (root != nullptr && root->TestSignal)
    root->TestSignal->RemoveListener(this, &MetagameCollection_1Mediator::OnTest);
  VBSceneMediator::Cleanup();
}

void MetagameCollection_1Mediator::OnTest() {
  _state *= 2;
  const std::int64_t coins = _state * 4000;
  StartCoroutine([](MetagameCollection_1Mediator* self, std::int64_t amount) -> Core::Routine {
    co_await Core::Seconds(1.0f);
    auto vo = std::make_shared<PuzzleCompletePanelVO>();
    vo->id = 0;
    vo->coins = amount;
    vo->message = fmt::format("You wonnnnn: {} coins", amount);
    self->showReward->Dispatch(vo);
  }(this, coins));
}

// A piece

void PuzzlePieceView::Describe(Core::TypeTable<PuzzlePieceView>& type) {
  type.Base<VBSceneView>()
      .Field("_puzzleId", &PuzzlePieceView::_puzzleId)
      .Field("gridX", &PuzzlePieceView::gridX)
      .Field("gridY", &PuzzlePieceView::gridY)
      .Field("Highlight", &PuzzlePieceView::Highlight)
      .Field("PuzzlePieceImage", &PuzzlePieceView::PuzzlePieceImage);
}

bool PuzzlePieceView::InitView() {
  VBSceneView::InitView();
  Clicked = Core::Make<injection::Signal<>>();
  Responsive = true;
  initialised = true;
  Show(Highlight, false);
  return true;
}

void PuzzlePieceView::Cleanup() {
  try {
    Highlight = nullptr;
    initialised = false;
  } catch (const std::exception& error) {
    VBLog::LogHandledException(LogException("[PuzzlePieceView]: Cleanup: Error", error));
  }
  VBSceneView::Cleanup();
}

void PuzzlePieceView::OnTap(const Engine::Pointer&) {
  if (Responsive && Clicked) Clicked->Dispatch();
}

void PuzzlePieceView::ShowHighlight(bool val) {
  if (val) GetNode().MoveToFront();
  Show(Highlight, val);
}

void PuzzlePieceView::SetImage(const Engine::Sprite& spr) {
  if (PuzzlePieceImage)
    PuzzlePieceImage->sprite = Core::Own<Engine::Sprite>(const_cast<Engine::Sprite*>(&spr));
}

void PuzzlePieceView::SetGray(bool gray) {
  if (PuzzlePieceImage) PuzzlePieceImage->grayscale = gray;
}

void PuzzlePieceMediator::Describe(Core::TypeTable<PuzzlePieceMediator>& type) {
  type.Base<VBSceneMediator>().Inject(&PuzzlePieceMediator::Init);
}

void PuzzlePieceMediator::Init(PuzzlePieceView& view, MetagameCollectionAssets& newAssets,
                               RestorePuzzleState& state, PuzzlePanelResponsiveness& panel,
                               PuzzlePieceHighlight& light, PuzzlePieceClicked& click,
                               CommonGameObjectRefs* refs) {
  piece = &view;
  assets = &newAssets;
  restore = &state;
  panelResponsive = &panel;
  highlight = &light;
  clicked = &click;
  commonGameObjectRefs = refs;
}

void PuzzlePieceMediator::OnInit() {
  VBSceneMediator::OnInit();
  piece->InitView();
  using Self = PuzzlePieceMediator;
  restore->AddListener(this, &Self::OnRestore);
  panelResponsive->AddListener(this, &Self::OnPanelResponsive);
  highlight->AddListener(this, &Self::OnHighlight);
  piece->Clicked->AddListener(this, &Self::OnClicked);
}

void PuzzlePieceMediator::Cleanup() {
  try {
    using Self = PuzzlePieceMediator;
    if (restore) restore->RemoveListener(this, &Self::OnRestore);
    if (panelResponsive) panelResponsive->RemoveListener(this, &Self::OnPanelResponsive);
    if (highlight) highlight->RemoveListener(this, &Self::OnHighlight);
    if (piece != nullptr && piece->Clicked) piece->Clicked->RemoveListener(this, &Self::OnClicked);
  } catch (const std::exception& error) {
    VBLog::LogHandledException(LogException("[PuzzlePieceMediator]: Cleanup: Error", error));
  }
  VBSceneMediator::Cleanup();
}

void PuzzlePieceMediator::OnRestore(PuzzleStateVO state) {
  const PuzzleStaticData& data = CollectionStaticData::GetPuzzleStaticData(state.id);
  const auto index = static_cast<std::size_t>(piece->_puzzleId);
  if (index < data.images.size()) piece->SetImage(assets->GetSpriteByName(data.images[index]));
}

void PuzzlePieceMediator::OnHighlight(std::int32_t id, bool on) {
  if (id == piece->_puzzleId) piece->ShowHighlight(on);
}

void PuzzlePieceMediator::OnClicked() {
  if (!_canClickPiece) return;
  PlayBoardSound(commonGameObjectRefs, "SFX_Puzzle_SelectTile");
  clicked->Dispatch(piece->_puzzleId);
}

// The board

void PuzzleView::Describe(Core::TypeTable<PuzzleView>& type) {
  using Self = PuzzleView;
  type.Base<VBSceneView>()
      .Field("Pieces", &Self::Pieces)
      .Field("TxtTitle", &Self::TxtTitle)
      .Field("CloseBtn1", &Self::CloseBtn1)
      .Field("CloseBtn2", &Self::CloseBtn2)
      .Field("TxtHelp", &Self::TxtHelp)
      .Field("_OverlayBG", &Self::_OverlayBG)
      .Field("panel", &Self::panel);
}

bool PuzzleView::InitView() {
  VBSceneView::InitView();
  if (Pieces.empty()) throw std::invalid_argument("Puzzle pieces cannot be 0");
  AnimationComplete = Core::Make<injection::Signal<>>();
  Closed = Core::Make<injection::Signal<>>();
  SetPuzzleState = Core::Make<injection::Signal<>>();
  _positions.clear();
  for (const Core::Ref<PuzzlePieceView>& piece : Pieces)
    _positions.push_back(piece ? piece->GetNode().LocalPosition() : Engine::Vec3(0));
  for (const Core::Ref<Engine::Button>& button : {CloseBtn1, CloseBtn2}) {
    if (button) button->onClick.Add(this, &PuzzleView::OnCloseClick);
  }
  return true;
}

void PuzzleView::Cleanup() {
  for (const Core::Ref<Engine::Button>& button : {CloseBtn1, CloseBtn2}) {
    if (button) button->onClick.RemoveAll(this);
  }
  CloseBtn1 = CloseBtn2 = nullptr;
  _OverlayBG = nullptr;
  VBSceneView::Cleanup();
}

void PuzzleView::SetBackToBingo(bool shown) {
  if (metaGameObjectRefs == nullptr) return;
  if (Engine::Button* back = metaGameObjectRefs->GetBackToBingoBtn()) back->GetNode().SetActive(shown);
  if (Engine::Button* help = metaGameObjectRefs->GetMetagameHelpBtn()) help->SetInteractable(shown);
}

void PuzzleView::ShowQuick() {
  Show(panel, true);
}

void PuzzleView::ShowAnimate() {
  Show(panel, true);
  if (!panel) return;
  MetaUtility::AnimateScale(
      *panel, 0, 1, Constants::SHOW_SCALE_TWEEN_DURATION, [this] { Show(_OverlayBG, true); },
      Engine::Ease::OutCirc);
}

void PuzzleView::HideAnimate() {
  Show(_OverlayBG, false);
  if (!panel) return HideQuick();
  MetaUtility::AnimateScale(
      *panel, 1, 0, Constants::SHOW_SCALE_TWEEN_DURATION, [this] { HideQuick(); }, Engine::Ease::InCirc);
}

void PuzzleView::HideQuick() {
  Show(panel, false);
  if (Closed) Closed->Dispatch();
}

PuzzlePieceView& PuzzleView::GetPiecebyId(std::int32_t id) const {
  for (const Core::Ref<PuzzlePieceView>& piece : Pieces) {
    if (piece && piece->_puzzleId == id) return *piece;
  }
  throw std::out_of_range(fmt::format("Puzzle piece with id {} is not found", id));
}

std::int32_t PuzzleView::GetPieceIndex(std::int32_t id) const {
  for (std::size_t i = 0; i < Pieces.size(); ++i) {
    if (Pieces[i] && Pieces[i]->_puzzleId == id) return static_cast<std::int32_t>(i);
  }
  throw std::out_of_range(fmt::format("Puzzle piece with id {} is not found", id));
}

Engine::Vec3 PuzzleView::GetPositionPadded(std::int32_t id, bool pad) const {
  Engine::Vec3 position = _positions.at(static_cast<std::size_t>(id));
  if (!pad) return position;
  const float gap = static_cast<float>(Constants::PADDING_BETWEEN_PUZZLE_PIECES);
  position.x += gap * static_cast<float>(id % 3) - gap;
  position.y += -gap * (static_cast<float>(id / 3) + 0.5f);
  return position;
}

void PuzzleView::ShowPiecesPositionQuick(const std::vector<std::int32_t>& order, bool pad) {
  _initOrder = order;
  for (std::size_t s = 0; s < order.size(); ++s)
    GetPiecebyId(order[s]).GetNode().SetLocalPosition(GetPositionPadded(static_cast<std::int32_t>(s), pad));
}

void PuzzleView::ShowPiecesPositionAnimated(const std::vector<std::int32_t>& order) {
  _initOrder = order;
  SetAllResponsive(false);
  for (std::size_t s = 0; s < order.size(); ++s) {
    Engine::Node& node = GetPiecebyId(order[s]).GetNode();
    node.SetLocalPosition(GetPositionPadded(0, true));
    node.MoveToFront();
  }
  SetBackToBingo(false);
  StartRoutine(Deal(order));
}

// From the last slot to the second, one move after the other; the piece of the first slot lies in place.
Core::Routine PuzzleView::Deal(std::vector<std::int32_t> order) {
  co_await Core::Seconds(Constants::PUZZLE_PIECE_SWAP_TWEEN_DURATION);
  for (std::size_t s = order.size(); s-- > 1;) {
    Engine::Node& node = GetPiecebyId(order[s]).GetNode();
    Engine::Tweens::MoveLocal(node, GetPositionPadded(static_cast<std::int32_t>(s), true),
                              Constants::PUZZLE_PIECE_SWAP_TWEEN_DURATION)
        .WithEase(Engine::Ease::OutCubic);
    co_await Core::Seconds(Constants::PUZZLE_PIECE_SWAP_TWEEN_DURATION);
  }
  SetBackToBingo(true);
  if (SetPuzzleState) SetPuzzleState->Dispatch();
}

void PuzzleView::SwapPieces(std::int32_t a, std::int32_t b) {
  const std::int32_t first = GetPieceIndex(a);
  const std::int32_t second = GetPieceIndex(b);
  std::swap(Pieces[static_cast<std::size_t>(first)], Pieces[static_cast<std::size_t>(second)]);
  Engine::Node& one = GetPiecebyId(a).GetNode();
  Engine::Node& two = GetPiecebyId(b).GetNode();
  one.MoveToFront();
  two.MoveToFront();
  const Engine::Vec3 at = one.LocalPosition();
  Engine::Tweens::MoveLocal(one, two.LocalPosition(), Constants::PUZZLE_PIECE_SWAP_TWEEN_DURATION)
      .WithEase(Engine::Ease::OutSine)
      .OnComplete({this, [this] {
                     if (AnimationComplete) AnimationComplete->Dispatch();
                   }});
  Engine::Tweens::MoveLocal(two, at, Constants::PUZZLE_PIECE_SWAP_TWEEN_DURATION)
      .WithEase(Engine::Ease::OutSine);
}

void PuzzleView::AnimateToClosestPosition() {
  for (std::int32_t id = 0; id < static_cast<std::int32_t>(_positions.size()); ++id)
    Engine::Tweens::MoveLocal(GetPiecebyId(id).GetNode(), _positions[static_cast<std::size_t>(id)],
                              Constants::SHOW_SNAP_TWEEN_DURATION);
}

void PuzzleView::ShowCloseButton(bool val) {
  if (CloseBtn1) CloseBtn1->GetNode().SetActive(val);
  if (CloseBtn2) CloseBtn2->GetNode().SetActive(false);
  Show(TxtHelp, !val);
}

void PuzzleView::ShowCompleteButton(bool val) {
  if (CloseBtn1) CloseBtn1->GetNode().SetActive(false);
  if (CloseBtn2) CloseBtn2->GetNode().SetActive(val);
  Show(TxtHelp, !val);
}

void PuzzleView::SetResponsiveness(std::int32_t id, bool value) {
  GetPiecebyId(id).Responsive = value;
}

void PuzzleView::SetAllResponsive(bool val) {
  for (const Core::Ref<PuzzlePieceView>& piece : Pieces) {
    if (piece) piece->Responsive = val;
  }
}

void PuzzleView::SetPieceGrayed(std::int32_t id, bool gray) {
  GetPiecebyId(id).SetGray(gray);
}

void PuzzleView::OnCloseClick() {
  HideAnimate();
}

void PuzzleMediator::Describe(Core::TypeTable<PuzzleMediator>& type) {
  type.Base<VBSceneMediator>().Inject(&PuzzleMediator::Init);
}

void PuzzleMediator::Init(PuzzleView& view, MetagameCollection1Model& newModel, MetaGameObjectRefs& newRefs,
                          RestorePuzzleState& state, ShowPuzzlePanel& show, PuzzlePieceGrayed& gray,
                          PuzzlePieceResponsive& respond, SwapPieces& newSwap, SwapAnimComplete& done,
                          PuzzleComplete& solved, PuzzlePanelClosed& panelClosed, PuzzleInit& puzzleInit) {
  board = &view;
  model = &newModel;
  refs = &newRefs;
  restore = &state;
  showPuzzle = &show;
  grayed = &gray;
  responsive = &respond;
  swap = &newSwap;
  swapDone = &done;
  complete = &solved;
  closed = &panelClosed;
  init = &puzzleInit;
}

void PuzzleMediator::OnInit() {
  VBSceneMediator::OnInit();
  board->metaGameObjectRefs = refs;
  board->InitView();
  using Self = PuzzleMediator;
  restore->AddListener(this, &Self::OnPuzzleState);
  init->AddListener(this, &Self::OnPuzzleState);
  showPuzzle->AddListener(this, &Self::OnShowPanel);
  grayed->AddListener(this, &Self::OnGrayed);
  responsive->AddListener(this, &Self::OnResponsive);
  swap->AddListener(this, &Self::OnSwap);
  complete->AddListener(this, &Self::OnComplete);
  board->AnimationComplete->AddListener(this, &Self::OnSwapAnimation);
  board->Closed->AddListener(this, &Self::OnClosed);
  board->SetPuzzleState->AddListener(this, &Self::OnDealt);
  board->HideQuick();
}

void PuzzleMediator::Cleanup() {
  try {
    using Self = PuzzleMediator;
    if (restore) restore->RemoveListener(this, &Self::OnPuzzleState);
    if (init) init->RemoveListener(this, &Self::OnPuzzleState);
    if (showPuzzle) showPuzzle->RemoveListener(this, &Self::OnShowPanel);
    if (grayed) grayed->RemoveListener(this, &Self::OnGrayed);
    if (responsive) responsive->RemoveListener(this, &Self::OnResponsive);
    if (swap) swap->RemoveListener(this, &Self::OnSwap);
    if (complete) complete->RemoveListener(this, &Self::OnComplete);
    if (board != nullptr && board->Closed) {
      board->AnimationComplete->RemoveListener(this, &Self::OnSwapAnimation);
      board->Closed->RemoveListener(this, &Self::OnClosed);
      board->SetPuzzleState->RemoveListener(this, &Self::OnDealt);
    }
    CoroutineManager::RemoveManager(ROUTINES);
  } catch (const std::exception& error) {
    VBLog::LogHandledException(LogException("[PuzzleMediator]: Cleanup: Error", error));
  }
  VBSceneMediator::Cleanup();
}

std::int32_t PuzzleMediator::GetIndex(std::int32_t pcId) const {
  const auto found = std::ranges::find(_order, pcId);
  if (found == _order.end())
    throw std::out_of_range(
        fmt::format("Out of bounds exception: id {} is not found in the order array", pcId));
  return static_cast<std::int32_t>(found - _order.begin());
}

void PuzzleMediator::OnPuzzleState(PuzzleStateVO state) {
  _order = state.sequence;
  if (board->TxtTitle)
    board->TxtTitle->text = CollectionStaticData::GetPuzzleStaticData(state.id).config.name;
  if (state.showAnim) {
    board->ShowCloseButton(false);
    if (board->CloseBtn2) board->CloseBtn2->GetNode().SetActive(false);
    board->ShowPiecesPositionAnimated(_order);
    return;
  }
  board->ShowPiecesPositionQuick(_order, !state.completed);
  board->ShowCloseButton(state.completed);
  board->SetBackToBingo(!state.completed);
}

void PuzzleMediator::OnShowPanel(bool show, bool quick) {
  if (show) {
    quick ? board->ShowQuick() : board->ShowAnimate();
  } else {
    quick ? board->HideQuick() : board->HideAnimate();
  }
}

void PuzzleMediator::OnDealt() {
  for (std::size_t s = 0; s < _order.size(); ++s)
    responsive->Dispatch(static_cast<std::int32_t>(s), _order[s] != static_cast<std::int32_t>(s));
}

void PuzzleMediator::OnComplete() {
  CoroutineManager::StartCoroutine(ROUTINES, Snap());
}

Core::Routine PuzzleMediator::Snap() {
  co_await Core::Seconds(Constants::SHOW_SNAP_TWEEN_DURATION);
  board->AnimateToClosestPosition();
  board->SetBackToBingo(false);
  board->ShowCompleteButton(true);
}

void PuzzleMediator::OnClosed() {
  board->SetBackToBingo(true);
  closed->Dispatch();
}

// The map

void MapLocationGroupView::Describe(Core::TypeTable<MapLocationGroupView>& type) {
  type.Base<VBSceneView>().Field("Extra", &MapLocationGroupView::Extra);
}

void MapLocationGroupView::ShowAnimate() {
  ShowQuick();
  MetaUtility::AnimateAlpha(GetNode(), 0, 1, Constants::SHOW_ALPHA_TWEEN_DURATION, {}, Engine::Ease::OutCirc);
}

void MapLocationGroupView::UpdateSinglePageMap() {
  if (metaModel == nullptr || metaModel->metagameComplete || Extra <= 0) return;
  if (metaModel->currentPuzzleId == Constants::STRETCH_GOALS_BEGIN_ID) {
    ShowAnimate();
  } else if (metaModel->currentPuzzleId > Constants::STRETCH_GOALS_BEGIN_ID) {
    ShowQuick();
  } else {
    HideQuick();
  }
}

void MapLocationGroupMediator::Describe(Core::TypeTable<MapLocationGroupMediator>& type) {
  type.Base<VBSceneMediator>().Inject(&MapLocationGroupMediator::Init);
}

void MapLocationGroupMediator::Init(MapLocationGroupView& view, MetagameCollection1Model& newModel) {
  group = &view;
  model = &newModel;
}

void MapLocationGroupMediator::OnInit() {
  VBSceneMediator::OnInit();
  group->metaModel = model;
  group->InitView();
}

void ProgressionMapView::Describe(Core::TypeTable<ProgressionMapView>& type) {
  using Self = ProgressionMapView;
  type.Base<VBSceneView>()
      .Field("IsSinglePageMap", &Self::IsSinglePageMap)
      .Field("MapScreens", &Self::MapScreens)
      .Field("PrevBtn", &Self::PrevBtn)
      .Field("NextBtn", &Self::NextBtn)
      .Field("MapScreenOnTLCComplete", &Self::MapScreenOnTLCComplete)
      .Field("ShowProgressIndicators", &Self::ShowProgressIndicators)
      .Field("_InProgressMarker", &Self::_InProgressMarker)
      .Field("_ProgressMeterMarker", &Self::_ProgressMeterMarker)
      .Field("_SliderCollectibleCounter", &Self::_SliderCollectibleCounter)
      .Field("_TxtCollectibleCounter", &Self::_TxtCollectibleCounter)
      .Field("_RewardDialog", &Self::_RewardDialog)
      .Field("MarkerPositions", &Self::MarkerPositions);
}

bool ProgressionMapView::InitView() {
  VBSceneView::InitView();
  SignalShown = Core::Make<injection::Signal<>>();
  if (!IsSinglePageMap) {
    if (PrevBtn) PrevBtn->GetNode().SetActive(true);
    if (NextBtn) NextBtn->GetNode().SetActive(true);
    activeScreen = -1;
  }
  return true;
}

void ProgressionMapView::Cleanup() {
  MapScreens.clear();
  screensToShow.clear();
  VBSceneView::Cleanup();
}

void ProgressionMapView::ShowQuick() {
  GetNode().SetActive(true);
}

void ProgressionMapView::ShowAnimate() {
  GetNode().SetActive(true);
  MetaUtility::AnimateScale(
      GetNode(), 0, 1, Constants::SHOW_SCALE_TWEEN_DURATION,
      [this] {
        if (SignalShown) SignalShown->Dispatch();
      },
      Engine::Ease::OutCirc);
}

void ProgressionMapView::HideQuick() {
  GetNode().SetActive(false);
}

void ProgressionMapView::HideAnimate() {
  MetaUtility::AnimateScale(
      GetNode(), 1, 0, Constants::SHOW_SCALE_TWEEN_DURATION, [this] { HideQuick(); }, Engine::Ease::InCirc);
}

void ProgressionMapView::MoveToScreen(std::int32_t screenIndex) {
  for (std::size_t i = 0; i < screensToShow.size(); ++i) {
    if (static_cast<std::int32_t>(i) != screenIndex && screensToShow[i]) screensToShow[i]->HideQuick();
  }
  if (screenIndex >= 0 && screenIndex < static_cast<std::int32_t>(screensToShow.size()) &&
      screensToShow[static_cast<std::size_t>(screenIndex)]) {
    MapLocationGroupView& page = *screensToShow[static_cast<std::size_t>(screenIndex)];
    if (screenIndex == activeScreen) {
      page.ShowQuick();
    } else {
      page.ShowAnimate();
    }
  }
  activeScreen = screenIndex;
}

void ProgressionMapView::EnablePrevBtn(bool enable) {
  if (PrevBtn) PrevBtn->GetNode().SetActive(enable);
}

void ProgressionMapView::EnableNextBtn(bool enable) {
  if (NextBtn) NextBtn->GetNode().SetActive(enable);
}

void ProgressionMapView::EnableArrowButtons(bool enable) {
  if (PrevBtn) PrevBtn->SetInteractable(enable);
  if (NextBtn) NextBtn->SetInteractable(enable);
}

void ProgressionMapMediator::Describe(Core::TypeTable<ProgressionMapMediator>& type) {
  type.Base<VBSceneMediator>().Inject(&ProgressionMapMediator::Init);
}

void ProgressionMapMediator::Init(ProgressionMapView& view, MetagameCollection1Model& newModel,
                                  MetagameCollectionAssets& newAssets, CollectionsModel& newCollections,
                                  ShowDialogSignal& dialog, MetaGameBinder& newBinder,
                                  ShowProgressionPanel& show, MapUpdate& update,
                                  ShowPuzzleRewardPanel& reward) {
  map = &view;
  model = &newModel;
  assets = &newAssets;
  collections = &newCollections;
  showDialog = &dialog;
  binder = &newBinder;
  showProgression = &show;
  mapUpdate = &update;
  showReward = &reward;
}

void ProgressionMapMediator::OnInit() {
  VBSceneMediator::OnInit();
  map->InitView();
  assets->CheckMaterial(Constants::MATERIAL_DEFAULT);
  assets->CheckMaterial(Constants::MATERIAL_TINT);
  using Self = ProgressionMapMediator;
  map->SignalShown->AddListener(this, [this] { model->initDone = true; });
  showProgression->AddListener(this, &Self::OnShowProgressionPanel);
  mapUpdate->AddListener(this, &Self::OnMapUpdate);
  showReward->AddListener(this, &Self::ShowRewardDialog);
  if (!map->IsSinglePageMap && map->PrevBtn && map->NextBtn) {
    model->screenInfo = binder->GetProgressionScreenInfo();
    if (model->screenInfo.numScreens != static_cast<std::int32_t>(map->MapScreens.size()))
      throw std::invalid_argument(
          fmt::format("Available Screen count({}) not matching with Screen count in screen info({})",
                      map->MapScreens.size(), model->screenInfo.numScreens));
    UpdateNavigationBtns();
    map->NextBtn->onClick.Add(this, &Self::OnClickNext);
    map->PrevBtn->onClick.Add(this, &Self::OnClickPrev);
  }
  map->HideQuick();
}

void ProgressionMapMediator::Cleanup() {
  try {
    using Self = ProgressionMapMediator;
    if (showProgression) showProgression->RemoveListener(this, &Self::OnShowProgressionPanel);
    if (mapUpdate) mapUpdate->RemoveListener(this, &Self::OnMapUpdate);
    if (showReward) showReward->RemoveListener(this, &Self::ShowRewardDialog);
    if (map != nullptr) {
      if (map->SignalShown) map->SignalShown->RemoveAllListeners();
      if (map->NextBtn) map->NextBtn->onClick.RemoveAll(this);
      if (map->PrevBtn) map->PrevBtn->onClick.RemoveAll(this);
    }
  } catch (const std::exception& error) {
    VBLog::LogHandledException(LogException("[ProgressionMapMediator]: Cleanup: Error", error));
  }
  VBSceneMediator::Cleanup();
}

void ProgressionMapMediator::OnShowProgressionPanel(bool show, bool quick) {
  if (show) {
    quick ? map->ShowQuick() : map->ShowAnimate();
  } else {
    quick ? map->HideQuick() : map->HideAnimate();
  }
}

void ProgressionMapMediator::OnMapUpdate() {
  if (model->metagameComplete) {
    if (!map->IsSinglePageMap) UpdateMapScreen();
    ShowMapProgressionElements(false);
    return;
  }
  if (map->IsSinglePageMap) {
    for (const Core::Ref<MapLocationGroupView>& group : map->MapScreens) {
      if (group) group->UpdateSinglePageMap();
    }
  } else {
    UpdateMapScreen();
  }
  ShowMapProgressionElements(map->ShowProgressIndicators);
  if (!map->ShowProgressIndicators) return;
  UpdateCollectibleCounter();
  UpdateMarker();
}

void ProgressionMapMediator::ShowMapProgressionElements(bool show) {
  Show(map->_InProgressMarker, show);
  Show(map->_ProgressMeterMarker, show);
}

void ProgressionMapMediator::UpdateMapScreen() {
  SetAvailableScreens();
  map->MoveToScreen(GetScreenNumber());
  UpdateNavigationBtns();
}

// The page of the current puzzle, from the first puzzle on: a new player opens on the first page, whatever
// the page shown once the whole collection is complete.
std::int32_t ProgressionMapMediator::GetScreenNumber() const {
  if (!model->isMetaGameComplete() && model->currentPuzzleId >= 0 && !model->metagameComplete) {
    return model->screenInfo.levelsPerScreen > 0 ? model->currentPuzzleId / model->screenInfo.levelsPerScreen
                                                 : 0;
  }
  return map->MapScreenOnTLCComplete == ENUM_MAP_SCREEN::LAST_PAGE
             ? std::max(static_cast<std::int32_t>(map->MapScreens.size()) - 1, 0)
             : 0;
}

void ProgressionMapMediator::SetAvailableScreens() {
  for (const Core::Ref<MapLocationGroupView>& page : map->MapScreens) {
    if (page) page->HideQuick();
  }
  const std::int32_t reachable =
      model->isMetaGameComplete() || model->metagameComplete
          ? static_cast<std::int32_t>(map->MapScreens.size())
          : std::min(GetScreenNumber() + 1, static_cast<std::int32_t>(map->MapScreens.size()));
  map->screensToShow.assign(map->MapScreens.begin(), map->MapScreens.begin() + reachable);
  map->availableScreens = reachable;
}

void ProgressionMapMediator::UpdateNavigationBtns() {
  map->EnablePrevBtn(map->activeScreen > 0);
  map->EnableNextBtn(map->activeScreen < map->availableScreens - 1);
}

void ProgressionMapMediator::OnClickNext() {
  map->MoveToScreen(map->activeScreen + 1);
  UpdateNavigationBtns();
}

void ProgressionMapMediator::OnClickPrev() {
  map->MoveToScreen(map->activeScreen - 1);
  UpdateNavigationBtns();
}

void ProgressionMapMediator::UpdateCollectibleCounter() {
  if (!map->_SliderCollectibleCounter || !map->_TxtCollectibleCounter) return;
  const PuzzleData* current = model->Puzzle(model->currentPuzzleId);
  const std::int32_t required = current != nullptr && current->staticData != nullptr
                                    ? current->staticData->config.collectiblesRequired
                                    : 0;
  std::int32_t count = collections->GetCollectiblesCount();
  if (current != nullptr && current->status == ENTRY_STATUS::InProgress) count = required;
  map->_SliderCollectibleCounter->fillAmount =
      required > 0 ? std::clamp(static_cast<float>(count) / static_cast<float>(required), 0.f, 1.f) : 1.f;
  map->_TxtCollectibleCounter->text = fmt::format("{}/{}", count, required);
}

void ProgressionMapMediator::UpdateMarker() {
  if (!map->_InProgressMarker || model->currentPuzzleId == model->markerPosId) return;
  if (model->currentPuzzleId < 0 ||
      model->currentPuzzleId >= static_cast<std::int32_t>(map->MarkerPositions.size()))
    return;
  map->_InProgressMarker->SetLocalPosition(
      map->MarkerPositions[static_cast<std::size_t>(model->currentPuzzleId)]);
  model->markerPosId = model->currentPuzzleId;
}

void ProgressionMapMediator::ShowRewardDialog(std::shared_ptr<PuzzleCompletePanelVO> vo) {
  showDialog->Dispatch(vo, map->_RewardDialog.Get());
}

// A location

void MapLocationView::Describe(Core::TypeTable<MapLocationView>& type) {
  type.Base<VBSceneView>()
      .Field("id", &MapLocationView::id)
      .Field("LockedObj", &MapLocationView::LockedObj)
      .Field("UnlockeObj", &MapLocationView::UnlockeObj)
      .Field("CompletedObj", &MapLocationView::CompletedObj);
}

bool MapLocationView::InitView() {
  VBSceneView::InitView();
  Clicked = Core::Make<injection::Signal<>>();
  LongPressed = Core::Make<injection::Signal<>>();
  return true;
}

void MapLocationView::Cleanup() {
  pressTimer.Cancel();
  VBSceneView::Cleanup();
}

void MapLocationView::UpdateObjectState(ENUM_NODE_PROGRESSION_STATUS state) {
  Show(LockedObj, state == ENUM_NODE_PROGRESSION_STATUS::LOCKED);
  Show(UnlockeObj,
       state == ENUM_NODE_PROGRESSION_STATUS::UNLOCKED || state == ENUM_NODE_PROGRESSION_STATUS::INPROGRESS);
  Show(CompletedObj, state == ENUM_NODE_PROGRESSION_STATUS::COMPLETED);
}

void MapLocationView::OnPress(const Engine::Pointer&) {
  _isLongPressed = false;
  _isClicked = false;
  pressTimer.Cancel();
  pressTimer = StartRoutine(CheckLongPress());
}

Core::Routine MapLocationView::CheckLongPress() {
  co_await Core::Seconds(LONGPRESS_DURATION);
  if (_isClicked) co_return;
  _isLongPressed = true;
  if (LongPressed) LongPressed->Dispatch();
}

void MapLocationView::OnRelease(const Engine::Pointer&) {
  pressTimer.Cancel();
}

// A press shorter than the long press is a tap; a longer one showed the tooltip instead.
void MapLocationView::OnTap(const Engine::Pointer&) {
  if (_isLongPressed) return;
  _isClicked = true;
  if (Clicked) Clicked->Dispatch();
}

void MapLocationMediator::Describe(Core::TypeTable<MapLocationMediator>& type) {
  type.Base<VBSceneMediator>().Inject(&MapLocationMediator::Init);
}

void MapLocationMediator::Init(MapLocationView& view, MetagameCollection1Model& newModel,
                               CollectionsModel& newCollections, MapUpdate& update,
                               ProgressionPanelResponsiveness& panel, MapLocationClicked& click,
                               ShowTooltip& tooltip) {
  location = &view;
  model = &newModel;
  collections = &newCollections;
  mapUpdate = &update;
  panelResponsive = &panel;
  clicked = &click;
  showTooltip = &tooltip;
}

void MapLocationMediator::OnInit() {
  VBSceneMediator::OnInit();
  location->InitView();
  using Self = MapLocationMediator;
  mapUpdate->AddListener(this, &Self::OnMapUpdate);
  panelResponsive->AddListener(this, &Self::OnPanelResponsive);
  location->Clicked->AddListener(this, &Self::OnClicked);
  location->LongPressed->AddListener(this, &Self::OnLongPressed);
}

void MapLocationMediator::Cleanup() {
  try {
    using Self = MapLocationMediator;
    if (mapUpdate) mapUpdate->RemoveListener(this, &Self::OnMapUpdate);
    if (panelResponsive) panelResponsive->RemoveListener(this, &Self::OnPanelResponsive);
    if (location != nullptr && location->Clicked) {
      location->Clicked->RemoveListener(this, &Self::OnClicked);
      location->LongPressed->RemoveListener(this, &Self::OnLongPressed);
    }
  } catch (const std::exception& error) {
    VBLog::LogHandledException(LogException("[MapLocationMediator]: Cleanup: Error", error));
  }
  VBSceneMediator::Cleanup();
}

void MapLocationMediator::OnMapUpdate() {
  const MapLocationData* data = model->Location(location->id);
  const ENTRY_STATUS status = data != nullptr ? data->status : ENTRY_STATUS_Locked;
  switch (status) {
    case ENTRY_STATUS::Completed:
      location->UpdateObjectState(ENUM_NODE_PROGRESSION_STATUS::COMPLETED);
      Responsive = true;
      break;
    case ENTRY_STATUS::InProgress:
      location->UpdateObjectState(ENUM_NODE_PROGRESSION_STATUS::INPROGRESS);
      Responsive = true;
      break;
    case ENTRY_STATUS::Unlocked:
      location->UpdateObjectState(ENUM_NODE_PROGRESSION_STATUS::UNLOCKED);
      Responsive = false;
      break;
    default:
      location->UpdateObjectState(ENUM_NODE_PROGRESSION_STATUS::LOCKED);
      Responsive = false;
      break;
  }
}

void MapLocationMediator::OnClicked() {
  if (PanelResponsive && Responsive) clicked->Dispatch(location->id);
}

std::string MapLocationMediator::TooltipText() const {
  const MapLocationData* data = const_cast<MetagameCollection1Model*>(model)->Location(location->id);
  const PuzzleStaticData& puzzle = CollectionStaticData::GetPuzzleStaticData(location->id);
  switch (data != nullptr ? data->status : ENTRY_STATUS_Locked) {
    case ENTRY_STATUS::Unlocked: {
      const PuzzleData* current =
          const_cast<MetagameCollection1Model*>(model)->Puzzle(model->currentPuzzleId);
      const std::int32_t required = current != nullptr && current->staticData != nullptr
                                        ? current->staticData->config.collectiblesRequired
                                        : 0;
      return Fill(Constants::TEXT_UNLOCKED, puzzle.config.name,
                  std::to_string(std::max(required - collections->GetCollectiblesCount(), 0)));
    }
    case ENTRY_STATUS::InProgress:
      return Constants::TEXT_INPROGRESS;
    case ENTRY_STATUS::Completed:
      return Fill(Constants::TEXT_COMPLETED, puzzle.config.name, Formatted(puzzle.config.tokenAward));
    default:
      return Fill(Constants::TEXT_LOCKED, puzzle.config.name);
  }
}

void MapLocationMediator::OnLongPressed() {
  Engine::Vec3 at = location->GetNode().Position();
  // A unit of the scene above the location, in design pixels.
  at.y += 100;
  showTooltip->Dispatch(TooltipText(), at);
}

// The tooltip

void TooltipView::Describe(Core::TypeTable<TooltipView>& type) {
  type.Base<VBSceneView>();
}

bool TooltipView::InitView() {
  VBSceneView::InitView();
  if (Engine::Node* background = GetNode().Find(NAME_BACKGROUND)) _bg = background->Get<Engine::Image>();
  if (Engine::Node* text = GetNode().Find(NAME_TEXT)) _text = text->Get<Engine::Label>();
  return true;
}

void TooltipView::SetText(const std::string& text) {
  if (!_text) return;
  _text->text = text;
  const Engine::Vec2 preferred = _text->PreferredSize();
  Engine::Node& textNode = _text->GetNode();
  textNode.SetSize({preferred.x, textNode.Size().y});
  if (_bg) _bg->GetNode().SetSize({preferred.x + 10, preferred.y + 5});
}

void TooltipView::ShowAnimate() {
  ShowQuick();
  MetaUtility::AnimateAlpha(GetNode(), 0, 1, Constants::SHOW_TOOLTIP_ALPHA_TWEEN_DURATION, {},
                            Engine::Ease::OutCirc);
}

void TooltipMediator::Describe(Core::TypeTable<TooltipMediator>& type) {
  type.Base<VBSceneMediator>().Inject(&TooltipMediator::Init);
}

void TooltipMediator::Init(TooltipView& view, ShowTooltip& show) {
  tooltip = &view;
  showTooltip = &show;
}

void TooltipMediator::OnInit() {
  VBSceneMediator::OnInit();
  tooltip->InitView();
  tooltip->HideQuick();
  showTooltip->AddListener(this, &TooltipMediator::OnShowTooltip);
}

void TooltipMediator::Cleanup() {
  try {
    if (showTooltip) showTooltip->RemoveListener(this, &TooltipMediator::OnShowTooltip);
    _anim.Cancel();
  } catch (const std::exception& error) {
    VBLog::LogHandledException(LogException("[TooltipMediator]: Cleanup: Error", error));
  }
  VBSceneMediator::Cleanup();
}

void TooltipMediator::OnShowTooltip(std::string text, glm::vec3 position) {
  tooltip->GetNode().SetPosition(position);
  tooltip->SetText(text);
  tooltip->ShowAnimate();
  _anim.Cancel();
  _anim = StartCoroutine([](TooltipView* view) -> Core::Routine {
    co_await Core::Seconds(TOOLTIP_DURATION);
    view->HideQuick();
  }(tooltip));
}

// The reward dialog

void PanelPuzzleRewardView::Describe(Core::TypeTable<PanelPuzzleRewardView>& type) {
  using Self = PanelPuzzleRewardView;
  type.Base<DialogSceneView>()
      .Field("ImgReward", &Self::ImgReward)
      .Field("TxtReward", &Self::TxtReward)
      .Field("TxtCoins", &Self::TxtCoins)
      .Field("coinAnimStartMarker", &Self::coinAnimStartMarker)
      .Field("BtnClose", &Self::BtnClose);
}

void PanelPuzzleRewardMediator::Describe(Core::TypeTable<PanelPuzzleRewardMediator>& type) {
  type.Base<VBSceneMediator>().Inject(&PanelPuzzleRewardMediator::Init);
}

void PanelPuzzleRewardMediator::Init(PanelPuzzleRewardView& view, PuzzleRewardPanelClosed& panelClosed,
                                     DialogManager* dialogs, CommonGameObjectRefs* refs) {
  reward = &view;
  closed = &panelClosed;
  dialogManager = dialogs;
  commonGameObjectRefs = refs;
}

void PanelPuzzleRewardMediator::OnInit() {
  DialogSceneViewMediator::OnInit();
  reward->vbAudioController =
      commonGameObjectRefs != nullptr ? commonGameObjectRefs->GetAudioController() : nullptr;
  reward->GetNode().SetActive(false);
  if (reward->BtnClose) reward->BtnClose->onClick.Add(this, &PanelPuzzleRewardMediator::OnClose);
}

void PanelPuzzleRewardMediator::Cleanup() {
  try {
    if (reward != nullptr && reward->BtnClose) reward->BtnClose->onClick.RemoveAll(this);
  } catch (const std::exception& error) {
    VBLog::LogHandledException(LogException("[PanelPuzzleRewardMediator]: Cleanup: Error", error));
  }
  DialogSceneViewMediator::Cleanup();
}

void PanelPuzzleRewardMediator::OnClose() {
  if (dialogManager != nullptr) dialogManager->RemoveCurrent();
}

void PanelPuzzleRewardMediator::OnShow() {
  DialogSceneViewMediator::OnShow();
  const auto* vo = dynamic_cast<const PuzzleCompletePanelVO*>(reward->vo().get());
  if (reward->TxtCoins && vo != nullptr) reward->TxtCoins->text = vo->message;
  if (reward->vbAudioController != nullptr) reward->vbAudioController->PlaySound("SFX_Node_Complete", false);
  reward->GetNode().SetActive(true);
  MetaUtility::AnimateScale(reward->GetNode(), 0, 1, Constants::SHOW_SCALE_TWEEN_DURATION, {},
                            Engine::Ease::OutCirc);
}

void PanelPuzzleRewardMediator::OnHide() {
  DialogSceneViewMediator::OnHide();
  reward->GetNode().SetActive(false);
  closed->Dispatch();
}

float PanelPuzzleRewardMediator::GetCoinsDuration(std::int64_t coins) {
  return static_cast<float>(
      std::max(std::log10(static_cast<double>(std::max<std::int64_t>(coins, 1))) - 2, 1.0) * 0.5);
}

void RegisterViews(Core::TypeRegistry& registry) {
  registry.Add<AssetContainer, MetagameCollection_1View, PuzzlePieceView, PuzzleView, MapLocationGroupView,
               ProgressionMapView, MapLocationView, TooltipView, PanelPuzzleRewardView>();
}

}  // namespace com::qorgames::videobingo::meta::collection1
