/*
 * Checks the byte-level INI text functions against tables of small texts. iniLookup finds one
 * key's value in a named section, and iniUpdate returns the whole text with one key set or
 * removed. iniLookupAll and iniUpdateAll handle many keys in one call, and the test requires them
 * to give exactly the results of the single-key calls applied in order. A last test feeds in large
 * garbage and a very long line. It checks that lookups and updates still finish and find the
 * section appended after the garbage.
 */
#include "settings/text/iniText.h"
#include "testSupport.h"

#include <gtest/gtest.h>

namespace {

// The one section every case reads or writes. The backslash is an ordinary character of its name,
// so "[Software]" followed by "[Zavozi]" does not match it.
constexpr QByteArrayView kSection = "Software\\Zavozi";

// A nullopt in expected means the key is absent. An empty QByteArray means the key is present with
// an empty value, as in the "empty value" and "line without =" rows.
struct LookupCase {
    const char* name;
    QByteArray content;
    const char* key;
    std::optional<QByteArray> expected;
};

class IniLookup : public ::testing::TestWithParam<LookupCase> {};

// Each row of kLookupCases runs through this one body. Streaming c.name labels a failure with the
// row that broke.
TEST_P(IniLookup, FindsTheValue)
{
    const LookupCase& c = GetParam();
    EXPECT_EQ(iniLookup(c.content, kSection, c.key), c.expected) << c.name;
}

// The rows pin down these rules. Key and section names match regardless of case. Blanks around the
// name and value are trimmed. Quotes are stripped only when both ends carry the same kind of
// quote. The first duplicate key and the first matching section win. Text after a closing bracket
// does not spoil a header. CR, LF and CR LF all end lines. In the NUL row, the explicit length 24
// ends the content right after the NUL byte, so the NUL is part of the text and the value stops at
// "ab".
const LookupCase kLookupCases[] = {
    {"plain", "[Software\\Zavozi]\r\ngaugeSize=25\r\n", "gaugeSize", "25"},
    {"key in other case", "[Software\\Zavozi]\r\nPrefsFontColour=255\r\n", "prefsFontColour",
     "255"},
    {"section in other case", "[software\\ZAVOZI]\r\nopacity=40\r\n", "opacity", "40"},
    {"blanks around name and value", "[Software\\Zavozi]\r\n  opacity \t=  40 \t\r\n", "opacity",
     "40"},
    {"double quotes stripped", "[Software\\Zavozi]\r\nx=\"a b\"\r\n", "x", "a b"},
    {"single quotes stripped", "[Software\\Zavozi]\r\nx='a b'\r\n", "x", "a b"},
    {"unpaired quote kept", "[Software\\Zavozi]\r\nx=\"a b\r\n", "x", "\"a b"},
    {"mixed quotes kept", "[Software\\Zavozi]\r\nx=\"a'\r\n", "x", "\"a'"},
    {"one quote alone kept", "[Software\\Zavozi]\r\nx=\"\r\n", "x", "\""},
    {"empty value", "[Software\\Zavozi]\r\nopacity=\r\n", "opacity", ""},
    {"missing key", "[Software\\Zavozi]\r\nopacity=1\r\n", "gaugeSize", std::nullopt},
    {"key of another section", "[Other]\r\ngaugeSize=9\r\n[Software\\Zavozi]\r\n", "gaugeSize",
     std::nullopt},
    {"section after another", "[Other]\r\nx=1\r\n[Software\\Zavozi]\r\nx=2\r\n", "x", "2"},
    {"backslash is part of the name", "[Software]\r\nx=1\r\n[Zavozi]\r\nx=2\r\n", "x",
     std::nullopt},
    {"no section header", "gaugeSize=25\r\n", "gaugeSize", std::nullopt},
    {"LF lines", "[Software\\Zavozi]\nx=1\ny=2\n", "y", "2"},
    {"CR lines", "[Software\\Zavozi]\rx=1\ry=2\r", "y", "2"},
    {"no final line end", "[Software\\Zavozi]\r\nx=1", "x", "1"},
    {"byte-order mark", "\xEF\xBB\xBF[Software\\Zavozi]\r\nx=1\r\n", "x", "1"},
    {"first duplicate counts", "[Software\\Zavozi]\r\nx=1\r\nx=2\r\n", "x", "1"},
    {"first section counts", "[Software\\Zavozi]\r\nx=1\r\n[Software\\Zavozi]\r\ny=2\r\n", "y",
     std::nullopt},
    {"line without =", "[Software\\Zavozi]\r\nnoequals\r\nx=1\r\n", "noequals", ""},
    {"= inside the value", "[Software\\Zavozi]\r\ncmd=a=b\r\n", "cmd", "a=b"},
    {"NUL ends the value", QByteArray("[Software\\Zavozi]\r\nx=ab\0cd\r\n", 24), "x", "ab"},
    {"header with trailing text", "[Software\\Zavozi] ; note\r\nx=1\r\n", "x", "1"},
    {"unclosed header is no header", "[Software\\Zavozi]\r\n[broken\r\nx=1\r\n", "x", "1"},
    {"empty file", "", "x", std::nullopt},
};

INSTANTIATE_TEST_SUITE_P(Rules, IniLookup, ::testing::ValuesIn(kLookupCases), caseName<LookupCase>);

// A nullopt value asks iniUpdate to delete the key's line, while an empty QByteArray writes
// "key=". The rows require these rules. Each line keeps its own ending. A new line ends the way
// the file's first line does, or with CR LF when there is no line end to copy. A missing section
// is appended after a blank line, unless the last line is already blank. A byte-order mark stays
// in front. Lines before any header survive untouched.
struct UpdateCase {
    const char* name;
    QByteArray before;
    const char* key;
    std::optional<QByteArray> value;
    QByteArray after;
};

class IniUpdate : public ::testing::TestWithParam<UpdateCase> {};

TEST_P(IniUpdate, RewritesTheText)
{
    const UpdateCase& c = GetParam();
    // The whole rewritten text is compared, so any stray byte or changed line ending fails the
    // row.
    EXPECT_EQ(iniUpdate(c.before, kSection, c.key, c.value), c.after) << c.name;
}

// clang-format off
const UpdateCase kUpdateCases[] = {
    {"empty file gets the header first", "", "x", "1", "[Software\\Zavozi]\r\nx=1\r\n"},
    {"in place, keeping the written name", "[Software\\Zavozi]\r\nPrefsFontColour=1\r\ny=2\r\n",
     "prefsFontColour", "7", "[Software\\Zavozi]\r\nPrefsFontColour=7\r\ny=2\r\n"},
    {"new key at the end of its section",
     "[Software\\Zavozi]\r\nx=1\r\n\r\n[Other]\r\nz=3\r\n", "y", "2",
     "[Software\\Zavozi]\r\nx=1\r\ny=2\r\n\r\n[Other]\r\nz=3\r\n"},
    {"section added after other content", "[Other]\r\nz=3\r\n", "x", "1",
     "[Other]\r\nz=3\r\n\r\n[Software\\Zavozi]\r\nx=1\r\n"},
    {"a blank last line already separates the new section", "[Other]\nz=3\n \t\n", "x", "1",
     "[Other]\nz=3\n \t\n[Software\\Zavozi]\nx=1\n"},
    {"null value deletes the line", "[Software\\Zavozi]\r\nunhide=true\r\nx=1\r\n", "UNHIDE",
     std::nullopt, "[Software\\Zavozi]\r\nx=1\r\n"},
    {"deleting a missing key changes nothing", "[Software\\Zavozi]\nx=1", "y", std::nullopt,
     "[Software\\Zavozi]\nx=1"},
    {"empty text is a value, not a delete", "[Software\\Zavozi]\r\nx=1\r\n", "x", "",
     "[Software\\Zavozi]\r\nx=\r\n"},
    {"LF file keeps its line ends", "[Software\\Zavozi]\nx=1\n", "x", "2",
     "[Software\\Zavozi]\nx=2\n"},
    {"CR file keeps its line ends", "[Software\\Zavozi]\rx=1\ry=2\r", "x", "9",
     "[Software\\Zavozi]\rx=9\ry=2\r"},
    {"every line keeps its own end", "a\r\n[Software\\Zavozi]\nx=1\ry=2\r\nz=3\n", "y", "8",
     "a\r\n[Software\\Zavozi]\nx=1\ry=8\r\nz=3\n"},
    {"a new key ends as the first line does", "[Software\\Zavozi]\nx=1\r\n", "y", "2",
     "[Software\\Zavozi]\nx=1\r\ny=2\n"},
    {"a last line without an end gets one before the new key", "[Software\\Zavozi]\nx=1", "y", "2",
     "[Software\\Zavozi]\nx=1\ny=2\n"},
    {"a replaced last line stays without an end", "[Software\\Zavozi]\nx=1", "x", "2",
     "[Software\\Zavozi]\nx=2"},
    {"a deleted line takes its end along", "[Software\\Zavozi]\rx=1\ry=2\r", "x", std::nullopt,
     "[Software\\Zavozi]\ry=2\r"},
    {"a new CR line before an empty LF line ends in CR LF", "[Software\\Zavozi]\rx=1\r\n\n", "y", "2",
     "[Software\\Zavozi]\rx=1\r\ny=2\r\n\n"},
    {"a deleted line between CR and LF leaves a blank line", "[Software\\Zavozi]\rx=1\r\n\n", "x",
     std::nullopt, "[Software\\Zavozi]\r\r\n\n"},
    {"the blank line before a new section does not join a last CR", "[Other]\nz=3\r", "x", "1",
     "[Other]\nz=3\r\r\n[Software\\Zavozi]\nx=1\n"},
    {"a deleted LF line between CR and LF leaves a CR LF blank line",
     "[Software\\Zavozi]\rx=1\n\n", "x", std::nullopt, "[Software\\Zavozi]\r\r\n\n"},
    {"section added in the file's line ends", "[Other]\nz=3", "x", "1",
     "[Other]\nz=3\n\n[Software\\Zavozi]\nx=1\n"},
    {"a single line without an end: CR LF", "[Other]", "x", "1",
     "[Other]\r\n\r\n[Software\\Zavozi]\r\nx=1\r\n"},
    {"byte-order mark then LF lines", "\xEF\xBB\xBF[Software\\Zavozi]\nx=1\n", "y", "2",
     "\xEF\xBB\xBF[Software\\Zavozi]\nx=1\ny=2\n"},
    {"byte-order mark alone: CR LF", "\xEF\xBB\xBF", "x", "1",
     "\xEF\xBB\xBF[Software\\Zavozi]\r\nx=1\r\n"},
    {"byte-order mark kept", "\xEF\xBB\xBF[Software\\Zavozi]\r\nx=1\r\n", "x", "2",
     "\xEF\xBB\xBF[Software\\Zavozi]\r\nx=2\r\n"},
    {"only the first duplicate changes", "[Software\\Zavozi]\r\nx=1\r\nx=2\r\n", "x", "9",
     "[Software\\Zavozi]\r\nx=9\r\nx=2\r\n"},
    {"lines before any header are kept", "junk\r\n[Software\\Zavozi]\r\n", "x", "1",
     "junk\r\n[Software\\Zavozi]\r\nx=1\r\n"},
    {"a line without = is the key", "[Software\\Zavozi]\r\nflag\r\n", "flag", "1",
     "[Software\\Zavozi]\r\nflag=1\r\n"},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Rules, IniUpdate, ::testing::ValuesIn(kUpdateCases), caseName<UpdateCase>);

// Many keys changed in one walk give the text that changing them one by one gives, on every text
// of the tables above.
TEST(IniFile, ManyKeysAtOnceAsOneByOne)
{
    // Each batch mixes updates, deletes, new keys and names in another case, so the batch calls
    // meet every kind of change together.
    const QList<QList<IniChange>> batches = {
        {{"x", "9"}, {"y", "8"}, {"NEW", "7"}},
        {{"x", std::nullopt}, {"new", "1"}, {"other", "2"}},
        {{"PrefsFontColour", "5"}, {"flag", ""}, {"unhide", std::nullopt}},
        {{"z", std::nullopt}},
    };
    // Both tables' input texts are reused, so the batch calls face every edge case the single
    // calls were tested on.
    QList<QByteArray> texts;
    for (const UpdateCase& c : kUpdateCases) texts.append(c.before);
    for (const LookupCase& c : kLookupCases) texts.append(c.content);
    for (const QByteArray& text : texts) {
        for (const QList<IniChange>& batch : batches) {
            // The reference result comes from applying the batch one change at a time with
            // iniUpdate, starting from the original text.
            QByteArray oneByOne = text;
            QList<QByteArrayView> keys;
            for (const IniChange& change : batch) {
                oneByOne = iniUpdate(oneByOne, kSection, change.key, change.value);
                keys.append(change.key);
            }
            // iniLookupAll must return one entry per key, in the order given, each equal to what
            // iniLookup gives for that key alone.
            const QList<std::optional<QByteArray>> values = iniLookupAll(text, kSection, keys);
            for (qsizetype k = 0; k < keys.size(); ++k)
                EXPECT_EQ(values[k], iniLookup(text, kSection, keys[k])) << text.toStdString();
            EXPECT_EQ(iniUpdateAll(text, kSection, batch), oneByOne) << text.toStdString();
        }
    }
    // Removals count as made first: a key added takes the place of a removed last key.
    EXPECT_EQ(iniUpdateAll("[Software\\Zavozi]\r\na=1\r\n\r\nx=2\r\n", kSection,
                           {{"y", "3"}, {"x", std::nullopt}}),
              "[Software\\Zavozi]\r\na=1\r\ny=3\r\n\r\n");
    // Repetition is judged without regard to case: "GAUGESIZE" repeats "gaugeSize", while
    // "gaugeSize2" is a different key.
    EXPECT_TRUE(iniKeysRepeat({"gaugeSize", "x", "GAUGESIZE"}));
    EXPECT_FALSE(iniKeysRepeat({"gaugeSize", "x", "gaugeSize2"}));
}

TEST(IniFile, SurvivesHostileContent)
{
    // Garbage of every byte value, huge lines and many sections must neither crash nor hang.
    QByteArray garbage;
    // Each byte is (i*7919) mod 256; for example, i = 1 gives 239. Over 200000 bytes this yields a
    // long run of varied bytes, with no line structure to rely on.
    for (int i = 0; i < 200000; ++i) garbage.append(char((i * 7919) % 256));
    // The leading "\n" puts the header at the start of its own line, so it counts as a header
    // whatever the garbage ended with.
    garbage += "\n[Software\\Zavozi]\nkey=found\n";
    EXPECT_EQ(iniLookup(garbage, kSection, "key"), QByteArray("found"));
    // The update must add the new key without disturbing the key already found after the garbage.
    const QByteArray updated = iniUpdate(garbage, kSection, "other", QByteArray("1"));
    EXPECT_EQ(iniLookup(updated, kSection, "other"), QByteArray("1"));
    EXPECT_EQ(iniLookup(updated, kSection, "key"), QByteArray("found"));

    // The 8 MiB value sits on one line with no final line end. The lookup must return it whole,
    // with no cut at any length limit.
    const QByteArray longLine = "[Software\\Zavozi]\nx=" + QByteArray(8 * 1024 * 1024, 'v');
    EXPECT_EQ(iniLookup(longLine, kSection, "x")->size(), 8 * 1024 * 1024);
}

} // namespace
