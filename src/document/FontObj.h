#pragma once

#include "document/FontLooks.h"
#include "document/MyFont.h"
#include "document/RunLink.h"

#include <cstdint>
#include <memory>

class TFontObj;

// The font of a run. A run made by its section shows a shared look (see
// FontLooks.h) and costs one pointer; handing the font out to be changed
// (get, ->, *) first gives the run a copy of its own, which the run follows
// like the font it was made with.
class TRunFont {
public:
    // The font as it is now; never copies.
    const TMyFont& Look() const { return *FFont; }
    bool Owned() const { return FOwn != nullptr; }
    // The shared look shown, none for an own font.
    const TSharedLook* AsShared() const { return FOwn ? nullptr : &Shared(); }

    TMyFont* get() const;
    TMyFont* operator->() const { return get(); }
    TMyFont& operator*() const { return *get(); }

private:
    friend class TFontObj;

    TRunFont(TFontObj* run, const TMyFont& look);
    TRunFont(TFontObj* run, const TSharedLook& look);
    TRunFont(TFontObj* run, std::unique_ptr<TMyFont> own);
    // Takes over source's font for `run`, which now follows an own font.
    TRunFont(TRunFont&& source, TFontObj* run) noexcept
        : FRun(source.FRun ? run : nullptr)
        , FFont(source.FFont)
        , FOwn(std::move(source.FOwn))
    {
        Follow();
    }
    TRunFont(const TRunFont&) = delete;
    TRunFont& operator=(const TRunFont&) = delete;

    // Inline, as runs move whenever their list grows and most own no font.
    void Follow() const
    {
        if (FOwn && FRun) {
            FollowRun();
        }
    }
    void FollowRun() const;
    // What a font not owned shows: always a shared look.
    const TSharedLook& Shared() const { return static_cast<const TSharedLook&>(*FFont); }

    // The run told of every change of an own font; none for a copy that
    // keeps the metrics of its making.
    TFontObj* FRun;
    mutable const TMyFont* FFont;
    mutable std::unique_ptr<TMyFont> FOwn;
};

// A font run: from RunStart on, text uses Font, measured on the screen, and
// belongs to Link when there is one. Runs are held by value in their list.
class TFontObj {
public:
    // Owns the font and re-measures whenever it changes.
    TFontObj(std::unique_ptr<TMyFont> font, int16_t runStart);
    // Shows a look equal to `font` (its base size and fixed pitch included).
    TFontObj(const TMyFont& font, int16_t runStart);
    TFontObj(const TSharedLook& look, int16_t runStart);
    TFontObj(TFontObj&& source) noexcept
        : RunStart(source.RunStart)
        , Font(std::move(source.Font), this)
        , LineSpacing(source.LineSpacing)
        , Height(source.Height)
        , Overhang(source.Overhang)
        , Descent(source.Descent)
        , Link(std::move(source.Link))
    {
    }
    TFontObj(const TFontObj&) = delete;
    TFontObj& operator=(const TFontObj&) = delete;
    TFontObj& operator=(TFontObj&&) = delete;
    ~TFontObj() = default;

    // A copy measured once: its font is not followed afterwards.
    TFontObj Duplicate() const;

    void Remeasure();
    // Most runs were read with the defaults they are refreshed with, and keep
    // their look and metrics: that is answered inline.
    void RefreshFont(const TFontDefaults& defaults)
    {
        if (!Font.FOwn
            && Font.Shared().KeepsDefaults(defaults, Link ? defaults.LinkColor : defaults.Color)) {
            return;
        }
        RefreshChangedFont(defaults);
    }
    // The run continues in a font that looks like `font`.
    void SetFont(const TMyFont& font);
    void SetFont(const TSharedLook& look);

    int16_t RunStart;
    TRunFont Font;
    int16_t LineSpacing = 0;
    int16_t Height = 0;
    int16_t Overhang = 0;
    int16_t Descent = 0;
    TRunLink Link;

private:
    void RefreshChangedFont(const TFontDefaults& defaults);

    struct TUnfollowed { };
    TFontObj(const TMyFont& look, int16_t runStart, TUnfollowed);
};
