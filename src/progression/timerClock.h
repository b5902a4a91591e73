#pragma once
// The level's chronometer. For now only the fields the result screen reads; the timing and
// grading come with the chronometer itself.
#include <vector>

#include "platform/core/component.h"

namespace quimby {

class timerClock : public platform::Component {
  public:
    std::vector<float> records;  // the tier limits: bronze, silver, gold, platinum, max
    float contador = 0;          // seconds since the chronometer started
    float tiempoFinal = 9999;    // the final time; 9999 while it does not run
};

}  // namespace quimby
