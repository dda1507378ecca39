#include "support/FitCases.h"

#include <string_view>

namespace {

std::string Words(std::size_t length)
{
    static const std::string_view words[] = { "lorem ", "ipsum ", "W", "i", "dolor, ", "AV " };
    std::string text;
    for (std::size_t i = 0; text.size() < length; ++i) {
        text += words[i % std::size(words)];
    }
    text.resize(length);
    return text;
}

TFitCase Answer(TCanvas& canvas, std::string what, const std::string& text, int width)
{
    const std::string_view all(text);
    std::size_t count = 0;
    while (count < all.size() && canvas.TextExtent(all.substr(0, count + 1)) <= width) {
        ++count;
    }
    const int extent = canvas.TextExtent(all.substr(0, count));
    return { std::move(what), text, width, static_cast<int>(count), extent };
}

} // namespace

std::vector<TFitCase> FitCases(TCanvas& canvas)
{
    const std::string texts[]
        = { "Hello, world", "\x80\x93quoted\x94 caf\xE9 \xFF\xFE\xA0x", Words(300), Words(1000) };
    std::vector<TFitCase> cases;
    cases.push_back(Answer(canvas, "no text", "", 100));
    cases.push_back(Answer(canvas, "no text, no room", "", -1));
    for (const std::string& text : texts) {
        const auto prefix = [&](std::size_t count) {
            return canvas.TextExtent(std::string_view(text).substr(0, count));
        };
        cases.push_back(Answer(canvas, "width 0", text, 0));
        cases.push_back(Answer(canvas, "negative width", text, -7));
        cases.push_back(Answer(canvas, "first one pixel short", text, prefix(1) - 1));
        cases.push_back(Answer(canvas, "first exactly", text, prefix(1)));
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
