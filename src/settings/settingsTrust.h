#pragma once
// Whether the settings in memory came from the settings file. A start-up or reload that could not
// read the file (a folder or FIFO in its place, no access) runs on defaults; once the file is
// back, those defaults must not be written over it. Until the next good reading, a key is written
// only when the program changed it itself: a command, a control the user changed, a drag. A file
// never read is trusted: it holds nothing the program fell back from.

#include <QSet>
#include <QString>

#include <optional>

class SettingsTrust {
public:
    // The whole reading of start-up and reload: `good` tells whether the file was read.
    void noteRead(bool good);

    // The program changed the key: it is written whatever the state.
    void noteChanged(const QString& key);

    // Whether a value merely held in memory (not changed just now) may be written: always after a
    // good reading, after a failed one only for keys the program has changed since.
    bool mayRestate(const QString& key) const;

private:
    // The keys changed since a failed reading, in lower case, as names match without regard to
    // case; none while the settings came from the file.
    std::optional<QSet<QString>> mChangedSinceFailedRead;
};
