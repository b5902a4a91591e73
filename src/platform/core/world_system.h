#pragma once
// A service of the world (physics, drawing, sound, input...) with hooks at fixed places of
// the frame. Systems learn about their components through those components' own hooks.
namespace platform {

class World;

class WorldSystem {
  public:
    virtual ~WorldSystem() = default;
    // Before anything else in the frame (input is read here).
    virtual void beginFrame(World&) {}
    // After the components' fixed updates of one fixed step: the physics step and its
    // trigger and collision notifications.
    virtual void fixedStep(World&, double /*step*/) {}
    // After the frame updates and the resumed sequences, before late update (animators,
    // particles, sound bookkeeping).
    virtual void afterUpdate(World&) {}
    // After late update (cameras settle here).
    virtual void afterLateUpdate(World&) {}
    // Before the entities of the active scene are destroyed by a scene load.
    virtual void beforeSceneUnload(World&) {}
    // After a scene loaded at the end of a frame has run its starts, before that frame is
    // drawn: what the system shows takes its place on the new scene (cameras on their
    // targets), so the scene's first picture is the scene as it starts.
    virtual void afterSceneStart(World&) {}
    // At the very end of the frame, after destruction and scene loads (drawing).
    virtual void endFrame(World&) {}
};

}  // namespace platform
