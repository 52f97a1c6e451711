#pragma once
// The settings file's text rules, on the file's bytes: one section per [name] header, key=value
// lines, names compared without regard to ASCII letter case, the first of duplicate keys and
// sections counts. Any bytes at all are accepted; nothing here touches the file system.

#include <QByteArray>
#include <QByteArrayView>

#include <optional>

// The value of `key` in `section` with blanks around it and one pair of enclosing single or
// double quotes removed, cut at a NUL byte; nullopt when the section or key is missing.
std::optional<QByteArray> iniLookup(QByteArrayView content, QByteArrayView section,
                                    QByteArrayView key);

// The content with `key` set to `value` in `section`, or its line removed when `value` is
// nullopt. An existing key keeps its name as written; a new key goes after the section's last
// line; a missing section is added at the end. Lines are written with CR LF; a leading byte-order
// mark is kept. Returns the content unchanged (same bytes) when there is nothing to do.
QByteArray iniUpdate(QByteArrayView content, QByteArrayView section, QByteArrayView key,
                     const std::optional<QByteArray>& value);
