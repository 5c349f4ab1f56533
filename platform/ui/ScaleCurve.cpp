// Evaluation of the eased scale curves.
#include "platform/ui/ScaleCurve.h"

namespace Vorsa::Framework::UI {

ScaleCurve::ScaleCurve(std::initializer_list<Key> keys) : keys_(keys) {}

float ScaleCurve::Evaluate(float time) const {
    if (keys_.empty()) {
        return 0.0f;
    }
    if (time <= keys_.front().time) {
        return keys_.front().value;
    }
    for (std::size_t i = 1; i < keys_.size(); ++i) {
        const Key& from = keys_[i - 1];
        const Key& to = keys_[i];
        if (time > to.time) {
            continue;
        }
        if (time == to.time) {
            return to.value;
        }
        // The time lies strictly between the two keys here, so the divisor is above zero. From (0,
        // 0) to (0.5, 1), time 0.125 gives s = 0.25 and the value 0.0625 * 2.5 = 0.15625.
        const float s = (time - from.time) / (to.time - from.time);
        return from.value + (to.value - from.value) * (s * s * (3.0f - 2.0f * s));
    }
    return keys_.back().value;
}

}  // namespace Vorsa::Framework::UI
