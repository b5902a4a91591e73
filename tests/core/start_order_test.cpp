/*
 * Checks that the bonus manager has set its flag by the time another component reads it in its own
 * start, and that an unknown bonus kind is rejected while the scene loads. Scenes are built as
 * JSON with the two entities in either order, then stepped once so that the starts run. A small
 * probe component records what it saw at that moment.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/bonusManager.h"
#include "platform/core/content_error.h"
#include "platform/core/registry.h"
#include "platform/core/world.h"

namespace {

// Stands in for the jump clock: a component of the default order that copies the bonus
// manager's flag in its own start.
class bonusReader : public platform::Component {
  public:
    // Separates a manager that was not found from one whose flag is false; the copied flag is
    // false in both cases.
    bool found = false;
    bool bloqueoBonus = false;
    void start() override {
        auto* manager = world().findFirst<quimby::bonusManager>();
        found = manager != nullptr;
        bloqueoBonus = manager && manager->saltoBloqueado;
    }
};

// Registration makes the type name usable in the scene JSON below.
QUIMBY_COMPONENT(bonusReader, t) {
    QUIMBY_FIELDS(t, bloqueoBonus);
}

nlohmann::json scene(const std::string& tipo, bool readerFirst) {
    nlohmann::json reader = {{"name", "Hero"}, {"components", {{{"type", "bonusReader"}}}}};
    nlohmann::json manager = {{"name", "Bonus"},
                              {"components", {{{"type", "bonusManager"}, {"TipoBonus", tipo}}}}};
    // Entity order in the array is the only difference between the two layouts.
    nlohmann::json entities =
        readerFirst ? nlohmann::json{reader, manager} : nlohmann::json{manager, reader};
    return {{"entities", entities}};
}

// The reader is made first in one of the layouts, so only the execution order can put the
// manager's start before it.
TEST(BonusManagerTest, SetsItsFlagBeforeTheJumpClockReadsIt) {
    struct Case {
        const char* tipo;
        bool readerFirst;
        bool blocked;
    };
    const Case cases[] = {
        {"saltoBlock", true, true},
        {"saltoBlock", false, true},
        {"ninguno", true, false},
        {"ninguno", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tipo) + (c.readerFirst ? ", reader made first" : ""));
        platform::World world;
        world.loadSceneDocument(scene(c.tipo, c.readerFirst), {"bonus_1", -1, ""});
        world.step(1.0 / 60.0);
        auto* reader = world.findFirst<bonusReader>();
        auto* manager = world.findFirst<quimby::bonusManager>();
        ASSERT_TRUE(reader && manager);
        EXPECT_TRUE(reader->found);
        EXPECT_EQ(manager->saltoBloqueado, c.blocked);
        // The telling case is saltoBlock with the reader first: if starts ran in creation order,
        // the reader would copy false.
        EXPECT_EQ(reader->bloqueoBonus, c.blocked);
    }
}

TEST(BonusManagerTest, UnknownKindNamesTheFieldAndTheKinds) {
    platform::World world;
    try {
        // No step follows, so the error has to come from loading itself.
        world.loadSceneDocument(scene("saltar", false), {"bonus_1", -1, "scenes/bonus_1.json"});
        ADD_FAILURE() << "accepted";
    } catch (const platform::ContentError& e) {
        const std::string message = e.what();
        for (const char* part : {"Bonus", "TipoBonus", "'saltar'", "ninguno", "saltoBlock"})
            EXPECT_NE(message.find(part), std::string::npos) << part << " not in: " << message;
    }
}

}  // namespace
