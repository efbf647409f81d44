// The script driver's screenshot at a size of one's choosing, drawn by the real program.
#if CAMPUS_HAVE_WINDOW

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "support/Harness.h"

namespace {

// Width and height from a PNG's header.
std::pair<int, int> pngSize(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::string head(24, '\0');
    in.read(head.data(), 24);
    // Joins four bytes, highest first, as PNG stores its numbers: 00 00 07 80 gives 7 * 256 + 128
    // = 1920. The unsigned casts matter where char is signed: without them 0x80 would turn
    // negative and set every higher bit.
    auto be = [&](size_t at) {
        return (static_cast<unsigned char>(head[at]) << 24) |
               (static_cast<unsigned char>(head[at + 1]) << 16) |
               (static_cast<unsigned char>(head[at + 2]) << 8) |
               static_cast<unsigned char>(head[at + 3]);
    };
    // A missing file or one shorter than 24 bytes fails the read and gives 0x0, which matches no
    // expected size. The letters are compared from byte 1, after the signature's non-ASCII first
    // byte.
    if (!in || head.compare(1, 3, "PNG") != 0) return {0, 0};
    return {be(16), be(20)};
}

TEST(ScreenshotSize, AScriptDrawsTheFrameAtTheSizeItAsksFor) {
    TempDir io;
    const auto script = io.path / "shots.txt";
    // The unnamed stream closes at the end of this statement, so the whole script is on disk
    // before the program reads it.
    std::ofstream(script) << "wait 0.6\n"
                          << "screenshot " << (io.path / "small.png").string() << " 360x640\n"
                          << "screenshot " << (io.path / "large.png").string() << " 1080x1920\n"
                          << "screenshot " << (io.path / "plain.png").string() << "\n"
                          << "screenshot " << (io.path / "bad.png").string() << " 20x20\n";
    const std::string command = std::string("SDL_VIDEODRIVER=dummy ") + CAMPUS_BINARY +
                                " --no-save --seed 8 --script " + script.string() + " > " +
                                (io.path / "out.txt").string() + " 2>&1";
    const int rc = std::system(command.c_str());
    std::ifstream said(io.path / "out.txt");
    const std::string out((std::istreambuf_iterator<char>(said)), {});
    EXPECT_NE(rc, 0) << "the bad size fails its line";
    EXPECT_NE(out.find("a size from 100x100 to 4096x4096, not 20x20"), std::string::npos) << out;
    EXPECT_EQ(pngSize(io.path / "small.png"), std::make_pair(360, 640)) << out;
    EXPECT_EQ(pngSize(io.path / "large.png"), std::make_pair(1080, 1920)) << out;
    EXPECT_EQ(pngSize(io.path / "plain.png"), std::make_pair(540, 960)) << out;
    // The refused size must leave no file behind, not even an empty one.
    EXPECT_FALSE(std::filesystem::exists(io.path / "bad.png"));
}

}  // namespace

#endif
