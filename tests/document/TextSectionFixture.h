#pragma once

#include "document/CurrentStyle.h"
#include "document/MyFont.h"
#include "document/Section.h"
#include "document/SectionList.h"
#include "support/TestMetrics.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// Where each line of a laid-out section starts and how many characters it holds.
using TLineSpans = std::vector<std::pair<int, int>>;

inline TLineSpans SpansOf(const TSection& section)
{
    TLineSpans spans;
    for (const auto& line : section.LineList) {
        spans.emplace_back(line->StartIndex, line->CharCount);
    }
    return spans;
}

// A document on the test metrics with 12-point defaults, in which a 12-point
// character is 8 pixels wide and a line 16 high with descent 4. Pictures are
// answered by name: "WxH" gives a W by H picture.
class TTextSectionTest : public ::testing::Test {
protected:
    TTextSectionTest()
    {
        CurrentStyle = 0;
        Doc.SetFonts("Arial", 12, clBlack, clBlue, clBtnFace);
        Doc.ShowImages = true;
        Doc.OnBitmapRequest = [](TDocumentOwner*, const std::string& src, TBitmap& bitmap) {
            int width = 0;
            int height = 0;
            if (std::sscanf(src.c_str(), "%dx%d", &width, &height) == 2) {
                bitmap = TBitmap(width, height);
            }
        };
    }
    ~TTextSectionTest() override { CurrentStyle = 0; }

    // A font as the reader hands it over: sized on the 12-point scale.
    TMyFont Font(int16_t baseSize = 12, TFontStyles style = 0)
    {
        TMyFont font;
        font.SetBaseSize(Doc, baseSize);
        font.SetStyle(style);
        return font;
    }

    std::unique_ptr<TSection> Plain(THorzAlign alignment = THorzAlign::Left, int16_t level = 0)
    {
        return std::make_unique<TSection>(level, Font(), "", alignment);
    }

    // "plain " then "bold ", as the reader makes them.
    std::unique_ptr<TSection> PlainThenBold()
    {
        auto section = Plain();
        section->AppendText(u"plain ");
        CurrentStyle = fsBold;
        section->ChangeFont(Font());
        section->AppendText(u"bold ");
        CurrentStyle = 0;
        return section;
    }

    static TAttributeList ImageAttributes(const std::string& src, const std::string& align = "")
    {
        TAttributeList attributes;
        attributes.Add(std::make_unique<TAttribute>(hsSrc, 0, src));
        if (!align.empty()) {
            attributes.Add(std::make_unique<TAttribute>(hsAlign, 0, align));
        }
        return attributes;
    }

    // Hands the block to the document, as the reader does, and keeps a pointer.
    template <typename T> T* Attach(std::unique_ptr<T> block)
    {
        T* kept = block.get();
        Doc.Add(std::move(block));
        return kept;
    }

    // Lays a section out at y 0.
    TCoord LayOut(TSection& section, int16_t width)
    {
        int16_t scrollWidth = 0;
        return section.Layout(Canvas, 0, width, scrollWidth);
    }

    TTestScreenScope Scope;
    TSectionList Doc { nullptr };
    TRecordingCanvas Canvas;
};
