/*
 * Records a run as replay text, merging quiet frames of equal length and buffering the output.
 * command() and frame() make lines that go through append(), which keeps the running CRC, the size
 * so far and the unwritten text in step. flushRun() must come before other lines so that file
 * order is play order. finish() adds the frame count and CRC, after which command() and frame()
 * return at once. On a crash the handler writes the buffer without a closing line.
 */
#include "engine/replay/ReplayRecorder.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <stdexcept>

namespace engine {

namespace {

// Lines gather up to this size before they are written.
constexpr size_t kWriteChunk = 64 * 1024;
// Room kept below the size limit for the last run and the closing line.
constexpr size_t kTailRoom = 256;
constexpr int kCrashSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

// The handler receives only a signal number, so it finds the recorder here; installing a second
// recorder replaces the first.
ReplayRecorder* gCrashRecorder = nullptr;

void writeAll(int fd, const char* p, size_t n) {
    while (n > 0) {
        const ssize_t w = ::write(fd, p, n);
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) return;
        p += w;
        n -= static_cast<size_t>(w);
    }
}

}  // namespace

ReplayRecorder::ReplayRecorder(std::string path, const replay::Header& header) : path_(std::move(path)) {
    struct stat st {};
    // Checked before the open, so that a link, device or pipe is refused before O_TRUNC could act.
    if (::lstat(path_.c_str(), &st) == 0 && !S_ISREG(st.st_mode))
        throw std::runtime_error("cannot record the replay to " + path_ + ": not a regular file");
    fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd_ < 0)
        throw std::runtime_error("cannot record the replay to " + path_ + ": " + std::strerror(errno));
    append(replay::headerText(header));
    writeOut();
}

ReplayRecorder::~ReplayRecorder() {
    // The handler must not be left pointing at a destroyed recorder.
    if (gCrashRecorder == this) uninstallCrashHandler();
    finish();
}

void ReplayRecorder::append(std::string_view text) {
    crc_ = replay::crc32(crc_, text);
    pending_ += text;
    written_ += text.size();
    if (pending_.size() >= kWriteChunk) writeOut();
}

void ReplayRecorder::writeOut() {
    if (fd_ >= 0) writeAll(fd_, pending_.data(), pending_.size());
    pending_.clear();
}

void ReplayRecorder::flushRun() {
    if (runCount_ == 0) return;
    append(replay::framesLine(runCount_, runDt_));
    runCount_ = 0;
}

void ReplayRecorder::command(std::string_view text) {
    if (closed_) return;
    if (!replay::validCommand(text)) return;  // the driver's commands are plain one-line text
    flushRun();
    append(replay::commandLine(text));
    linesSinceFrame_ = true;
}

void ReplayRecorder::frame(const std::vector<InputEvent>& inputs) {
    if (closed_) return;
    // written_ counts buffered text too, and 64 bytes per input is more than an input line takes,
    // so the closing lines still fit.
    if (written_ + kTailRoom + 64 * inputs.size() >= replay::kMaxFileBytes) {
        full_ = true;
        finish();
        if (notice_)
            notice_("replay: " + path_ + " reached its size limit at frame " + std::to_string(frames_) +
                    "; it plays up to there, the rest of the run is not recorded");
        return;
    }
    const double dt = nextDt_;
    // Three frames of 1/60 s without input become one line, "f 3 1.1111111111111p-6". An input, a
    // command or another dt starts a new run, because inputs belong to the first frame of a run.
    if (inputs.empty() && !linesSinceFrame_ && runCount_ > 0 && runDt_ == dt &&
        runCount_ < replay::kMaxRunFrames) {
        ++runCount_;
    } else {
        flushRun();
        for (const InputEvent& e : inputs) append(replay::inputLine(e));
        runCount_ = 1;
        runDt_ = dt;
    }
    linesSinceFrame_ = false;
    ++frames_;
}

void ReplayRecorder::finish() {
    if (closed_) return;
    flushRun();
    // Taken before append(), which mixes the closing line into crc_ as well.
    const uint32_t crc = crc_;
    append(replay::endLine(frames_, crc));
    writeOut();
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    closed_ = true;
}

void ReplayRecorder::installCrashHandler() {
    gCrashRecorder = this;
    struct sigaction sa {};
    sa.sa_handler = onCrash;
    sigemptyset(&sa.sa_mask);
    // The default action is restored as the handler starts, so the raise() at its end terminates
    // the process instead of entering the handler again.
    sa.sa_flags = SA_RESETHAND;
    for (int sig : kCrashSignals) ::sigaction(sig, &sa, nullptr);
}

void ReplayRecorder::uninstallCrashHandler() {
    gCrashRecorder = nullptr;
    for (int sig : kCrashSignals) ::signal(sig, SIG_DFL);
}

void ReplayRecorder::onCrash(int sig) {
    // Only write(2) here: the gathered lines, the frames of the last run, and where the file is.
    if (ReplayRecorder* r = gCrashRecorder; r && !r->closed_ && r->fd_ >= 0) {
        writeAll(r->fd_, r->pending_.data(), r->pending_.size());
        if (r->runCount_ > 0) {
            // The last run exists only as a count and a length. It is formatted in a stack buffer
            // because allocating in a signal handler can deadlock; the limits 40 and 90 leave room
            // for the blank and the line end.
            char line[96] = "f ";
            char* p = line + 2;
            p = std::to_chars(p, line + 40, r->runCount_).ptr;
            *p++ = ' ';
            p = std::to_chars(p, line + 90, r->runDt_, std::chars_format::hex).ptr;
            *p++ = '\n';
            writeAll(r->fd_, line, static_cast<size_t>(p - line));
        }
        static constexpr char kHead[] = "brasswick: crashed; the replay of this run is in ";
        writeAll(2, kHead, sizeof kHead - 1);
        writeAll(2, r->path_.data(), r->path_.size());
        writeAll(2, "\n", 1);
    }
    ::raise(sig);
}

}  // namespace engine
