// The gallery panel on the shipped menu's title page: the key combination opens it with one
// button per gallery scene of the build table, Back closes it (the title page comes back whole
// and the menu stays on page 0), and a button starts its gallery through the menu.
#include <string>
#include <vector>

#include "flow_fixture.h"
#include "menus/galleryUnlock.h"
#include "menus/menuManager.h"
#include "platform/core/log.h"
#include "platform/ui/event_system.h"
#include "platform/ui/text.h"
#include "shipped_content.h"

namespace flowtest {
namespace {

using quimby::galleryUnlock;
using quimby::menuManager;

class GalleryPanel : public FlowTest {
  protected:
    menuManager* mm = nullptr;
    galleryUnlock* gallery = nullptr;

    void SetUp() override {
        FlowTest::SetUp();
        manager->gamepadConnected = true;  // the keys drive the menu, so it keeps a selection
        world->loadSceneNow(menuManager::kMenuScene);
        mm = world->findFirst<menuManager>();
        gallery = world->findFirst<galleryUnlock>();
        ASSERT_NE(mm, nullptr);
        ASSERT_NE(gallery, nullptr);
        frames();
    }
    platform::Entity* byName(const std::string& name) const {
        return world->findByName(name, true);
    }
    bool shown(const std::string& name) const { return byName(name)->activeInHierarchy(); }
    std::string selectedName() const {
        auto* es = platform::EventSystem::current(*world);
        return es && es->selected() ? es->selected()->name() : "(none)";
    }
    void combination() {
        key("G", true);
        frames();
        press("T");
        key("G", false);
        frames();
    }
};

TEST_F(GalleryPanel, OnlyTheCombinationOpensItWithTheBuildTablesGalleries) {
    // Every gallery of the shipped build table, in its order.
    std::vector<std::string> galleries;
    const nlohmann::json table = testsupport::readShippedJson("build.json");
    for (const auto& scene : table["scenes"])
        if (scene["name"].get<std::string>().rfind("gallery_", 0) == 0)
            galleries.push_back(scene["name"]);
    ASSERT_GE(galleries.size(), 3u);
    EXPECT_EQ(gallery->galerias, galleries);
    press("T");
    press("G");
    key("T", true);  // held first, then G: the press must come while G is held
    frames();
    key("G", true);
    frames(3);
    key("T", false);
    key("G", false);
    frames();
    EXPECT_FALSE(gallery->abierto);
    EXPECT_FALSE(shown("Panel"));

    combination();
    EXPECT_TRUE(gallery->abierto);
    EXPECT_TRUE(shown("Panel"));
    EXPECT_EQ(mm->dondeEstoy, menuManager::kTitlePage);
    for (const char* title : {"Jugar", "Mundos", "Opciones", "Salir", "Logo"})
        EXPECT_FALSE(shown(title)) << title;
    for (std::size_t i = 0; i < gallery->botones.size(); ++i) {
        platform::Entity* slot = byName("Galeria_" + std::to_string(i + 1));
        SCOPED_TRACE(slot->name());
        EXPECT_EQ(slot->activeInHierarchy(), i < galleries.size());
        if (i < galleries.size()) {
            EXPECT_EQ(slot->findChild("Label")->getComponent<platform::Text>()->text, galleries[i]);
        }
    }
    EXPECT_EQ(selectedName(), "Galeria_1");
}

TEST_F(GalleryPanel, BackClosesItOntoTheWholeTitlePage) {
    combination();
    ASSERT_TRUE(gallery->abierto);
    press("Escape");
    frames();
    EXPECT_FALSE(gallery->abierto);
    EXPECT_FALSE(shown("Panel"));
    EXPECT_EQ(mm->dondeEstoy, menuManager::kTitlePage);
    EXPECT_TRUE(shown("Pagina0"));
    for (const char* title : {"Jugar", "Mundos", "Opciones", "ComoJugar", "Observar", "Salir"})
        EXPECT_TRUE(shown(title)) << title;
    EXPECT_FALSE(shown("Final")) << "the ending's button stays as the menu left it";
    EXPECT_EQ(selectedName(), "Jugar");
    // Again, and Back once more on the title page leaves it as it is.
    combination();
    EXPECT_TRUE(gallery->abierto);
    press("Escape");
    press("Escape");
    frames();
    EXPECT_TRUE(shown("Jugar"));
    EXPECT_TRUE(shown("Pagina0"));
}

TEST_F(GalleryPanel, AButtonStartsItsGalleryThroughTheMenu) {
    combination();
    platform::clearLog();
    gallery->EmpezarGaleria(99);
    EXPECT_TRUE(platform::logContains("galleryUnlock: no gallery 99"));
    const double asked = realTime();
    gallery->EmpezarGaleria(2);
    untilReal(asked + 0.45);
    EXPECT_EQ(world->activeScene().name, "menu");
    untilReal(asked + 0.55);
    EXPECT_EQ(world->activeScene().name, "gallery_traps");
}

}  // namespace
}  // namespace flowtest
