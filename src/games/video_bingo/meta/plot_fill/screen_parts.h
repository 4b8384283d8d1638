// What the farm's screens share: their names for the farm's constants, the panels' layer, and a step whose
// failure is reported and does not stop the screen.
#pragma once

#include <exception>

#include "games/video_bingo/meta/panels.h"
#include "games/video_bingo/meta/plot_fill/views.h"
#include "games/video_bingo/services/logging.h"

namespace com::qorgames::videobingo::meta::plotFill::screen {

using Constants = MetaPlotFillConstants;
using Award = E_META_TOKEN_AWARD_TYPE;

// Drawn over the farm and the panels, on the layer of the screens' panels; a text or a crop that did not
// come up is passed over.
inline void RaiseToPanels(Engine::Node* node, int order) {
  if (node != nullptr) parts::OnPanelLayer(*node, order);
}

template <class F>
void Guarded(const char* text, F&& body) {
  try {
    body();
  } catch (const std::exception& error) {
    VBLog::LogHandledException(LogException(text, error));
  }
}

}  // namespace com::qorgames::videobingo::meta::plotFill::screen
