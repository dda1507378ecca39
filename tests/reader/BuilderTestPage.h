#pragma once

#include "document/HeadingSpace.h"
#include "document/HorzLine.h"
#include "document/ListItems.h"
#include "document/ParagraphSpace.h"
#include "document/PreFormated.h"
#include "document/Section.h"
#include "document/SectionList.h"
#include "reader/HtmlReader.h"
#include "support/AnsiText.h"
#include "support/TestMetrics.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

using Lines = std::vector<std::string>;

// Image names stay as they are written.
class TPlainOwner : public TDocumentOwner {
public:
    std::string LinkTargetFile(const std::string& name) override { return name; }
};

// A page read into a document with the browser window's viewer defaults,
// measured with the test metrics.
class BuilderPage : public testing::Test {
protected:
    BuilderPage()
        : Document(&Owner)
    {
        Document.SetFonts("Times New Roman", 12, clBtnText, clBlue, clBtnFace);
        Document.ShowImages = true;
    }

    void Read(std::string_view html) { ReadHtmlFromBuffer(Document, Anchors, html, Page); }

    // One line per block: "S<level> text" for sections ("U", "O<level>#<n>",
    // "D" for list items, "PRE" for preformatted lines), "P", "H<level>", "HR".
    std::vector<std::string> Blocks() const
    {
        std::vector<std::string> lines;
        for (const auto& block : Document) {
            lines.push_back(Describe(*block));
        }
        return lines;
    }

    static std::string Describe(const TSectionBase& block)
    {
        if (dynamic_cast<const TParagraphSpace*>(&block)) {
            return "P";
        }
        if (const auto* heading = dynamic_cast<const THeadingSpace*>(&block)) {
            return std::string("H").append(std::to_string(heading->HeadLevel));
        }
        if (dynamic_cast<const THorzLine*>(&block)) {
            return "HR";
        }
        const auto& section = dynamic_cast<const TSection&>(block);
        const std::string level = std::to_string(section.ListLevel);
        const std::string text
            = std::string(" ").append(AnsiText(section.Text.substr(0, section.TextLen)));
        if (dynamic_cast<const TPreFormated*>(&block)) {
            return "PRE" + text;
        }
        if (dynamic_cast<const TOListItem*>(&block)) {
            return "O" + level + "#" + std::to_string(section.ItemNumber) + text;
        }
        if (dynamic_cast<const TDListItem*>(&block)) {
            return "D" + level + text;
        }
        if (dynamic_cast<const TUListItem*>(&block)) {
            return "U" + level + text;
        }
        return "S" + level + text;
    }

    const TSection& SectionAt(int index) const
    {
        return dynamic_cast<const TSection&>(*Document.Items(index));
    }

    // The runs of a section as "text|style" joined by ";": style letters of
    // bold, italic, underline in the order "biu", or "-"; "@url" after a link run.
    std::string Runs(int index) const { return RunsOf(SectionAt(index)); }

    static std::string RunsOf(const TSection& section)
    {
        std::string result;
        const TFontList& runs = *section.FontRuns;
        for (int i = 0; i < runs.Count(); ++i) {
            const TFontObj& run = *runs[i];
            const int end = i + 1 < runs.Count() ? runs[i + 1]->RunStart : section.TextLen;
            if (i > 0) {
                result += ";";
            }
            result += AnsiText(section.Text.substr(static_cast<std::size_t>(run.RunStart),
                static_cast<std::size_t>(end - run.RunStart)));
            result.append("|").append(Style(run.Font->Style()));
            if (run.Link) {
                result.append("@").append(AnsiName(*run.Link));
            }
        }
        return result;
    }

    // Everything a reading leaves, a line per item: title, base, anchors with
    // their block's index, and every block with its runs and images.
    static Lines Summary(
        const TSectionList& document, const TAnchorList& anchors, const TPageInfo& page)
    {
        Lines lines { "title " + page.PageTitle, "base " + page.PageBase };
        for (const TAnchor& anchor : anchors) {
            lines.push_back(
                "anchor " + anchor.Name + " " + std::to_string(IndexOf(document, anchor.Block)));
        }
        for (const auto& block : document) {
            lines.push_back(Describe(*block));
            if (const auto* section = dynamic_cast<const TSection*>(block.get())) {
                lines.push_back("  " + RunsOf(*section));
                for (const auto& image : *section->ImageObjs) {
                    lines.push_back("  image " + std::to_string(image->CharIndex) + " "
                        + image->SrcName.value_or("-"));
                }
            }
        }
        return lines;
    }

    static std::string Style(TFontStyles style)
    {
        std::string letters;
        if (style & fsBold) {
            letters += "b";
        }
        if (style & fsItalic) {
            letters += "i";
        }
        if (style & fsUnderline) {
            letters += "u";
        }
        return letters.empty() ? "-" : letters;
    }

    const TMyFont& RunFont(int block, int run) const
    {
        return *SectionAt(block).FontRuns->Items(run)->Font;
    }

    // The index of an anchor's block in the document, -1 when it is not there.
    int AnchorBlock(std::size_t anchor) const
    {
        return IndexOf(Document, Anchors.at(anchor).Block);
    }

    static int IndexOf(const TSectionList& document, const TSectionBase* block)
    {
        for (int i = 0; i < document.Count(); ++i) {
            if (document.Items(i) == block) {
                return i;
            }
        }
        return -1;
    }

    TTestScreenScope TestScreen;
    TPlainOwner Owner;
    TSectionList Document;
    TAnchorList Anchors;
    TPageInfo Page;
};
