// A scale curve of the panel animations: keys (time, value) joined by cubic Hermite pieces with a
// slope of zero on both sides of every key, so each piece eases out of one key and into the next.
// PanelBase builds its show and hide curves from it once for the whole program.
#pragma once

#include <initializer_list>
#include <vector>

namespace Vorsa::Framework::UI {

class ScaleCurve {
  public:
    struct Key {
        float time{0.0f};
        float value{0.0f};
    };

    // A curve through the keys, given in increasing time.
    ScaleCurve(std::initializer_list<Key> keys);

    // The value at a time: the first key's value before it, the last key's after it, a key's own
    // value exactly at its time, and the smoothstep blend of the two neighbouring keys between them.
    float Evaluate(float time) const;

  private:
    std::vector<Key> keys_;
};

}  // namespace Vorsa::Framework::UI
