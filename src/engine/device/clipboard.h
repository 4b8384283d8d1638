#pragma once

#include <string>

namespace Engine::Clipboard {

// The system clipboard, where the window has one. Without a window, or when it refuses, the text is still
// kept here for the next ask.
void SetText(const std::string& text);
std::string Text();

}  // namespace Engine::Clipboard
