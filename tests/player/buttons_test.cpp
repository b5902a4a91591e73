// The on-screen fly, dash and robot buttons, and the on-screen controls shown only for touch.
#include "beat_fixture.h"
#include "platform/ui/pointer_button.h"
#include "player/botonesPocket.h"

namespace beattest {
namespace {

// The hero's three on-screen flags as one value, so a single comparison also catches a button that
// sets a neighbour's flag.
struct Flags {
    bool vuelo;
    bool dash;
    bool robot;
    bool operator==(const Flags&) const = default;
};

Flags flagsOf(const quimby::PlayerMovement& p) {
    return {p.botonVueloUI, p.botonDashUI, p.botonRobotizadoUI};
}

// Presses, holds and releases one button per row. The rows cast from 3 and -1 match none of the
// three actions and must leave every flag false.
TEST_F(BeatTest, EachButtonHoldsItsOwnFlagUntilReleased) {
    const struct {
        const char* name;
        quimby::accion which;
        Flags held;
    } rows[] = {
        {"Vuelo", quimby::accion::Vuelo, {true, false, false}},
        {"Dash", quimby::accion::Dash, {false, true, false}},
        {"Robotizado", quimby::accion::Robotizado, {false, false, true}},
        {"out of range", static_cast<quimby::accion>(3), {false, false, false}},
        {"negative", static_cast<quimby::accion>(-1), {false, false, false}},
    };
    makeHero();
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        platform::Entity* widget = world->createEntity(row.name);
        auto* pointer = widget->addComponent<platform::PointerButton>();
        auto* button = widget->addComponent<quimby::botonesPocket>();
        button->botonAccionar = row.which;
        button->player = hero;
        frames();
        pointer->pointerDown({});
        EXPECT_EQ(flagsOf(*hero), row.held);
        frames(3);  // held across frames
        EXPECT_EQ(flagsOf(*hero), row.held);
        pointer->pointerUp({});
        EXPECT_EQ(flagsOf(*hero), (Flags{false, false, false}));
        // The hero is shared by all rows, so each button goes before the next one is made.
        world->destroy(widget);
        frames();
    }
}

// A release with an unknown action must not clear a flag that something else holds. The row test
// above can't show this, because there the flags are already false when such a button is released.
TEST_F(BeatTest, ButtonOutOfRangeLeavesAHeldFlagAlone) {
    makeHero();
    hero->botonDashUI = true;
    auto* button = world->createEntity("Broken")->addComponent<quimby::botonesPocket>();
    button->botonAccionar = static_cast<quimby::accion>(9);
    button->player = hero;
    button->released();
    EXPECT_TRUE(hero->botonDashUI);
}

// The rows share one world and switch the device while it runs, so the controls have to appear and
// then hide again from the shown state. The third row repeats the first for that reason.
TEST_F(BeatTest, OnScreenControlsShowOnlyForTouch) {
    const struct {
        const char* device;
        bool gamepadConnected;
        bool shown;
    } rows[] = {{"gamepad or keyboard", true, false},
                {"touch", false, true},
                {"gamepad again", true, false}};
    makeHero();
    platform::Entity* pocket = world->createEntity("pocketCanvas");
    hero->pocketCanvas = pocket;
    frames();
    for (const auto& row : rows) {
        SCOPED_TRACE(row.device);
        manager->gamepadConnected = row.gamepadConnected;
        frames(2);
        EXPECT_EQ(pocket->activeSelf(), row.shown);
    }
}

}  // namespace
}  // namespace beattest
