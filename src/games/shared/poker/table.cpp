/*
 * Null-tolerant helpers through which the views write a label, show a node or play a clip, so that
 * a scene may leave such parts out.
 */
#include "games/shared/poker/table.h"

#include "engine/animation/clip_player.h"

namespace Games::Shared::Poker {

void SetText(const Core::Ref<Engine::Label>& label, const std::string& text) {
  if (label) label->text = text;
}

void ShowNode(const Core::Ref<Engine::Node>& node, bool shown) {
  if (node) node->SetActive(shown);
}

void PlayClip(const Core::Ref<Engine::Node>& node, const std::string& clip) {
  if (!node) return;
  if (auto* player = node->Get<Engine::ClipPlayer>()) player->Play(clip);
}

}  // namespace Games::Shared::Poker
