// The shared temporary folder: made fresh, removed with its contents, and a folder that cannot be made
// stops the test instead of handing out a path.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/temp_dir.h"

namespace fs = std::filesystem;
using testsupport::TempDir;

TEST(TempDir, IsFreshAndRemovedWithItsContents) {
    std::string kept;
    {
        TempDir a, b;
        EXPECT_NE(a.path(), b.path());
        ASSERT_TRUE(fs::is_directory(a.path()));
        EXPECT_TRUE(fs::is_empty(a.path()));
        fs::create_directories(a.file("sub"));
        std::ofstream(a.file("sub/x.txt")) << "x";
        kept = a.path();
    }
    EXPECT_FALSE(fs::exists(kept));
}

TEST(TempDir, IsMadeUnderTheFolderAskedAndAFolderThatCannotBeMadeThrows) {
    TempDir outer;
    {
        TempDir inner("inner", outer.path());
        EXPECT_EQ(fs::path(inner.path()).parent_path(), fs::path(outer.path()));
        EXPECT_TRUE(fs::is_directory(inner.path()));
    }
    EXPECT_THROW(TempDir("no-such-parent-folder/x"), std::runtime_error);
    EXPECT_THROW(TempDir("x", outer.file("missing")), std::runtime_error);
}
