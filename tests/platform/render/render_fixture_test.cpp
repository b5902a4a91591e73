// The drawing tests' world: each case, one of a table too, works in a folder of its own right
// in the temporary folder, which goes with the case.
#include <gtest/gtest.h>

#include <filesystem>

#include "render_fixture.h"

namespace {

class RenderFolder : public rendertest::RenderWorld, public testing::WithParamInterface<int> {};

TEST_P(RenderFolder, IsOneFolderInTheTemporaryFolder) {
    write("sprites/a.svg", "<svg/>");
    EXPECT_EQ(root_.parent_path(), std::filesystem::temp_directory_path()) << root_;
    EXPECT_TRUE(std::filesystem::exists(root_ / "sprites" / "a.svg"));
}
INSTANTIATE_TEST_SUITE_P(Each, RenderFolder, testing::Values(1, 2));

}  // namespace
