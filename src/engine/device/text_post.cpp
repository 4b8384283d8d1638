#include "engine/device/text_post.h"

#include <algorithm>
#include <vector>

#include "core/object.h"
#include "engine/net/web_request.h"

namespace Engine {

void PostTextAndForget(const std::string& url, std::string text) {
  // A request lives only as long as it is owned, so the sent ones are kept until they are done.
  static std::vector<Core::Own<WebRequest>> sent;
  std::erase_if(sent, [](const Core::Own<WebRequest>& request) { return request->IsDone(); });
  auto request = Core::Make<WebRequest>("POST", url);
  request->SetHeader("Content-Type", "text/plain");
  request->body = std::move(text);
  request->Send();
  sent.push_back(std::move(request));
}

}  // namespace Engine
