// The kinds of message the alert panel shows; each value also indexes the alert's sounds, picture
// groups and labels.
#pragma once

#include <cstdint>

namespace Vorsa::Framework::UI {

enum class EAlertType : std::int32_t {
    None = 0,      // no kind
    Progress = 1,  // a request is under way; its sound loops
    Success = 2,   // a request succeeded
    Error = 3,     // a request failed or an input is invalid
};

}  // namespace Vorsa::Framework::UI
