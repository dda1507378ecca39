/*
 * Builds fit questions and works out their answers by plain measurement. FitCases picks widths
 * from the extents of prefixes, and Answer then finds the prefix that fits by adding one character
 * at a time and measuring from the start again.
 */
#include "support/FitCases.h"

#include "surface/UnicodeText.h"

#include <string_view>

namespace {

std::u16string Words(std::size_t length)
{
    static const std::u16string_view words[]
        = { u"lorem ", u"ipsum ", u"W", u"i", u"dolor, ", u"AV " };
    std::u16string text;
    // Whole words may overshoot the length, and resize cuts the last one.
    for (std::size_t i = 0; text.size() < length; ++i) {
        text += words[i % std::size(words)];
    }
    text.resize(length);
    return text;
}

// Prefixes end only after whole characters: a pair is measured as one.
TFitCase Answer(TCanvas& canvas, std::string what, const std::u16string& text, int width)
{
    const std::u16string_view all(text);
    // Gives the count after the character that starts at count: 2 units more for a high surrogate
    // followed by a low one, else 1, also for a lone surrogate at the end.
    const auto next = [&](std::size_t count) {
        const bool pair = count + 1 < all.size() && IsHighSurrogate(all[count])
            && IsLowSurrogate(all[count + 1]);
        return count + (pair ? 2 : 1);
    };
    std::size_t count = 0;
    // Stops at the first prefix that is too wide; when not even the first character fits, the
    // count is 0 and the extent that of empty text.
    while (count < all.size() && canvas.TextExtent(all.substr(0, next(count))) <= width) {
        count = next(count);
    }
    const int extent = canvas.TextExtent(all.substr(0, count));
    return { std::move(what), text, width, static_cast<int>(count), extent };
}

} // namespace

std::vector<TFitCase> FitCases(TCanvas& canvas)
{
    const std::u16string texts[]
        = { u"Hello, world", u"\u20AC\u201Cquoted\u201D caf\u00E9 \u00FF\u00FE\u00A0x",
              u"\u0391\u03B2\u0436 \u6F22\u5B57\u304B\U0001F600\u306A \U0001F600\u00E9", Words(300),
              Words(1000) };
    std::vector<TFitCase> cases;
    cases.push_back(Answer(canvas, "no text", u"", 100));
    cases.push_back(Answer(canvas, "no text, no room", u"", -1));
    for (const std::u16string& text : texts) {
        const auto prefix = [&](std::size_t count) {
            return canvas.TextExtent(std::u16string_view(text).substr(0, count));
        };
        cases.push_back(Answer(canvas, "width 0", text, 0));
        cases.push_back(Answer(canvas, "negative width", text, -7));
        cases.push_back(Answer(canvas, "first one pixel short", text, prefix(1) - 1));
        cases.push_back(Answer(canvas, "first exactly", text, prefix(1)));
        // These counts are code units and may cut a pair: the third text has 14, so 14 / 2 + 1 = 8
        // falls inside the pair at 7 and 8. Answer never ends there, so its count can differ from
        // the one in the label.
        for (const std::size_t count : { text.size() / 3, text.size() / 2 + 1, text.size() - 1 }) {
            const std::string at = " at " + std::to_string(count);
            cases.push_back(Answer(canvas, "exact fit" + at, text, prefix(count)));
            cases.push_back(Answer(canvas, "one pixel short" + at, text, prefix(count) - 1));
            cases.push_back(Answer(canvas, "one pixel over" + at, text, prefix(count) + 1));
        }
        cases.push_back(Answer(canvas, "all exactly", text, prefix(text.size())));
        cases.push_back(Answer(canvas, "room to spare", text, prefix(text.size()) + 100));
    }
    return cases;
}
