#pragma once

#include "surface/Color.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

enum TFontStyle : uint8_t {
    fsBold = 1,
    fsItalic = 2,
    fsUnderline = 4,
    fsStrikeOut = 8,
};
using TFontStyles = uint8_t;

enum class TFontPitch : uint8_t { fpDefault, fpVariable, fpFixed };

// A font description: face, size in points, style set, colour and pitch. Every
// change of any of them calls OnChange, once.
class TFont {
public:
    TFont() = default;
    TFont(const TFont& other);
    TFont& operator=(const TFont& other);
    virtual ~TFont() = default;

    // Copies face, size, style, colour, pitch and stamp (not OnChange); one
    // notification.
    virtual void Assign(const TFont& source);

    const std::string& Name() const { return *FName; }
    // The one stored copy of the name: fonts with equal names hold the same
    // one, so comparing or hashing it stands for comparing the names.
    const std::string* NameKey() const { return FName; }
    // The NameKey of fonts named name.
    static const std::string* NameKeyOf(std::string_view name);
    int Size() const { return FSize; }
    TFontStyles Style() const { return FStyle; }
    TColor Color() const { return FColor; }
    TFontPitch Pitch() const { return FPitch; }
    // Every change makes a new stamp, and copies take their source's: fonts
    // with equal stamps have equal face, size, style, colour and pitch, so
    // what was derived from a font can be kept until it changes.
    uint64_t Stamp() const { return FStamp; }

    void SetName(const std::string& name);
    void SetSize(int points);
    void SetStyle(TFontStyles style);
    void SetColor(TColor color);
    void SetPitch(TFontPitch pitch);

    bool SameLook(const TFont& other) const
    {
        return FSize == other.FSize && FStyle == other.FStyle && FPitch == other.FPitch
            && FName == other.FName;
    }

    std::function<void()> OnChange;

private:
    // A new stamp, then the notification.
    void Changed();
    void Notify();

    static const std::string* SystemName();
    static uint64_t NewStamp();

    const std::string* FName = SystemName();
    int FSize = 10;
    TFontStyles FStyle = 0;
    TColor FColor = clWindowText;
    TFontPitch FPitch = TFontPitch::fpDefault;
    uint64_t FStamp = NewStamp();
};

// What a font measures on a device, in pixels.
struct TTextMetrics {
    int Height = 0; // ascent + descent
    int ExternalLeading = 0;
    int Descent = 0;
    int Overhang = 0;
};
