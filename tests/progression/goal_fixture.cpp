/*
 * Builds small levels as JSON documents and loads them into a fresh game world for the tests. The
 * helpers at the top each return an entity or a part of one, and levelDocument joins those the
 * layout asks for. SetUp makes the world and the manager, a test then writes the progress it
 * wants, and a load call builds the scene, adds the hero and steps one frame. Component fields
 * find their targets through "id" strings, so an id and the fields that name it must change
 * together.
 */
#include "goal_fixture.h"

#include "game_world.h"

#include "platform/animation/animator.h"
#include "platform/core/log.h"
#include "platform/core/registry.h"
#include "platform/physics/box_collider.h"
#include "progression/progressSlots.h"

namespace goaltest {

QUIMBY_COMPONENT(SwitchProbe, t) {
    QUIMBY_FIELDS(t, switchedOff);
}

using nlohmann::json;
using platform::Vec2;

namespace {

// nlohmann::json makes an object of a braced list whose items are all pairs starting with a
// string, and an array of any other, so {size.x, size.y} becomes an array inside an object.
json trigger(Vec2 size) {
    return {{"type", "BoxCollider"}, {"isTrigger", true}, {"size", {size.x, size.y}}};
}

json quietSource() {
    return {{"type", "AudioSource"}, {"playOnAwake", false}};
}

json sprite(const char* path) {
    return {{"type", "SpriteRenderer"}, {"sprite", path}};
}

// The brace count matters: three levels around "type" give an array holding one object, and with
// one level fewer the component list would become a plain object.
json menu() {
    return {{"name", "Menu"}, {"components", {{{"type", "gameMenuManagement"}}}}};
}

// The watermelon is a child at the root's own position, so its 1 by 1 trigger spans x = 9.5 to
// 10.5, and it goes when the root does.
json goal(int level) {
    return {{"name", "Goal"},
            {"id", "goalRoot"},
            {"position", {GoalTest::kGoalX, 0.5}},
            {"children",
             {{{"name", "Luz"}, {"id", "goalLight"}},
              {{"name", "Brillos"},
               {"id", "goalSparkles"},
               {"components", {{{"type", "ParticleSystem"}}}}},
              {{"name", "Melon"},
               {"components",
                {sprite("progression/watermelon.svg"),
                 trigger({1, 1}),
                 quietSource(),
                 {{"type", "Watermelon"},
                  {"numNivel", level},
                  {"waterMenuLoader", 2},
                  {"numTotem", 1},
                  {"Padre", "goalRoot"},
                  {"particulas", "goalSparkles"},
                  {"luz", "goalLight"}}}}}}}};
}

json medalEntity() {
    return {
        {"name", "MedalRoot"},
        {"id", "medalRoot"},
        {"position", {GoalTest::kMedalX, 0.5}},
        {"children",
         {{{"name", "Paracaidas"},
           {"components",
            {{{"type", "SpriteRenderer"}, {"id", "chuteSprite"}},
             {{"type", "Animator"},
              {"id", "chuteAnim"},
              {"controller", "progression/animations/parachute.controller.json"}}}}},
          {{"name", "Medalla"},
           {"components",
            {sprite("progression/medal.svg"),
             trigger({0.6f, 0.8f}),
             quietSource(),
             {{"type", "Animator"}, {"controller", "progression/animations/medal.controller.json"}},
             {{"type", "ParticleSystem"}, {"loop", false}, {"playOnAwake", false}},
             {{"type", "Medal"},
              {"Padre", "medalRoot"},
              {"sonidos", {"progression/medal_pick.sfx", "progression/medal_goal.sfx"}},
              {"partiCogidas", "medalTrail"},
              {"paraPadre", "chuteAnim"},
              {"paraPadreSprite", "chuteSprite"},
              {"speed", 2}}}},
           {"children",
            {{{"name", "Estela"},
              {"components",
               {{{"type", "ParticleSystem"}, {"id", "medalTrail"}, {"playOnAwake", false}}}}}}}}}}};
}

// The limits run from slowest to fastest: with the default 60, 45, 35, 28, 22 a run of 25 s lies
// between the last two and earns "platino".
json chronometer(const std::vector<float>& records) {
    return {{"name", "Cronometro"},
            {"components",
             {quietSource(),
              {{"type", "Animator"},
               {"controller", "progression/animations/tier_clock.controller.json"}},
              {{"type", "timerClock"},
               {"records", records},
               {"contadorText", "count"},
               {"visibleTime", "display"},
               {"fondoVisibleTime", "plate"}},
              {{"type", "timerExtra"},
               {"reloj", "clockIcon"},
               {"tiempo", "limit"},
               {"nulo", "progression/tier_nulo.svg"},
               {"bronce", "progression/tier_bronce.svg"},
               {"plata", "progression/tier_plata.svg"},
               {"oro", "progression/tier_oro.svg"},
               {"platino", "progression/tier_platino.svg"},
               {"max", "progression/tier_max.svg"}}}},
            {"children",
             {{{"name", "Display"},
               {"id", "display"},
               {"components", {{{"type", "Image"}, {"id", "plate"}}}},
               {"children",
                {{{"name", "Tiempo"}, {"components", {{{"type", "Text"}, {"id", "count"}}}}},
                 {{"name", "Reloj"}, {"components", {{{"type", "Image"}, {"id", "clockIcon"}}}}},
                 {{"name", "Limite"}, {"components", {{{"type", "Text"}, {"id", "limit"}}}}}}}}}}};
}

json recordPanel() {
    return {
        {"name", "Record"},
        {"components",
         {{{"type", "Image"}},
          {{"type", "myRecord"},
           {"textorecord", "recordText"},
           {"recordSeVe", "contents"},
           {"creators", "badge"}}}},
        {"children",
         {{{"name", "Contenido"},
           {"id", "contents"},
           {"children",
            {{{"name", "Tiempo"}, {"components", {{{"type", "Text"}, {"id", "recordText"}}}}}}}},
          {{"name", "Gema"}, {"id", "badge"}}}}};
}

}  // namespace

void GoalTest::SetUp() {
    platform::setLogEcho(false);
    // The log outlives a single test, so lines left by an earlier one could satisfy logContains
    // here.
    platform::clearLog();
    world = gametest::makeGameWorld();
    world->addSystem<platform::AnimatorSystem>();
    manager = gametest::addNewGameManager(*world);  // the start scene's progress before any play
}

// Destroying the world leaves the fixture's raw pointers, from manager to pocketProbe, dangling;
// nothing may use them after this.
void GoalTest::TearDown() {
    world.reset();
    platform::setLogEcho(true);
}

json GoalTest::levelDocument(const Layout& layout) const {
    json entities = {menu(), goal(kLevel), recordPanel()};
    if (layout.medal) entities.push_back(medalEntity());
    if (layout.chronometer) entities.push_back(chronometer(layout.records));
    return {{"entities", entities}};
}

void GoalTest::load(const Layout& layout) {
    // The ghost tests form their file path from the name "nivel_test", so it must stay the same in
    // both places.
    world->loadSceneDocument(levelDocument(layout), {"nivel_test", 12, "goal_test.json"});
    melon = world->findFirst<quimby::Watermelon>();
    medal = world->findFirst<quimby::Medal>();
    clock = world->findFirst<quimby::timerClock>();
    extra = world->findFirst<quimby::timerExtra>();
    record = world->findFirst<quimby::myRecord>();
    addHero();
    frames(1);
}

// Leaves the fixture's pointers to the watermelon, medal and chronometer unset, so a test works
// with the returned totemLogic. The totem's trigger is 1.6 high around y = 0.8 and so stands on
// the ground at y = 0.
quimby::totemLogic* GoalTest::loadTotemLevel(int numTotem, int numNivel) {
    json totem = {{"name", "Totem"},
                  {"position", {kGoalX, 0.8}},
                  {"components",
                   {{{"type", "SpriteRenderer"}, {"id", "totemSprite"}},
                    trigger({0.8f, 1.6f}),
                    quietSource(),
                    {{"type", "totemLogic"},
                     {"numTotem", numTotem},
                     {"numNivel", numNivel},
                     {"totemMenuLoader", 4},
                     {"luz", "totemLight"},
                     {"spriteTotem", "totemSprite"},
                     {"particulas", "totemSparkles"}}}},
                  {"children",
                   {{{"name", "Luz"}, {"id", "totemLight"}},
                    {{"name", "Brillos"}, {"id", "totemSparkles"}}}}};
    world->loadSceneDocument({{"entities", {menu(), totem}}}, {"totem_test", 13, "totem.json"});
    auto* logic = world->findFirst<quimby::totemLogic>();
    addHero();
    frames(1);
    return logic;
}

void GoalTest::addHero() {
    gametest::addBlock(*world, {0, -0.5f}, {200, 1});
    hero = gametest::addHero(*world, {0, 0.5f});
    heroEntity = &hero->entity();
    pocket = world->createEntity("PocketCanvas");
    pocketProbe = pocket->addComponent<SwitchProbe>();
    hero->pocketCanvas = pocket;
}

void GoalTest::frames(int count) {
    gametest::stepFrames(*world, count, kFrame);
}

// The hero is set down, not walked: going from 0 to 10 he does not touch the medal at 5. Each call
// also adds 3 frames, 0.06 s, to a timed run.
void GoalTest::heroTo(float x) {
    heroEntity->setPosition({x, 0.5f});
    frames(3);
}

// The flag takes in inactive entities, such as the light the goal has switched off; one already
// destroyed gives null. "Tiempo" names two entities in the full level, so that name does not
// single one out.
platform::Entity* GoalTest::entity(const std::string& name) const {
    return world->findByName(name, true);
}

}  // namespace goaltest
