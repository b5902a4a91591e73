#pragma once
// Template members of Entity; included at the end of entity.h.
#include <typeindex>

#include "platform/core/component.h"

namespace platform {

void attachComponent(Entity& entity, std::unique_ptr<Component> component, const TypeInfo* type);
// The registered description of a component type (null when it is not registered); kept out of
// line so that including a component header does not pull in the registry and the JSON library.
const TypeInfo* registeredType(std::type_index type);

template <class T>
T* Entity::getComponent() const {
    for (const auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

template <class T>
std::vector<T*> Entity::getComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
}

template <class T>
T* Entity::getComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = getComponent<T>()) return t;
    for (Entity* child : children_)
        if (T* t = child->getComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
std::vector<T*> Entity::getComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (!includeInactive && !activeInHierarchy_) return out;
    for (T* t : getComponents<T>()) out.push_back(t);
    for (Entity* child : children_)
        for (T* t : child->getComponentsInChildren<T>(includeInactive)) out.push_back(t);
    return out;
}

template <class T>
T* Entity::addComponent() {
    auto component = std::make_unique<T>();
    T* raw = component.get();
    attachComponent(*this, std::move(component), registeredType(typeid(T)));
    return raw;
}

}  // namespace platform
