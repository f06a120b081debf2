/*
 * Serves the game's wishes towards the desktop: analytics written as one JSON object per line,
 * message boxes, links handed to an opener program, and a look at whether a network is up. A link
 * passes the address check in openURL and then goes to spawnDetached, which reports whether the
 * program started and not how it ended. Failures here are logged or returned, so the game carries
 * on.
 */
#include "UserFiles.h"

#include "common/Json.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace desktop {

JsonLinesAnalytics::JsonLinesAnalytics(std::string path) : path_(std::move(path)) {
    if (path_.empty()) return;
    // Whatever stands at the path, the window's start goes on: a FIFO or a device there is left alone
    // and nothing is logged this run.
    std::string why;
    const int fd = stage::openForAppend(path_, &why);
    // On success fdopen takes over the descriptor and fclose will close it; only when it fails
    // must the descriptor be closed here.
    if (fd >= 0 && !(file_ = fdopen(fd, "a"))) {
        why = std::strerror(errno);
        close(fd);
    }
    if (!file_) stage::log("desktop: no analytics log this run: %s: %s", path_.c_str(), why.c_str());
}

JsonLinesAnalytics::~JsonLinesAnalytics() {
    if (file_) std::fclose(file_);
}

void JsonLinesAnalytics::write(const std::string& line) {
    if (!file_) return;
    std::fputs(line.c_str(), file_);
    std::fputc('\n', file_);
    // Flushed line by line, so events already logged survive a crash of the game.
    std::fflush(file_);
}

void JsonLinesAnalytics::init() {
    write("{\"t\": " + std::to_string(stage::clock().nowMillis()) + ", \"init\": true}");
}

void JsonLinesAnalytics::setScreen(const std::string& name, const std::string& cls) {
    write("{\"t\": " + std::to_string(stage::clock().nowMillis()) + ", \"screen\": " + jsonQuote(name) +
          ", \"class\": " + jsonQuote(cls) + "}");
}

void JsonLinesAnalytics::logEvent(const std::string& name) {
    write("{\"t\": " + std::to_string(stage::clock().nowMillis()) + ", \"event\": " + jsonQuote(name) + "}");
}

DesktopSystem::DesktopSystem(MessageFn show, std::string opener) : show_(std::move(show)), opener_(std::move(opener)) {}

void DesktopSystem::messageBox(const std::string& title, const std::string& text) {
    if (show_)
        show_(title, text);
    else
        stage::log("%s: %s", title.c_str(), text.c_str());
}

void DesktopSystem::openURL(const std::string& url) {
    if (!stage::isSafeWebAddress(url)) {
        stage::log("desktop: not opening an address that is not a plain web address");
        return;
    }
    // Recorded before the opener is looked at, so the list also fills when no opener is set, as in
    // the storyboard tour.
    opened_.push_back(url);
    if (opener_.empty()) return;
    if (!spawnDetached({opener_, url})) stage::log("desktop: cannot run %s", opener_.c_str());
}

bool spawnDetached(const std::vector<std::string>& args) {
    if (args.empty()) return false;
    std::vector<char*> argv;
    // These pointers borrow the strings in args. The array is built before fork so that the child
    // need not allocate memory.
    for (auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    // The status pipe tells the parent whether exec worked; it closes on exec.
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) return false;
    pid_t child = fork();
    if (child < 0) {
        close(fds[0]);
        close(fds[1]);
        return false;
    }
    if (child == 0) {
        // The middle process exits at once so the opener is adopted by init and never becomes our zombie.
        setsid();
        pid_t grand = fork();
        // The exit code tells the parent whether the second fork worked. _exit leaves the parent's
        // copied stream buffers unflushed, so nothing is printed twice.
        if (grand != 0) _exit(grand < 0 ? 1 : 0);
        close(fds[0]);
        int devnull = open("/dev/null", O_RDWR);
        if (devnull >= 0) {
            dup2(devnull, 0);
            dup2(devnull, 1);
            dup2(devnull, 2);
        }
        execvp(argv[0], argv.data());
        char fail = 1;
        // Reached only when exec failed; the byte carries that news to the parent.
        ssize_t ignored = ::write(fds[1], &fail, 1);
        (void)ignored;
        _exit(127);
    }
    // The parent's own write end must be closed first, or the read below would never see the pipe
    // end.
    close(fds[1]);
    int status = 0;
    waitpid(child, &status, 0);
    char fail = 0;
    ssize_t n = read(fds[0], &fail, 1);
    close(fds[0]);
    // End of file (n = 0) means exec closed the pipe and the program runs; n = 1 is the failure
    // byte.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 && n <= 0;
}

// Tells whether an interface is ready, not whether the internet can be reached.
bool hasUsableNetwork() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return false;
    bool found = false;
    for (ifaddrs* a = list; a && !found; a = a->ifa_next) {
        if (!a->ifa_addr) continue;
        unsigned flags = a->ifa_flags;
        if (!(flags & IFF_UP) || !(flags & IFF_RUNNING) || (flags & IFF_LOOPBACK)) continue;
        if (a->ifa_addr->sa_family == AF_INET) {
            found = true;
        } else if (a->ifa_addr->sa_family == AF_INET6) {
            auto* in6 = reinterpret_cast<const sockaddr_in6*>(a->ifa_addr);
            // A link-local IPv6 address can exist without any router, so it does not count.
            if (!IN6_IS_ADDR_LINKLOCAL(&in6->sin6_addr) && !IN6_IS_ADDR_LOOPBACK(&in6->sin6_addr)) found = true;
        }
    }
    freeifaddrs(list);
    return found;
}

} // namespace desktop
