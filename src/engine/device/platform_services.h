// Stand-ins for the small services of the platform. Each answers in a later frame.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/enum.h"
#include "core/event.h"
#include "core/value.h"

namespace Engine {

CORE_ENUM(OnlineServicesState, Uninitialized, Initializing, Initialized);

// The online services, which the app starts before it opens the platform's store.
class OnlineServices final : public Core::Object {
 public:
  // `done` gets the message of an error, or the empty text.
  void Initialize(std::string environmentName, Core::Action<std::string> done);

  OnlineServicesState State() const { return state; }
  const std::string& Environment() const { return environment; }

  std::string initializeError;

 private:
  OnlineServicesState state = OnlineServicesState::Uninitialized;
  std::string environment;
};

// The store's in-app review prompt. Callbacks get the name of an error code, or the empty text.
class ReviewPrompt final : public Core::Object {
 public:
  void RequestFlow(Core::Action<std::string> done);
  void LaunchFlow(Core::Action<std::string> done);

  int TimesShown() const { return timesShown; }

  std::string requestError;
  std::string launchError;

 private:
  int timesShown = 0;
};

// The web links that open the app.
class DynamicLinks final : public Core::Object {
 public:
  // A link is kept until somebody listens, and is delivered once.
  void Receive(std::string url);
  void Listen(Core::Action<std::string> listener);

 private:
  void DeliverSoon();

  std::vector<std::string> waiting;
  Core::Event<std::string> received;
};

// The player-support service. It has no pages of its own: it announces what was asked for.
class SupportDesk final : public Core::Object {
 public:
  static constexpr const char* kUnreadCountEvent = "receivedUnreadMessageCount";
  static constexpr const char* kConversationStatusEvent = "conversationStatus";

  struct Installation {
    std::string appId;
    std::string domain;
    Core::Value settings;
  };

  void Install(std::string appId, std::string domain, Core::Value settings);
  const std::optional<Installation>& Installed() const { return installation; }

  void LogIn(Core::Value userDetails) { user = std::move(userDetails); }
  void LogOut() { user = {}; }
  // Absent while nobody is logged in.
  const Core::Value& User() const { return user; }

  void ShowQuestions(const Core::Value& configuration) { ShowQuestion("", configuration); }
  void ShowQuestion(const std::string& id, const Core::Value& configuration);
  // Answered by kUnreadCountEvent with the member "count".
  void RequestUnreadCount();

  // An event's name and its data.
  Core::Event<std::string, Core::Value> EventRaised;
  Core::Event<std::string> AuthenticationFailed;
  // The question's id, which is empty for the list, and the conversation's configuration.
  Core::Event<std::string, Core::Value> PageShown;

  int unreadMessages = 0;

 private:
  std::optional<Installation> installation;
  Core::Value user;
};

}  // namespace Engine
