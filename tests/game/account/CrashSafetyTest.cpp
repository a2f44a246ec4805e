// The save file against kills and a second game: a process killed in the middle of a save leaves either
// the account before it or the one after it, and a second game on the same folder never writes.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <string>
#include <thread>

#include "engine/platform/FolderLock.h"
#include "game/account/NrbfTestStream.h"
#include "game/account/SaveFolder.h"
#include "game/account/SystemSL.h"

namespace game {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

class CrashSafetyTest : public testing::SaveFolder {};

TEST_F(CrashSafetyTest, FolderLockIsExclusiveAndEndsWithItsHolder) {
    {
        engine::FolderLock first(dir_.string());
        ASSERT_TRUE(first.held()) << first.error();
        engine::FolderLock second(dir_.string());
        EXPECT_FALSE(second.held());
        EXPECT_TRUE(second.takenByAnother());
        EXPECT_NE(second.error().find("in use by another instance"), std::string::npos) << second.error();
    }
    engine::FolderLock again(dir_.string());
    EXPECT_TRUE(again.held()) << again.error();
}

// A child takes the folder's lock and saves in a loop, telling the parent the number of each save
// before it starts; the parent kills it at a random moment. About 15 seconds of trials.
TEST_F(CrashSafetyTest, AKillDuringASaveLeavesTheStateBeforeOrAfterIt) {
    PlayerData base = testing::NrbfTestStream::sample();
    base.GameGold = 0;
    ASSERT_TRUE(SystemSL(dir_).SaveData(base));
    std::mt19937 rng(14);
    std::uniform_int_distribution<int> delayUs(0, 20000);
    const auto end = Clock::now() + std::chrono::seconds(15);
    int trials = 0, killedMidRun = 0;
    int32_t last = 0;
    while (Clock::now() < end && trials < 2000) {
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::close(fds[0]);
            engine::FolderLock lock(dir_.string());
            if (!lock.held()) ::_exit(3);
            SystemSL sl(dir_);
            PlayerData pd = sl.LoadData();
            if (sl.lastLoad() != SystemSL::LoadOutcome::Loaded) ::_exit(4);
            for (;;) {
                ++pd.GameGold;
                (*pd.ItemOwned)[static_cast<size_t>(pd.GameGold) % 50] = true;
                if (::write(fds[1], &pd.GameGold, sizeof pd.GameGold) != sizeof pd.GameGold) ::_exit(5);
                if (!sl.SaveData(pd)) ::_exit(6);
            }
        }
        ::close(fds[1]);
        std::this_thread::sleep_for(std::chrono::microseconds(delayUs(rng)));
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        int32_t announced = last, n = 0;
        while (::read(fds[0], &n, sizeof n) == sizeof n) announced = n;
        ::close(fds[0]);
        ASSERT_TRUE(WIFSIGNALED(status))
            << "the saving child stopped by itself: exit " << WEXITSTATUS(status);
        ++trials;
        killedMidRun += announced != last;

        // The lock went with the process, and the file is the account before or after the cut save.
        ASSERT_TRUE(engine::FolderLock(dir_.string()).held()) << "trial " << trials;
        SystemSL sl(dir_);
        const PlayerData got = sl.LoadData();
        ASSERT_EQ(sl.lastLoad(), SystemSL::LoadOutcome::Loaded)
            << "trial " << trials << ": " << sl.lastReport();
        const bool beforeOrAfter = announced == last
                                       ? got.GameGold == last
                                       : (got.GameGold == announced || got.GameGold == announced - 1);
        ASSERT_TRUE(beforeOrAfter) << "trial " << trials << ": the file holds save " << got.GameGold
                                   << ", save " << announced << " was cut";
        ASSERT_EQ(got, [&] {
            PlayerData want = got;  // every field the child wrote along with the count
            for (int32_t g = 1; g <= got.GameGold; ++g) (*want.ItemOwned)[static_cast<size_t>(g) % 50] = true;
            return want;
        }());
        EXPECT_TRUE(sl.keptFiles().empty());
        last = got.GameGold;
    }
    EXPECT_GT(killedMidRun, trials / 2) << "the kills came too early to test anything";
}

}  // namespace
}  // namespace game
