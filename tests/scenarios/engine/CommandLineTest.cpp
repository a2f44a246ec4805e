#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <ostream>

namespace {

namespace fs = std::filesystem;

struct Outcome {
    int exitCode = -1;
    std::string output;  // stdout and stderr
};

Outcome runGame(const std::string& args) {
    Outcome r;
    std::string cmd = std::string("\"") + BRASSWICK_EXE + "\" " + args + " 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    char buf[4096];
    for (size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) r.output.append(buf, n);
    int status = pclose(p);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

struct TempFolder {
    static inline int made = 0;
    fs::path dir;
    TempFolder() {
        dir = fs::temp_directory_path() /
              ("brasswick_cli_" + std::to_string(::getpid()) + "_" + std::to_string(++made));
        fs::create_directories(dir);
    }
    ~TempFolder() {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    std::string write(const std::string& name, const std::string& text) const {
        std::ofstream(dir / name) << text;
        return (dir / name).string();
    }
    std::string quoted(const std::string& name) const { return "\"" + (dir / name).string() + "\""; }
};

struct CliCase {
    const char* name;
    std::string args;
    int exitCode;
    std::vector<std::string> says;
};

void PrintTo(const CliCase& c, std::ostream* os) {
    *os << c.name;
}

class CommandLine : public ::testing::TestWithParam<CliCase> {};

TEST_P(CommandLine, ExitCodeAndMessages) {
    const CliCase& c = GetParam();
    Outcome r = runGame(c.args);
    EXPECT_EQ(r.exitCode, c.exitCode) << r.output;
    for (const std::string& s : c.says)
        EXPECT_NE(r.output.find(s), std::string::npos) << s << "\nin:\n" << r.output;
}

INSTANTIATE_TEST_SUITE_P(
    Options, CommandLine,
    ::testing::Values(
        CliCase{"Help", "--help", 0, {"Usage: brasswick [options]", "--script FILE", "--headless"}},
        CliCase{"UnknownOption", "--bogus", 2, {"brasswick: unknown option --bogus", "Usage:"}},
        CliCase{"MissingValue", "--headless --frames", 2, {"--frames needs a number of frames"}},
        CliCase{"BadSize", "--size 10x", 2, {"--size needs WIDTHxHEIGHT"}},
        CliCase{"MissingScript", "--script /nonexistent/x.script", 1, {"cannot read the script"}}),
    [](const ::testing::TestParamInfo<CliCase>& info) { return std::string(info.param.name); });

TEST(CommandLineScript, AFailedCheckExitsOneNamingTheLineAndBothValues) {
    TempFolder tmp;
    std::string script = tmp.write("fails.script", "boot\nframes 2\nexpect-scene 3\nexpect-scene 0\n");
    Outcome r = runGame("--headless --data-dir " + tmp.quoted("data") + " --script \"" + script + "\"");
    EXPECT_EQ(r.exitCode, 1) << r.output;
    EXPECT_NE(r.output.find(script + ":3: scene: expected == 3, got 0"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find(script + ": 4 lines, FAILED"), std::string::npos) << r.output;

    std::string passes = tmp.write("passes.script", "boot\nexpect-scene 0\n");
    r = runGame("--data-dir " + tmp.quoted("data") + " --script \"" + passes + "\"");
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("all checks passed"), std::string::npos) << r.output;
}

TEST(CommandLineScript, ScreenshotOfAHeadlessRunIsAFullFrameThatIsNotBlank) {
    TempFolder tmp;
    Outcome r = runGame("--headless --frames 10 --data-dir " + tmp.quoted("data") + " --screenshot " +
                        tmp.quoted("title.png"));
    ASSERT_EQ(r.exitCode, 0) << r.output;
    SDL_Surface* loaded = IMG_Load((tmp.dir / "title.png").string().c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    SDL_Surface* img = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(img, nullptr);
    EXPECT_EQ(img->w, 1280);
    EXPECT_EQ(img->h, 720);
    const Uint32* px = static_cast<const Uint32*>(img->pixels);
    const int stride = img->pitch / 4;
    int differing = 0;
    for (int y = 0; y < img->h; y += 8)
        for (int x = 0; x < img->w; x += 8) differing += px[y * stride + x] != px[0];
    EXPECT_GT(differing, 100) << "the frame is one flat colour";
    SDL_FreeSurface(img);
}

}  // namespace
