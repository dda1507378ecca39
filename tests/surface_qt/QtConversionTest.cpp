/*
 * Checks the conversions of colours and pictures between the surface types and Qt: the order of
 * the colour bytes, alpha kept pixel for pixel, and what becomes of empty input.
 */
#include "surface/qt/QtBitmap.h"
#include "surface/qt/QtColor.h"

#include <gtest/gtest.h>

namespace {

TEST(QtConversionTest, ColoursBecomeOpaqueQColors)
{
    // A plain TColor holds red in its lowest byte: 0x00332211 has red 0x11, green 0x22 and blue
    // 0x33.
    struct Case {
        TColor Color;
        QColor Expected;
    } cases[] = {
        { 0x00332211, QColor(0x11, 0x22, 0x33) },
        { clRed, QColor(255, 0, 0) },
        { clBtnFace, QColor(192, 192, 192) },
        { clBtnShadow, QColor(128, 128, 128) },
        { clBtnHighlight, QColor(255, 255, 255) },
        { clBtnText, QColor(0, 0, 0) },
        { SystemColor(400), QColor(0, 0, 0) },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ToQColor(c.Color), c.Expected) << c.Color;
    }
}

TEST(QtConversionTest, PicturesTravelBothWaysWithTheirAlpha)
{
    TBitmap picture(3, 2, 0xFF102030);
    auto data = std::make_shared<TPictureData>(*picture.Data());
    // Pixels are stored row by row: in a picture 3 wide, index 4 is the pixel (1, 1) and index 5
    // is (2, 1).
    data->Pixels[4] = 0x00000000;
    data->Pixels[5] = 0x80FF0000;
    picture = TBitmap(std::move(data), nullptr);

    const QImage image = ToQImage(picture);
    ASSERT_EQ(image.size(), QSize(3, 2));
    EXPECT_EQ(image.pixel(0, 0), 0xFF102030u);
    EXPECT_EQ(image.pixel(1, 1), 0x00000000u);
    EXPECT_EQ(image.pixel(2, 1), 0x80FF0000u);

    const TBitmap back = FromQImage(image);
    // SameImage is false although the pixels agree, so it does not stand in for comparing
    // contents.
    EXPECT_FALSE(back.SameImage(picture));
    EXPECT_EQ(back.Data()->Pixels, picture.Data()->Pixels);
}

TEST(QtConversionTest, ImageOfItsOwnOutlivesThePicture)
{
    QImage image;
    {
        const TBitmap picture(2, 2, 0xFF00FF00);
        image = ToQImage(picture);
    }
    EXPECT_EQ(image.pixel(1, 1), 0xFF00FF00u);
}

TEST(QtConversionTest, EmptyPicturesAndImages)
{
    EXPECT_TRUE(ToQImage(TBitmap()).isNull());
    EXPECT_TRUE(ToQImage(TBitmap(0, 0)).isNull());
    EXPECT_FALSE(FromQImage(QImage()).Assigned());
    // Its pixels are never set, so only the width can be checked.
    const QImage rgb = QImage(2, 1, QImage::Format_RGB888);
    EXPECT_EQ(FromQImage(rgb).Width(), 2) << "any format is converted";
}

} // namespace
