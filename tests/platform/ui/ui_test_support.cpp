/*
 * Builds a world with a canvas, an event system and a call recorder, and drives it with scripted
 * touches and keys. makeScene fills the pointers of a Scene and the other methods act through
 * them, so they need a scene that came from it. pointer and tapKey also need one made with input.
 * pointer only scripts a state; a step has to follow before widgets react.
 */
#include "ui_test_support.h"

#include <sstream>

#include "platform/core/content.h"
#include "platform/core/registry.h"
#include "platform/ui/image.h"

namespace uitest {

using namespace platform;

void CallRecorder::number(float v) {
    std::ostringstream s;
    s << "number:" << v;
    calls.push_back(s.str());
}

QUIMBY_COMPONENT(CallRecorder, t) {
    QUIMBY_OPS(t, hit, number, flag);
}

Scene makeScene(Vec2 screen, bool withInput) {
    Scene s;
    s.world = std::make_unique<World>(std::make_shared<Content>(QUIMBY_SOURCE_DIR "/content"));
    if (withInput) {
        s.input = &InputSystem::install(*s.world);
        s.input->setScreenSize(screen);
    }
    s.ui = &UiSystem::of(*s.world);
    s.ui->setScreenSize(screen);
    s.canvas = s.world->createEntity("Canvas");
    s.canvas->addComponent<Canvas>();
    Entity* es = s.world->createEntity("EventSystem");
    s.events = es->addComponent<EventSystem>();
    s.recorder = s.world->createEntity("Recorder")->addComponent<CallRecorder>();
    return s;
}

Entity* Scene::widget(const std::string& name, Vec2 centre, Vec2 size, Entity* parent) {
    Entity* e = world->createEntity(name, parent ? parent : canvas);
    UiRect* r = e->addComponent<UiRect>();
    r->anchoredPosition = centre;
    r->sizeDelta = size;
    e->addComponent<Image>();
    return e;
}

void Scene::step(int frames) {
    for (int i = 0; i < frames; ++i) world->step(1.0 / 60.0);
}

void Scene::pointer(Vec2 pixels, bool down, int finger) {
    // The script takes fractions of the screen: pixel {540, 360} on 1280x720 goes in as 0.421875,
    // 0.5.
    Vec2 screen = ui->screenSize();
    input->scriptedTouch(finger, pixels.x / screen.x, pixels.y / screen.y, down);
}

void Scene::tapKey(const std::string& name) {
    key(name, true);
    step();
    key(name, false);
    step();
}

}  // namespace uitest
