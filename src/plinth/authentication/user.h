#pragma once

#include <string>

#include "core/date_time.h"
#include "core/event.h"
#include "core/value.h"

namespace Engine {
class Sprite;
}

namespace Plinth::Authentication {

// The player's record. It is one object for the life of the app, whoever is signed in.
class IUser {
 public:
  virtual ~IUser() = default;

  // The backend's id; empty before login.
  virtual std::string Id() const = 0;
  virtual void SetId(std::string id) = 0;

  virtual std::string FbFirstName() const = 0;
  virtual std::string FbName() const = 0;
  virtual std::string FbEmail() const = 0;
  virtual std::string FbPictureUrl() const = 0;
  virtual Core::Own<Engine::Sprite> Picture() const = 0;
  virtual void SetPicture(Core::Own<Engine::Sprite> picture) = 0;
  virtual bool HasFacebook() const = 0;
  virtual bool HasApple() const = 0;
  virtual std::string AppleDisplayName() const = 0;
  virtual std::string EarliestCreationDate() const = 0;

  // Always a map, shared with the caller.
  virtual Core::Value Profile() const = 0;
  virtual void SetProfile(Core::Value profile) = 0;
  // In UTC.
  virtual Core::DateTime CurrentLogin() const = 0;
  virtual void SetCurrentLogin(Core::DateTime time) = 0;

  Core::Event<> ProfileUpdated;
  Core::Event<Core::DateTime> CurrentLoginTimeUpdated;
};

class IUserModel {
 public:
  virtual ~IUserModel() = default;
  virtual IUser& User() const = 0;
};

}  // namespace Plinth::Authentication
