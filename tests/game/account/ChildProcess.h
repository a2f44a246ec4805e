#pragma once
// Runs a piece of a test in a forked child, for conditions that must not touch the test process: lower
// resource limits, or the rights of an ordinary user (a test run as root passes every permission check).

#include <grp.h>
#include <pwd.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>

namespace game::testing {

// The child runs `body`; what it returns (empty when all went as expected) comes back, or how it died.
inline std::string inChild(const std::function<std::string()>& body) {
    int fds[2];
    if (::pipe(fds) != 0) return "pipe failed";
    const pid_t pid = ::fork();
    if (pid < 0) return "fork failed";
    if (pid == 0) {
        ::close(fds[0]);
        const std::string out = body();
        size_t done = 0;
        while (done < out.size()) {
            const ssize_t n = ::write(fds[1], out.data() + done, out.size() - done);
            if (n <= 0) break;
            done += static_cast<size_t>(n);
        }
        ::_exit(0);
    }
    ::close(fds[1]);
    std::string got;
    char buf[512];
    for (ssize_t n; (n = ::read(fds[0], buf, sizeof buf)) > 0;) got.append(buf, static_cast<size_t>(n));
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (!WIFEXITED(status)) return "child died by signal " + std::to_string(WTERMSIG(status)) + "; " + got;
    return got;
}

// In a child: becomes the unprivileged user "nobody"; false where that is not possible.
inline bool becomeNobody() {
    if (::geteuid() != 0) return true;  // already an ordinary user
    const passwd* pw = ::getpwnam("nobody");
    const uid_t uid = pw ? pw->pw_uid : 65534;
    const gid_t gid = pw ? pw->pw_gid : 65534;
    return ::setgroups(0, nullptr) == 0 && ::setgid(gid) == 0 && ::setuid(uid) == 0;
}

// In a child: files may grow to `bytes` at most; a longer write fails (EFBIG) as on a full disk.
inline void limitFileSize(rlim_t bytes) {
    ::signal(SIGXFSZ, SIG_IGN);
    rlimit lim{bytes, bytes};
    ::setrlimit(RLIMIT_FSIZE, &lim);
}

// In a child: no descriptor above the standard three can be opened (EMFILE).
inline void limitOpenFiles() {
    rlimit lim{3, 3};
    ::setrlimit(RLIMIT_NOFILE, &lim);
}

}  // namespace game::testing
