// Content names come from files anyone can edit (particle files name their texture); a name that leaves
// the content folder is never opened, whichever loader gets it.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "support/quality_support.h"
#include "stage.h"

using namespace quality;

TEST(ContentNames, NamesThatLeaveTheFolderAreRefusedByEveryLoader) {
    TempDir outside, content;
    fs::create_directories(content.file("sub"));
    // A real picture and particle file just outside the content folder, reachable by "..".
    const std::string plist =
        "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>maxParticles</key><integer>5</integer>"
        "<key>textureFileName</key><string>../secret.png</string></dict></plist>";
    writeAll(content.file("../secret.plist"), plist);
    writeAll(content.file("inside.plist"), plist);
    const std::string absolute = content.file("inside.plist");
    stage::Director::get().reset();
    stage::Director::get().textures().setSearchPath({content.path()});
    for (const std::string& name : std::vector<std::string>{"../secret.png", "sub/../../secret.png", "/etc/passwd", "..", "sub\\..\\..\\x.png",
                                   "./../secret.png", absolute}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(stage::isSafeContentName(name));
        EXPECT_EQ(stage::Director::get().textures().resolve(name), "");
    }
    // The particle file inside names a texture outside: the definition is refused as a whole.
    stage::ParticleConfig c;
    std::string why;
    EXPECT_FALSE(stage::ParticleConfig::parse(plist, &c, &why));
    auto ps = stage::ParticleSystem::create("../secret.plist");
    ASSERT_NE(ps, nullptr);
    EXPECT_TRUE(ps->config().textureFile.empty()) << "a particle file outside the folder is never read";
    auto inside = stage::ParticleSystem::create("inside.plist");
    ASSERT_NE(inside, nullptr);
    EXPECT_TRUE(inside->config().textureFile.empty());
    stage::Director::get().reset();
}

// Links inside the content folder are followed only to files that are still inside it, and only regular
// files are ever opened: a link out of the pack or to a device, and a FIFO named like a picture, are missing.
TEST(ContentNames, LinksOutOfTheFolderAndFilesThatAreNotFilesAreRefused) {
    TempDir outside, content;
    fs::create_directories(content.file("sub"));
    writeAll(outside.file("secret.png"), "outside");
    writeAll(content.file("sub/real.png"), "inside");
    fs::create_symlink(outside.file("secret.png"), content.file("out.png"));
    fs::create_symlink("../" + fs::path(outside.path()).filename().string() + "/secret.png", content.file("relative_out.png"));
    fs::create_symlink(outside.path(), content.file("outdir"));
    fs::create_symlink("/dev/zero", content.file("zero.png"));
    fs::create_symlink("sub/real.png", content.file("in.png"));
    ASSERT_EQ(mkfifo(content.file("pipe.png").c_str(), 0600), 0);
    stage::Director::get().reset();
    stage::Director::get().textures().setSearchPath({content.path()});
    for (const char* name : {"out.png", "relative_out.png", "outdir/secret.png", "zero.png", "pipe.png", "sub"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(stage::Director::get().textures().resolve(name), "");
    }
    EXPECT_NE(stage::Director::get().textures().resolve("in.png"), "") << "a link that stays inside is followed";
    EXPECT_NE(stage::Director::get().textures().resolve("sub/real.png"), "");
    stage::Director::get().reset();
}
