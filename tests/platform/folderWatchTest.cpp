// The watch on a folder: every kind of change to its entries is told once; a quiet folder tells
// nothing; where there is nothing to watch, every question is answered yes.

#include "platform/folderWatch.h"
#include "testSupport.h"

#include <QDir>
#include <QFile>

#include <functional>

namespace {

// Fixture whose watched folder sits under the per-test scratch folder; the open mode given to
// write picks the kind of change, so one helper covers in-place writes, appends and fresh files.
class FolderWatching : public ZavoziTest {
protected:
    QString folder() const { return scratch() + QStringLiteral("/watched"); }
    QString entry(const char* name) const { return folder() + QLatin1Char('/') + name; }
    // A failed ASSERT in this helper returns from the helper only, so the calling test goes on and
    // its later expectations still report.
    void write(const QString& path, const QByteArray& bytes, QIODevice::OpenMode mode) const
    {
        QFile file(path);
        ASSERT_TRUE(file.open(mode));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }
};

TEST_F(FolderWatching, EveryChangeIsToldOnceAndAQuietFolderTellsNothing)
{
    ASSERT_TRUE(QDir().mkpath(folder()));
    write(entry("settings.ini"), "a=1\n", QIODevice::WriteOnly);
    // The watch begins after settings.ini already exists, so making that file is never counted as
    // a change.
    FolderWatch watch;
    watch.watch(folder());
    EXPECT_FALSE(watch.changedSinceAsked()) << "nothing happened yet";
    // The QFile here is a temporary destroyed at the end of the statement, so the file is opened
    // and closed again before the next question.
    ASSERT_TRUE(QFile(entry("settings.ini")).open(QIODevice::ReadOnly));
    EXPECT_FALSE(watch.changedSinceAsked()) << "reading is no change";

    // clang-format off
    const struct {
        const char* what;
        // Each change is a lambda so it runs inside the loop, after the previous question has
        // reset the watch; the order matters, since removed needs the file present and made again
        // needs it gone.
        std::function<void()> change;
    } cases[] = {
        {"written in place", [&] { write(entry("settings.ini"), "a=2\n", QIODevice::ReadWrite); }},
        {"appended to", [&] { write(entry("settings.ini"), "b=1\n", QIODevice::Append); }},
        {"replaced by a rename", [&] {
             write(entry("new.tmp"), "a=3\n", QIODevice::WriteOnly);
             // The old file is removed first because QFile::rename does not overwrite an existing
             // target.
             QFile::remove(entry("settings.ini"));
             ASSERT_TRUE(QFile::rename(entry("new.tmp"), entry("settings.ini")));
         }},
        {"its permissions changed", [&] {
             ASSERT_TRUE(QFile::setPermissions(entry("settings.ini"),
                                               QFileDevice::ReadOwner | QFileDevice::WriteOwner));
         }},
        {"removed", [&] { ASSERT_TRUE(QFile::remove(entry("settings.ini"))); }},
        {"made again", [&] { write(entry("settings.ini"), "a=4\n", QIODevice::WriteOnly); }},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.change();
        // The first question reports the change and clears it, so the second, with nothing new,
        // must answer false.
        EXPECT_TRUE(watch.changedSinceAsked());
        EXPECT_FALSE(watch.changedSinceAsked()) << "told once";
    }

    // The folder itself gone: from then on nobody watches, and every answer is yes.
    ASSERT_TRUE(QDir(folder()).removeRecursively());
    EXPECT_TRUE(watch.changedSinceAsked());
    ASSERT_TRUE(QDir().mkpath(folder()));
    // Making the folder again does not restore the watch: both questions after it still answer
    // true.
    EXPECT_TRUE(watch.changedSinceAsked());
    EXPECT_TRUE(watch.changedSinceAsked());
}

TEST_F(FolderWatching, WhatCannotBeWatchedIsAlwaysSaidToHaveChanged)
{
    FolderWatch never;
    EXPECT_TRUE(never.changedSinceAsked()) << "nothing given to watch";
    FolderWatch missing;
    // folder() is never made in this test, so the watch is handed a path that does not exist.
    missing.watch(folder());
    EXPECT_TRUE(missing.changedSinceAsked());
    EXPECT_TRUE(missing.changedSinceAsked());
    write(scratch() + QStringLiteral("/plain"), "x", QIODevice::WriteOnly);
    FolderWatch file;
    file.watch(scratch() + QStringLiteral("/plain"));
    EXPECT_TRUE(file.changedSinceAsked()) << "a file is no folder";
}

} // namespace
