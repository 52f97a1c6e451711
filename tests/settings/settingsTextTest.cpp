// Settings files in the encodings the system's settings API takes: the Windows program's 8-bit
// code page, UTF-8 with or without a byte-order mark, and UTF-16 with one.

#include "settings/settingsFile.h"
#include "settings/text/settingsText.h"
#include "testSupport.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace {

// The section every test reads and writes; the backslash belongs to the section name and matches
// the header line in the literal files below.
const QString kSection = QStringLiteral("Software\\Zavozi");

// Each helper goes through the program's own settings calls on the fixture's settings.ini, so the
// tests see exactly what the program reads and writes; keys are plain ASCII literals, hence
// Latin-1.
class SettingsEncoding : public ZavoziTest {
protected:
    void put(const char* key, const std::optional<QString>& value)
    {
        // Passing std::nullopt removes the key and its whole line, as the UTF-16 test shows when
        // openFile disappears from the expected file.
        sPutINISetting(kSection, QString::fromLatin1(key), value, settingsPath());
    }
    QString get(const char* key)
    {
        return fGetINISetting(kSection, QString::fromLatin1(key), settingsPath());
    }
};

// As the Windows program saves it: Windows-1252, CR LF.
const QByteArray kWindowsFile = "[Software\\Zavozi]\r\n"
                                "openFile=C:\\Users\\Jos\xE9\\notes.txt\r\n"
                                "prefsFont=Fran\xE7ois Sans\r\n"
                                "dblClickCommand=\x80 \x84quoted\x93 \x99\r\n";

// dblClickCommand holds bytes from 0x80 to 0x9F, where Latin-1 has only control characters, so
// this check fails unless the code page itself decodes the file.
TEST_F(SettingsEncoding, WindowsCodePageValuesReadAsTheirCharacters)
{
    writeSettings(kWindowsFile);
    EXPECT_EQ(get("openFile"), QStringLiteral("C:\\Users\\José\\notes.txt"));
    EXPECT_EQ(get("prefsFont"), QStringLiteral("François Sans"));
    EXPECT_EQ(get("dblClickCommand"), QStringLiteral("€ „quoted“ ™"));
}

// Reading a value and writing it back must leave its bytes unchanged, so re-encoding must turn
// code-page text back into the same code page.
TEST_F(SettingsEncoding, WindowsCodePageFileKeepsItsBytes)
{
    writeSettings(kWindowsFile);
    // What was read goes back unchanged: the file does not change at all.
    put("openFile", get("openFile"));
    put("prefsFont", get("prefsFont"));
    EXPECT_EQ(readSettings(), kWindowsFile);

    // Another key leaves the 8-bit lines as they are.
    put("gaugeSize", QStringLiteral("30"));
    // The new key is appended last with the file's CR LF ending; the earlier lines are compared
    // byte for byte, so nothing was re-encoded.
    EXPECT_EQ(readSettings(), kWindowsFile + "gaugeSize=30\r\n");

    // A value that replaces an 8-bit one stays in the code page where it can, so the Windows
    // program still reads it; one the code page cannot hold goes in UTF-8.
    put("openFile", QStringLiteral("C:\\Users\\Zoë"));
    // Matching from the previous line's CR LF to this one's ensures the whole line is the
    // single-byte form, with nothing left of the old value.
    EXPECT_TRUE(readSettings().contains("\r\nopenFile=C:\\Users\\Zo\xEB\r\n"));
    EXPECT_EQ(get("openFile"), QStringLiteral("C:\\Users\\Zoë"));
    // From here the file mixes encodings line by line, and both kinds must still read back
    // correctly.
    put("prefsFont", QStringLiteral("Шрифт"));
    EXPECT_TRUE(
        readSettings().contains("\r\nprefsFont=\xD0\xA8\xD1\x80\xD0\xB8\xD1\x84\xD1\x82\r\n"));
    EXPECT_EQ(get("prefsFont"), QStringLiteral("Шрифт"));
    // The untouched line keeps its original bytes even after its neighbours changed encoding.
    EXPECT_TRUE(readSettings().contains("dblClickCommand=\x80 \x84quoted\x93 \x99\r\n"));
}

// A key that did not exist before goes in UTF-8 even though these characters would fit the code
// page, unlike the replaced openFile value above.
TEST_F(SettingsEncoding, NewValuesAreWrittenInUtf8)
{
    writeSettings(kWindowsFile);
    put("defaultEditor", QStringLiteral("/home/zoë/édit"));
    // The literal is split so the hex escape ends before "dit"; joined, the d would be read as one
    // more hex digit.
    EXPECT_TRUE(readSettings().endsWith("defaultEditor=/home/zo\xC3\xAB/\xC3\xA9"
                                        "dit\r\n"));
    EXPECT_EQ(get("defaultEditor"), QStringLiteral("/home/zoë/édit"));
}

// name becomes the test-name suffix through caseName; file is both the starting file and the
// expected prefix after a write.
struct Utf8Case {
    const char* name;
    QByteArray file;
};

class Utf8File : public SettingsEncoding, public ::testing::WithParamInterface<Utf8Case> {};

TEST_P(Utf8File, ReadsAndKeepsItsBytes)
{
    writeSettings(GetParam().file);
    EXPECT_EQ(get("openFile"), QStringLiteral("/home/José/Документы"));
    put("gaugeSize", QStringLiteral("30"));
    // The whole file is compared, so appending must keep a byte order mark where there was one and
    // add none where there was not.
    EXPECT_EQ(readSettings(), GetParam().file + "gaugeSize=30\r\n");
}

// The two files differ only in the leading byte order mark.
const Utf8Case kUtf8Files[] = {
    {"without byte order mark",
     "[Software\\Zavozi]\r\nopenFile=/home/Jos\xC3\xA9/\xD0\x94\xD0\xBE\xD0\xBA\xD1\x83\xD0\xBC\xD0\xB5\xD0\xBD\xD1\x82\xD1\x8B\r\n"},
    {"with byte order mark",
     "\xEF\xBB\xBF[Software\\Zavozi]\r\nopenFile=/home/Jos\xC3\xA9/\xD0\x94\xD0\xBE\xD0\xBA\xD1\x83\xD0\xBC\xD0\xB5\xD0\xBD\xD1\x82\xD1\x8B\r\n"},
};

INSTANTIATE_TEST_SUITE_P(Files, Utf8File, ::testing::ValuesIn(kUtf8Files), caseName<Utf8Case>);

// encoding picks the byte order used both to write the starting file and to build the expected
// one.
struct Utf16Case {
    const char* name;
    QStringConverter::Encoding encoding;
};

class Utf16File : public SettingsEncoding, public ::testing::WithParamInterface<Utf16Case> {
protected:
    // A fresh encoder on each call means every result starts with its own mark, not only the first
    // one encoded.
    QByteArray encoded(const QString& text)
    {
        QStringEncoder encoder(GetParam().encoding, QStringConverter::Flag::WriteBom);
        return encoder.encode(text);
    }
};

// A foreign section comes first and the path holds a character outside the Basic Multilingual
// Plane, so the reader must handle surrogate pairs and leave other sections alone.
TEST_P(Utf16File, IsReadAndWrittenAsUtf16)
{
    const QString text = QStringLiteral("[Other]\r\nz=1\r\n"
                                        "[Software\\Zavozi]\r\nopenFile=C:\\Users\\José\\𝄞.txt\r\n"
                                        "opacity=40\r\n");
    writeSettings(encoded(text));
    EXPECT_EQ(get("openFile"), QStringLiteral("C:\\Users\\José\\𝄞.txt"));
    EXPECT_EQ(get("opacity"), "40");

    put("opacity", QStringLiteral("75"));
    put("prefsFont", QStringLiteral("Шрифт"));
    put("openFile", std::nullopt);
    // The expected file is freshly encoded the same way, so the output must keep the input's byte
    // order and mark.
    EXPECT_EQ(readSettings(), encoded(QStringLiteral("[Other]\r\nz=1\r\n"
                                                     "[Software\\Zavozi]\r\n"
                                                     "opacity=75\r\nprefsFont=Шрифт\r\n")));
    EXPECT_EQ(get("prefsFont"), QStringLiteral("Шрифт"));
}

TEST_P(Utf16File, EmptyFileGetsItsFirstKeyInUtf16)
{
    // The write must keep this file's UTF-16 encoding rather than switch to another.
    writeSettings(encoded(QString()));
    put("gaugeSize", QStringLiteral("30"));
    EXPECT_EQ(readSettings(), encoded(QStringLiteral("[Software\\Zavozi]\r\ngaugeSize=30\r\n")));
}

const Utf16Case kUtf16Files[] = {
    {"little endian", QStringConverter::Utf16LE},
    {"big endian", QStringConverter::Utf16BE},
};

INSTANTIATE_TEST_SUITE_P(Files, Utf16File, ::testing::ValuesIn(kUtf16Files), caseName<Utf16Case>);

struct RoundTripCase {
    const char* name;
    QByteArray file;
};

class TextRoundTrip : public ::testing::TestWithParam<RoundTripCase> {};

TEST_P(TextRoundTrip, EveryFileComesBackAsItWas)
{
    const QByteArray& file = GetParam().file;
    // Decoding then encoding must give back identical bytes even for input valid in no encoding,
    // so nothing may be dropped or normalised in between.
    EXPECT_EQ(encodeSettingsText(decodeSettingsText(file)), file);
}

// The cases are every byte value, a truncated UTF-16 unit, lone surrogates, a pair broken by a
// line end, a mark alone and nothing; the UTF-16 literals pass an explicit length because their
// zero bytes would otherwise end them early.
const RoundTripCase kRoundTrips[] = {
    {"8-bit bytes of every value",
     [] {
         QByteArray all;
         // char(i) wraps above 127 where char is signed, but the byte stored is still i.
         for (int i = 0; i < 256; ++i) all += char(i);
         return all;
     }()},
    {"UTF-16 with an odd last byte", QByteArray("\xFF\xFEx\0=\0\x01", 7)},
    {"UTF-16 with unpaired surrogates",
     QByteArray("\xFF\xFE\x00\xD8x\0\x00\xDC\r\0\n\0\x00\xDC\x00\xD8", 16)},
    {"UTF-16 big endian with a pair split by a line end",
     QByteArray("\xFE\xFF\xD8\x34\x00\x0A\xDD\x1E\xD8\x34\xDD\x1E", 12)},
    {"UTF-16 with only its mark", "\xFE\xFF"},
    {"empty", ""},
};

// caseName turns non-alphanumerics into underscores, so case names must stay distinct after that.
INSTANTIATE_TEST_SUITE_P(Files, TextRoundTrip, ::testing::ValuesIn(kRoundTrips),
                         caseName<RoundTripCase>);

} // namespace
