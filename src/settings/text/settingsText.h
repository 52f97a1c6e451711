#pragma once
// The encodings a settings file comes in. The Windows program writes its 8-bit code page
// (Windows-1252), editors write UTF-8, with or without a byte-order mark, and the system's
// settings API also takes UTF-16 with a byte-order mark. The text rules (iniText.h) work on bytes
// in which line breaks, '=', brackets, blanks and quotes are single ASCII bytes: an 8-bit or UTF-8
// file is such text as it stands, and a UTF-16 file is carried as such text without loss and
// turned back into its own encoding when it is written.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>

enum class TextEncoding {
    Bytes,   // UTF-8 or an 8-bit code page, told apart value by value
    Utf16LE, // with its byte-order mark
    Utf16BE, // with its byte-order mark
};

struct SettingsText {
    TextEncoding encoding = TextEncoding::Bytes;
    // Bytes: the file as it is. UTF-16: the code units after the byte-order mark in UTF-8, an
    // unpaired surrogate as the three bytes UTF-8 would give it, so that any file, even a damaged
    // one, comes back unit for unit.
    QByteArray lines;
    // An odd last byte of a UTF-16 file, which is no code unit; it goes back as it came.
    QByteArray tail;
};

// A file's bytes as text; a leading FF FE or FE FF marks UTF-16.
SettingsText decodeSettingsText(const QByteArray& file);
// The file's bytes for the text, in the encoding it came in.
QByteArray encodeSettingsText(const SettingsText& text);

// A value's text: valid UTF-8 is read as UTF-8, anything else as Windows-1252.
QString textOfValue(QByteArrayView value, TextEncoding encoding);

// A section or key name as the text holds it.
QByteArray bytesOfName(const QString& name, TextEncoding encoding);

// A value as the text holds it; `replaced` is the value it takes the place of, as the file holds
// it. New values go in UTF-8. A value that replaces one in Windows-1252 stays in Windows-1252
// when it can, so that a file of the Windows program keeps one code page and a value written back
// unchanged leaves the file as it was.
QByteArray bytesOfValue(const QString& value, TextEncoding encoding,
                        const std::optional<QByteArray>& replaced);
