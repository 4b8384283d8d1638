/*
 * Copies text to the SDL clipboard and to a process-wide string, and falls back on that string
 * when SDL offers nothing.
 */
#include "engine/device/clipboard.h"

#include <SDL.h>

namespace Engine::Clipboard {
namespace {

std::string& Kept() {
  static std::string text;
  return text;
}

bool HasWindowSystem() {
  return SDL_WasInit(SDL_INIT_VIDEO) != 0;
}

}  // namespace

void SetText(const std::string& text) {
  Kept() = text;
  if (HasWindowSystem()) SDL_SetClipboardText(text.c_str());
}

std::string Text() {
  if (HasWindowSystem() && SDL_HasClipboardText() == SDL_TRUE) {
    // SDL allocates this text, so it is copied and then released with SDL_free.
    if (char* shown = SDL_GetClipboardText(); shown != nullptr) {
      std::string text = shown;
      SDL_free(shown);
      if (!text.empty()) return text;
    }
  }
  return Kept();
}

}  // namespace Engine::Clipboard
