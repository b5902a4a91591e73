/*
 * Counts each trigger and collision callback and logs a line naming the other side. Stays are
 * counted every time but logged only with logStays set. The counters are registered as fields
 * beside that switch.
 */
#include "platform/physics/contact_logger.h"

#include "platform/core/entity.h"
#include "platform/core/log.h"
#include "platform/core/registry.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"

namespace platform {

namespace {
std::string nameOf(const Collider& other) {
    return other.entity().name();
}
std::string nameOf(const Collision& contact) {
    // otherEntity may be null in a Collision, so the name falls back to a question mark.
    return contact.otherEntity ? contact.otherEntity->name() : std::string("?");
}
}  // namespace

void ContactLogger::onTriggerEnter(Collider& other) {
    ++triggerEnters;
    logLine("trigger enter " + nameOf(other));
}

void ContactLogger::onTriggerStay(Collider& other) {
    ++triggerStays;
    if (logStays) logLine("trigger stay " + nameOf(other));
}

void ContactLogger::onTriggerExit(Collider& other) {
    ++triggerExits;
    logLine("trigger exit " + nameOf(other));
}

void ContactLogger::onCollisionEnter(const Collision& contact) {
    ++collisionEnters;
    lastNormalY = contact.normal.y;
    logLine("collision enter " + nameOf(contact) + (contact.otherIsOneWay ? " (one-way)" : ""));
}

void ContactLogger::onCollisionStay(const Collision& contact) {
    ++collisionStays;
    lastNormalY = contact.normal.y;
    if (logStays) logLine("collision stay " + nameOf(contact));
}

void ContactLogger::onCollisionExit(const Collision& contact) {
    // lastNormalY is left alone: a leave carries a zero normal, which would wipe out the last real
    // one.
    ++collisionExits;
    logLine("collision exit " + nameOf(contact));
}

QUIMBY_COMPONENT(ContactLogger, t) {
    QUIMBY_FIELDS(t, logStays, triggerEnters, triggerStays, triggerExits, collisionEnters,
                  collisionStays, collisionExits, lastNormalY);
}

}  // namespace platform
