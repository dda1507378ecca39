#pragma once

#include <cstdint>

// 0x00BBGGRR for an explicit colour, or -(n+1) for system colour number n.
using TColor = int32_t;

constexpr TColor SystemColor(int n)
{
    return -(n + 1);
}

// The system colours the engine and its windows name.
constexpr TColor clScrollBar = SystemColor(0);
constexpr TColor clBackground = SystemColor(1);
constexpr TColor clActiveCaption = SystemColor(2);
constexpr TColor clInactiveCaption = SystemColor(3);
constexpr TColor clMenu = SystemColor(4);
constexpr TColor clWindow = SystemColor(5);
constexpr TColor clWindowFrame = SystemColor(6);
constexpr TColor clMenuText = SystemColor(7);
constexpr TColor clWindowText = SystemColor(8);
constexpr TColor clCaptionText = SystemColor(9);
constexpr TColor clActiveBorder = SystemColor(10);
constexpr TColor clInactiveBorder = SystemColor(11);
constexpr TColor clAppWorkSpace = SystemColor(12);
constexpr TColor clHighlight = SystemColor(13);
constexpr TColor clHighlightText = SystemColor(14);
constexpr TColor clBtnFace = SystemColor(15);
constexpr TColor clBtnShadow = SystemColor(16);
constexpr TColor clGrayText = SystemColor(17);
constexpr TColor clBtnText = SystemColor(18);
constexpr TColor clInactiveCaptionText = SystemColor(19);
constexpr TColor clBtnHighlight = SystemColor(20);
constexpr int SystemColorCount = 21;

// Explicit colours the engine uses by value.
constexpr TColor clBlack = 0x000000;
constexpr TColor clMaroon = 0x000080;
constexpr TColor clGreen = 0x008000;
constexpr TColor clOlive = 0x008080;
constexpr TColor clNavy = 0x800000;
constexpr TColor clPurple = 0x800080;
constexpr TColor clTeal = 0x808000;
constexpr TColor clGray = 0x808080;
constexpr TColor clSilver = 0xC0C0C0;
constexpr TColor clRed = 0x0000FF;
constexpr TColor clLime = 0x00FF00;
constexpr TColor clYellow = 0x00FFFF;
constexpr TColor clBlue = 0xFF0000;
constexpr TColor clFuchsia = 0xFF00FF;
constexpr TColor clAqua = 0xFFFF00;
constexpr TColor clWhite = 0xFFFFFF;

// The explicit 0x00BBGGRR value of a colour: system colours come from the
// Windows 3.1 default colour scheme; an unknown system colour is black.
TColor ColorToRGB(TColor color);

constexpr uint8_t GetRValue(TColor rgb)
{
    return static_cast<uint8_t>(rgb & 0xFF);
}
constexpr uint8_t GetGValue(TColor rgb)
{
    return static_cast<uint8_t>((rgb >> 8) & 0xFF);
}
constexpr uint8_t GetBValue(TColor rgb)
{
    return static_cast<uint8_t>((rgb >> 16) & 0xFF);
}
constexpr TColor RGB(uint8_t r, uint8_t g, uint8_t b)
{
    return r | (g << 8) | (b << 16);
}
