/*
 * Stands in for the document an image measures and paints against: tests set the public fields,
 * run the image code, then read Requests to see which names were asked for and how often.
 */
#pragma once

#include "images/ImageDocument.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

// A document that answers pictures from a table and counts what it is asked.
class TFakeImageDocument : public TImageDocument {
public:
    bool ImagesShown() const override { return Shown; }
    bool IsPrintCopy() const override { return Printing; }
    TColor TextColor() const override { return FontColor; }
    TColor LinkColor() const override { return HotSpotColor; }
    TBitmap GetBitmap(const std::optional<std::string>& name) override
    {
        // Recorded before the lookup, so misses and requests without a name count too.
        Requests.push_back(name);
        if (!name) {
            return TBitmap();
        }
        auto found = Pictures.find(*name);
        return found == Pictures.end() ? TBitmap() : found->second;
    }

    bool Shown = true;
    bool Printing = false;
    TColor FontColor = clNavy;
    TColor HotSpotColor = clRed;
    std::map<std::string, TBitmap> Pictures;
    std::vector<std::optional<std::string>> Requests;
};
