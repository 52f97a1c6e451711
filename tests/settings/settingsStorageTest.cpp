// The settings file on disk: a write that fails leaves the old file, a file that cannot be read
// whole is never rewritten, and only regular files are opened at all.

#include "core/globals.h"
#include "injectedFaults.h"
#include "platform/privateFiles.h"
#include "scopedUmask.h"
#include "settings/settingsFile.h"
#include "settings/settingsKeys.h"
#include "settings/storage/fileStorage.h"
#include "settings/storage/temporaryFiles.h"
#include "stderrCapture.h"
#include "testSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <functional>
#include <future>
#include <sys/mount.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

const QString kSection = QStringLiteral("Software\\Zavozi");
const QByteArray kOld = "[Software\\Zavozi]\r\nopacity=40\r\ngaugeSize=30\r\n";

// The names in a folder other than the settings file and its lock: temporary files left behind.
QStringList strays(const QString& folder)
{
    QStringList names = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                               QDir::NoDotAndDotDot);
    names.removeAll(QStringLiteral("settings.ini"));
    names.removeAll(QStringLiteral("settings.ini.lock"));
    return names;
}

class SettingsStorage : public ZavoziTest {
protected:
    QString folder() const { return configFolder() + QStringLiteral("/Zavozi"); }
    void put(const char* key, const std::optional<QString>& value)
    {
        sPutINISetting(kSection, QString::fromLatin1(key), value, settingsPath());
    }
    QString get(const char* key)
    {
        return fGetINISetting(kSection, QString::fromLatin1(key), settingsPath());
    }
};

// A file system of a few pages, mounted for the test where the system lets it.
class FullDisk : public SettingsStorage {
protected:
    void SetUp() override
    {
        SettingsStorage::SetUp();
        mMount = scratch() + QStringLiteral("/small");
        QDir().mkpath(mMount);
        if (::mount("tmpfs", QFile::encodeName(mMount).constData(), "tmpfs", 0, "size=64k") != 0)
            GTEST_SKIP() << "cannot mount a small file system here (" << std::strerror(errno)
                         << "); the injected write failures cover this case";
        mMounted = true;
    }
    void TearDown() override
    {
        if (mMounted) ::umount2(QFile::encodeName(mMount).constData(), MNT_DETACH);
        SettingsStorage::TearDown();
    }
    QString mMount;
    bool mMounted = false;
};

// Fills the file system at `folder` to the last byte.
void fill(const QString& folder)
{
    QFile filler(folder + QStringLiteral("/filler"));
    ASSERT_TRUE(filler.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered));
    const QByteArray block(1024, 'f');
    while (filler.write(block) == block.size()) {}
    while (filler.write(block.constData(), 1) == 1) {}
}

TEST_F(FullDisk, AWriteThatDoesNotFitKeepsTheOldFile)
{
    const QString file = mMount + QStringLiteral("/settings.ini");
    const struct {
        const char* name;
        QByteArray old;
        bool full; // no byte left before the write
        QString value;
    } cases[] = {
        // Small enough to sit in a buffer until the file is closed.
        {"a short key on a full disk", kOld, true, QStringLiteral("41")},
        // 40 kB of 64: the new copy cannot sit beside the old one.
        {"a copy too large for what is left", kOld + "notes=" + QByteArray(40 * 1024, 'n') + "\r\n",
         false, QStringLiteral("41")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const QString& name : QDir(mMount).entryList(QDir::Files | QDir::Hidden))
            QFile::remove(mMount + QLatin1Char('/') + name);
        {
            QFile out(file);
            ASSERT_TRUE(out.open(QIODevice::WriteOnly));
            ASSERT_EQ(out.write(c.old), c.old.size());
        }
        if (c.full) fill(mMount);
        sPutINISetting(kSection, QStringLiteral("opacity"), c.value, file);

        QFile in(file);
        ASSERT_TRUE(in.open(QIODevice::ReadOnly));
        EXPECT_TRUE(in.readAll() == c.old) << "the settings file was damaged";
        QStringList left = strays(mMount);
        left.removeAll(QStringLiteral("filler"));
        EXPECT_EQ(left, QStringList()) << "a temporary file was left on the full disk";
    }
    EXPECT_TRUE(fake().messageBoxes.isEmpty());
}

struct FaultCase {
    const char* name;
    StorageStep step;
    int error;
};

class WriteFailure : public SettingsStorage, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(WriteFailure, LeavesTheOldFileAndNoTemporaryFile)
{
    writeSettings(kOld);
    {
        InjectedFaults faults;
        faults.failAt(GetParam().step, GetParam().error);
        put("opacity", QStringLiteral("41"));
        ASSERT_TRUE(faults.fired()) << "the write never reached the failing step";
    }
    EXPECT_EQ(readSettings(), kOld);
    EXPECT_EQ(strays(folder()), QStringList());
    EXPECT_TRUE(fake().messageBoxes.isEmpty()) << "write failures are not the user's business";

    // Nothing stuck: the next write goes through.
    put("opacity", QStringLiteral("42"));
    EXPECT_EQ(get("opacity"), "42");
    EXPECT_EQ(get("gaugeSize"), "30");
}

const FaultCase kWriteFailures[] = {
    {"no temporary file: too many open files", StorageStep::CreateTemp, EMFILE},
    {"no temporary file: disk full", StorageStep::CreateTemp, ENOSPC},
    {"write: disk full half way", StorageStep::Write, ENOSPC},
    {"write: quota exceeded", StorageStep::Write, EDQUOT},
    {"write: input output error", StorageStep::Write, EIO},
    {"flush to disk fails", StorageStep::Sync, EIO},
    {"close reports a lost write", StorageStep::Close, EIO},
    {"rename refused", StorageStep::Rename, EACCES},
};

INSTANTIATE_TEST_SUITE_P(Steps, WriteFailure, ::testing::ValuesIn(kWriteFailures),
                         caseName<FaultCase>);

class ReadFailure : public SettingsStorage, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(ReadFailure, LeavesTheFileAlone)
{
    writeSettings(kOld);
    InjectedFaults faults;
    faults.failAt(GetParam().step, GetParam().error);
    put("unhide", QStringLiteral("true"));
    ASSERT_TRUE(faults.fired());
    EXPECT_EQ(readSettings(), kOld) << "a file that could not be read was written from nothing";
    EXPECT_EQ(strays(folder()), QStringList());
}

const FaultCase kReadFailures[] = {
    {"open: too many open files", StorageStep::OpenForRead, EMFILE},
    {"open: input output error", StorageStep::OpenForRead, EIO},
    {"open: no access", StorageStep::OpenForRead, EACCES},
    {"read: input output error", StorageStep::Read, EIO},
};

INSTANTIATE_TEST_SUITE_P(Steps, ReadFailure, ::testing::ValuesIn(kReadFailures),
                         caseName<FaultCase>);

TEST_F(SettingsStorage, WriteOnlyFileIsLeftAlone)
{
    if (geteuid() == 0) GTEST_SKIP() << "root reads files of mode 0200; ReadFailure covers it";
    writeSettings(kOld);
    QFile::setPermissions(settingsPath(), QFileDevice::WriteOwner);
    put("unhide", QStringLiteral("true"));
    QFile::setPermissions(settingsPath(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    EXPECT_EQ(readSettings(), kOld);
}

struct SizeCase {
    const char* name;
    qint64 size;
    const char* value; // as read
};

class FileSize : public SettingsStorage, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(FileSize, LargerThanTheBoundIsUnreadable)
{
    // Sparse: the size costs no disk.
    writeSettings(kOld);
    ASSERT_TRUE(QFile::resize(settingsPath(), GetParam().size));
    EXPECT_EQ(get("opacity"), GetParam().value);
    if (QByteArrayView(GetParam().value).isEmpty()) {
        put("opacity", QStringLiteral("41"));
        EXPECT_EQ(QFileInfo(settingsPath()).size(), GetParam().size);
        EXPECT_EQ(get("opacity"), "");
    }
}

const SizeCase kSizes[] = {
    {"at the bound", kMaxSettingsFileBytes, "40"},
    {"past the bound", kMaxSettingsFileBytes + 1, ""},
};

INSTANTIATE_TEST_SUITE_P(Bound, FileSize, ::testing::ValuesIn(kSizes), caseName<SizeCase>);

// Something that is not a regular file at the settings path.
struct EntryCase {
    const char* name;
    // Makes it at `path`; `scratch` is a folder for anything it points at.
    void (*make)(const QString& path, const QString& scratch);
    bool fifo; // a reader that opens it the usual way waits for a writer
};

void makeFifo(const QString& path, const QString&)
{
    ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
}

void makeLinkToFifo(const QString& path, const QString& scratch)
{
    const QString fifo = scratch + QStringLiteral("/pipe");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    ASSERT_TRUE(QFile::link(fifo, path));
}

void makeLinkToZero(const QString& path, const QString&)
{
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), path));
}

void makeDanglingLink(const QString& path, const QString& scratch)
{
    ASSERT_TRUE(QFile::link(scratch + QStringLiteral("/nowhere.ini"), path));
}

void makeFolder(const QString& path, const QString&)
{
    ASSERT_TRUE(QDir().mkpath(path));
}

struct Entry {
    mode_t type;
    QString target;
    bool operator==(const Entry&) const = default;
};

Entry entryAt(const QString& path)
{
    struct stat info {};
    ::lstat(QFile::encodeName(path).constData(), &info);
    return {mode_t(info.st_mode & S_IFMT), QFileInfo(path).symLinkTarget()};
}

// Runs `work` on a thread. Should it block on the FIFO at `fifo` (a FIFO opened for reading waits
// for a writer), writers are let in until it finishes, and the result says it blocked.
bool blocks(const QString& fifo, const std::function<void()>& work)
{
    std::future<void> done = std::async(std::launch::async, work);
    if (done.wait_for(std::chrono::seconds(10)) == std::future_status::ready) return false;
    while (done.wait_for(std::chrono::milliseconds(5)) != std::future_status::ready) {
        const int fd = ::open(QFile::encodeName(fifo).constData(), O_WRONLY | O_NONBLOCK);
        if (fd >= 0) ::close(fd);
    }
    return true;
}

class NotRegularFile : public SettingsStorage, public ::testing::WithParamInterface<EntryCase> {};

TEST_P(NotRegularFile, ReadsAsMissingIsNeverWrittenAndIsReportedOnce)
{
    QDir().mkpath(folder());
    GetParam().make(settingsPath(), scratch());
    const Entry before = entryAt(settingsPath());

    StderrCapture errors;
    const auto work = [this] {
        getToolSettingsFile();
        readSettingsFile(gblSettingsSection, gblSettingsFile);
        validateInputs();
        for (int i = 0; i < 3; ++i) {
            gblOpacity = get("opacity");
            put("unhide", QStringLiteral("true"));
        }
    };
    const QString fifo =
        GetParam().fifo ? QFileInfo(settingsPath()).canonicalFilePath() : QString();
    ASSERT_FALSE(GetParam().fifo && blocks(fifo, work)) << "the program waited on a FIFO";
    if (!GetParam().fifo) work();
    const QByteArray reported = errors.text();

    EXPECT_EQ(gblOpacity, "") << "nothing is read from it";
    EXPECT_EQ(gblGaugeSize, "25") << "the settings keep their defaults";
    EXPECT_TRUE(fake().messageBoxes.isEmpty());
    EXPECT_TRUE(entryAt(settingsPath()) == before) << "the entry was replaced";
    EXPECT_EQ(strays(folder()), QStringList());
    EXPECT_EQ(reported.count("Zavozi: the settings file"), 1) << reported.toStdString();
    EXPECT_TRUE(reported.contains(QFile::encodeName(settingsPath()))) << reported.toStdString();
}

const EntryCase kNotRegularFiles[] = {
    {"FIFO", makeFifo, true},
    {"link to a FIFO", makeLinkToFifo, true},
    {"link to an endless device", makeLinkToZero, false},
    {"link to nothing", makeDanglingLink, false},
    {"folder", makeFolder, false},
};

INSTANTIATE_TEST_SUITE_P(Kinds, NotRegularFile, ::testing::ValuesIn(kNotRegularFiles),
                         caseName<EntryCase>);

// A write whose resulting bytes equal the file's: it is not written at all. The file's times are
// set into the past first, so that any rewrite shows in them however coarse the clock.
struct SameTextCase {
    const char* name;
    QByteArray file;
    const char* key;
    std::optional<QString> value;
    bool rewritten;
};

class SameText : public SettingsStorage, public ::testing::WithParamInterface<SameTextCase> {};

TEST_P(SameText, IsNotWrittenWhileAChangeIs)
{
    const SameTextCase& write = GetParam();
    writeSettings(write.file);
    const struct timespec past[2] = {{1600000000, 0}, {1600000000, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(settingsPath()).constData(), past, 0), 0);
    FileStamp before, after;
    ASSERT_EQ(probeSettingsFile(settingsPath(), &before), FileKind::Regular);

    InjectedFaults steps;
    put(write.key, write.value);
    ASSERT_EQ(probeSettingsFile(settingsPath(), &after), FileKind::Regular);
    EXPECT_EQ(strays(folder()), QStringList());
    if (!write.rewritten) {
        EXPECT_EQ(readSettings(), write.file);
        EXPECT_TRUE(after == before) << "inode, size or times changed";
        EXPECT_EQ(steps.count(StorageStep::CreateTemp), 0);
        EXPECT_EQ(steps.count(StorageStep::Sync), 0);
        EXPECT_EQ(steps.count(StorageStep::Rename), 0);
    } else {
        EXPECT_NE(readSettings(), write.file);
        EXPECT_NE(after.inode, before.inode);
        EXPECT_NE(after.modifiedSeconds, before.modifiedSeconds);
        EXPECT_EQ(steps.count(StorageStep::Sync), 1);
        EXPECT_EQ(get(write.key), write.value.value_or(QString()));
    }
}

// clang-format off
const SameTextCase kSameTextCases[] = {
    {"same value",                        kOld, "opacity", QStringLiteral("40"), false},
    {"same value, key in another case",   kOld, "OPACITY", QStringLiteral("40"), false},
    {"deleting a key that is not there",  kOld, "unhide",  std::nullopt,         false},
    {"same value, LF line ends",          "[Software\\Zavozi]\nopacity=40\n", "opacity", QStringLiteral("40"), false},
    {"same value, last line without end", "[Software\\Zavozi]\r\nopacity=40", "opacity", QStringLiteral("40"), false},
    {"same value in Windows-1252",        "[Software\\Zavozi]\r\nprefsFont=Fran\xE7ois\r\n", "prefsFont", QStringLiteral("François"), false},
    {"same value in UTF-16",              QByteArray("\xFF\xFE[\0S\0o\0f\0t\0w\0a\0r\0e\0\\\0Z\0a\0v\0o\0z\0i\0]\0\r\0\n\0x\0=\0\xE9\0\r\0\n\0", 50), "x", QStringLiteral("é"), false},
    {"another value of the same length",  kOld, "opacity", QStringLiteral("41"), true},
    {"same value in another case",        "[Software\\Zavozi]\r\nunhide=true\r\n", "unhide", QStringLiteral("True"), true},
    {"read the same, written otherwise",  "[Software\\Zavozi]\r\nopacity = \"40\"\r\n", "opacity", QStringLiteral("40"), true},
    {"a new key",                         kOld, "unhide",  QStringLiteral("true"), true},
    {"deleting a key that is there",      kOld, "opacity", std::nullopt,         true},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Writes, SameText, ::testing::ValuesIn(kSameTextCases),
                         caseName<SameTextCase>);

TEST_F(SettingsStorage, ReplacingAFileWithItsOwnBytesLeavesItAlone)
{
    // Whoever writes the file, through a link to it too: the link's target is compared.
    writeSettings(kOld);
    const QString link = scratch() + QStringLiteral("/linked.ini");
    ASSERT_TRUE(QFile::link(settingsPath(), link));
    const struct timespec past[2] = {{1600000000, 0}, {1600000000, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(settingsPath()).constData(), past, 0), 0);
    FileStamp before, after;
    ASSERT_EQ(probeSettingsFile(settingsPath(), &before), FileKind::Regular);

    InjectedFaults steps;
    EXPECT_TRUE(replaceSettingsBytes(settingsPath(), kOld));
    EXPECT_TRUE(replaceSettingsBytes(link, kOld));
    ASSERT_EQ(probeSettingsFile(settingsPath(), &after), FileKind::Regular);
    EXPECT_TRUE(after == before) << "inode, size or times changed";
    EXPECT_EQ(steps.count(StorageStep::CreateTemp), 0);

    // Equal sizes are no proof: the last byte differs.
    QByteArray changed = kOld;
    changed[changed.size() - 3] = '1';
    EXPECT_TRUE(replaceSettingsBytes(link, changed));
    EXPECT_EQ(readSettings(), changed);
    EXPECT_TRUE(QFileInfo(link).isSymLink());
}

} // namespace

namespace {

// Whatever umask the session left, what start-up and writes create is the user's alone: the
// settings folder, the file, its lock and the temporary file that becomes a new file. A mask
// that takes the owner's own bits must not leave a file the next start cannot write.
TEST_F(SettingsStorage, NewSettingsFilesAreTheUsersAloneWhateverTheUmask)
{
    for (const mode_t mask : {mode_t(0), mode_t(022), mode_t(0277)}) {
        SCOPED_TRACE(mask);
        QDir(folder()).removeRecursively();
        {
            const ScopedUmask scoped(mask);
            getToolSettingsFile();
            put("opacity", QStringLiteral("40"));
            ASSERT_TRUE(replaceSettingsBytes(folder() + QStringLiteral("/new.ini"), kOld));
        }
        EXPECT_EQ(modeAt(QFile::encodeName(folder())), 0700);
        EXPECT_EQ(modeAt(QFile::encodeName(settingsPath())), 0600);
        EXPECT_EQ(modeAt(QFile::encodeName(settingsPath() + QStringLiteral(".lock"))), 0600);
        EXPECT_EQ(modeAt(QFile::encodeName(folder() + QStringLiteral("/new.ini"))), 0600);
        EXPECT_EQ(get("opacity"), "40");
    }
}

// A mode the user gave the file, the folder or the lock stays through start-up and writes.
TEST_F(SettingsStorage, ExistingSettingsFilesKeepTheirModes)
{
    const ScopedUmask scoped(0);
    writeSettings(kOld);
    const QByteArray lock = QFile::encodeName(settingsPath() + QStringLiteral(".lock"));
    ::close(::open(lock.constData(), O_WRONLY | O_CREAT, 0640));
    ASSERT_EQ(::chmod(QFile::encodeName(folder()).constData(), 0750), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(settingsPath()).constData(), 0644), 0);
    ASSERT_EQ(::chmod(lock.constData(), 0640), 0);

    getToolSettingsFile();
    put("opacity", QStringLiteral("55"));
    EXPECT_EQ(get("opacity"), "55") << "the file was replaced";
    EXPECT_EQ(modeAt(QFile::encodeName(folder())), 0750);
    EXPECT_EQ(modeAt(QFile::encodeName(settingsPath())), 0644);
    EXPECT_EQ(modeAt(lock), 0640);
}

// Missing parents of a private folder are private too; a folder that is there is left alone.
TEST_F(SettingsStorage, PrivateFoldersAreMadeWholeAndLeaveExistingOnes)
{
    const ScopedUmask scoped(0);
    const QString existing = scratch() + QStringLiteral("/open");
    ASSERT_TRUE(QDir().mkdir(existing));
    ASSERT_EQ(::chmod(QFile::encodeName(existing).constData(), 0755), 0);
    ASSERT_TRUE(makePrivateFolder(existing + QStringLiteral("/a/b/")));
    EXPECT_EQ(modeAt(QFile::encodeName(existing)), 0755);
    EXPECT_EQ(modeAt(QFile::encodeName(existing + QStringLiteral("/a"))), 0700);
    EXPECT_EQ(modeAt(QFile::encodeName(existing + QStringLiteral("/a/b"))), 0700);
    EXPECT_TRUE(makePrivateFolder(existing + QStringLiteral("/a/b"))) << "there already";
    writeSettings(kOld);
    EXPECT_FALSE(makePrivateFolder(settingsPath() + QStringLiteral("/below a file")));
}

// Sets a file's (or a link's own) modification time this many seconds back.
void age(const QByteArray& path, int seconds)
{
    const timespec back{::time(nullptr) - seconds, 0};
    const timespec times[2] = {back, back};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.constData(), times, AT_SYMLINK_NOFOLLOW), 0)
        << path.constData();
}

// A write killed between its temporary file and the rename leaves that file; start-up removes
// it, and only it: never another copy's write in flight, a link, a folder, another file's or
// another user's temporary file, or a name that merely looks alike.
TEST_F(SettingsStorage, LeftoverTemporariesOfOursAreRemovedAndNothingElse)
{
    writeSettings(kOld);
    const QByteArray dir = QFile::encodeName(folder()) + '/';
    const QByteArray elsewhere = QFile::encodeName(scratch()) + "/target";
    const auto file = [](const QByteArray& path) {
        ::close(::open(path.constData(), O_WRONLY | O_CREAT, 0600));
    };
    const int stale = int(kLeftoverTemporarySeconds) + 60;
    const bool root = ::geteuid() == 0;
    const struct {
        const char* name;
        std::function<void(const QByteArray&)> make;
        int ageSeconds;
        bool removed;
    } cases[] = {
        {"settings.ini.new-1z141z3", file, stale, true},
        {"settings.ini.new-0", file, stale, true},
        {"settings.ini.new-abc12", file, 60, false}, // a write in flight in another copy
        {"settings.ini.new-link1",
         [&](const QByteArray& path) {
             file(elsewhere);
             ASSERT_EQ(::symlink(elsewhere.constData(), path.constData()), 0);
         },
         stale, false},
        {"settings.ini.new-dir1",
         [](const QByteArray& path) { ASSERT_EQ(::mkdir(path.constData(), 0700), 0); }, stale,
         false},
        {"settings.ini.new-other",
         [&](const QByteArray& path) {
             file(path);
             if (root) {
                 ASSERT_EQ(::chown(path.constData(), 65534, 65534), 0);
             }
         },
         stale, !root},
        {"settings.ini.new-ABC", file, stale, false},
        {"settings.ini.new-", file, stale, false},
        {"settings.ini.new-12345678", file, stale, false},
        {"settings.ini.new-ab.c", file, stale, false},
        {"settings.ini.bak", file, stale, false},
        {"other.ini.new-abc", file, stale, false},
        {"xsettings.ini.new-abc", file, stale, false},
    };
    for (const auto& c : cases) {
        c.make(dir + c.name);
        age(dir + c.name, c.ageSeconds);
    }
    age(elsewhere, stale);

    removeLeftoverTemporaries(settingsPath());

    for (const auto& c : cases) EXPECT_EQ(modeAt(dir + c.name) == -1, c.removed) << c.name;
    EXPECT_NE(modeAt(elsewhere), -1) << "a link's target is not ours";
    EXPECT_EQ(readSettings(), kOld);
}

// The names the writer gives its temporary files are those the clean-up knows as its own.
TEST(SettingsTemporaryNames, EveryNameTheWriterGivesIsKnownAsOurs)
{
    for (int i = 0; i < 1000; ++i) {
        const QByteArray name = temporaryNameFor("settings.ini");
        ASSERT_TRUE(isTemporaryNameOf(name, "settings.ini")) << name.constData();
        ASSERT_FALSE(isTemporaryNameOf(name, "settings.in")) << name.constData();
    }
}

} // namespace
