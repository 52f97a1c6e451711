/*
 * Keeps the single Platform in a function-local static and makes the Linux implementation on first
 * use unless one was installed. It also builds the shared helpers on the virtual showMessage.
 */
#include "platform/platform.h"

#include "platform/linuxPlatform.h"

#include <QFileInfo>

namespace {
std::unique_ptr<Platform>& current()
{
    static std::unique_ptr<Platform> instance;
    return instance;
}
} // namespace

Platform& platform()
{
    auto& instance = current();
    if (!instance) instance = std::make_unique<LinuxPlatform>();
    return *instance;
}

void installPlatform(std::unique_ptr<Platform> implementation)
{
    // Replacing destroys any earlier instance, so references taken from platform() before this no
    // longer name a live object.
    current() = std::move(implementation);
}

bool Platform::fileExists(const QString& nativePath)
{
    const QFileInfo info(nativePath);
    // Anything that exists and is not a folder counts, devices and FIFOs included.
    return !nativePath.isEmpty() && info.exists() && !info.isDir();
}

bool Platform::dirExists(const QString& nativePath)
{
    return !nativePath.isEmpty() && QFileInfo(nativePath).isDir();
}

bool Platform::askYesNo(const QString& question, const QString& title, MessageIcon icon)
{
    return showMessage(question, title, {MessageButtons::YesNo, icon}) == Answer::Yes;
}

void Platform::inform(const QString& text, const QString& title, MessageIcon icon)
{
    showMessage(text, title, {MessageButtons::Ok, icon});
}
