#include "engine/net/transfer.h"

#include <curl/curl.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "core/text.h"

namespace Engine {
namespace {

// Each transfer has a buffer of its own. Below the size from which the allocator maps a buffer apart (see
// application.cpp), it comes from the heap, instead of a mapping and its page faults for every request.
constexpr long kReceiveBufferBytes = 64 * 1024;
constexpr long kMaxRedirects = 16;
// The local backend keeps an idle connection for half a minute; it is let go sooner here, so that a request
// never goes out on a connection that the backend is closing.
constexpr long kLoopbackConnectionSeconds = 20;
constexpr std::string_view kFileScheme = "file://";

bool IsLoopbackUrl(std::string_view url) {
  url.remove_prefix(std::min(url.find("://"), url.size()));
  return url.starts_with("://127.0.0.1:") || url.starts_with("://localhost:");
}

}  // namespace

TransferPool::TransferPool() {
  curl_global_init(CURL_GLOBAL_DEFAULT);
  multi = curl_multi_init();
  if (multi == nullptr) throw std::runtime_error("The HTTP library could not be started.");
}

TransferPool::~TransferPool() {
  curl_multi_cleanup(multi);
  curl_global_cleanup();
}

void TransferPool::Advance() {
  int count = 0;
  curl_multi_perform(multi, &count);
  while (const CURLMsg* message = curl_multi_info_read(multi, &count)) {
    if (message->msg != CURLMSG_DONE) continue;
    const CURLcode code = message->data.result;
    const auto transfer = std::ranges::find(running, message->easy_handle, &Transfer::easy);
    (*transfer)->Finish(code == CURLE_OK ? "" : curl_easy_strerror(code));
  }
  // Finishing a transfer takes it, and only it, out of the list.
  for (std::size_t i = 0; i < running.size();) {
    Transfer* transfer = running[i];
    if (!transfer->HasFallenSilent()) {
      ++i;
      continue;
    }
    transfer->Finish(curl_easy_strerror(CURLE_OPERATION_TIMEDOUT));
    if (i < running.size() && running[i] == transfer) ++i;
  }
}

void TransferPool::Dispatch(const Transfer& transfer, std::chrono::milliseconds limit) {
  using namespace std::chrono;
  const auto deadline = steady_clock::now() + limit;
  Advance();
  // A new connection takes more than one turn before the request is written.
  while (!transfer.finished && !transfer.HasSentRequest()) {
    const milliseconds left = ceil<milliseconds>(deadline - steady_clock::now());
    if (left <= milliseconds{}) return;
    // A peer on this machine is ready at once; waiting for a distant one would hold up the frame.
    if (!WaitForActivity(transfer.isLoopback ? left : milliseconds{})) return;
    Advance();
  }
}

bool TransferPool::WaitForActivity(std::chrono::milliseconds limit) {
  int ready = 0;
  curl_multi_poll(multi, nullptr, 0, static_cast<int>(limit.count()), &ready);
  return ready > 0;
}

Transfer::Transfer(std::string error) : finished(true), error(std::move(error)) {}

Transfer::Transfer(std::shared_ptr<TransferPool> sharedPool, const WebRequest& request, double silenceSeconds)
    : pool(std::move(sharedPool)), easy(curl_easy_init()), allowedSilence(silenceSeconds) {
  if (easy == nullptr) throw std::bad_alloc();
  SetAddress(request);
  SetContent(request);

  const curl_write_callback onHeader = [](char* data, std::size_t, std::size_t size, void* self) {
    static_cast<Transfer*>(self)->OnHeaderLine({data, size});
    return size;
  };
  const curl_write_callback onBody = [](char* data, std::size_t, std::size_t size, void* self) {
    static_cast<Transfer*>(self)->OnBody({data, size});
    return size;
  };
  curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, onHeader);
  curl_easy_setopt(easy, CURLOPT_HEADERDATA, this);
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, onBody);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
  curl_easy_setopt(easy, CURLOPT_BUFFERSIZE, kReceiveBufferBytes);
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_SUPPRESS_CONNECT_HEADERS, 1L);
  curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, std::lround(std::ceil(request.timeoutSeconds * 1000)));

  curl_multi_add_handle(pool->multi, easy);
  pool->running.push_back(this);
}

Transfer::~Transfer() {
  if (!finished) Finish("");
  curl_easy_cleanup(easy);
  curl_slist_free_all(headerLines);
}

bool Transfer::HasSentRequest() const {
  if (isLocalFile) return true;
  long requestBytes = 0;
  curl_off_t uploaded = 0;
  curl_easy_getinfo(easy, CURLINFO_REQUEST_SIZE, &requestBytes);
  curl_easy_getinfo(easy, CURLINFO_SIZE_UPLOAD_T, &uploaded);
  return requestBytes > 0 && uploaded >= bodyBytes;
}

void Transfer::SetAddress(const WebRequest& request) {
  // The library keeps a copy of the address, so the request's own serves unless it must change.
  const std::string& given = request.Url();
  std::string changed;
  if (request.allowLocalFiles && given.starts_with('/')) {
    changed = std::string(kFileScheme) + Core::Replace(Core::EscapeUrl(given), "%2F", "/");
  }
  if (given.find(' ') != std::string::npos)
    changed = Core::Replace(changed.empty() ? given : changed, " ", "%20");
  const std::string& url = changed.empty() ? given : changed;
  isLocalFile = request.allowLocalFiles && url.starts_with(kFileScheme);

  curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
  curl_easy_setopt(easy, CURLOPT_PATH_AS_IS, 1L);
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, isLocalFile ? "file" : "http,https");
  curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, url.starts_with("https:") ? "https" : "http,https");
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(easy, CURLOPT_MAXREDIRS, kMaxRedirects);
  // A proxy named in the environment cannot reach this machine's own ports.
  isLoopback = IsLoopbackUrl(url);
  if (isLoopback) {
    curl_easy_setopt(easy, CURLOPT_PROXY, "");
    curl_easy_setopt(easy, CURLOPT_MAXAGE_CONN, kLoopbackConnectionSeconds);
  }
}

void Transfer::SetContent(const WebRequest& request) {
  const std::string& method = request.Method();
  if (method == "HEAD") {
    curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
  } else if (!request.body.empty() || method == "POST" || method == "PUT") {
    bodyBytes = std::ssize(request.body);
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(bodyBytes));
    curl_easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, request.body.data());
  }
  if (method != "POST") curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, method.c_str());

  // A bare "Name:" takes away a header that the library would add; "Name;" sends an empty one.
  headerLines = curl_slist_append(headerLines, "Expect:");
  std::string& line = pool->headerLine;
  request.HeaderText().ForEach([&](std::string_view name, std::string_view value) {
    line.assign(name);
    if (value.empty()) {
      line += ';';
    } else {
      line.append(": ").append(value);
    }
    headerLines = curl_slist_append(headerLines, line.c_str());
  });
  curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headerLines);
}

void Transfer::OnHeaderLine(std::string_view line) {
  lastHeard = Clock::now();
  if (line.find(':') != std::string_view::npos) {
    arrivingHeaders.AddReceived(line);
  } else if (Core::IsBlank(line)) {
    // Each redirect has a block of headers of its own; the last block stays.
    headers = std::exchange(arrivingHeaders, {});
    ReserveForAnnouncedBody();
    long code = 0;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &code);
    status = static_cast<int>(code);
  }
}

// A small body that comes in pieces is then gathered in one buffer.
void Transfer::ReserveForAnnouncedBody() {
  constexpr std::int64_t kMostReserved = 256 * 1024;
  const std::int64_t length = Core::TryParseInt64(headers.Find("Content-Length").value_or("")).value_or(0);
  if (length > 0 && length <= kMostReserved) received.reserve(static_cast<std::size_t>(length));
}

void Transfer::OnBody(std::string_view bytes) {
  lastHeard = Clock::now();
  received += bytes;
}

bool Transfer::HasFallenSilent() {
  curl_off_t uploaded = 0;
  curl_easy_getinfo(easy, CURLINFO_SIZE_UPLOAD_T, &uploaded);
  if (std::exchange(uploadedBytes, uploaded) != uploaded) lastHeard = Clock::now();
  return Clock::now() - lastHeard > allowedSilence;
}

void Transfer::Finish(std::string failure) {
  finished = true;
  error = std::move(failure);
  if (isLocalFile) {
    status = 200;
    // No blank line ends the headers that describe a file.
    if (!arrivingHeaders.Empty()) headers = std::exchange(arrivingHeaders, {});
  }
  curl_multi_remove_handle(pool->multi, easy);
  std::erase(pool->running, this);
}

}  // namespace Engine
