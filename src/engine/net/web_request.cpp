/*
 * Send hands the request to the network and keeps the Transfer it gets back. TakeNews then moves
 * over what that transfer has collected: the status and headers first, then the body, then the
 * outcome. Once a result is set the transfer is dropped, so holding one means the request is still
 * in flight. Headers of both directions live in one text of "name:value" lines, and the checks on
 * outgoing ones keep that text splittable.
 */
#include "engine/net/web_request.h"

#include <algorithm>
#include <stdexcept>

#include "core/runtime.h"
#include "core/text.h"
#include "engine/net/network.h"
#include "engine/net/transfer.h"

namespace Engine {
namespace {

constexpr int kFirstHttpErrorStatus = 400;

std::string_view CheckedHttpText(std::string_view text) {
  // The length of 3 is given because the literal holds a null character, at which a plain
  // conversion would stop.
  if (text.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos) {
    throw std::invalid_argument("A verb or header of a web request holds a line break.");
  }
  return text;
}

std::string_view Trimmed(std::string_view text) {
  // For text that is all white space the search gives npos, and npos + 1 wraps to 0, so everything
  // is removed. For " a \r\n" the last kept index is 1, so 5 - 2 = 3 characters go from the end.
  text.remove_suffix(text.size() - std::min(text.find_last_not_of(Core::kWhiteSpace) + 1, text.size()));
  text.remove_prefix(std::min(text.find_first_not_of(Core::kWhiteSpace), text.size()));
  return text;
}

}  // namespace

void HeaderLines::Set(std::string_view name, std::string_view value) {
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find('\n', start) + 1;
    const std::size_t colon = text.find(':', start);
    if (Core::EqualsIgnoreCase(std::string_view(text).substr(start, colon - start), name)) {
      // The next line slides into this place, so start stays where it is. A replaced header ends
      // up last.
      text.erase(start, end - start);
    } else {
      start = end;
    }
  }
  Add(name, value);
}

void HeaderLines::AddReceived(std::string_view line) {
  const std::size_t colon = line.find(':');
  // This drops the status line and the blank line that ends the headers. Repeated names are kept,
  // unlike in Set.
  if (colon == std::string_view::npos) return;
  Add(line.substr(0, colon), Trimmed(line.substr(colon + 1)));
}

void HeaderLines::Add(std::string_view name, std::string_view value) {
  // Most requests and answers have a handful of short headers.
  if (text.capacity() < 512) text.reserve(512);
  text.append(name).append(":").append(value).append("\n");
}

std::optional<std::string_view> HeaderLines::Find(std::string_view name) const {
  std::optional<std::string_view> found;
  ForEach([&](std::string_view key, std::string_view value) {
    // The walk goes on after a match, so the test of found is what keeps the first one. The view
    // points into the text and lasts until that changes.
    if (!found && Core::EqualsIgnoreCase(key, name)) found = value;
  });
  return found;
}

HttpHeaders HeaderLines::ToList() const {
  HttpHeaders list;
  ForEach([&](std::string_view name, std::string_view value) { list.emplace_back(name, value); });
  return list;
}

WebRequest::WebRequest(std::string method, std::string url)
    : method(CheckedHttpText(method)), url(std::move(url)) {}

// Defined here because Transfer is a complete type here, which its unique_ptr needs for deletion.
WebRequest::~WebRequest() = default;

void WebRequest::SetHeader(std::string_view name, std::string_view value) {
  // Lines are split at their first colon, so one in the name would move the split. A value may
  // hold colons.
  if (name.find(':') != std::string_view::npos) throw std::invalid_argument("A header's name holds a colon.");
  headers.Set(CheckedHttpText(name), CheckedHttpText(value));
}

void WebRequest::Send() {
  if (std::exchange(sent, true)) throw std::logic_error("The web request has already been sent.");
  // Settled once at sending, so setting or clearing the handler later does not change where the
  // body goes.
  chunked = static_cast<bool>(ChunkReceived);
  transfer = Network::Current().Start(*this);
}

void WebRequest::Abort() {
  if (transfer != nullptr) Fail("Request aborted");
}

std::optional<std::string_view> WebRequest::ResponseHeader(std::string_view name) const {
  return responseHeaders.Find(name);
}

float WebRequest::DownloadProgress() const {
  if (result == WebResult::Success || result == WebResult::HttpError) return 1;
  if (expectedBytes <= 0) return 0;
  // 50 of 200 bytes give 0.25. The cap covers a body longer than was announced.
  return std::min(1.0f, static_cast<float>(downloadedBytes) / static_cast<float>(expectedBytes));
}

void WebRequest::TakeNews() {
  status = transfer->status;
  if (!transfer->headers.Empty()) {
    responseHeaders = std::exchange(transfer->headers, {});
    // A missing or unreadable length becomes 0, which DownloadProgress takes as not announced.
    expectedBytes = Core::TryParseInt64(ResponseHeader("Content-Length").value_or("")).value_or(0);
  }

  // The chunk handler may abort or release this request.
  const Core::Ref<WebRequest> self(this);
  const bool accepted = TakeBody();
  // After an abort the transfer is gone and Completed must stay silent.
  if (!self || IsDone()) return;

  if (!accepted) {
    Fail("The received data was refused");
  } else if (!transfer->finished) {
    return;
  } else if (!transfer->error.empty()) {
    // Fail takes its text by value, so the copy survives the transfer being dropped.
    Fail(transfer->error);
  } else {
    result = status < kFirstHttpErrorStatus ? WebResult::Success : WebResult::HttpError;
    if (result == WebResult::HttpError) error = "HTTP " + std::to_string(status);
    transfer.reset();
  }
  Completed.RaiseGuarded(*this);
}

bool WebRequest::TakeBody() {
  // An empty buffer may still hold the room reserved for the body.
  if (transfer->received.empty()) return true;
  std::string bytes = std::exchange(transfer->received, {});
  downloadedBytes += std::ssize(bytes);
  // The body of an error status is kept whole even when there is a chunk handler.
  if (!chunked || status >= kFirstHttpErrorStatus) {
    if (responseBody.empty()) {
      responseBody = std::move(bytes);
    } else {
      responseBody += bytes;
    }
    return true;
  }
  // False until the handler answers, so a call that ends without an answer counts as a refusal.
  bool accepted = false;
  Core::Guarded([&] { accepted = ChunkReceived(bytes); });
  return accepted;
}

// Leaves raising Completed to the caller: TakeNews does so, Abort does not.
void WebRequest::Fail(std::string reason) {
  result = WebResult::ConnectionError;
  status = 0;
  error = std::move(reason);
  responseBody.clear();
  transfer.reset();
}

}  // namespace Engine
