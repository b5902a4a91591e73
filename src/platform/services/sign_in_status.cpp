/*
 * Maps each sign-in outcome to a fixed string literal, so the returned view stays valid for the
 * whole run.
 */
#include "platform/services/sign_in_status.h"

namespace platform {

std::string_view signInStatusName(SignInStatus status) {
    switch (status) {
        case SignInStatus::Success:
            return "Success";
        case SignInStatus::Canceled:
            return "Canceled";
        case SignInStatus::NotAuthenticated:
            return "NotAuthenticated";
        case SignInStatus::NetworkError:
            return "NetworkError";
        case SignInStatus::InternalError:
            return "InternalError";
        case SignInStatus::DeveloperError:
            return "DeveloperError";
    }
    // Reached only by a value outside the enumerators, for example one cast from an integer.
    return "Unknown";
}

}  // namespace platform
