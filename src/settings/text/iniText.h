#pragma once
// The settings file's text rules, on the file's bytes: one section per [name] header, key=value
// lines, names compared without regard to ASCII letter case, the first of duplicate keys and
// sections counts. Any bytes at all are accepted; nothing here touches the file system.

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

#include <optional>

// The value of `key` in `section` with blanks around it and one pair of enclosing single or
// double quotes removed, cut at a NUL byte; nullopt when the section or key is missing.
std::optional<QByteArray> iniLookup(QByteArrayView content, QByteArrayView section,
                                    QByteArrayView key);

// The content with `key` set to `value` in `section`, or its line removed when `value` is
// nullopt. An existing key keeps its name as written; a new key goes after the section's last
// line; a missing section is added at the end. Only the changed line differs: every other line
// keeps its bytes, line end included, as does a leading byte-order mark. A replaced line keeps its
// line end; added lines end as the file's first line does (CR LF for an empty file or a first line
// without an end), and a last line without an end gets one before a line is added after it.
// Returns the content unchanged (same bytes) when there is nothing to do.
QByteArray iniUpdate(QByteArrayView content, QByteArrayView section, QByteArrayView key,
                     const std::optional<QByteArray>& value);

// One key of a change made to many keys at once: its value, or nullopt to remove its line.
struct IniChange {
    QByteArrayView key;
    std::optional<QByteArray> value;
};

// The values of `keys` in `section`, in their order, as iniLookup finds each, from one walk over
// the text.
QList<std::optional<QByteArray>> iniLookupAll(QByteArrayView content, QByteArrayView section,
                                              const QList<QByteArrayView>& keys);

// iniUpdate for many keys in one walk and one copy of the text, whatever its size. The keys are
// distinct (names compared as the file does). The result is that of the removals made first and
// then the other changes one by one, in order: keys added follow the section's last line that
// stays.
QByteArray iniUpdateAll(QByteArrayView content, QByteArrayView section,
                        const QList<IniChange>& changes);

// Whether two of the keys are the same name to the file.
bool iniKeysRepeat(const QList<QByteArrayView>& keys);
