#pragma once

#include "document/FontLooks.h"
#include "document/MyFont.h"
#include "document/RunLink.h"

#include <cstdint>
#include <memory>
#include <utility>

// The font of a run, in one word. A run made by its section shows a shared
// look (see FontLooks.h) with the screen's metrics of it. Handing the font out
// to be changed (get, ->, *) first gives the run a copy of its own, kept with
// its metrics and re-measured on every change while the run follows it, as
// the runs a section makes do.
class TRunFont {
public:
    TRunFont(TRunFont&& source) noexcept
        : FWord(std::exchange(source.FWord, 0))
    {
    }
    TRunFont(const TRunFont&) = delete;
    TRunFont& operator=(const TRunFont&) = delete;
    ~TRunFont()
    {
        if (Owned()) {
            Release();
        }
    }

    // The font as it is now; never copies.
    const TMyFont& Look() const
    {
        if (Owned()) {
            return *Own()->Font;
        }
        return Measured()->Look;
    }
    bool Owned() const { return (FWord & OwnBit) != 0; }
    // The shared look shown, none for an own font.
    const TSharedLook* AsShared() const { return Owned() ? nullptr : &Measured()->Look; }
    const TRunMetrics& Metrics() const { return Owned() ? Own()->Metrics : Measured()->Metrics; }

    TMyFont* get() const;
    TMyFont* operator->() const { return get(); }
    TMyFont& operator*() const { return *get(); }

private:
    friend class TFontObj;

    // An own font, and its metrics: the screen's whenever it changes while
    // followed, those of its making for a copy.
    struct TOwn {
        std::unique_ptr<TMyFont> Font;
        TRunMetrics Metrics;
    };
    // The lowest bits of the word, which alignment leaves free: an own font
    // (else a measured look), and a copy that keeps the metrics of its
    // making instead of following its font.
    static constexpr std::uintptr_t OwnBit = 1;
    static constexpr std::uintptr_t CopyBit = 2;
    static constexpr std::uintptr_t Bits = OwnBit | CopyBit;
    static_assert(alignof(TOwn) > Bits && alignof(TMeasuredLook) > Bits);

    TRunFont(const TMeasuredLook& look, bool copy)
        : FWord(reinterpret_cast<std::uintptr_t>(&look) | (copy ? CopyBit : 0))
    {
    }
    explicit TRunFont(std::unique_ptr<TMyFont> own);

    bool Copy() const { return (FWord & CopyBit) != 0; }
    TOwn* Own() const { return reinterpret_cast<TOwn*>(FWord & ~Bits); }
    const TMeasuredLook* Measured() const
    {
        return reinterpret_cast<const TMeasuredLook*>(FWord & ~Bits);
    }
    void Show(const TMeasuredLook& look, bool copy);
    // Takes own as the run's font with metrics; a run that follows it is
    // re-measured whenever it changes.
    void Keep(std::unique_ptr<TMyFont> own, TRunMetrics metrics) const;
    void Release() const;

    mutable std::uintptr_t FWord = 0;
};

// A font run: from RunStart on, text uses Font, measured on the screen, and
// belongs to Link when there is one. Runs are held by value in their list.
class TFontObj {
public:
    // Owns the font and re-measures whenever it changes.
    TFontObj(std::unique_ptr<TMyFont> font, int16_t runStart);
    // Shows a look equal to `font` (its base size and fixed pitch included).
    TFontObj(const TMyFont& font, int16_t runStart);
    // Inline: sections make their runs so.
    TFontObj(const TSharedLook& look, int16_t runStart)
        : RunStart(runStart)
        , Font(look.Measured(), false)
    {
    }
    TFontObj(TFontObj&& source) noexcept = default;
    TFontObj(const TFontObj&) = delete;
    TFontObj& operator=(const TFontObj&) = delete;
    TFontObj& operator=(TFontObj&&) = delete;
    ~TFontObj() = default;

    // A copy measured once: its font is not followed afterwards.
    TFontObj Duplicate() const;

    // Most runs were read with the defaults they are refreshed with, and keep
    // their look and metrics: that is answered inline.
    void RefreshFont(const TFontDefaults& defaults)
    {
        if (!Font.Owned()
            && Font.Measured()->Look.KeepsDefaults(
                defaults, Link ? defaults.LinkColor : defaults.Color)) {
            return;
        }
        RefreshChangedFont(defaults);
    }
    // The run continues in a font that looks like `font`.
    void SetFont(const TMyFont& font);
    void SetFont(const TSharedLook& look);

    // The screen's metrics of the font.
    int16_t LineSpacing() const { return Font.Metrics().LineSpacing; }
    int16_t Height() const { return Font.Metrics().Height; }
    int16_t Overhang() const { return Font.Metrics().Overhang; }
    int16_t Descent() const { return Font.Metrics().Descent; }

    int16_t RunStart;
    TRunLink Link;
    TRunFont Font;

private:
    void RefreshChangedFont(const TFontDefaults& defaults);

    struct TUnfollowed { };
    TFontObj(const TMyFont& look, int16_t runStart, TUnfollowed);
};
