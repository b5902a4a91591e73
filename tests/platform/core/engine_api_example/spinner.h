#pragma once
// Turns its entity at a steady speed; reverse() turns it the other way round.
#include "platform/core/component.h"

class Spinner : public platform::Component {
  public:
    float speed = 90;     // degrees per second; content may give -720 to 720
    bool paused = false;  // stands still while true

    void update() override;
    void reverse() { speed = -speed; }  // an operation: buttons and animations call it by name
};
