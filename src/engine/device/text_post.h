#pragma once

#include <string>

namespace Engine {

// Posts a text as "text/plain" and forgets it: the answer is never read, and a failure is not retried.
void PostTextAndForget(const std::string& url, std::string text);

}  // namespace Engine
