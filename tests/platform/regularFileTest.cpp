// Files someone else can put in place are read only when they are regular files; anything else
// reads as missing, at once, wherever the program looks: the shared reader, the logon entry and
// the association lists.

#include "nonRegularFiles.h"
#include "platform/logonStore.h"
#include "platform/mimeHandlers.h"
#include "platform/regularFile.h"
#include "testSupport.h"

#include <QFile>
#include <QFileInfo>

namespace {

class RegularFiles : public ZavoziTest {
protected:
    // Puts `kind` at `path`; false (with the case noted) when it cannot be made here.
    static bool place(const NonRegularFile& kind, const QString& path)
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        if (kind.make(path)) return true;
        std::printf("skipped here: %s\n", kind.name);
        return false;
    }
};

TEST_F(RegularFiles, ARegularFileIsReadWholeWithinItsBound)
{
    const QString path = scratch() + QStringLiteral("/plain");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    const QByteArray bytes(10000, 'z');
    file.write(bytes);
    file.close();

    EXPECT_EQ(readRegularFile(path, 10000), bytes);
    EXPECT_EQ(readRegularFile(path, 9999), std::nullopt);
    EXPECT_EQ(readRegularFile(scratch() + QStringLiteral("/missing"), 10), std::nullopt);
    EXPECT_TRUE(isReadableRegularFile(path));
    QFile opened(path);
    ASSERT_TRUE(openRegularFile(opened));
    EXPECT_EQ(opened.readAll(), bytes);
}

TEST_F(RegularFiles, AnythingElseReadsAsMissingAtOnce)
{
    for (const NonRegularFile& kind : nonRegularFiles()) {
        const QString path = scratch() + QLatin1Char('/') + QString::fromLatin1(kind.name);
        if (!place(kind, path)) continue;
        RegularOpenFault fault = RegularOpenFault::None;
        std::optional<QByteArray> bytes = QByteArray("not read");
        bool readable = true;
        bool opened = true;
        EXPECT_TRUE(endsPromptly(
            [&] {
                fault = openRegularFile(QFile::encodeName(path)).fault;
                bytes = readRegularFile(path, 1 << 20);
                readable = isReadableRegularFile(path);
                QFile file(path);
                opened = openRegularFile(file);
            },
            path))
            << kind.name;
        EXPECT_NE(fault, RegularOpenFault::None) << kind.name;
        EXPECT_EQ(bytes, std::nullopt) << kind.name;
        EXPECT_FALSE(readable) << kind.name;
        EXPECT_FALSE(opened) << kind.name;
    }
}

// Turning "Run at startup" off keeps how the entry written before starts the program; when the
// entry is no regular file there is nothing to keep, Save goes on, and what stands there (a link
// to /dev/null, say) is left as it is, never written through.
TEST_F(RegularFiles, ALogonEntryThatIsNoFileHoldsUpNoSaveAndIsLeftAsItIs)
{
    const QString entryPath = configFolder() + QStringLiteral("/autostart/ZadiviRadivi.desktop");
    for (const NonRegularFile& kind : nonRegularFiles()) {
        QDir(configFolder() + QStringLiteral("/autostart")).removeRecursively();
        if (!place(kind, entryPath)) continue;
        const mode_t placed = fileTypeAt(entryPath);
        EXPECT_TRUE(endsPromptly(
            [&] {
                saveAutostartEntry(configFolder(), QStringLiteral("ZadiviRadivi"), QString(),
                                   QString());
            },
            entryPath))
            << kind.name;
        const std::optional<QByteArray> text = readRegularFile(entryPath, 1 << 20);
        EXPECT_FALSE(text && text->contains("Exec=")) << kind.name;
        EXPECT_EQ(fileTypeAt(entryPath), placed) << kind.name;
    }
}

TEST_F(RegularFiles, AnAssociationListThatIsNoFileNamesNoApplication)
{
    const QString config = scratch() + QStringLiteral("/config");
    const QString applications = scratch() + QStringLiteral("/applications");
    QDir().mkpath(applications);
    QFile entry(applications + QStringLiteral("/viewer.desktop"));
    ASSERT_TRUE(entry.open(QIODevice::WriteOnly));
    entry.write("[Desktop Entry]\n");
    entry.close();
    const QString type = QStringLiteral("application/vnd.ms-htmlhelp");
    for (const QString& list : {config + QStringLiteral("/mimeapps.list"),
                                applications + QStringLiteral("/mimeinfo.cache")}) {
        for (const NonRegularFile& kind : nonRegularFiles()) {
            QDir(config).removeRecursively();
            QFile::remove(applications + QStringLiteral("/mimeinfo.cache"));
            QDir(applications + QStringLiteral("/mimeinfo.cache")).removeRecursively();
            if (!place(kind, list)) continue;
            bool found = true;
            EXPECT_TRUE(endsPromptly(
                [&] { found = desktopHasApplicationFor(type, {config}, {applications}); }, list))
                << kind.name << " at " << list.toStdString();
            EXPECT_FALSE(found) << kind.name;
            QFile::remove(list);
        }
    }
}

} // namespace
