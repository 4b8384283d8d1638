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
  if (text.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos) {
    throw std::invalid_argument("A verb or header of a web request holds a line break.");
  }
  return text;
}

}  // namespace

WebRequest::WebRequest(std::string method, std::string url)
    : method(CheckedHttpText(method)), url(std::move(url)) {}

WebRequest::~WebRequest() = default;

void WebRequest::SetHeader(std::string_view name, std::string_view value) {
  HttpHeaders::value_type header(CheckedHttpText(name), CheckedHttpText(value));
  std::erase_if(headers, [name](const auto& other) { return Core::EqualsIgnoreCase(other.first, name); });
  headers.push_back(std::move(header));
}

void WebRequest::Send() {
  if (std::exchange(sent, true)) throw std::logic_error("The web request has already been sent.");
  chunked = static_cast<bool>(ChunkReceived);
  transfer = Network::Current().Start(*this);
}

void WebRequest::Abort() {
  if (transfer != nullptr) Fail("Request aborted");
}

std::optional<std::string> WebRequest::ResponseHeader(std::string_view name) const {
  for (const auto& [key, value] : responseHeaders) {
    if (Core::EqualsIgnoreCase(key, name)) return value;
  }
  return std::nullopt;
}

float WebRequest::DownloadProgress() const {
  if (result == WebResult::Success || result == WebResult::HttpError) return 1;
  if (expectedBytes <= 0) return 0;
  return std::min(1.0f, static_cast<float>(downloadedBytes) / static_cast<float>(expectedBytes));
}

void WebRequest::TakeNews() {
  status = transfer->status;
  if (!transfer->headers.empty()) {
    responseHeaders = std::exchange(transfer->headers, {});
    expectedBytes = Core::TryParseInt64(ResponseHeader("Content-Length").value_or("")).value_or(0);
  }

  // The chunk handler may abort or release this request.
  const Core::Ref<WebRequest> self(this);
  const bool accepted = TakeBody();
  if (!self || IsDone()) return;

  if (!accepted) {
    Fail("The received data was refused");
  } else if (!transfer->finished) {
    return;
  } else if (!transfer->error.empty()) {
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
  if (!chunked || status >= kFirstHttpErrorStatus) {
    if (responseBody.empty()) {
      responseBody = std::move(bytes);
    } else {
      responseBody += bytes;
    }
    return true;
  }
  bool accepted = false;
  Core::Guarded([&] { accepted = ChunkReceived(bytes); });
  return accepted;
}

void WebRequest::Fail(std::string reason) {
  result = WebResult::ConnectionError;
  status = 0;
  error = std::move(reason);
  responseBody.clear();
  transfer.reset();
}

}  // namespace Engine
