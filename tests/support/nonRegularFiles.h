#pragma once
// Paths the program reads that someone else can fill with something other than a regular file:
// a FIFO (whose open for reading waits for a writer), a folder, links to endless or empty devices,
// a file the user may not read. Each test puts one at a path and expects the program to go on as
// if the file were missing or damaged, at once.

#include <QDir>
#include <QFile>

#include <chrono>
#include <fcntl.h>
#include <functional>
#include <future>
#include <memory>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <thread>
#include <unistd.h>
#include <vector>

struct NonRegularFile {
    const char* name;
    // Puts the non-regular file at `path`; false when it cannot be made here (the test skips it).
    std::function<bool(const QString& path)> make;
};

inline std::vector<NonRegularFile> nonRegularFiles()
{
    const auto linkTo = [](const char* target) {
        return [target](const QString& path) {
            return ::symlink(target, QFile::encodeName(path).constData()) == 0;
        };
    };
    // A link to a device node of the test's own, made beside the path with the numbers of a
    // system device: a writer that wrongly replaces what a link points at replaces this copy,
    // never the system's own device. Where nodes cannot be made here the case is skipped.
    const auto linkToDevice = [](unsigned major, unsigned minor) {
        return [major, minor](const QString& path) {
            const QByteArray node = QFile::encodeName(path + QStringLiteral(".device"));
            return ::mknod(node.constData(), S_IFCHR | 0666, makedev(major, minor)) == 0 &&
                   ::symlink(node.constData(), QFile::encodeName(path).constData()) == 0;
        };
    };
    return {
        {"a FIFO",
         [](const QString& path) {
             return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
         }},
        {"a folder", [](const QString& path) { return QDir().mkdir(path); }},
        {"a link to an endless device", linkToDevice(1, 5)},
        {"a link to an empty device", linkToDevice(1, 3)},
        {"a link to nothing", linkTo("/nonexistent/zavozi")},
        {"a file the user may not read",
         [](const QString& path) {
             // The superuser reads it all the same.
             if (::geteuid() == 0) return false;
             QFile file(path);
             return file.open(QIODevice::WriteOnly) && file.write("x") == 1 &&
                    file.setPermissions(QFileDevice::WriteOwner);
         }},
    };
}

// The kind of thing at `path`, the link itself when it is one; 0 when nothing is there.
inline mode_t fileTypeAt(const QString& path)
{
    struct stat info;
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & S_IFMT : 0;
}

// Runs `work` on a thread of its own and tells whether it ended within two seconds. One that hangs
// is let go (a FIFO at `path` is given writers until it ends), so the test fails instead of
// hanging with it.
inline bool endsPromptly(const std::function<void()>& work, const QString& path)
{
    auto done = std::make_shared<std::promise<void>>();
    std::future<void> ended = done->get_future();
    std::thread([work, done] {
        work();
        done->set_value();
    }).detach();
    if (ended.wait_for(std::chrono::seconds(2)) == std::future_status::ready) return true;
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (ended.wait_for(std::chrono::milliseconds(5)) != std::future_status::ready &&
           std::chrono::steady_clock::now() < giveUp) {
        const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_NONBLOCK);
        if (fd >= 0) ::close(fd);
    }
    return false;
}
