// What reading and writing the settings file costs next to plain file input and output, on a
// file that holds the whole settings vocabulary. Start-up reads every key once and each change in
// the preferences writes one key, so these two paths are the ones a user waits for. The settings
// timer looks at the file every six seconds for as long as the widget runs, so its tick is measured
// on files far larger than settings should ever be. A Save of the preferences writes every key it
// holds as one change; it is measured on a grown file, with the text work alone beside it, made
// once for all the keys and, as a Save once made it, once per key.

#include "app/frmTimer.h"
#include "app/modMain.h"
#include "core/globals.h"
#include "fakePlatform.h"
#include "fullSettings.h"
#include "platform/systemPath.h"
#include "prefs/binding/storedPreferences.h"
#include "settings/settingsFile.h"
#include "settings/settingsKeys.h"
#include "settings/text/iniText.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSaveFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

// The fake's folder outlives every benchmark; the platform owns the fake.
QTemporaryDir* gTemp = nullptr;
FakePlatform* gFake = nullptr;

QString nativeSettingsFile()
{
    return nativePath(gblSettingsFile);
}

[[noreturn]] void fail(const char* what)
{
    std::fprintf(stderr, "settingsBench: %s\n", what);
    std::exit(1);
}

// Writes every key through the program's own writer, so the file has the program's layout.
void prepareSettingsFile()
{
    auto fake = std::make_unique<FakePlatform>();
    fake->appDataFolder = gTemp->path();
    gFake = fake.get();
    installPlatform(std::move(fake));
    initialiseGlobalVars();
    getToolSettingsFile();
    writeEveryKey();
    readSettingsFile(gblSettingsSection, gblSettingsFile);
    std::fprintf(stderr, "settings file: %d keys, %lld bytes\n", int(settingKeys().size()),
                 static_cast<long long>(QFileInfo(nativeSettingsFile()).size()));
    if (gblGaugeSize != QLatin1String("25") ||
        gblOpenFile != realisticSettingValues().value(QStringLiteral("openFile")))
        fail("the settings file does not read back; the numbers would measure a failing path");
}

// (a) Start-up's read of the whole vocabulary.
void readSettings(benchmark::State& state)
{
    for (auto _ : state) readSettingsFile(gblSettingsSection, gblSettingsFile);
}

// (b) The floor for (a): the file's bytes, read once.
void readBytes(benchmark::State& state)
{
    const QString path = nativeSettingsFile();
    for (auto _ : state) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) fail("cannot open the settings file");
        QByteArray bytes = file.readAll();
        benchmark::DoNotOptimize(bytes.data());
        file.close();
    }
}

// One key as start-up reads it, to tell the per-key cost from the number of keys.
void readOneSetting(benchmark::State& state)
{
    const QString key = QStringLiteral("gaugeSize");
    for (auto _ : state) {
        QString value = fGetINISetting(gblSettingsSection, key, gblSettingsFile);
        benchmark::DoNotOptimize(value.constData());
    }
}

// (c) One change from the preferences; two values alternate so every write really changes the
// file.
void putSetting(benchmark::State& state)
{
    const QString key = QStringLiteral("gaugeSize");
    const QString values[] = {QStringLiteral("26"), QStringLiteral("25")};
    int turn = 0;
    for (auto _ : state) {
        sPutINISetting(gblSettingsSection, key, values[turn], gblSettingsFile);
        turn ^= 1;
    }
}

QByteArray settingsBytes()
{
    QFile file(nativeSettingsFile());
    if (!file.open(QIODevice::ReadOnly)) fail("cannot open the settings file");
    return file.readAll();
}

// (d) The floor for (c): the same bytes written in place.
void writeBytes(benchmark::State& state)
{
    const QByteArray bytes = settingsBytes();
    const QString path = gTemp->filePath(QStringLiteral("plain.ini"));
    for (auto _ : state) {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) fail("cannot write plain.ini");
        file.write(bytes);
        file.close();
    }
}

// (d') The closer floor for (c): the same bytes written to a temporary file, flushed to disk and
// renamed into place, as the settings writer does, without the lock and the read.
void saveBytes(benchmark::State& state)
{
    const QByteArray bytes = settingsBytes();
    const QString path = gTemp->filePath(QStringLiteral("saved.ini"));
    for (auto _ : state) {
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly)) fail("cannot write saved.ini");
        file.write(bytes);
        if (!file.commit()) fail("cannot commit saved.ini");
    }
}

// The text work alone, without any file access.
void lookupInMemory(benchmark::State& state)
{
    const QByteArray bytes = settingsBytes();
    for (auto _ : state) {
        auto value = iniLookup(bytes, "Software\\Zavozi", "ignoreMouse");
        benchmark::DoNotOptimize(value);
    }
}

void updateInMemory(benchmark::State& state)
{
    const QByteArray bytes = settingsBytes();
    const QByteArray value("26");
    for (auto _ : state) {
        QByteArray updated = iniUpdate(bytes, "Software\\Zavozi", "gaugeSize", value);
        benchmark::DoNotOptimize(updated.data());
    }
}

// The settings file followed by a long tail of comment lines, as a runaway tool might leave it.
QString grownSettingsFile(const char* name, qint64 size)
{
    const QString path = gTemp->filePath(QString::fromLatin1(name));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        fail("cannot write a grown settings file");
    QByteArray block = settingsBytes();
    const QByteArray line = "; " + QByteArray(76, 'x') + "\r\n";
    while (block.size() < 1024 * 1024) block += line;
    for (qint64 written = 0; written < size; written += block.size())
        if (file.write(block.constData(), qMin<qint64>(block.size(), size - written)) < 0)
            fail("cannot write a grown settings file");
    return path;
}

// Runs with gblSettingsFile pointing at `path`, as if the program's own file had grown.
template <class Body>
void withSettingsFile(const QString& path, Body body)
{
    const QString own = gblSettingsFile;
    gblSettingsFile = path;
    body();
    gblSettingsFile = own;
}

// (e) A tick of the settings timer when the file has not changed since the last tick.
void timerTick(benchmark::State& state, qint64 size)
{
    const QString path = grownSettingsFile("grown.ini", size);
    withSettingsFile(path, [&] {
        gblFrmTimer->settingsTimer_Timer(); // the first look reads what it can
        for (auto _ : state) gblFrmTimer->settingsTimer_Timer();
    });
    QFile::remove(path);
}

// (f) Start-up's read of the whole vocabulary from a file grown to 15 MB, still under the bound.
void readGrownSettings(benchmark::State& state)
{
    const QString path = grownSettingsFile("grown.ini", 15 * 1024 * 1024);
    withSettingsFile(path, [&] {
        for (auto _ : state) readSettingsFile(gblSettingsSection, gblSettingsFile);
    });
    QFile::remove(path);
}

// The keys a Save writes, with their values in memory; `turn` changes one of them, so every
// Save really replaces the file.
QList<SettingChange> saveChanges(int turn)
{
    QList<SettingChange> changes;
    for (const char* key : savedKeys()) {
        const QString* global = settingKey(key).global;
        changes.append({QString::fromLatin1(key), *global, false});
    }
    changes.front().value = QString::number(turn);
    return changes;
}

// (g) A Save of the preferences to a settings file grown to 13 MB.
void saveGrownSettings(benchmark::State& state)
{
    const QString path = grownSettingsFile("grownSave.ini", 13 * 1024 * 1024);
    withSettingsFile(path, [&] {
        int turn = 0;
        for (auto _ : state) {
            QString reason;
            if (!sPutINISettings(gblSettingsSection, saveChanges(turn), gblSettingsFile, &reason))
                fail(qPrintable(QStringLiteral("a Save failed: ") + reason));
            turn ^= 1;
        }
    });
    QFile::remove(path);
}

// The text of a Save alone, on the 13 MB file's bytes: every key set in one walk and one copy.
QList<QByteArray> saveKeys()
{
    QList<QByteArray> keys;
    for (const char* key : savedKeys()) keys.append(QByteArray(key));
    return keys;
}

QByteArray grownBytes()
{
    const QString path = grownSettingsFile("grownText.ini", 13 * 1024 * 1024);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) fail("cannot read the grown settings file");
    QByteArray bytes = file.readAll();
    file.close();
    QFile::remove(path);
    return bytes;
}

void saveTextOnce(benchmark::State& state)
{
    const QByteArray bytes = grownBytes();
    const QList<QByteArray> keys = saveKeys();
    for (auto _ : state) {
        QList<IniChange> changes;
        for (const QByteArray& key : keys) changes.append({key, QByteArray("26")});
        QByteArray updated = iniUpdateAll(bytes, "Software\\Zavozi", changes);
        benchmark::DoNotOptimize(updated.data());
    }
}

// The same text made as a Save made it before: the whole text copied again for every key.
void saveTextPerKey(benchmark::State& state)
{
    const QByteArray bytes = grownBytes();
    const QList<QByteArray> keys = saveKeys();
    for (auto _ : state) {
        QByteArray updated = bytes;
        for (const QByteArray& key : keys) {
            auto replaced = iniLookup(updated, "Software\\Zavozi", key);
            benchmark::DoNotOptimize(replaced);
            updated = iniUpdate(updated, "Software\\Zavozi", key, QByteArray("26"));
        }
        benchmark::DoNotOptimize(updated.data());
    }
}

void registerAll()
{
    const auto timed = [](const char* name, void (*run)(benchmark::State&)) {
        benchmark::RegisterBenchmark(name, run)
            ->Unit(benchmark::kMicrosecond)
            ->Repetitions(10)
            ->ReportAggregatesOnly(true);
    };
    timed("a_readSettingsFile", readSettings);
    timed("b_QFile_readAll", readBytes);
    timed("a1_fGetINISetting_one_key", readOneSetting);
    timed("c_sPutINISetting", putSetting);
    timed("d_QFile_write", writeBytes);
    timed("d2_QSaveFile_commit", saveBytes);
    timed("iniLookup_in_memory", lookupInMemory);
    timed("iniUpdate_in_memory", updateInMemory);
    benchmark::RegisterBenchmark("e_settingsTimer_tick_unchanged_100MB", timerTick,
                                 100ll * 1024 * 1024)
        ->Unit(benchmark::kMicrosecond)
        ->Repetitions(5)
        ->ReportAggregatesOnly(true);
    benchmark::RegisterBenchmark("e2_settingsTimer_tick_unchanged_15MB", timerTick,
                                 15ll * 1024 * 1024)
        ->Unit(benchmark::kMicrosecond)
        ->Repetitions(5)
        ->ReportAggregatesOnly(true);
    const struct {
        const char* name;
        void (*run)(benchmark::State&);
    } saves[] = {{"g_Save_13MB", saveGrownSettings},
                 {"g1_Save_text_once_13MB", saveTextOnce},
                 {"g2_Save_text_per_key_13MB", saveTextPerKey}};
    for (const auto& save : saves)
        benchmark::RegisterBenchmark(save.name, save.run)
            ->Unit(benchmark::kMillisecond)
            ->Repetitions(5)
            ->ReportAggregatesOnly(true);
    benchmark::RegisterBenchmark("f_readSettingsFile_15MB", readGrownSettings)
        ->Unit(benchmark::kMillisecond)
        ->Repetitions(5)
        ->ReportAggregatesOnly(true);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir temp;
    if (!temp.isValid()) fail("no temporary folder");
    gTemp = &temp;
    prepareSettingsFile();

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    registerAll();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    // Any failure inside the routines shows an error box; the fake keeps them.
    if (!gFake->messageBoxes.isEmpty()) {
        std::fprintf(stderr, "settingsBench: %s\n", qPrintable(gFake->messageBoxes.front().text));
        return 1;
    }
    return 0;
}
