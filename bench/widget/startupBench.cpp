// Whole-process start-up of the widget against a bare Qt program that shows the same picture:
// time from starting the process to its first painted frame, and the memory it holds then. Both
// programs run on a real X display (Xvfb), with the platform Qt uses on a desktop (xcb), in
// interleaved rounds so that a busy machine slows both alike.
//
//   widgetStartupBench [--runs N] [--warmup N] [--xvfb :N] [--idle SECONDS] [--idle-runs N]
//
// --xvfb starts a virtual display of our own on that number and ends it (by its process id)
// when done; without it the programs use $DISPLAY. --idle also runs each program that many
// seconds past its first frame and reports what it did while nothing happened.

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

[[noreturn]] void fail(const std::string& what)
{
    std::fprintf(stderr, "widgetStartupBench: %s\n", what.c_str());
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
    std::string idleLine;
};

class Bench {
public:
    Bench(std::string display, fs::path config)
        : mDisplay(std::move(display)), mConfig(std::move(config))
    {
    }

    // Starts the program and waits for its report; the clock runs from just before the process
    // is created to the moment its "painted" line arrives.
    Run run(const std::vector<std::string>& argv, int idleSeconds)
    {
        std::vector<std::string> env;
        for (char** e = environ; *e; ++e) {
            const std::string entry(*e);
            if (entry.rfind("XDG_CONFIG_HOME=", 0) == 0 ||
                entry.rfind("QT_QPA_PLATFORM=", 0) == 0 || entry.rfind("DISPLAY=", 0) == 0 ||
                entry.rfind("ZAVOZI_PROBE_IDLE_SECONDS=", 0) == 0 ||
                entry.rfind("WAYLAND_DISPLAY=", 0) == 0)
                continue;
            env.push_back(entry);
        }
        env.push_back("XDG_CONFIG_HOME=" + mConfig.string());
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
        if (posix_spawn(&pid, args[0], &actions, nullptr, args.data(), envp.data()) != 0)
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
            if (painted && idleSeconds <= 0) break;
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

private:
    std::string mDisplay;
    fs::path mConfig;
};

// A virtual display of our own, ended by its process id.
class OwnDisplay {
public:
    explicit OwnDisplay(const std::string& display)
    {
        const std::string number = display.substr(1);
        const fs::path socket = "/tmp/.X11-unix/X" + number;
        if (fs::exists(socket) || fs::exists("/tmp/.X" + number + "-lock"))
            fail("display " + display + " is in use; choose another number");
        std::vector<std::string> argv = {"Xvfb",         display,     "-screen", "0",
                                         "1920x1080x24", "-nolisten", "tcp"};
        std::vector<char*> args;
        for (std::string& a : argv) args.push_back(a.data());
        args.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        if (posix_spawnp(&mPid, "Xvfb", &actions, nullptr, args.data(), environ) != 0)
            fail("cannot start Xvfb");
        posix_spawn_file_actions_destroy(&actions);
        for (int i = 0; i < 200 && !fs::exists(socket); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        if (!fs::exists(socket)) fail("Xvfb did not come up on " + display);
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
    }
    ~OwnDisplay()
    {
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
    int runs = 20, warmup = 2, idleSeconds = 0, idleRuns = 1;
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

    // Page cache, font cache and the X server's first-client work land on the warm-up runs.
    for (int i = 0; i < warmup; ++i) {
        bench.resetSettings();
        bench.run(widget, 0);
        bench.run(baseline, 0);
    }

    std::vector<double> widgetMs, baseMs, ratios, widgetRss, baseRss, rssRatios;
    for (int i = 0; i < runs; ++i) {
        // Alternate which program goes first, so a slow spell does not always hit the same one.
        Run w, b;
        bench.resetSettings();
        if (i % 2 == 0) {
            b = bench.run(baseline, 0);
            w = bench.run(widget, 0);
        } else {
            w = bench.run(widget, 0);
            b = bench.run(baseline, 0);
        }
        widgetMs.push_back(w.ms);
        baseMs.push_back(b.ms);
        ratios.push_back(w.ms / b.ms);
        widgetRss.push_back(double(w.rssKiB));
        baseRss.push_back(double(b.rssKiB));
        rssRatios.push_back(double(w.rssKiB) / double(b.rssKiB));
        std::printf("round %2d: widget %7.1f ms %7ld KiB | baseline %7.1f ms %7ld KiB\n", i + 1,
                    w.ms, w.rssKiB, b.ms, b.rssKiB);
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

    if (idleSeconds > 0) {
        std::printf("\nidle for %d s after the first frame\n", idleSeconds);
        for (int i = 0; i < idleRuns; ++i) {
            bench.resetSettings();
            printIdle("widget", bench.run(widget, idleSeconds).idleLine);
            printIdle("baseline", bench.run(baseline, idleSeconds).idleLine);
        }
        std::printf("  (each count includes one wake-up of the probe's own end-of-idle timer)\n");
    }

    fs::remove_all(config);
    return 0;
}
