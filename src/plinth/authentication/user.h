#pragma once

#include <string>
#include <string_view>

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
  virtual const std::string& Id() const = 0;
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

// The framework's user. IUser is a virtual base, so that the app can extend both the class and the interface.
class User : public Core::Object, public virtual IUser {
 public:
  // The profile's keys that the framework knows.
  struct Attributes {
    static constexpr char FbFirstName[] = "fbFirstName";
    static constexpr char FbName[] = "fbName";
    static constexpr char FbEmail[] = "fbEmail";
    static constexpr char FbPictureUrl[] = "fbPictureUrl";
    static constexpr char HasFacebook[] = "hasFacebook";
    static constexpr char HasApple[] = "hasApple";
    static constexpr char AppleDisplayName[] = "appleName";
    static constexpr char AppleSignInMail[] = "appleSignInMail";
    static constexpr char AppleEmail[] = "appleEmail";
    static constexpr char EarliestCreationDate[] = "earliestCreationDate";
    static constexpr char CurrentLoginDateTime[] = "lastLoginDate";
  };

  const std::string& Id() const override { return userId; }
  void SetId(std::string id) override { userId = std::move(id); }
  Core::Own<Engine::Sprite> Picture() const override { return userPicture; }
  void SetPicture(Core::Own<Engine::Sprite> picture) override { userPicture = std::move(picture); }
  Core::Value Profile() const override { return userProfile; }
  void SetProfile(Core::Value profile) override;
  Core::DateTime CurrentLogin() const override { return currentLogin; }
  void SetCurrentLogin(Core::DateTime time) override;

  std::string FbFirstName() const override { return GetStringAttribute(Attributes::FbFirstName); }
  std::string FbName() const override { return GetStringAttribute(Attributes::FbName); }
  std::string FbEmail() const override { return GetStringAttribute(Attributes::FbEmail); }
  std::string FbPictureUrl() const override { return GetStringAttribute(Attributes::FbPictureUrl); }
  bool HasFacebook() const override { return GetBoolAttribute(Attributes::HasFacebook); }
  bool HasApple() const override { return GetBoolAttribute(Attributes::HasApple); }
  std::string AppleDisplayName() const override { return GetStringAttribute(Attributes::AppleDisplayName); }
  std::string AppleSignInMail() const { return GetStringAttribute(Attributes::AppleSignInMail); }
  std::string AppleEmail() const { return GetStringAttribute(Attributes::AppleEmail); }
  std::string EarliestCreationDate() const override {
    return GetStringAttribute(Attributes::EarliestCreationDate);
  }

 protected:
  // Empty, or false, when the profile has no such entry.
  std::string GetStringAttribute(std::string_view name) const;
  bool GetBoolAttribute(std::string_view name) const;

 private:
  std::string userId;
  Core::Own<Engine::Sprite> userPicture;
  Core::Value userProfile = Core::Value::Map();
  Core::DateTime currentLogin;
};

class UserModel final : public Core::Object, public IUserModel {
 public:
  explicit UserModel(Core::Own<IUser> user) : user(std::move(user)) {}

  IUser& User() const override { return *user; }

 private:
  Core::Own<IUser> user;
};

}  // namespace Plinth::Authentication
