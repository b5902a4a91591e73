#pragma once
// The outcome of a sign-in to the games service, named as the service names them.
#include <string_view>

namespace platform {

enum class SignInStatus {
    Success,
    Canceled,          // the player closed the sign-in dialog (what --sign-in-fails gives)
    NotAuthenticated,  // no signed-in player
    NetworkError,
    InternalError,
    DeveloperError,  // the client was used wrongly (sign-in before activation)
};

// "Success", "Canceled", ...: the text the game logs after a failed sign-in.
std::string_view signInStatusName(SignInStatus status);

}  // namespace platform
