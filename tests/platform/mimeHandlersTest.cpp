/*
 * Checks whether desktopHasApplicationFor finds an application for the CHM type in a small XDG
 * layout built fresh for each case inside a temporary folder. Each layout has a config folder that
 * may hold a user mimeapps.list and an applications folder that may hold a mimeinfo.cache and
 * desktop entries. The cases cover which groups of the user list count, a user removal overriding
 * the system cache, a named entry that is missing, and a vendor subfolder entry reached by a
 * dashed id.
 */
#include "platform/mimeHandlers.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

constexpr const char* kChm = "application/vnd.ms-htmlhelp";

void write(const QString& path, const QByteArray& bytes)
{
    // Makes the parent folders first; section(…, 0, -2) drops the last part, so
    // ".../applications/kde/viewer.desktop" gives ".../applications/kde", which the vendor-folder
    // case needs.
    QDir().mkpath(path.section(QLatin1Char('/'), 0, -2));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

TEST(MimeHandlers, AnApplicationCountsWhenAnAssociationNamesAnEntryThatExists)
{
    // clang-format off
    const struct {
        const char* name;
        QByteArray userList, systemCache;
        QStringList entries; // desktop entries present, relative to the system's applications
        bool expected;
    } cases[] = {
        {"nothing registered", "", "", {"viewer.desktop"}, false},
        {"the cache names a viewer", "", "[MIME Cache]\napplication/vnd.ms-htmlhelp=viewer.desktop;\n",
         {"viewer.desktop"}, true},
        {"the cache names a viewer that is gone", "",
         "[MIME Cache]\napplication/vnd.ms-htmlhelp=gone.desktop;\n", {}, false},
        {"another type only", "", "[MIME Cache]\ntext/html=viewer.desktop;\n", {"viewer.desktop"}, false},
        {"a user default", "[Default Applications]\napplication/vnd.ms-htmlhelp=viewer.desktop\n", "",
         {"viewer.desktop"}, true},
        {"a user addition in a vendor folder",
         "[Added Associations]\napplication/vnd.ms-htmlhelp=kde-viewer.desktop;\n", "",
         {"kde/viewer.desktop"}, true},
        {"the user removed the only one",
         "[Removed Associations]\napplication/vnd.ms-htmlhelp=viewer.desktop;\n",
         "[MIME Cache]\napplication/vnd.ms-htmlhelp=viewer.desktop;\n", {"viewer.desktop"}, false},
        {"a key of another group does not count",
         "[Removed Associations]\nx=y\n[Other]\napplication/vnd.ms-htmlhelp=viewer.desktop\n", "",
         {"viewer.desktop"}, false},
    };
    // clang-format on
    for (const auto& c : cases) {
        // A new temporary root per case keeps one case's lists and entries from reaching the next;
        // it is removed when the iteration ends.
        QTemporaryDir root;
        const QString config = root.path() + QStringLiteral("/config");
        const QString applications = root.path() + QStringLiteral("/share/applications");
        QDir().mkpath(config);
        QDir().mkpath(applications);
        // An empty text means the file is not written at all, not that an empty file exists.
        if (!c.userList.isEmpty()) write(config + QStringLiteral("/mimeapps.list"), c.userList);
        if (!c.systemCache.isEmpty())
            write(applications + QStringLiteral("/mimeinfo.cache"), c.systemCache);
        // Each entry file only needs to exist; its content is just the group header.
        for (const QString& entry : c.entries)
            write(applications + QLatin1Char('/') + entry, "[Desktop Entry]\n");
        // The config and applications folders are passed as one-element lists.
        EXPECT_EQ(desktopHasApplicationFor(QString::fromLatin1(kChm), {config}, {applications}),
                  c.expected)
            << c.name;
    }
}

} // namespace
