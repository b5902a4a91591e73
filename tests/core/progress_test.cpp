// porcentaje and actualizarStats, and the character-dependent companion sigoAqui.
#include "core/sigoAqui.h"
#include "manager_fixture.h"

namespace coregametest {
namespace {

using quimby::gameMANAGEMENT;

// One row of the percentage table: how many of each item are held and the percentage expected,
// which is items * 100 / 13 with the fraction dropped. 14 items give 1400 / 13 = 107, and 80 give
// 615, so the value is not capped at 100.
struct Held {
    int watermelons, medals, gems, totems;
    int porcentaje;
};

// Sets flags but clears none, so a caller that reuses a manager must reset the watermelon, medal
// and totem arrays first. Gems need no reset because all 25 entries are rewritten: with three held
// they run platino, max, platino, then oro, nada and so on. The expected percentage in the row is
// not read here.
void hold(gameMANAGEMENT& m, const Held& h) {
    for (int i = 0; i < h.watermelons; ++i) m.watermelon[i] = true;
    for (int i = 0; i < h.medals; ++i) m.medals[i] = true;
    // Only the two best tiers count as a gem.
    for (int i = 0; i < 25; ++i)
        m.gems[i] = i < h.gems ? (i % 2 ? "max" : "platino") : (i % 2 ? "oro" : "nada");
    for (int i = 0; i < h.totems; ++i) m.totems[i] = true;
}

TEST_F(ManagerTest, PorcentajeDividesTheItemsHeldByThirteen) {
    gameMANAGEMENT* m = makeManager();
    for (Held h : {Held{5, 5, 3, 0, 100}, Held{5, 5, 3, 1, 107}, Held{25, 25, 25, 5, 615},
                   Held{0, 1, 0, 0, 7}}) {
        m->watermelon.assign(25, false);
        m->medals.assign(25, false);
        m->totems.assign(5, false);
        hold(*m, h);
        m->actualizarStats();
        // The second call is needed because the percentage trails the counts by one call.
        m->actualizarStats();
        EXPECT_EQ(m->currentWatermelons, h.watermelons);
        EXPECT_EQ(m->currentMedals, h.medals);
        EXPECT_EQ(m->currentGems, h.gems);
        EXPECT_EQ(m->currentTotems, h.totems);
        EXPECT_EQ(m->porcentaje, h.porcentaje)
            << h.watermelons + h.medals + h.gems + h.totems << " items";
    }
}

TEST_F(ManagerTest, PorcentajeAtCreationComesFromTheSavedCounts) {
    quimby::playerData saved = contentRecord();
    saved.currentWatermelons = 10;  // the counts as stored, even if the arrays disagree
    saved.currentTotems = 4;
    writeSave(saved);
    EXPECT_EQ(makeManager()->porcentaje, 107);
}

TEST_F(ManagerTest, PorcentajeIsOneCallBehindANewWatermelon) {
    gameMANAGEMENT* m = makeManager();
    hold(*m, {5, 5, 3, 0, 0});
    m->actualizarStats();
    m->actualizarStats();
    ASSERT_EQ(m->porcentaje, 100);

    // Slot 20 is still free, since the setup filled 0 to 4. The total goes from 13 to 14.
    m->watermelon[20] = true;
    m->actualizarStats();
    EXPECT_EQ(m->currentWatermelons, 6);
    EXPECT_EQ(m->porcentaje, 100);
    m->actualizarStats();
    EXPECT_EQ(m->porcentaje, 107);
}

TEST_F(ManagerTest, SigoAquiShowsItsEntitiesForCharacterFourOnly) {
    gameMANAGEMENT* m = makeManager();
    for (int character : {4, 0, 17}) {
        bool four = character == 4;
        m->characterNumber = character;
        platform::Entity* stays = world->createEntity("sigueaqui");
        platform::Entity* staysUi = world->createEntity("sigueaquiUI");
        platform::Entity* gone = world->createEntity("nosiguenaqui");
        // Each entity starts in the opposite of its expected state, so a component that did
        // nothing would fail.
        stays->setActive(!four);
        staysUi->setActive(!four);
        gone->setActive(four);
        auto* s = world->createEntity("sigoAqui")->addComponent<quimby::sigoAqui>();
        s->sigueaqui = stays;
        s->sigueaquiUI = staysUi;
        s->nosiguenaqui = gone;
        frame();
        EXPECT_EQ(s->gameManagement.get(), m);
        EXPECT_EQ(stays->activeSelf(), four) << "character " << character;
        EXPECT_EQ(staysUi->activeSelf(), four) << "character " << character;
        EXPECT_EQ(gone->activeSelf(), !four) << "character " << character;
    }
}

}  // namespace
}  // namespace coregametest
