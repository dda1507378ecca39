#include "document/WideScript.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// One unit among Latin letters, at places inside and across the blocks the
// search takes at once and in the units left after them; texts long and
// short. Units from U+2000 on that are no such script (quotes, U+FFFF) must
// not count, however they mix in a block.
TEST(WideScriptTest, OneUnitAmongLatinTextIsFoundWhereItStands)
{
    struct Case {
        const char* What;
        char16_t Unit;
        bool Wide;
    };
    const Case cases[] = {
        { "ideograph", u'\u4E00', true },
        { "first CJK radical", u'\u2E80', true },
        { "last unit before them", u'\u2E7F', false },
        { "curly quote", u'\u201C', false },
        { "euro sign", u'\u20AC', false },
        { "image placeholder", u'\uFFFF', false },
        { "half of a pair", u'\xD83D', true },
        { "accented letter", u'\u00E9', false },
        { "Greek letter", u'\u03B2', false },
    };
    for (const std::size_t length : { 1, 7, 8, 31, 32, 33, 64, 70, 200 }) {
        for (const std::size_t at : { std::size_t { 0 }, std::size_t { 7 }, std::size_t { 31 },
                 std::size_t { 32 }, std::size_t { 45 }, length - 1 }) {
            if (at >= length) {
                continue;
            }
            for (const Case& c : cases) {
                SCOPED_TRACE(std::string(c.What) + " at " + std::to_string(at) + " of "
                    + std::to_string(length));
                std::u16string text(length, u'a');
                text[at] = c.Unit;
                EXPECT_EQ(HasWideScript(text), c.Wide);
                EXPECT_EQ(FindWideScript(text, 0), c.Wide ? at : length);
            }
        }
    }
}

// Quotes, the euro sign and the image placeholder together in every block of
// a long text still make no wide script; one ideograph after them does.
TEST(WideScriptTest, UnitsAboveU2000OfOtherScriptsMixTogetherWithoutCounting)
{
    std::u16string text;
    while (text.size() < 300) {
        text += u"\u201Cword\u201D \u20AC\uFFFF \u2E7F ";
    }
    EXPECT_FALSE(HasWideScript(text));
    EXPECT_EQ(FindWideScript(text, 0), text.size());
    text[250] = u'\u6F22';
    EXPECT_TRUE(HasWideScript(text));
    EXPECT_EQ(FindWideScript(text, 0), 250U);
    EXPECT_EQ(FindWideScript(text, 251), text.size());
}

} // namespace
