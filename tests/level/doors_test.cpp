// The blue door that counts enemies, and the coin door with its coins.
#include <string>
#include <vector>

#include "enemies/muerteEnemigo.h"
#include "keys_fixture.h"
#include "level/monedaLogic.h"
#include "level/puertaAzul.h"
#include "level/puertaMonedasLogic.h"
#include "level/sierraGiratoria.h"
#include "platform/animation/animator.h"
#include "platform/physics/circle_collider.h"
#include "platform/render/particle_system.h"
#include "platform/render/sprite_renderer.h"

namespace leveltest {
namespace {

using nlohmann::json;

// ---------------------------------------------------------------------------------------
// The blue door

class BlueDoorTest : public LevelObjectsTest {
  protected:
    quimby::puertaAzul* door = nullptr;
    // Plain pointers that own nothing. Once an enemy's entity has gone its pointer must not be
    // used, so the tests then look it up by id with entity().
    std::vector<quimby::muerteEnemigo*> enemies;
    std::vector<quimby::sierraGiratoria*> movers;

    // A door counting `enemyCount` enemies and `moverCount` path movers.
    void loadDoor(int enemyCount, int moverCount) {
        // Builds the enemies and movers first and hands their ids to the door, which refers to
        // them by id. A count of 0 leaves that list empty.
        json entities = json::array();
        json enemyIds = json::array(), moverIds = json::array();
        for (int i = 0; i < enemyCount; ++i) {
            const std::string id = "enemy" + std::to_string(i);
            entities.push_back(
                {{"id", id}, {"name", id}, {"components", {{{"type", "muerteEnemigo"}}}}});
            enemyIds.push_back(id);
        }
        for (int i = 0; i < moverCount; ++i) {
            const std::string id = "mover" + std::to_string(i);
            entities.push_back(
                {{"id", id}, {"name", id}, {"components", {{{"type", "sierraGiratoria"}}}}});
            moverIds.push_back(id);
        }
        entities.push_back(
            placed("door", "blue_door",
                   {{"puertaAzul", {{"enemigosRocket", enemyIds}, {"enemigos", moverIds}}}}));
        load(entities);
        door = component<quimby::puertaAzul>("door");
        ASSERT_TRUE(door);
        // Filled in id order, so enemies[0] is "enemy0"; the movers follow the same rule.
        for (int i = 0; i < enemyCount; ++i)
            enemies.push_back(component<quimby::muerteEnemigo>("enemy" + std::to_string(i)));
        for (int i = 0; i < moverCount; ++i)
            movers.push_back(component<quimby::sierraGiratoria>("mover" + std::to_string(i)));
    }
    // The picture the sign shows: "7" for the changing one.
    std::string sign() const {
        // Finds the shown picture by its reference in the door's own list and returns its index. A
        // picture outside the list comes back as "?" and its reference, so a failed check says
        // what was shown.
        const std::string& shown = door->spriteCartel->sprite.reference();
        for (std::size_t n = 0; n < door->numerosCartel.size(); ++n)
            if (door->numerosCartel[n].reference() == shown) return std::to_string(n);
        return "?" + shown;
    }
    // 0 while the door stands still, 1 once its opening animation runs.
    float doorSpeed() const { return door->animPuerta->speed(); }
};

// The door reacts in two stages. The frame after the death sets the count, the changing picture
// and abierto; the final number and the door's movement follow a second later.
TEST_F(BlueDoorTest, ItsLastEnemyDyingOpensItASecondLater) {
    loadDoor(1, 0);
    EXPECT_FALSE(door->sierras);
    EXPECT_EQ(door->numeroEnemigos, 1);
    EXPECT_EQ(sign(), "1");
    EXPECT_EQ(doorSpeed(), 0);
    seconds(1);
    EXPECT_EQ(sign(), "1");
    EXPECT_FALSE(door->abierto);

    enemies[0]->Muerte();
    frames();
    EXPECT_EQ(door->numeroEnemigos, 0);
    EXPECT_EQ(sign(), "7");
    EXPECT_TRUE(door->abierto);
    // Just short of the second, nothing may have moved yet; the next 0.04 completes it.
    seconds(0.96);
    EXPECT_EQ(sign(), "7");
    EXPECT_EQ(doorSpeed(), 0);
    seconds(0.04);  // a second after the death
    EXPECT_EQ(sign(), "0");
    EXPECT_EQ(doorSpeed(), 1);
}

// The second kill comes while the sign is still changing for the first. It must then settle on 1,
// the count after both kills, and not on the 2 that was true for one frame.
TEST_F(BlueDoorTest, KillsInConsecutiveFramesEachShowTheChangeAndItSettlesOnTheLast) {
    loadDoor(3, 0);
    EXPECT_EQ(sign(), "3");
    enemies[0]->Muerte();
    frames();
    EXPECT_EQ(door->numeroEnemigos, 2);
    EXPECT_EQ(sign(), "7");
    enemies[1]->Muerte();
    frames();
    EXPECT_EQ(door->numeroEnemigos, 1);
    EXPECT_EQ(sign(), "7");
    EXPECT_FALSE(door->abierto);
    seconds(1);
    EXPECT_EQ(sign(), "1");
    EXPECT_EQ(doorSpeed(), 0);
    // A long wait with one enemy alive, to show that time alone does not open the door.
    seconds(5);
    EXPECT_FALSE(door->abierto);
}

TEST_F(BlueDoorTest, EnemiesThatHaveGoneCountAsDead) {
    loadDoor(2, 0);
    // Removed without Muerte(), so the door has to notice the missing entity and not only a death.
    world->destroy(&enemies[0]->entity());
    frames(2);  // it goes at the end of the first frame; the door counts it out in the next
    EXPECT_EQ(entity("enemy0"), nullptr);
    EXPECT_EQ(door->numeroEnemigos, 1);
    enemies[1]->Muerte();
    // This enemy is first dead and then gone. The count must stay at 0 and not drop a second time
    // when the entity disappears.
    seconds(2);  // the dead enemy goes a second after its death
    EXPECT_EQ(entity("enemy1"), nullptr);
    EXPECT_EQ(door->numeroEnemigos, 0);
    EXPECT_EQ(doorSpeed(), 1);
}

TEST_F(BlueDoorTest, PathMoversCountWhileTheirEnemyLivesAndTakeThePlaceOfTheEnemyList) {
    loadDoor(1, 2);
    // Both lists are filled, and the count is 2 and not 3: with movers present the enemy list is
    // left out entirely.
    EXPECT_TRUE(door->sierras);
    EXPECT_EQ(door->numeroEnemigos, 2);
    enemies[0]->Muerte();  // not counted while the door counts movers
    seconds(2);
    EXPECT_EQ(door->numeroEnemigos, 2);
    // Both stop in the same frame, so the count falls from 2 to 0 in one go and the sign still
    // changes only once.
    movers[0]->vivo = false;
    movers[1]->vivo = false;
    frames();
    EXPECT_EQ(door->numeroEnemigos, 0);
    EXPECT_EQ(sign(), "7");
    seconds(1);
    EXPECT_EQ(sign(), "0");
    EXPECT_EQ(doorSpeed(), 1);
}

TEST_F(BlueDoorTest, WithNoEnemiesItOpensASecondAfterTheStart) {
    loadDoor(0, 0);
    // The sign starts on 0 and not on the changing picture, since no count has changed; only the
    // movement waits for the second.
    EXPECT_EQ(sign(), "0");
    EXPECT_TRUE(door->abierto);
    seconds(0.96);
    EXPECT_EQ(doorSpeed(), 0);
    seconds(0.04);
    EXPECT_EQ(doorSpeed(), 1);
    EXPECT_EQ(sign(), "0");
}

class EnemyTest : public LevelObjectsTest {};

TEST_F(EnemyTest, AShotKillsItOnceAndItGoesASecondLater) {
    load({placed("target", "practice_target")});
    auto* enemy = component<quimby::muerteEnemigo>("target");
    ASSERT_TRUE(enemy);
    // Neither the hero nor a stone kills it; only the shot below does.
    enemy->onTriggerEnter(hero());
    enemy->onTriggerEnter(stone());
    EXPECT_FALSE(enemy->muerto);
    enemy->onTriggerEnter(shot());
    // No frame has run since the shot, so the flag, the animation state, the collider and the
    // particles all change within the call.
    EXPECT_TRUE(enemy->muerto);
    EXPECT_TRUE(enemy->anim->isInState(quimby::muerteEnemigo::kMuerte));
    EXPECT_FALSE(enemy->collider->enabled());
    EXPECT_TRUE(enemy->particulas->isPlaying());
    seconds(0.5);
    // If this shot started the wait again, the enemy would last until 1.5 seconds. It is still
    // there at 0.96 and gone at 1.
    enemy->onTriggerEnter(shot());  // a second shot changes nothing: it still goes at 1 s
    seconds(0.46);
    EXPECT_NE(entity("target"), nullptr);
    seconds(0.04);
    EXPECT_EQ(entity("target"), nullptr);
}

// ---------------------------------------------------------------------------------------
// Coins and the coin door

class CoinDoorTest : public LevelObjectsTest {
  protected:
    quimby::puertaMonedasLogic* door = nullptr;
    std::vector<quimby::monedaLogic*> coins;

    // Places the coins and gives the door their ids. With 0 coins the door gets an empty list.
    void loadDoor(int coinCount) {
        json entities = json::array(), ids = json::array();
        for (int i = 0; i < coinCount; ++i) {
            const std::string id = "coin" + std::to_string(i);
            entities.push_back(placed(id, "coin"));
            ids.push_back(id);
        }
        entities.push_back(
            placed("door", "coin_door", {{"puertaMonedasLogic", {{"monedas", ids}}}}));
        load(entities);
        door = component<quimby::puertaMonedasLogic>("door");
        ASSERT_TRUE(door);
        for (int i = 0; i < coinCount; ++i)
            coins.push_back(component<quimby::monedaLogic>("coin" + std::to_string(i)));
    }
    float doorSpeed() const { return door->anim->speed(); }
};

TEST_F(CoinDoorTest, ACoinTakenPopsAndGoesASecondLater) {
    loadDoor(1);
    quimby::monedaLogic* coin = coins[0];
    // A coin can be taken only by the hero, so the shot and the stone must leave it as it is.
    coin->onTriggerEnter(shot());
    coin->onTriggerEnter(stone());
    EXPECT_FALSE(coin->pillado);
    coin->onTriggerEnter(hero());
    EXPECT_TRUE(coin->pillado);
    EXPECT_TRUE(coin->anim->isInState(quimby::monedaLogic::kPillada));
    EXPECT_TRUE(coin->particulas->isPlaying());
    seconds(0.98);
    EXPECT_NE(entity("coin0"), nullptr);
    seconds(0.02);
    EXPECT_EQ(entity("coin0"), nullptr);
}

// A taken coin disappears after a second, usually well before the last one is taken, so the door
// must go on counting coins that no longer exist.
TEST_F(CoinDoorTest, ItOpensOnceTheLastCoinIsTakenAndGoneCoinsStillCount) {
    loadDoor(3);
    EXPECT_EQ(doorSpeed(), 0);
    coins[0]->onTriggerEnter(hero());
    seconds(1.5);  // coin 0 has gone by now
    ASSERT_EQ(entity("coin0"), nullptr);
    coins[1]->onTriggerEnter(hero());
    frames();
    // Two of three are taken and one of those has gone; the door must neither forget the lost coin
    // nor open early.
    EXPECT_FALSE(door->activado);
    EXPECT_EQ(doorSpeed(), 0);
    coins[2]->onTriggerEnter(hero());
    frames();
    EXPECT_TRUE(door->activado);
    EXPECT_EQ(doorSpeed(), 1);
}

TEST_F(CoinDoorTest, TwoCoinsTakenInOneFrameOpenItOnce) {
    loadDoor(2);
    coins[0]->onTriggerEnter(hero());
    coins[1]->onTriggerEnter(hero());
    // Both coins are counted in this one frame, so the door goes from none taken to open without a
    // frame at one.
    frames();
    EXPECT_TRUE(door->activado);
    door->anim->setSpeed(0.5f);  // were it to open again, it would set the speed again
    frames(3);
    EXPECT_EQ(doorSpeed(), 0.5f);
}

TEST_F(CoinDoorTest, WithNoCoinsItOpensOnTheFirstFrame) {
    loadDoor(0);
    // No frame is run here after loadDoor, so the load itself must already have taken the door
    // through its first frame. With an empty list no coin is left to wait for.
    EXPECT_TRUE(door->activado);
    EXPECT_EQ(doorSpeed(), 1);
}

}  // namespace
}  // namespace leveltest
