/*
 * Forks the test process to run a function in the copy, if asked after giving up root, and carries
 * the text it returns back through a pipe.
 */
#include "support/ChildProcess.h"

#include <grp.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

bool OrdinaryUser(unsigned& uid, unsigned& gid) {
    uid = geteuid();
    gid = getegid();
    if (uid != 0) return true;
    passwd* nobody = getpwnam("nobody");
    if (!nobody) return false;
    uid = nobody->pw_uid;
    gid = nobody->pw_gid;
    return true;
}

std::string RunInChild(const std::function<std::string()>& body, bool unprivileged, const std::string& handOver) {
    unsigned uid = geteuid(), gid = getegid();
    if (unprivileged) {
        if (!OrdinaryUser(uid, gid)) return "no user 'nobody' to run as";
        if (!handOver.empty() && uid != geteuid() && chown(handOver.c_str(), uid, gid) != 0) return "cannot hand the folder over";
    }
    int fds[2];
    if (pipe(fds) != 0) return "no pipe";
    pid_t pid = fork();
    if (pid < 0) return "no fork";
    if (pid == 0) {
        close(fds[0]);
        std::string out;
        // The order matters: setgroups and setgid need the rights that setuid gives away.
        if (uid != geteuid() && (setgroups(0, nullptr) != 0 || setgid(gid) != 0 || setuid(uid) != 0))
            out = "cannot become an unprivileged user";
        else
            out = body();
        for (size_t done = 0; done < out.size();) {
            ssize_t n = write(fds[1], out.data() + done, out.size() - done);
            if (n <= 0) _exit(3);
            done += size_t(n);
        }
        // _exit skips the exit handlers and stream buffers inherited from the test process.
        _exit(0);
    }
    // With the parent's own write end open, the read loop below would never reach the end.
    close(fds[1]);
    std::string out;
    char buf[4096];
    for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) out.append(buf, size_t(n));
    close(fds[0]);
    int status = 0;
    // Waiting comes after reading, since a child with more text than the pipe holds would block.
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) out += " [the child did not end cleanly]";
    return out;
}
