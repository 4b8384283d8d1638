#include "engine/device/text_post.h"

#include <algorithm>
#include <vector>

#include "core/object.h"
#include "core/runtime.h"
#include "engine/net/web_request.h"

namespace Engine {
namespace {

// A request lives only as long as it is owned, so the sent ones are kept until they are done, or until the
// runtime ends.
struct SentTexts {
  std::vector<Core::Own<WebRequest>> requests;
};

}  // namespace

void PostTextAndForget(const std::string& url, std::string text) {
  std::vector<Core::Own<WebRequest>>& sent = Core::Runtime::Current().Local<SentTexts>().requests;
  std::erase_if(sent, [](const Core::Own<WebRequest>& request) { return request->IsDone(); });
  auto request = Core::Make<WebRequest>("POST", url);
  request->SetHeader("Content-Type", "text/plain");
  request->body = std::move(text);
  request->Send();
  sent.push_back(std::move(request));
}

}  // namespace Engine
