#pragma once
// Writes a replay while the run goes on (ReplayFile.h has the format). Application feeds it: the
// commands run between frames, each frame's length and the inputs Input applies at its start. Lines
// go to the file in pieces as they gather, so a run that crashes leaves what it did on disk; the crash
// handler writes the last piece and says where the replay is.
//
// The file is replaced when it exists (a regular file only). A replay that reaches the size limit is
// closed there, with its closing line, and the rest of the run is not recorded.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/InputEvent.h"
#include "engine/replay/ReplayFile.h"

namespace engine {

class ReplayRecorder {
  public:
    // Creates the file and writes the header; throws std::runtime_error naming the file.
    ReplayRecorder(std::string path, const replay::Header& header);
    ReplayRecorder(const ReplayRecorder&) = delete;
    ReplayRecorder& operator=(const ReplayRecorder&) = delete;
    // Writes the closing line (finish) if it was not written yet.
    ~ReplayRecorder();

    // A command that changes the game outside its inputs, run before the next frame.
    void command(std::string_view text);
    // The next frame is `dt` seconds long (called before the frame is stepped).
    void beginFrame(double dt) { nextDt_ = dt; }
    // The frame's inputs as Input applies them at its start: the frame counts from here.
    void frame(const std::vector<InputEvent>& inputs);
    // Writes the closing line and closes the file. Further calls do nothing.
    void finish();

    // Told once when the replay reaches its size limit and is closed there.
    void setNotice(std::function<void(const std::string&)> notice) { notice_ = std::move(notice); }

    const std::string& path() const { return path_; }
    uint64_t frames() const { return frames_; }
    bool full() const { return closed_ && full_; }

    // Until uninstalled, a crash (SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT) writes what is gathered of
    // this recorder's replay, prints where it is, and ends the process by the same signal.
    void installCrashHandler();
    static void uninstallCrashHandler();

  private:
    void append(std::string_view text);
    void flushRun();
    void writeOut();
    static void onCrash(int sig);

    std::string path_;
    int fd_ = -1;
    std::string pending_;  // lines not yet written
    uint64_t written_ = 0;
    uint32_t crc_ = 0;
    uint64_t runCount_ = 0;
    double runDt_ = 0, nextDt_ = 1.0 / 60.0;
    bool linesSinceFrame_ = false;
    uint64_t frames_ = 0;
    bool closed_ = false, full_ = false;
    std::function<void(const std::string&)> notice_;
};

}  // namespace engine
