// Whole-process start-up of the widget against a bare Qt program that shows the same picture:
// time from starting the process to its first painted frame, and the memory it holds then. Both
// programs run on a real X display (Xvfb), with the platform Qt uses on a desktop (xcb), in
// interleaved rounds so that a busy machine slows both alike. Each round also reads the memory each
// program holds a few seconds after its first frame, once whatever it does after that frame is
// done.
//
//   widgetStartupBench [--runs N] [--warmup N] [--xvfb :N] [--memory-after SECONDS]
//                      [--idle SECONDS] [--idle-runs N] [--file-calls SECONDS]
//
// --xvfb starts a virtual display of our own on that number and ends it (by its process id)
// when done; without it the programs use $DISPLAY. --memory-after (3 unless given; 0 leaves it
// out) is how long past the first frame the memory is read. --idle also runs each program that
// many seconds past its first frame and reports what it did while nothing happened.
// --file-calls runs each program under strace for that many idle seconds past its first frame
// and counts the system calls that touch a file.

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

namespace fs = std::filesystem;

// What the widget reads at start-up: not the first run, a fixed place, half the design size.
constexpr const char* kSettings = "[Software\\Zavozi]\r\n"
                                  "firstTimeRun=false\r\n"
                                  "maximiseFormX=100\r\n"
                                  "maximiseFormY=100\r\n"
                                  "gaugeSize=50\r\n";
constexpr const char* kZoom = "0.5";
constexpr int kTimeoutMs = 60000;
// What a program does right after its first frame (the widget loads its preferences then) is
// start-up, not idling: the count of file calls starts this much later.
constexpr double kSettleSeconds = 3;
// With the preferences window open, its first place is stored at the first tick of its ten-second
// timer: a change (no place was stored), not idling.
constexpr double kPreferencesSettleSeconds = 13;

// Our own virtual display, if we started one: a failure ends it too.
pid_t gDisplayPid = 0;

[[noreturn]] void fail(const std::string& what)
{
    std::fprintf(stderr, "widgetStartupBench: %s\n", what.c_str());
    if (gDisplayPid > 0) {
        kill(gDisplayPid, SIGTERM);
        waitpid(gDisplayPid, nullptr, 0);
    }
    std::exit(1);
}

double nowMs()
{
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

double median(std::vector<double> values)
{
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// The value after "name=" in a report line.
std::string field(const std::string& line, const std::string& name)
{
    const size_t at = line.find(name + "=");
    if (at == std::string::npos) return {};
    const size_t start = at + name.size() + 1;
    if (line[start] == '[') return line.substr(start, line.find(']', start) + 1 - start);
    return line.substr(start, line.find(' ', start) - start);
}

struct Run {
    double ms = 0;
    long rssKiB = 0;
    long laterRssKiB = 0; // resident and proportional set, some seconds after the first frame
    long laterPssKiB = 0;
    std::string idleLine;
};

// "Rss:" and "Pss:" of a process, from the kernel's summary of its mappings.
void readSmapsRollup(pid_t pid, Run& run)
{
    std::ifstream rollup("/proc/" + std::to_string(pid) + "/smaps_rollup");
    std::string line;
    while (std::getline(rollup, line)) {
        std::istringstream words(line);
        std::string name;
        long kib = 0;
        words >> name >> kib;
        if (name == "Rss:") run.laterRssKiB = kib;
        else if (name == "Pss:") run.laterPssKiB = kib;
    }
    if (run.laterRssKiB <= 0 || run.laterPssKiB <= 0)
        fail("cannot read /proc/" + std::to_string(pid) + "/smaps_rollup");
}

class Bench {
public:
    Bench(std::string display, fs::path config)
        : mDisplay(std::move(display)), mConfig(std::move(config))
    {
    }

    // Starts the program and waits for its report; the clock runs from just before the process
    // is created to the moment its "painted" line arrives. With memoryAfterSeconds, the program
    // is kept that long past the first frame, its memory read and the program ended.
    Run run(const std::vector<std::string>& argv, int idleSeconds, int memoryAfterSeconds = 0)
    {
        if (memoryAfterSeconds > 0) idleSeconds = memoryAfterSeconds + 60;
        std::vector<std::string> env;
        for (char** e = environ; *e; ++e) {
            const std::string entry(*e);
            if (entry.rfind("XDG_CONFIG_HOME=", 0) == 0 || entry.rfind("XDG_CACHE_HOME=", 0) == 0 ||
                entry.rfind("QT_QPA_PLATFORM=", 0) == 0 || entry.rfind("DISPLAY=", 0) == 0 ||
                entry.rfind("ZAVOZI_PROBE_IDLE_SECONDS=", 0) == 0 ||
                entry.rfind("WAYLAND_DISPLAY=", 0) == 0)
                continue;
            env.push_back(entry);
        }
        env.push_back("XDG_CONFIG_HOME=" + mConfig.string());
        // The cache folder outlives the runs, as a user's does.
        env.push_back("XDG_CACHE_HOME=" + (mConfig / "cache").string());
        env.push_back("QT_QPA_PLATFORM=xcb");
        env.push_back("DISPLAY=" + mDisplay);
        if (idleSeconds > 0)
            env.push_back("ZAVOZI_PROBE_IDLE_SECONDS=" + std::to_string(idleSeconds));
        std::vector<char*> envp, args;
        for (std::string& e : env) envp.push_back(e.data());
        envp.push_back(nullptr);
        std::vector<std::string> argCopy = argv;
        for (std::string& a : argCopy) args.push_back(a.data());
        args.push_back(nullptr);

        int out[2];
        if (pipe2(out, O_CLOEXEC) != 0) fail("pipe");
        const std::string errLog = (mConfig / "child-stderr.log").string();
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errLog.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0600);
        pid_t pid = 0;
        const double start = nowMs();
        if (posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), envp.data()) != 0)
            fail("cannot start " + argv[0]);
        posix_spawn_file_actions_destroy(&actions);
        close(out[1]);

        Run result;
        std::string buffer;
        bool painted = false;
        for (;;) {
            pollfd p{out[0], POLLIN, 0};
            const int ready = poll(&p, 1, kTimeoutMs + idleSeconds * 1000);
            if (ready <= 0) {
                kill(pid, SIGKILL);
                waitpid(pid, nullptr, 0);
                fail(argv[0] + " did not report in time; its errors are in " + errLog);
            }
            char chunk[512];
            const ssize_t got = read(out[0], chunk, sizeof chunk);
            if (got <= 0) break;
            const double at = nowMs();
            buffer.append(chunk, size_t(got));
            size_t eol;
            while ((eol = buffer.find('\n')) != std::string::npos) {
                const std::string line = buffer.substr(0, eol);
                buffer.erase(0, eol + 1);
                if (line.rfind("painted", 0) == 0 && !painted) {
                    painted = true;
                    result.ms = at - start;
                    result.rssKiB = std::atol(field(line, "rss_kib").c_str());
                } else if (line.rfind("idle", 0) == 0) {
                    result.idleLine = line;
                }
            }
            if (painted && (idleSeconds <= 0 || memoryAfterSeconds > 0)) break;
        }
        if (painted && memoryAfterSeconds > 0) {
            const double until = start + result.ms + memoryAfterSeconds * 1000.0;
            std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(until - nowMs()));
            readSmapsRollup(pid, result);
            kill(pid, SIGKILL);
        }
        close(out[0]);
        int status = 0;
        waitpid(pid, &status, 0);
        if (!painted) fail(argv[0] + " ended without a painted frame; its errors are in " + errLog);
        return result;
    }

    // A fresh settings file for every widget run: a run that wrote to it must not change the next.
    void resetSettings() const
    {
        fs::create_directories(mConfig / "Zavozi");
        for (const char* leftover : {"settings.ini.lock"})
            fs::remove(mConfig / "Zavozi" / leftover);
        std::ofstream(mConfig / "Zavozi" / "settings.ini", std::ios::binary | std::ios::trunc)
            << kSettings;
    }

    fs::path tracePath() const { return mConfig / "idle.strace"; }

private:
    std::string mDisplay;
    fs::path mConfig;
};

// System calls that name a file, and calls on a descriptor that count when it is a file's.
const std::set<std::string> kPathCalls = {"open",
                                          "openat",
                                          "openat2",
                                          "creat",
                                          "stat",
                                          "lstat",
                                          "newfstatat",
                                          "fstatat64",
                                          "statx",
                                          "access",
                                          "faccessat",
                                          "faccessat2",
                                          "readlink",
                                          "readlinkat",
                                          "rename",
                                          "renameat",
                                          "renameat2",
                                          "unlink",
                                          "unlinkat",
                                          "mkdir",
                                          "mkdirat",
                                          "rmdir",
                                          "truncate",
                                          "chmod",
                                          "fchmodat",
                                          "utimensat",
                                          "link",
                                          "linkat",
                                          "symlink",
                                          "symlinkat",
                                          "inotify_add_watch",
                                          "statfs",
                                          "getxattr",
                                          "lgetxattr"};
const std::set<std::string> kDescriptorCalls = {
    "read",       "write",     "pread64",         "pwrite64",  "readv",     "writev",    "preadv",
    "pwritev",    "fstat",     "fsync",           "fdatasync", "flock",     "ftruncate", "lseek",
    "getdents64", "fallocate", "sync_file_range", "fstatfs",   "fgetxattr", "fcntl"};

struct FileCalls {
    int total = 0;
    std::map<std::string, int> byCall; // "name path" -> count
};

// Counts, in a trace written by strace -f -y -ttt, the calls from `settle` seconds after the
// probe's "idle-start" line to its "idle-end" line that touch a file: every call that names a
// path, and the descriptor calls on a descriptor that is a file's (not a socket, pipe, event or
// memory file). fcntl counts only when it locks.
FileCalls countFileCalls(const fs::path& trace, double settle = kSettleSeconds)
{
    std::ifstream in(trace);
    std::string line;
    FileCalls calls;
    double from = -1;
    while (std::getline(in, line)) {
        // "PID  SECONDS.MICROSECONDS name(arguments..."
        std::istringstream words(line);
        long pid = 0;
        double at = 0;
        words >> pid >> at;
        if (!words) continue;
        const size_t start = size_t(words.tellg()) + 1;
        if (start >= line.size()) continue;
        const bool marker = line.find("write(1<") != std::string::npos;
        if (marker && line.find("idle-start") != std::string::npos) {
            from = at + settle;
            continue;
        }
        if (marker && line.find("idle-end") != std::string::npos) break;
        if (from < 0 || at < from || line.find("<... ") != std::string::npos) continue;
        const size_t paren = line.find('(', start);
        if (paren == std::string::npos) continue;
        const std::string name = line.substr(start, paren - start);
        std::string target;
        if (kPathCalls.count(name)) {
            const size_t quote = line.find('"', paren);
            if (quote != std::string::npos)
                target = line.substr(quote + 1, line.find('"', quote + 1) - quote - 1);
            else target = "?";
        } else if (kDescriptorCalls.count(name)) {
            const size_t open = line.find('<', paren);
            const size_t close = line.find('>', open);
            if (open == std::string::npos || close == std::string::npos) continue;
            target = line.substr(open + 1, close - open - 1);
            if (target.empty() || target[0] != '/' || target.rfind("/memfd:", 0) == 0) continue;
            if (name == "fcntl" && line.find("LK") == std::string::npos) continue;
        } else {
            continue;
        }
        ++calls.total;
        ++calls.byCall[name + " " + target];
    }
    if (from < 0) fail("no idle-start line in the trace " + trace.string());
    return calls;
}

void printFileCalls(const char* who, const FileCalls& calls)
{
    std::printf("  %-8s %d calls that touch a file\n", who, calls.total);
    for (const auto& [call, count] : calls.byCall)
        std::printf("  %-8s   %4d  %s\n", "", count, call.c_str());
}

// A virtual display of our own, ended by its process id.
class OwnDisplay {
public:
    explicit OwnDisplay(const std::string& display)
    {
        const std::string number = display.substr(1);
        const fs::path socket = "/tmp/.X11-unix/X" + number;
        if (fs::exists(socket) || fs::exists("/tmp/.X" + number + "-lock"))
            fail("display " + display + " is in use; choose another number");
        // Not started over each time its last client leaves, as a desktop with its other
        // programs is not: a run would meet the next one's start-over.
        std::vector<std::string> argv = {"Xvfb",         display,     "-screen", "0",
                                         "1920x1080x24", "-nolisten", "tcp",     "-noreset"};
        std::vector<char*> args;
        for (std::string& a : argv) args.push_back(a.data());
        args.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        if (posix_spawnp(&mPid, "Xvfb", &actions, nullptr, args.data(), environ) != 0)
            fail("cannot start Xvfb");
        posix_spawn_file_actions_destroy(&actions);
        gDisplayPid = mPid;
        for (int i = 0; i < 200 && !fs::exists(socket); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        if (!fs::exists(socket)) fail("Xvfb did not come up on " + display);
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
    }
    ~OwnDisplay()
    {
        gDisplayPid = 0;
        kill(mPid, SIGTERM);
        waitpid(mPid, nullptr, 0);
    }
    OwnDisplay(const OwnDisplay&) = delete;
    OwnDisplay& operator=(const OwnDisplay&) = delete;

private:
    pid_t mPid = 0;
};

void printIdle(const char* who, const std::string& line)
{
    std::printf("  %-8s paints=%s window_notices=%s update_requests=%s timer_ticks=%s\n", who,
                field(line, "paints").c_str(), field(line, "window_notices").c_str(),
                field(line, "update_requests").c_str(), field(line, "timer_ticks").c_str());
    std::printf("  %-8s voluntary switches: main thread %s, all threads %s (%s threads); "
                "involuntary %s; rss %s KiB\n",
                "", field(line, "vol_main").c_str(), field(line, "vol_all").c_str(),
                field(line, "threads").c_str(), field(line, "invol_all").c_str(),
                field(line, "rss_kib").c_str());
}

} // namespace

int main(int argc, char** argv)
{
    int runs = 20, warmup = 2, idleSeconds = 0, idleRuns = 1, memoryAfter = 3, fileCallSeconds = 0;
    std::string xvfb;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const auto value = [&]() -> std::string {
            if (i + 1 >= argc) fail("missing value after " + arg);
            return argv[++i];
        };
        if (arg == "--runs") runs = std::stoi(value());
        else if (arg == "--warmup") warmup = std::stoi(value());
        else if (arg == "--xvfb") xvfb = value();
        else if (arg == "--idle") idleSeconds = std::stoi(value());
        else if (arg == "--idle-runs") idleRuns = std::stoi(value());
        else if (arg == "--memory-after") memoryAfter = std::stoi(value());
        else if (arg == "--file-calls") fileCallSeconds = std::stoi(value());
        else fail("unknown argument " + arg);
    }

    std::optional<OwnDisplay> own;
    std::string display;
    if (!xvfb.empty()) {
        own.emplace(xvfb);
        display = xvfb;
    } else if (const char* d = std::getenv("DISPLAY")) {
        display = d;
    } else {
        fail("no display: set DISPLAY or pass --xvfb :N");
    }

    char pattern[] = "/tmp/zavozi-startup-XXXXXX";
    if (!mkdtemp(pattern)) fail("cannot make a temporary folder");
    const fs::path config = pattern;
    Bench bench(display, config);

    const std::vector<std::string> widget = {ZAVOZI_STARTUP_PROBE};
    const std::vector<std::string> baseline = {ZAVOZI_BARE_BASELINE, ZAVOZI_PICTURE, kZoom, "100",
                                               "100"};

    // Every start but the very first finds the picture ready in the cache folder, at the size it
    // is drawn: the widget keeps it there once its first frame is up. One run makes it.
    bench.resetSettings();
    bench.run(widget, 2);
    // Page cache, font cache and the X server's first-client work land on the warm-up runs.
    for (int i = 0; i < warmup; ++i) {
        bench.resetSettings();
        bench.run(widget, 0);
        bench.run(baseline, 0);
    }

    std::vector<double> widgetMs, baseMs, ratios, widgetRss, baseRss, rssRatios;
    std::vector<double> widgetLaterRss, baseLaterRss, laterRssRatios;
    std::vector<double> widgetLaterPss, baseLaterPss, laterPssRatios;
    for (int i = 0; i < runs; ++i) {
        // Alternate which program goes first, so a slow spell does not always hit the same one.
        Run w, b;
        bench.resetSettings();
        if (i % 2 == 0) {
            b = bench.run(baseline, 0, memoryAfter);
            w = bench.run(widget, 0, memoryAfter);
        } else {
            w = bench.run(widget, 0, memoryAfter);
            b = bench.run(baseline, 0, memoryAfter);
        }
        widgetMs.push_back(w.ms);
        baseMs.push_back(b.ms);
        ratios.push_back(w.ms / b.ms);
        widgetRss.push_back(double(w.rssKiB));
        baseRss.push_back(double(b.rssKiB));
        rssRatios.push_back(double(w.rssKiB) / double(b.rssKiB));
        std::printf("round %2d: widget %7.1f ms %7ld KiB | baseline %7.1f ms %7ld KiB", i + 1, w.ms,
                    w.rssKiB, b.ms, b.rssKiB);
        if (memoryAfter > 0) {
            widgetLaterRss.push_back(double(w.laterRssKiB));
            baseLaterRss.push_back(double(b.laterRssKiB));
            laterRssRatios.push_back(double(w.laterRssKiB) / double(b.laterRssKiB));
            widgetLaterPss.push_back(double(w.laterPssKiB));
            baseLaterPss.push_back(double(b.laterPssKiB));
            laterPssRatios.push_back(double(w.laterPssKiB) / double(b.laterPssKiB));
            std::printf(" | after %d s: rss %ld / %ld KiB, pss %ld / %ld KiB", memoryAfter,
                        w.laterRssKiB, b.laterRssKiB, w.laterPssKiB, b.laterPssKiB);
        }
        std::printf("\n");
        std::fflush(stdout);
    }

    const auto minOf = [](const std::vector<double>& v) {
        return *std::min_element(v.begin(), v.end());
    };
    std::printf("\nstart-up to first painted frame, %d interleaved rounds (%d warm-up rounds not "
                "counted)\n",
                runs, warmup);
    std::printf("  widget   median %7.1f ms  (min %7.1f)\n", median(widgetMs), minOf(widgetMs));
    std::printf("  baseline median %7.1f ms  (min %7.1f)\n", median(baseMs), minOf(baseMs));
    std::printf("  ratio of medians %.3f, median of per-round ratios %.3f\n",
                median(widgetMs) / median(baseMs), median(ratios));
    std::printf("resident memory (VmRSS) right after the first frame\n");
    std::printf("  widget   median %8.0f KiB  (%.1f MiB)\n", median(widgetRss),
                median(widgetRss) / 1024);
    std::printf("  baseline median %8.0f KiB  (%.1f MiB)\n", median(baseRss),
                median(baseRss) / 1024);
    std::printf("  ratio of medians %.3f, median of per-round ratios %.3f\n",
                median(widgetRss) / median(baseRss), median(rssRatios));
    const auto printMemory = [](const char* what, const std::vector<double>& w,
                                const std::vector<double>& b, const std::vector<double>& r) {
        std::printf("%s\n", what);
        std::printf("  widget   median %8.0f KiB  (%.1f MiB)\n", median(w), median(w) / 1024);
        std::printf("  baseline median %8.0f KiB  (%.1f MiB)\n", median(b), median(b) / 1024);
        std::printf("  ratio of medians %.3f, median of per-round ratios %.3f\n",
                    median(w) / median(b), median(r));
    };
    if (memoryAfter > 0) {
        const std::string when = std::to_string(memoryAfter) + " s after the first frame";
        printMemory(("resident set (smaps_rollup Rss) " + when).c_str(), widgetLaterRss,
                    baseLaterRss, laterRssRatios);
        printMemory(("proportional set (smaps_rollup Pss) " + when).c_str(), widgetLaterPss,
                    baseLaterPss, laterPssRatios);
    }

    if (idleSeconds > 0) {
        std::printf("\nidle for %d s after the first frame\n", idleSeconds);
        for (int i = 0; i < idleRuns; ++i) {
            bench.resetSettings();
            printIdle("widget", bench.run(widget, idleSeconds).idleLine);
            printIdle("baseline", bench.run(baseline, idleSeconds).idleLine);
        }
        std::printf("  (each count includes one wake-up of the probe's own end-of-idle timer)\n");
    }

    if (fileCallSeconds > 0) {
        std::printf("\nsystem calls that touch a file in %d idle s, from %.0f s after the first "
                    "frame (strace -f)\n",
                    fileCallSeconds, kSettleSeconds);
        const auto traced = [&](const std::vector<std::string>& program) {
            std::vector<std::string> argv = {
                "strace", "-f", "-y", "-ttt", "-qq", "-o", bench.tracePath().string()};
            argv.insert(argv.end(), program.begin(), program.end());
            return argv;
        };
        for (int i = 0; i < idleRuns; ++i) {
            bench.resetSettings();
            const int seconds = fileCallSeconds + int(kSettleSeconds);
            bench.run(traced(widget), seconds);
            printFileCalls("widget", countFileCalls(bench.tracePath()));
            bench.run(traced(baseline), seconds);
            printFileCalls("baseline", countFileCalls(bench.tracePath()));
            // The preferences window open, untouched: its place is held every ten seconds.
            bench.resetSettings();
            setenv("ZAVOZI_PROBE_OPEN_PREFERENCES", "1", 1);
            bench.run(traced(widget), fileCallSeconds + int(kPreferencesSettleSeconds));
            unsetenv("ZAVOZI_PROBE_OPEN_PREFERENCES");
            printFileCalls("widget, preferences window open, from 13 s",
                           countFileCalls(bench.tracePath(), kPreferencesSettleSeconds));
        }
    }

    fs::remove_all(config);
    return 0;
}
