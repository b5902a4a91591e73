#pragma once
// A debugging aid: logs the trigger and collision notifications its entity receives and
// counts them in fields a trace can watch ("ContactLogger.triggerStays").
#include "platform/core/component.h"

namespace platform {

class ContactLogger : public Component {
  public:
    bool logStays = false;  // a line for every stay too (one per physics step)

    int triggerEnters = 0;
    int triggerStays = 0;
    int triggerExits = 0;
    int collisionEnters = 0;
    int collisionStays = 0;
    int collisionExits = 0;
    float lastNormalY = 0;  // of the last collision contact, from the other collider to this one

    void onTriggerEnter(Collider& other) override;
    void onTriggerStay(Collider& other) override;
    void onTriggerExit(Collider& other) override;
    void onCollisionEnter(const Collision& contact) override;
    void onCollisionStay(const Collision& contact) override;
    void onCollisionExit(const Collision& contact) override;
};

}  // namespace platform
