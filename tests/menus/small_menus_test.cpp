// The two small menu components: the explicit navigation that skips hidden neighbours, and the
// opening circle that plays once per run of the game.
#include <vector>

#include "flow_fixture.h"
#include "menus/circuleiro.h"
#include "menus/duplaExplicit.h"
#include "menus/menuAnimation.h"
#include "platform/animation/animator.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_rect.h"

namespace flowtest {
namespace {

class SmallMenus : public FlowTest {
  protected:
    void SetUp() override {
        FlowTest::SetUp();
        loadLevel();
    }
    platform::Button* addButton(platform::Entity* canvas, const std::string& name, bool shown) {
        platform::Entity* e = world->createEntity(name, canvas);
        e->addComponent<platform::UiRect>();
        auto* button = e->addComponent<platform::Button>();
        e->setActive(shown);
        return button;
    }
};

TEST_F(SmallMenus, ExplicitNavigationGoesToTheFirstNeighbourShowing) {
    platform::Entity* canvas = world->createEntity("Canvas");
    canvas->addComponent<platform::Canvas>();
    platform::Button* hiddenAbove = addButton(canvas, "HiddenAbove", false);
    platform::Button* above = addButton(canvas, "Above", true);
    platform::Button* below = addButton(canvas, "Below", true);
    platform::Button* left = addButton(canvas, "Left", true);
    platform::Button* self = addButton(canvas, "Self", true);
    auto* dupla = self->entity().addComponent<quimby::duplaExplicit>();
    dupla->mainButton = {hiddenAbove, above};
    dupla->mainButtonDown = {below};
    dupla->left = left;

    frames(50);  // under a second: the button keeps its own navigation
    EXPECT_EQ(self->navigation, platform::NavigationMode::Automatic);
    frames(15);
    EXPECT_EQ(self->navigation, platform::NavigationMode::Explicit);
    EXPECT_EQ(self->selectOnUp.get(), &above->entity());
    EXPECT_EQ(self->selectOnDown.get(), &below->entity());
    EXPECT_EQ(self->selectOnLeft.get(), &left->entity());
    EXPECT_EQ(self->selectOnRight.get(), nullptr);

    // Every physics step follows the buttons as they come and go.
    hiddenAbove->entity().setActive(true);
    below->entity().setActive(false);
    frames(2);
    EXPECT_EQ(self->selectOnUp.get(), &hiddenAbove->entity());
    EXPECT_EQ(self->selectOnDown.get(), nullptr);
}

TEST_F(SmallMenus, TheOpeningCirclePlaysOncePerRun) {
    auto circle = [&] {
        auto* c = world->findFirst<quimby::circuleiro>();
        return c ? c->anim.get() : nullptr;
    };
    frames();
    ASSERT_NE(circle(), nullptr);
    EXPECT_TRUE(circle()->isInState("abre"));
    EXPECT_TRUE(manager->activadoCirculo);

    loadLevel();  // a death or a restart: the same run
    frames();
    EXPECT_TRUE(circle()->isInState("quieto"));
}

}  // namespace
}  // namespace flowtest
