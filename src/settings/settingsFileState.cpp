#include "settings/settingsFileState.h"

#include "core/errorReport.h"
#include "platform/systemPath.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <map>
#include <memory>

namespace {

// Reported as the settings routines they stand behind.
constexpr ErrorUnit kUnit{"modSettings"};

struct Registry {
    QMutex lock;
    std::map<QString, std::unique_ptr<SettingsFileState>> files;
    QList<SettingsFileState*> withPending; // files whose writes wait for the timer
    // The file whose folder is watched. The program has one settings file; should it look at
    // another, that one's folder is watched instead, so a process holds one watch however many
    // files it has looked at.
    SettingsFileState* watched = nullptr;
    // Open OneSettingsReadings; they are opened on the interface thread.
    std::atomic<int> readingDepth = 0;
};

Registry& registry()
{
    static Registry state;
    return state;
}

// The single-shot timer that makes the pending writes once changes stop; null without an
// application. It lives as long as the application, which also flushes when about to quit.
QTimer* pendingTimer()
{
    static QPointer<QTimer> timer;
    if (timer) return timer;
    QCoreApplication* application = QCoreApplication::instance();
    if (!application || QThread::currentThread() != application->thread()) return nullptr;
    timer = new QTimer(application);
    timer->setSingleShot(true);
    timer->setInterval(kSettingWriteDelayMs);
    QObject::connect(timer, &QTimer::timeout, [] { SettingsFileState::flushPending(); });
    QObject::connect(application, &QCoreApplication::aboutToQuit, timer,
                     [] { SettingsFileState::flushPending(); });
    return timer;
}

} // namespace

SettingsFileState::SettingsFileState(const QString& name) : mName(name) {}

SettingsFileState& SettingsFileState::named(const QString& file)
{
    const QString name = QString(file).replace(QLatin1Char('\\'), QLatin1Char('/'));
    Registry& state = registry();
    const QMutexLocker locked(&state.lock);
    std::unique_ptr<SettingsFileState>& found = state.files[name];
    if (!found) found.reset(new SettingsFileState(name));
    return *found;
}

void SettingsFileState::remember(SettingsDocument document)
{
    // Keys seen held stay so for as long as the file stays the version they were seen in.
    const bool sameVersion =
        mLast && mLasting && stampTellsVersion(document) && document.stamp == mLast->stamp;
    if (!sameVersion) mHeld.reset();
    mLasting = stampTellsVersion(document);
    mValidated = mLasting;
    mLast = std::move(document);
}

void SettingsFileState::forgetLocked()
{
    mLast.reset();
    mLasting = false;
    mValidated = false;
    mShared = false;
    mHeld.reset();
}

void SettingsFileState::forgetDocument()
{
    const QMutexLocker locked(&mLock);
    forgetLocked();
}

void SettingsFileState::noteRead(bool good)
{
    const QMutexLocker locked(&mLock);
    mTrust.noteRead(good);
}

SettingsDocument SettingsFileState::document()
{
    // A read gives what this process last asked to write.
    flushPending();
    {
        const QMutexLocker locked(&mLock);
        if (mShared && mLast) return *mLast;
    }
    SettingsDocument read = loadSettingsDocument(nativePath(mName));
    const QMutexLocker locked(&mLock);
    remember(read);
    mShared = registry().readingDepth > 0;
    return read;
}

bool SettingsFileState::folderMayHaveChanged()
{
    Registry& state = registry();
    {
        const QMutexLocker locked(&state.lock);
        if (state.watched != this) {
            if (state.watched) state.watched->mFolder.reset();
            state.watched = this;
        }
    }
    if (!mFolder) mFolder.emplace();
    const bool changed = mFolder->fileMayHaveChanged(mName);
    if (changed) {
        const QMutexLocker locked(&mLock);
        mValidated = false;
    }
    return changed;
}

bool SettingsFileState::lastIsCurrent(bool folderChanged, QString* found)
{
    FileStamp last;
    {
        const QMutexLocker locked(&mLock);
        if (!mLast || !mLasting) return false;
        // Nothing changed in the folder since the file was found to be the last document.
        if (!folderChanged && mValidated) return true;
        last = mLast->stamp;
    }
    // A path that names the file as given is its own system path: one stat answers.
    FileStamp now;
    QString path = mName;
    bool regular = probeSettingsFile(path, &now) == FileKind::Regular;
    if (!regular) {
        path = nativePath(mName);
        regular = probeSettingsFile(path, &now) == FileKind::Regular;
    }
    if (regular) *found = path;
    const QMutexLocker locked(&mLock);
    mValidated = regular && mLast && mLasting && mLast->stamp == last && now == last;
    return mValidated;
}

QString SettingsFileState::watchedValue(const QString& section, const QString& key)
{
    // A read gives what this process last asked to write.
    flushPending();
    QString value;
    attempt(kUnit.site("fGetINISetting"), [&] {
        QString path;
        if (lastIsCurrent(folderMayHaveChanged(), &path)) {
            const QMutexLocker locked(&mLock);
            value = documentValue(*mLast, section, key).value_or(QString());
            return;
        }
        if (path.isEmpty()) path = nativePath(mName);
        const SettingsDocument read = loadSettingsDocument(path);
        value = documentValue(read, section, key).value_or(QString());
        // The open reading goes on with the document it read.
        const QMutexLocker locked(&mLock);
        if (!mShared) remember(read);
    });
    return value;
}

bool SettingsFileState::put(const QString& section, const QList<SettingChange>& changes,
                            QString* reason)
{
    return write(section, changes, reason, false);
}

bool SettingsFileState::write(const QString& section, const QList<SettingChange>& changes,
                              QString* reason, bool holding)
{
    // A write asked for earlier comes first, so this one wins over it.
    flushPending();
    QString why;
    bool written = false;
    if (holding) {
        const QMutexLocker locked(&mLock);
        mHeld.reset();
    }
    attempt(kUnit.site("sPutINISettings"), [&] {
        const QString path = nativePath(mName);
        if (path.isEmpty() || !QFileInfo(QFileInfo(path).absolutePath()).isDir()) {
            why = qt_error_string(ENOENT);
            return;
        }

        QList<const SettingChange*> wanted;
        {
            const QMutexLocker locked(&mLock);
            for (const SettingChange& change : changes) {
                if (!change.restated) mTrust.noteChanged(change.key);
                if (!change.restated || mTrust.mayRestate(change.key)) wanted.append(&change);
            }
        }
        if (wanted.isEmpty()) {
            written = true;
            return;
        }

        SettingsWriteResult result = writeSettingsFile(path, section, wanted);
        why = result.reason;
        const bool wholePut = holding && wanted.size() == changes.size();
        const QMutexLocker locked(&mLock);
        switch (result.outcome) {
        case SettingsWriteResult::Failed: break;
        case SettingsWriteResult::FailedReplacing: forgetLocked(); break;
        case SettingsWriteResult::Unchanged:
            written = true;
            // The open reading goes on with the document it read.
            if (mShared) break;
            remember(std::move(result.document));
            if (wholePut) mHeld = HeldPut{section, changes};
            break;
        case SettingsWriteResult::Replaced:
            written = true;
            mHeld.reset();
            mLast = std::move(result.document);
            mLasting = result.stamped;
            // The write shows in the folder's watch; the next look finds it by its stamp.
            mValidated = false;
            mShared = registry().readingDepth > 0;
            if (wholePut && result.stamped) mHeld = HeldPut{section, changes};
            break;
        }
    });
    if (reason) *reason = why;
    return written;
}

void SettingsFileState::putOrReport(const QString& section, const QString& key,
                                    const std::optional<QString>& value)
{
    QString reason;
    if (put(section, {SettingChange{key, value}}, &reason)) return;
    // Commands write as they go, a wheel notch at a time: a box for each would be worse than the
    // lost key. Said once per file and reason, where a terminal or the session's log sees it.
    {
        const QMutexLocker locked(&mLock);
        if (mToldReasons.contains(reason)) return;
        mToldReasons.insert(reason);
    }
    std::fprintf(stderr, "Zavozi: a setting could not be saved to %s: %s.\n",
                 QFile::encodeName(nativePath(mName)).constData(),
                 reason.toLocal8Bit().constData());
    std::fflush(stderr);
}

bool SettingsFileState::hold(const QString& section, const QList<SettingChange>& changes)
{
    bool held = false;
    attempt(kUnit.site("sPutINISettings"), [&] {
        // What changes in the folder from now on is told at the next put.
        const bool folderChanged = folderMayHaveChanged();
        {
            const QMutexLocker locked(&mLock);
            if (!mHeld || mHeld->section != section || mHeld->changes != changes) return;
        }
        QString path;
        held = lastIsCurrent(folderChanged, &path);
        // A change the program made counts as made, whether or not the file needed it.
        if (held) {
            const QMutexLocker locked(&mLock);
            for (const SettingChange& change : changes)
                if (!change.restated) mTrust.noteChanged(change.key);
        }
    });
    if (held) return true;

    const bool written = write(section, changes, nullptr, true);
    bool holding = false;
    {
        const QMutexLocker locked(&mLock);
        holding = mHeld.has_value();
    }
    if (holding) {
        // The write itself shows in the folder's watch: told now, it is not taken for a change at
        // the next put, which then needs no look at the file. A change made by somebody else
        // since the write is seen all the same: the file is looked at once more, after the
        // watch was read, and anything later shows in the watch.
        folderMayHaveChanged();
        QString path;
        if (!lastIsCurrent(true, &path)) {
            const QMutexLocker locked(&mLock);
            mHeld.reset();
        }
    }
    return written;
}

void SettingsFileState::putSoon(const QString& section, const QString& key, const QString& value)
{
    QTimer* timer = pendingTimer();
    if (!timer) {
        putOrReport(section, key, value);
        return;
    }
    {
        const QMutexLocker locked(&mLock);
        mPending.removeIf([&](const PendingWrite& write) {
            return write.key == key && write.section == section;
        });
        mPending.append({section, key, value});
    }
    {
        Registry& state = registry();
        const QMutexLocker locked(&state.lock);
        if (!state.withPending.contains(this)) state.withPending.append(this);
    }
    timer->start();
}

void SettingsFileState::flushPending()
{
    // Taken whole, so a write made here (which flushes first) finds none.
    QList<SettingsFileState*> files;
    {
        Registry& state = registry();
        const QMutexLocker locked(&state.lock);
        if (state.withPending.isEmpty()) return;
        files.swap(state.withPending);
    }
    for (SettingsFileState* file : files) {
        QList<PendingWrite> writes;
        {
            const QMutexLocker locked(&file->mLock);
            writes.swap(file->mPending);
        }
        for (const PendingWrite& write : writes)
            file->putOrReport(write.section, write.key, write.value);
    }
}

bool SettingsFileState::writesPending()
{
    Registry& state = registry();
    const QMutexLocker locked(&state.lock);
    return !state.withPending.isEmpty();
}

OneSettingsReading::OneSettingsReading()
{
    ++registry().readingDepth;
}

OneSettingsReading::~OneSettingsReading()
{
    Registry& state = registry();
    if (--state.readingDepth > 0) return;
    const QMutexLocker locked(&state.lock);
    for (const auto& [name, file] : state.files) {
        const QMutexLocker fileLocked(&file->mLock);
        file->mShared = false;
    }
}
