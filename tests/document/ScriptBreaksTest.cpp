/*
 * Checks where lines break in text that has few or no blanks, and how narrow such text can be
 * made. Each test appends its text to a plain section, attaches it, and then lays it out or asks
 * for its width range. Attach takes the section over, so the tests go on with the pointer it
 * returns. Indexes and counts are in UTF-16 units, so a surrogate pair counts as two.
 */
#include "TextSectionFixture.h"

namespace {

using ScriptBreaksTest = TTextSectionTest;

// Every character is 8 pixels wide, a pair one character; lines break at
// blanks as always, and between the characters of Chinese and Japanese where
// the Unicode rules allow it.
TEST_F(ScriptBreaksTest, LinesBreakBetweenCharactersOfScriptsWithoutBlanks)
{
    struct Case {
        const char* What;
        std::u16string Text;
        int16_t Width;
        TLineSpans Lines;
    };
    // In the full stop case 24 pixels hold three characters, but the fourth is a full stop, which
    // may not start a line. The third character therefore moves down with it, giving spans of 2, 3
    // and 1.
    const Case cases[] = {
        { "Chinese", u"\u4E00\u4E8C\u4E09\u56DB\u4E94\u516D\u4E03\u516B\u4E5D\u5341", 32,
            { { 0, 4 }, { 4, 4 }, { 8, 2 } } },
        { "no break before a full stop", u"\u4E00\u4E8C\u4E09\u3002\u56DB\u4E94", 24,
            { { 0, 2 }, { 2, 3 }, { 5, 1 } } },
        { "Japanese kana", u"\u3053\u308C\u306F\u30C6\u30B9\u30C8", 40, { { 0, 5 }, { 5, 1 } } },
        { "Latin then Chinese", u"abc def\u6F22\u5B57", 56, { { 0, 7 }, { 7, 2 } } },
        { "a hyphen in Latin text is no break", u"well-known words", 64, { { 0, 11 }, { 11, 5 } } },
        { "no break beside a no-break space", u"aaa\u00A0bbb ccc", 40, { { 0, 8 }, { 8, 3 } } },
        { "nor in Chinese", u"\u6F22\u00A0\u5B57\u5B57\u5B57", 16, { { 0, 3 }, { 3, 2 } } },
        { "pairs stay whole", u"\U0001F600\U0001F600\U0001F600", 16, { { 0, 4 }, { 4, 2 } } },
        { "a pair alone on each line", u"\U0001F600\U0001F600\U0001F600", 4,
            { { 0, 2 }, { 2, 2 }, { 4, 2 } } },
        { "ideographs beyond U+FFFF", u"\U00020000\U00020001\U00020002", 16,
            { { 0, 4 }, { 4, 2 } } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        auto section = Plain();
        section->AppendText(c.Text);
        TSection* attached = Attach(std::move(section));
        LayOut(*attached, c.Width);
        EXPECT_EQ(SpansOf(*attached), c.Lines);
    }
}

// A paragraph of Chinese breaks into lines that each fit.
TEST_F(ScriptBreaksTest, AChineseParagraphStaysWithinTheWidth)
{
    // Sixty ideographs with a full stop after every ninth make 66 characters. A width of 100 holds
    // twelve of them, so at least six lines are needed.
    std::u16string text;
    for (int i = 0; i < 60; ++i) {
        text += static_cast<char16_t>(0x4E00 + i * 7);
        if (i % 9 == 8) {
            text += u"\u3002";
        }
    }
    auto section = Plain();
    section->AppendText(text);
    TSection* attached = Attach(std::move(section));
    const int16_t width = 100;
    LayOut(*attached, width);
    // Each line must start where the one before it ended, and the sum must reach TextLen, so no
    // character is skipped or laid out twice.
    int covered = 0;
    ASSERT_GT(attached->LineList.Count(), 5);
    for (const auto& line : attached->LineList) {
        EXPECT_EQ(line->StartIndex, covered);
        EXPECT_LE(attached->TextWidth(
                      Canvas, line->StartIndex, line->CharCount, TSection::TTrailing::Keep),
            width);
        // No line starts with the full stop that ends a sentence.
        EXPECT_NE(attached->Text[static_cast<std::size_t>(line->StartIndex)], u'\u3002');
        covered += line->CharCount;
    }
    EXPECT_EQ(covered, attached->TextLen);
}

TEST_F(ScriptBreaksTest, NarrowestWidthIsOneCharacterOfScriptsWithoutBlanks)
{
    struct Case {
        std::u16string Text;
        int16_t MinWidth;
    };
    // The minimum is the widest piece that cannot be broken. In the second case the ideograph and
    // its full stop take 16 pixels but "abc" takes 24; in the third "long-word" stays whole at 9 *
    // 8 = 72.
    const Case cases[] = {
        { u"\u4E00\u4E8C\u4E09\u56DB", 8 },
        { u"\u4E00\u4E8C\u3002 abc", 24 },
        { u"long-word \u4E00", 72 },
    };
    for (const Case& c : cases) {
        auto section = Plain();
        section->AppendText(c.Text);
        TSection* attached = Attach(std::move(section));
        int16_t minWidth = 0;
        int16_t maxWidth = 0;
        attached->WidthRange(Canvas, minWidth, maxWidth);
        EXPECT_EQ(minWidth, c.MinWidth);
    }
}

} // namespace
