/*
 * Describes the collection's root types to the engine and runs the root of its scene. The mediator
 * hands the authored pictures and materials to the asset library, then has the root view
 * initialise the views below it, and only then listens to the view's signal. A button press passes
 * from the view through that signal to the mediator, which dispatches the reward signal a second
 * later.
 */
#include "games/video_bingo/meta/puzzle/views.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "games/video_bingo/audio/audio_controller.h"
#include "games/video_bingo/meta/panels.h"
#include "games/video_bingo/round/caller.h"
#include "games/video_bingo/services/logging.h"
#include "games/video_bingo/services/routines.h"
#include "games/video_bingo/utils/utility.h"

namespace com::qorgames::videobingo::meta::collection1 {
namespace {

using Constants = MetagameCollection1Constants;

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
  // Made before the children start, and before OnInit subscribes to it right after this method
  // returns.
  TestSignal = Core::Make<injection::Signal<>>();
  try {
    for (VBSceneView* child : GetNode().GetAllInChildren<VBSceneView>(Engine::Inactive::Include)) {
      // The search can yield this view itself; the test keeps it from being initialised again from
      // within its own InitView.
      if (child != this) child->Init();
    }
  } catch (const std::exception& error) {
    // The try encloses the whole loop, so the first child that throws ends it, and the method
    // still returns true.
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
  // Either can be null here: root before Init has run, TestSignal before InitView has.
  if (root != nullptr && root->TestSignal)
    root->TestSignal->RemoveListener(this, &MetagameCollection_1Mediator::OnTest);
  VBSceneMediator::Cleanup();
}

void MetagameCollection_1Mediator::OnTest() {
  // Doubled before use: from 1, the first press gives 2 * 4000 = 8000 coins, the second 16000.
  _state *= 2;
  const std::int64_t coins = _state * 4000;
  // The values go in as parameters because a coroutine copies those into its frame; captures would
  // die with the temporary lambda at the first wait. The copied self is a raw pointer, so the
  // mediator must outlive the delay.
  StartCoroutine([](MetagameCollection_1Mediator* self, std::int64_t amount) -> Core::Routine {
    co_await Core::Seconds(1.0f);
    auto vo = std::make_shared<PuzzleCompletePanelVO>();
    vo->id = 0;
    vo->coins = amount;
    vo->message = fmt::format("You wonnnnn: {} coins", amount);
    self->showReward->Dispatch(vo);
  }(this, coins));
}

void RegisterViews(Core::TypeRegistry& registry) {
  registry.Add<AssetContainer, MetagameCollection_1View, PuzzlePieceView, PuzzleView, MapLocationGroupView,
               ProgressionMapView, MapLocationView, TooltipView, PanelPuzzleRewardView>();
}

}  // namespace com::qorgames::videobingo::meta::collection1
