// Writing a file the player asked for: through a temporary made new beside it (never through
// a link, never over a file already there unless asked), replacing only a plain file, and
// saying why when it cannot.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "life/diary.h"

namespace life {
namespace {

namespace fs = std::filesystem;

class WriteFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        static std::atomic<int> counter{0};
        dir = fs::temp_directory_path() /
              ("campus-days-write-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override {
        std::error_code ec;
        fs::permissions(dir, fs::perms::owner_all, ec);
        fs::remove_all(dir, ec);
    }
    static std::string read(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    static void put(const fs::path& p, const std::string& text) {
        std::ofstream(p, std::ios::binary) << text;
    }
    // Every name in the folder: no temporary is left behind.
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const auto& e : fs::directory_iterator(dir)) out.push_back(e.path().filename());
        std::sort(out.begin(), out.end());
        return out;
    }
    fs::path dir;
};

TEST_F(WriteFileTest, ANewFileIsWrittenAnOldOneOnlyReplacedWhenAsked) {
    const fs::path file = dir / "life.md";
    std::string error;
    ASSERT_TRUE(writeFile(file, "first", error)) << error;
    EXPECT_EQ(read(file), "first");
    EXPECT_FALSE(writeFile(file, "second", error));
    EXPECT_NE(error.find("is there already"), std::string::npos) << error;
    EXPECT_EQ(read(file), "first");
    ASSERT_TRUE(writeFile(file, "third", error, true)) << error;
    EXPECT_EQ(read(file), "third");
    EXPECT_EQ(names(), std::vector<std::string>{"life.md"});
}

// Nothing but a plain file is ever replaced, asked or not, and what was there is untouched.
TEST_F(WriteFileTest, ALinkADeviceOrAFolderIsNeverReplaced) {
    put(dir / "target", "the player's own");
    fs::create_symlink(dir / "target", dir / "link.md");
    fs::create_symlink(dir / "nowhere", dir / "dangling.md");
    ASSERT_EQ(::mkfifo((dir / "pipe.md").c_str(), 0644), 0);
    fs::create_directory(dir / "folder.md");
    struct Case {
        const char* name;
        const char* says;
    } cases[] = {
        {"link.md", "it is a link"},
        {"dangling.md", "it is a link"},
        {"pipe.md", "it is not a plain file"},
        {"folder.md", "it is not a plain file"},
    };
    for (const Case& c : cases)
        for (bool replace : {false, true}) {
            std::string error;
            EXPECT_FALSE(writeFile(dir / c.name, "mine", error, replace)) << c.name;
            EXPECT_NE(error.find(c.says), std::string::npos) << c.name << ": " << error;
        }
    EXPECT_EQ(read(dir / "target"), "the player's own");
    EXPECT_TRUE(fs::is_symlink(dir / "link.md"));
    EXPECT_FALSE(fs::exists(dir / "nowhere"));
    EXPECT_EQ(names().size(), 5u) << "no temporary is left";
}

// A link planted where a temporary of old would have gone is neither written through nor
// replaced: the temporary has a name of its own, made new.
TEST_F(WriteFileTest, ALinkPlantedBesideTheFileIsNotWrittenThrough) {
    const fs::path file = dir / "life.md";
    put(dir / "victim", "untouched");
    fs::create_symlink(dir / "victim", dir / "life.md.part");
    std::string error;
    ASSERT_TRUE(writeFile(file, "the life", error)) << error;
    EXPECT_EQ(read(file), "the life");
    EXPECT_FALSE(fs::is_symlink(file));
    EXPECT_EQ(read(dir / "victim"), "untouched");
    EXPECT_TRUE(fs::is_symlink(dir / "life.md.part"));
    EXPECT_EQ(names(), (std::vector<std::string>{"life.md", "life.md.part", "victim"}));
}

TEST_F(WriteFileTest, AFolderThatCannotBeWrittenIsRefusedSayingWhy) {
    std::string error;
    EXPECT_FALSE(writeFile(dir / "missing" / "life.md", "x", error));
    EXPECT_NE(error.find("No such file or directory"), std::string::npos) << error;
    if (::geteuid() == 0) GTEST_SKIP() << "root writes in a folder without write permission";
    fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_FALSE(writeFile(dir / "life.md", "x", error));
    EXPECT_NE(error.find("Permission denied"), std::string::npos) << error;
}

}  // namespace
}  // namespace life
