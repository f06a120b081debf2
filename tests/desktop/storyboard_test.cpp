// The storyboard tour, headless, into a folder that already holds someone's pictures.
#include <gtest/gtest.h>

#include <fstream>

#include "support/desktop_support.h"
#include "Storyboard.h"
#include "automation/Harness.h"

// The wardrobe sheet draws every item where the generated data is checked (the release build); the
// sanitizer build draws a sample of them, every path of the same code at a fraction of its cost.
constexpr desktop::WardrobeItems kWardrobe = LOOKBOOK_DATA_CHECKS ? desktop::WardrobeItems::All : desktop::WardrobeItems::Sample;

TEST(Storyboard, WritesMomentsAndASheetAndLeavesOtherPicturesAlone) {
    fixtures::TempDir dir;
    std::ofstream(dir.file("01-holiday.png")) << "not ours";
    ASSERT_EQ(desktop::runStoryboard(dir.path(), defaultContentDir(), kWardrobe), 0);
    stage::Image sheet, first;
    ASSERT_TRUE(stage::decodePng(dir.file("storyboard.png"), &sheet));
    EXPECT_GT(sheet.width, 270);
    ASSERT_TRUE(stage::decodePng(dir.file("01-publisher-title.png"), &first));
    EXPECT_EQ(first.width, 540);
    EXPECT_EQ(first.height, 1170);
    // A second tour replaces its own pictures and nothing else.
    ASSERT_EQ(desktop::runStoryboard(dir.path(), defaultContentDir(), kWardrobe), 0);
    EXPECT_TRUE(std::filesystem::exists(dir.file("01-holiday.png")));
}
