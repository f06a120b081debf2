#pragma once
// A child process for the kill tests: it runs its body with the write end of a pipe to the parent and
// ends at once after it (nothing of the parent's test runs on in the child); the parent reads what it
// reports, kills it when it chooses and reaps it. The read end closes with the object.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

namespace testsupport {

class Child {
  public:
    // pid() is -1 when the pipe or the fork failed.
    explicit Child(const std::function<void(int reportFd)>& body) {
        int fds[2];
        if (pipe(fds) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            close(fds[0]);
            body(fds[1]);
            _exit(0);
        }
        close(fds[1]);
        if (pid_ < 0) {
            close(fds[0]);
            return;
        }
        reports_ = fds[0];
    }
    ~Child() {
        if (reports_ >= 0) close(reports_);
    }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    pid_t pid() const { return pid_; }
    // The read end of the child's pipe.
    int reports() const { return reports_; }
    // Waits for the child to end; its wait status.
    int reap() {
        int status = 0;
        waitpid(pid_, &status, 0);
        return status;
    }
    // Kills it (SIGKILL) and reaps it.
    int kill() {
        ::kill(pid_, SIGKILL);
        return reap();
    }

  private:
    pid_t pid_ = -1;
    int reports_ = -1;
};

} // namespace testsupport
