#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/event.h"

namespace Engine {

class Network;
class Transfer;

using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

// Header lines in one text, each "name:value", in the order they came; a name holds no colon.
class HeaderLines {
 public:
  // Replaces the lines of the same name, which is matched ignoring case.
  void Set(std::string_view name, std::string_view value);
  // A line as it arrived, such as "Name: value\r\n". One without a colon is left out.
  void AddReceived(std::string_view line);
  // The first of that name.
  std::optional<std::string_view> Find(std::string_view name) const;
  bool Empty() const { return text.empty(); }
  HttpHeaders ToList() const;

  // Calls `visit(name, value)` for each line.
  template <class Visit>
  void ForEach(Visit visit) const {
    std::string_view rest = text;
    while (!rest.empty()) {
      const std::size_t end = rest.find('\n');
      const std::string_view line = rest.substr(0, end);
      const std::size_t colon = line.find(':');
      visit(line.substr(0, colon), line.substr(colon + 1));
      rest.remove_prefix(end + 1);
    }
  }

 private:
  void Add(std::string_view name, std::string_view value);

  std::string text;
};

enum class WebResult { Pending, Success, ConnectionError, HttpError };

// One HTTP exchange, which ends early when the request is retired. What it reports changes only at the
// start of a frame (or in Abort), never inside Send.
//
//   Engine::WebRequest request("GET", url);
//   request.Send();
//   co_await Core::Finished(request);
class WebRequest final : public Core::Object {
 public:
  // The address goes out as given, except that spaces are escaped.
  WebRequest(std::string method, std::string url);
  ~WebRequest() override;

  const std::string& Method() const { return method; }
  const std::string& Url() const { return url; }

  // Replaces a header of the same name. A line break in either text throws std::invalid_argument.
  void SetHeader(std::string_view name, std::string_view value);
  HttpHeaders Headers() const { return headers.ToList(); }
  const HeaderLines& HeaderText() const { return headers; }

  // A request is sent once; a second call throws std::logic_error.
  void Send();
  // Ends a request in flight as a connection error, without raising Completed.
  void Abort();

  bool IsDone() const { return result != WebResult::Pending; }
  WebResult Result() const { return result; }
  bool Succeeded() const { return result == WebResult::Success; }
  // 0 when there was no answer, or when it broke off.
  int Status() const { return status; }
  // Empty unless the request failed.
  const std::string& Error() const { return error; }

  // The name is matched ignoring case.
  std::optional<std::string_view> ResponseHeader(std::string_view name) const;
  // Also that of an error status.
  const std::string& ResponseBody() const { return responseBody; }
  // The body, which the request no longer holds afterwards.
  std::string TakeResponseBody() { return std::move(responseBody); }
  std::int64_t DownloadedBytes() const { return downloadedBytes; }
  // 0 to 1; it stays 0 until the end when the length is not announced.
  float DownloadProgress() const;

  std::string body;
  // A limit for the whole exchange, on the wall clock; 0 for none.
  double timeoutSeconds = 0;
  // Lets the address be an absolute path or a "file://" address. Never for an address from outside.
  bool allowLocalFiles = false;
  // When set, it gets the body of a successful answer piece by piece, in place of ResponseBody.
  // Returning false ends the request as a connection error.
  Core::Callback<bool(std::string_view)> ChunkReceived;
  Core::Event<WebRequest&> Completed;

 private:
  friend class Network;

  void OnRetire() override { Abort(); }
  void TakeNews();
  bool TakeBody();
  void Fail(std::string reason);

  std::string method;
  std::string url;
  HeaderLines headers;
  bool sent = false;
  bool chunked = false;
  std::unique_ptr<Transfer> transfer;

  WebResult result = WebResult::Pending;
  int status = 0;
  std::string error;
  HeaderLines responseHeaders;
  std::string responseBody;
  std::int64_t downloadedBytes = 0;
  std::int64_t expectedBytes = 0;
};

}  // namespace Engine
