/*
 * Supplies the shared behaviour of views and their mediators, along with some layout helpers. A
 * view's SetMediator links the two; the scene mediator then waits for the view's init signal, and
 * only after it starts listening for the pause, resume, reset and interaction signals, which it
 * forwards to the view. Cleanup undoes that wiring. The rest stands alone: taps handed on from
 * buttons, snapshots of a node's placement, the lookup and ordering of stacked children, and a
 * horizontal slide.
 */
#include "games/video_bingo/views/view_bases.h"

#include <algorithm>
#include <typeinfo>

#include "core/type_info.h"
#include "engine/render/image.h"
#include "games/video_bingo/services/logging.h"

namespace com::qorgames::videobingo {

void VBBaseMediator::Describe(Core::TypeTable<VBBaseMediator>& type) {
  type.Base<injection::Mediator>().Inject(&VBBaseMediator::InjectViewSignals);
}

void VBBaseMediator::InjectViewSignals(PauseViewSignal& pause, ResumeViewSignal& resume,
                                       ResetViewSignal& reset, ResetViewPositionSignal& resetPosition,
                                       ToggleInteraction& toggle) {
  pauseViewSignal = &pause;
  resumeViewSignal = &resume;
  resetViewSignal = &reset;
  resetViewPositionSignal = &resetPosition;
  toggleInteractionSignal = &toggle;
}

// Each listener added here needs its matching removal in Cleanup.
void VBBaseMediator::OnInit() {
  pauseViewSignal->AddListener(this, &VBBaseMediator::OnPauseView);
  resumeViewSignal->AddListener(this, &VBBaseMediator::OnResumeView);
  resetViewSignal->AddListener(this, &VBBaseMediator::OnResetView);
  resetViewPositionSignal->AddListener(this, &VBBaseMediator::OnResetViewPosition);
  toggleInteractionSignal->AddListener(this, &VBBaseMediator::OnToggleInteraction);
}

// The tests let this run even where a signal is not set.
void VBBaseMediator::Cleanup() {
  if (pauseViewSignal) pauseViewSignal->RemoveListener(this, &VBBaseMediator::OnPauseView);
  if (resumeViewSignal) resumeViewSignal->RemoveListener(this, &VBBaseMediator::OnResumeView);
  if (resetViewSignal) resetViewSignal->RemoveListener(this, &VBBaseMediator::OnResetView);
  if (resetViewPositionSignal)
    resetViewPositionSignal->RemoveListener(this, &VBBaseMediator::OnResetViewPosition);
  if (toggleInteractionSignal)
    toggleInteractionSignal->RemoveListener(this, &VBBaseMediator::OnToggleInteraction);
}

void VBMediator::OnPauseView() {
  if (view) view->PauseView();
}

void VBMediator::OnResumeView() {
  if (view) view->ResumeView();
}

// The reset details are dropped here; the scene mediator passes them on to its view.
void VBMediator::OnResetView(const ResetViewVO&) {
  if (view) view->ResetView();
}

void VBSceneMediator::OnInit() {
  // A second run would add each listener again, so a repeat is logged and thrown before anything
  // is wired.
  if (isInitialized) {
    const LogException error("VBSceneMediator]: " + Core::FullName(typeid(*this)) +
                             " Mediator initialized more than once, View Init() called multiple times");
    VBLog::LogHandledException(error);
    throw error;
  }
  VBBaseMediator::OnInit();
  isInitialized = true;
}

// The view must already be linked, since it is used here without a test.
void VBSceneMediator::OnRegister() {
  view->initViewSignal->AddListener(this, &VBSceneMediator::OnInitViewSignal);
}

void VBSceneMediator::OnInitViewSignal() {
  // Data comes first, because once OnInit has added the listeners a signal may reach the view at
  // any time.
  InitData();
  OnInit();
  InitView();
}

void VBSceneMediator::OnRemove() {
  // Cleanup runs only for a mediator that was initialized. Clearing the flag afterwards makes a
  // second removal do nothing and allows a new initialization.
  if (!isInitialized) return;
  Cleanup();
  isInitialized = false;
}

void VBSceneMediator::Cleanup() {
  // Drops every listener of the view's init signal, not just this mediator's. The signal is tested
  // because the view's own Cleanup clears it.
  if (view && view->initViewSignal) view->initViewSignal->RemoveAllListeners();
  VBBaseMediator::Cleanup();
}

void VBSceneMediator::OnPauseView() {
  view->PauseView();
}

void VBSceneMediator::OnResumeView() {
  view->ResumeView();
}

void VBSceneMediator::OnResetView(const ResetViewVO& vo) {
  view->ResetView(vo);
}

void VBSceneMediator::OnResetViewPosition(const ResetViewPositionVO& vo) {
  view->ResetViewPosition(vo);
}

void VBSceneMediator::OnToggleInteraction(const InteractionVO& vo) {
  view->ToggleInteraction(vo);
}

void VBView::Describe(Core::TypeTable<VBView>& type) {
  type.Base<injection::View>();
}

void VBView::SetMediator(Core::Own<injection::IMediator> newMediator) {
  // Looked up before the move, because newMediator no longer holds the object afterwards. A
  // mediator of another kind is accepted but gets no link back to the view.
  auto* mediator = dynamic_cast<VBMediator*>(newMediator.Get());
  View::SetMediator(std::move(newMediator));
  if (mediator != nullptr) mediator->view = this;
}

void VBSceneView::Describe(Core::TypeTable<VBSceneView>& type) {
  type.Base<injection::View>().Property("UIObjectId", &VBSceneView::UIObjectId, &VBSceneView::SetUIObjectId);
}

void VBSceneView::SetMediator(Core::Own<injection::IMediator> newMediator) {
  // A cast to a reference throws std::bad_cast for a mediator of another kind, and does so before
  // ownership moves, so the view keeps what it had.
  auto& mediator = dynamic_cast<VBSceneMediator&>(*newMediator);
  View::SetMediator(std::move(newMediator));
  mediator.view = this;
}

bool VBSceneView::InitView() {
  // Remembers where the node stands when the view is initialized, which need not be where it was
  // authored.
  initPosition = GetNode().LocalPosition();
  return true;
}

void VBSceneView::Cleanup() {
  initViewSignal = nullptr;
}

void VBSceneView::DestroyOwnImage() {
  // Removes only the image component; the node and its children stay.
  if (auto* image = GetNode().Get<Engine::Image>()) image->DestroyComponent();
}

void VBSceneView::ToggleInteraction(const InteractionVO& vo) {
  // Every bit of this view's id must be present in the message's id. With id 5 (binary 101), a
  // message for 4 leaves bit 1 over and is ignored, while one for 7 leaves nothing and is applied.
  // A view with id 0 reacts to every message.
  if ((uiObjectId & ~vo.toggleObjectId) != 0) return;
  OnToggle(vo.value);
}

bool ButtonMonoBehaviour::InitView() {
  isInitialized = true;
  return VBSceneView::InitView();
}

void ButtonMonoBehaviour::OnTap(const Engine::Pointer& pointer) {
  // Taps that come before the view is initialized are dropped.
  if (!isInitialized) return;
  for (Engine::ITapHandler* handler : Engine::HandlersFrom<Engine::ITapHandler>(GetNode().Parent())) {
    handler->OnTap(pointer);
  }
}

// Takes a snapshot: later changes to the node don't show here until this is called again.
void TransformCache::updateDataFromTransform(const Engine::Node& rectTransform) {
  pivot = rectTransform.Pivot();
  anchor = rectTransform.AnchoredPosition();
  position = rectTransform.LocalPosition();
  width = rectTransform.Size().x;
  height = rectTransform.Size().y;
  scale = rectTransform.LocalScale();
  gameObjectName = rectTransform.name;
}

void TransformCache::Describe(Core::TypeTable<TransformCache>& type) {
  using Self = TransformCache;
  type.Field("pivot", &Self::pivot)
      .Field("anchor", &Self::anchor)
      .Field("position", &Self::position)
      .Field("scale", &Self::scale)
      .Field("width", &Self::width)
      .Field("height", &Self::height)
      .Field("gameObjectName", &Self::gameObjectName);
}

void CustomGrid::Describe(Core::TypeTable<CustomGrid>& type) {
  using Self = CustomGrid;
  type.Base<Engine::Component>()
      .Field("gridWidth", &Self::gridWidth)
      .Field("gridHeight", &Self::gridHeight)
      .Field("paddingX", &Self::paddingX)
      .Field("paddingY", &Self::paddingY)
      .Field("row", &Self::row)
      .Field("col", &Self::col)
      .Field("alignment", &Self::alignment)
      .Field("autoRefresh", &Self::autoRefresh)
      .Field("autoRefreshChild", &Self::autoRefreshChild)
      .Field("transformCache", &Self::transformCache)
      .Field("parentTransformCache", &Self::parentTransformCache);
}

std::int32_t CustomGrid::getIdFromTransform(const Engine::Node& node) {
  const auto* element = node.Get<ICustomGridElement>();
  // -1 stands for a node without a grid element.
  return element != nullptr ? element->id : -1;
}

void StackView::Describe(Core::TypeTable<StackView>& type) {
  type.Base<CustomGrid>()
      .Field("delWidth", &StackView::delWidth)
      .Field("delHeight", &StackView::delHeight)
      .Field("order", &StackView::order);
}

// Scans the direct children in order, so with duplicate ids the first one wins.
Engine::Node* StackView::getChildById(std::int32_t wanted) const {
  for (const Core::Own<Engine::Node>& child : GetNode().Children()) {
    if (const auto* element = child->Get<ICustomGridElement>(); element != nullptr && element->id == wanted)
      return child.Get();
  }
  return nullptr;
}

Engine::Node* StackView::getChildByIndex(std::int32_t index) const {
  const Engine::Node& node = GetNode();
  return index >= 0 && index < node.ChildCount() ? &node.Child(index) : nullptr;
}

void StackView::updateZOrderByName(const std::vector<std::string>& names) {
  for (std::size_t i = 0; i < names.size(); ++i) {
    // A missing name is skipped but still uses up its place: for A, B, C without B, A goes to 0
    // and C to 2.
    if (Engine::Node* child = GetNode().Find(names[i])) child->SetSiblingIndex(static_cast<int>(i));
  }
}

void StackView::updateZOrder() {
  // Any other order leaves the children as they are.
  if (order != ENUM_ZORDER::FRONT_TO_BACK) return;
  const std::int32_t cells = numCells();
  for (std::int32_t k = 0; k < cells; ++k) {
    // Goes from the highest id down to 0. With three cells and children 0, 1, 2, id 2 moves to
    // index 1, id 1 to index 2 and id 0 to index 2, which leaves them as 2, 1, 0.
    Engine::Node* child = getChildById(cells - 1 - k);
    const std::int32_t count = GetNode().ChildCount();
    // The clamp is reached only when a child was found, so count is at least 1 and the upper bound
    // can't fall below 0.
    if (child != nullptr) child->SetSiblingIndex(std::clamp(count + 1 - cells + k, 0, count - 1));
  }
}

// The node is held by reference across frames, so it must outlive the routine.
Core::Routine SlideLocalX(Engine::Node& node, float to, float seconds) {
  const float from = node.LocalPosition().x;
  // With zero or negative seconds the loop is skipped, which also avoids the division, and the
  // node jumps straight to the end position.
  for (float t = 0; t < seconds;) {
    co_await Core::NextFrame();
    t += Core::Runtime::Current().Time().delta;
    // Read afresh each frame and changed only in x, so other code can move the node in y and z
    // during the slide. From 0 to 100 over 0.5 s, x is 50 after 0.25 s.
    Engine::Vec3 position = node.LocalPosition();
    position.x = from + (to - from) * std::min(1.0f, t / seconds);
    node.SetLocalPosition(position);
  }
  Engine::Vec3 position = node.LocalPosition();
  position.x = to;
  node.SetLocalPosition(position);
}

}  // namespace com::qorgames::videobingo
