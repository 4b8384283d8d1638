// The path-finder game's cards: five collectible nodes on each card, one per row. A row's collectible is won
// when daubed cells join its last column to the first; it then travels along that chain to the row where the
// chain ends.
#pragma once

#include <vector>

#include "engine/render/image.h"
#include "games/video_bingo/round/commands.h"
#include "games/video_bingo/views/view_bases.h"

namespace com::qorgames::videobingo {

// The node of one row; its icon is what travels.
class CollectibleCellView final : public VBSceneView {
 public:
  static void Describe(Core::TypeTable<CollectibleCellView>& type);
  bool InitView() override;
  // The icon back on the node, and shown.
  void ResetView(const ResetViewVO& vo) override;
  void Cleanup() override;
  bool CompareTo(const CollectibleCellView& another) const { return id < another.id; }

  std::int32_t id = 0;
  Core::Ref<Engine::Image> collectibleImage;
};

// It only hears the valid daubs; the card's mediator does the work.
class CollectibleCellMediator final : public VBSceneMediator {
 public:
  static void Describe(Core::TypeTable<CollectibleCellMediator>& type);
  void Init(CollectibleCellView& view, OnValidDaub& validDaub);
  void OnInit() override;
  void Cleanup() override;

 private:
  void OnValidDaub(DaubVO) {}

  Core::Ref<videobingo::OnValidDaub> onValidDaubSignal;
};

// Added to a card's cells in the path-finder game: the nodes among its children, in the order of their ids.
class PathFinderCellsView final : public VBView {
 public:
  static void Describe(Core::TypeTable<PathFinderCellsView>& type);
  bool InitView() override;
  void Cleanup() override;

 private:
  std::vector<CollectibleCellView*> _collectibleCellViews;
};

class PathFinderCellsViewMediator final : public VBMediator {
 public:
  static void Describe(Core::TypeTable<PathFinderCellsViewMediator>& type);
  void Init(PathFinderCellsView& newView) { cellsView = &newView; }
  void OnInit() override;

 private:
  PathFinderCellsView* cellsView = nullptr;
};

}  // namespace com::qorgames::videobingo
