/*
 * Answers sign-in requests with a test account, shortens display names and delivers dispatched
 * sign-in results on an update. The service calls back inside Login, while the dispatcher keeps
 * account and callback until OnUpdate runs.
 */
#include "plinth/authentication/apple_login.h"

#include <utility>

#include "core/text.h"
#include "engine/device/device.h"
#include "plinth/logger/qor_log.h"

namespace Plinth::Authentication {

AppleLoginService::AppleLoginService(Engine::Device& device)
    : TestAccount(Engine::MadeUpPlatformAccount(device.Id())) {}

void AppleLoginService::Login(AppleLoginCallback onComplete, Core::Action<std::string>, Core::Action<>) {
  QorLog::LeaveBreadcrumbTrail();
  onComplete(TestAccount);
}

void AppleLoginService::PresentLoginDialogue(AppleLoginCallback, Core::Action<std::string>, Core::Action<>) {
  QorLog::LeaveBreadcrumbTrail();
}

std::string AppleLoginService::ParseAppleName(std::string_view displayName) {
  std::string name;
  for (const std::string& word : Core::Split(displayName, ' ', Core::EmptyParts::Drop)) {
    // An empty name marks the first word, which is kept whole; later words give one character and
    // a dot. Repeated spaces yield no words, because empty parts are dropped.
    name += name.empty() ? word + " " : Core::FirstCharacters(word, 1) + ".";
  }
  return name;
}

void AppleLoginDispatcher::DispatchAppleLogin(Engine::PlatformAccount account,
                                              AppleLoginCallback loginEvent) {
  pending = std::move(account);
  onLogin = std::move(loginEvent);
}

void AppleLoginDispatcher::OnUpdate() {
  if (!pending) return;
  QorLog::LeaveBreadcrumbTrail();
  // The exchange clears pending before the callback runs, so a result is delivered once, even if
  // the callback throws.
  onLogin(*std::exchange(pending, std::nullopt));
}

}  // namespace Plinth::Authentication
