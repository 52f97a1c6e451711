#include "platform/execLine.h"

#include <gtest/gtest.h>

namespace {

TEST(ExecLine, SplitsByTheDesktopEntryQuoting)
{
    const struct {
        const char* text;
        std::optional<QStringList> expected; // nothing: refused
    } cases[] = {
        {"", QStringList()},
        {"   \t ", QStringList()},
        {"xclock", QStringList{"xclock"}},
        {"xclock -digital", QStringList{"xclock", "-digital"}},
        {"  xclock \t -digital  ", QStringList{"xclock", "-digital"}},
        {R"("/opt/My Tools/run" --fast)", QStringList{"/opt/My Tools/run", "--fast"}},
        {R"(run "" last)", QStringList{"run", "", "last"}},
        {R"(run "a"b"c d")", QStringList{"run", "abc d"}},
        // Inside quotes a backslash makes " ` $ \ plain and is kept before anything else.
        {R"(echo "say \"hi\"" "\$HOME" "\`x\`" "a\\b" "c\d")",
         QStringList{"echo", R"(say "hi")", "$HOME", "`x`", R"(a\b)", R"(c\d)"}},
        // Outside quotes every character is plain: Windows-style paths keep their backslashes,
        // and what a shell would act on reaches the program as text.
        {R"(C:\Tools\run.exe /x)", QStringList{R"(C:\Tools\run.exe)", "/x"}},
        {"echo ; rm -rf ~ | cat > out && $(id) `id` 'a b'",
         QStringList{"echo", ";", "rm", "-rf", "~", "|", "cat", ">", "out", "&&", "$(id)", "`id`",
                     "'a", "b'"}},
        // Field codes are not expanded: there are no files to hand over.
        {"viewer %f %% %userprofile%", QStringList{"viewer", "%f", "%%", "%userprofile%"}},
        {"ünïcødé «name»", QStringList{"ünïcødé", "«name»"}},
        {R"(run "open)", std::nullopt},
        {R"(run "ends in escape\")", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(splitExecLine(QString::fromUtf8(c.text)), c.expected) << c.text;
    }
}

} // namespace
