// The HTTP library's side of a web request. Private to this folder.
#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "engine/net/web_request.h"

struct curl_slist;

namespace Engine {

// The transfers under way and the connections they share. It runs no code of the game.
class TransferPool {
 public:
  TransferPool();
  TransferPool(const TransferPool&) = delete;
  TransferPool& operator=(const TransferPool&) = delete;
  ~TransferPool();

  bool IsIdle() const { return running.empty(); }
  // Moves what can be moved without waiting.
  void Advance();
  // Moves what can be moved until the transfer's request has gone out, or the time is up. It waits only for
  // a peer on this machine.
  void Dispatch(const Transfer& transfer, std::chrono::milliseconds limit);
  // Returns whether a socket became ready in time.
  bool WaitForActivity(std::chrono::milliseconds limit);

 private:
  friend class Transfer;

  void* multi;
  std::vector<Transfer*> running;
  // Where a request's header lines are written before the library copies them.
  std::string headerLine;
};

// One exchange on the wire. It collects what arrives until its request takes it.
class Transfer {
 public:
  Transfer(std::shared_ptr<TransferPool> pool, const WebRequest& request, double silenceSeconds);
  // One that failed before it began.
  explicit Transfer(std::string error);
  Transfer(const Transfer&) = delete;
  Transfer& operator=(const Transfer&) = delete;
  ~Transfer();

  bool finished = false;
  // Set when the exchange broke off.
  std::string error;
  int status = 0;
  HeaderLines headers;
  std::string received;

 private:
  friend class TransferPool;
  using Clock = std::chrono::steady_clock;

  // The request line, the headers and the whole body have been written.
  bool HasSentRequest() const;
  void SetAddress(const WebRequest& request);
  void SetContent(const WebRequest& request);
  void OnHeaderLine(std::string_view line);
  void ReserveForAnnouncedBody();
  void OnBody(std::string_view bytes);
  bool HasFallenSilent();
  void Finish(std::string failure);

  std::shared_ptr<TransferPool> pool;
  void* easy = nullptr;
  curl_slist* headerLines = nullptr;
  bool isLocalFile = false;
  bool isLoopback = false;
  HeaderLines arrivingHeaders;
  std::chrono::duration<double> allowedSilence{};
  Clock::time_point lastHeard = Clock::now();
  std::int64_t uploadedBytes = 0;
  std::int64_t bodyBytes = 0;
};

}  // namespace Engine
