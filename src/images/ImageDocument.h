#pragma once

#include "surface/Bitmap.h"
#include "surface/Color.h"

#include <optional>
#include <string>

// What an image object needs of the document it stands in. The document lives
// in a higher layer, so it implements this interface.
class TImageDocument {
public:
    virtual ~TImageDocument() = default;

    // Images are fetched and drawn.
    virtual bool ImagesShown() const = 0;
    // The document is a print copy.
    virtual bool IsPrintCopy() const = 0;
    virtual TColor TextColor() const = 0;
    virtual TColor LinkColor() const = 0;
    // The picture of an image name, or an unassigned TBitmap when there is none.
    virtual TBitmap GetBitmap(const std::optional<std::string>& name) = 0;
};
