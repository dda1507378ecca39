/*
 * Compares a rendered picture with a stored PNG, forgiving small colour differences and shifts of
 * one pixel. An empty result means a match; otherwise the text names the problem and where the
 * actual picture was written. With TESS_REBASELINE=1 the picture replaces the stored one and
 * nothing is compared.
 */
#include "GoldenImage.h"

#include <QColor>

#include <cstdlib>
#include <string_view>

namespace {

constexpr int ChannelTolerance = 48;
// Applies to the sum of both comparison directions, so 10 strays pass and 11 fail.
constexpr int AllowedStrays = 10;

bool Close(QRgb a, QRgb b)
{
    // The bound is inclusive and holds for each channel alone: 100 against 148 is close, 100
    // against 149 is not.
    return std::abs(qRed(a) - qRed(b)) <= ChannelTolerance
        && std::abs(qGreen(a) - qGreen(b)) <= ChannelTolerance
        && std::abs(qBlue(a) - qBlue(b)) <= ChannelTolerance;
}

// Pixels of `from` with no close pixel near the same place in `to`.
int Strays(const QImage& from, const QImage& to)
{
    int strays = 0;
    for (int y = 0; y < from.height(); ++y) {
        for (int x = 0; x < from.width(); ++x) {
            const QRgb pixel = from.pixel(x, y);
            bool matched = false;
            for (int dy = -1; dy <= 1 && !matched; ++dy) {
                for (int dx = -1; dx <= 1 && !matched; ++dx) {
                    // The validity test comes first, so neighbours outside the picture are never
                    // read at the edges.
                    matched = to.valid(x + dx, y + dy) && Close(pixel, to.pixel(x + dx, y + dy));
                }
            }
            strays += matched ? 0 : 1;
        }
    }
    return strays;
}

bool Rebaselining()
{
    const char* value = std::getenv("TESS_REBASELINE");
    // Unset must be ruled out before the string view is built, which may not take null.
    return value && std::string_view(value) == "1";
}

} // namespace

std::string CompareWithGolden(const QImage& actual, const std::string& name)
{
    const std::string folder = std::string(TESS_FIXTURES) + "/golden/";
    const QString goldenPath = QString::fromStdString(folder + name + ".png");
    const QString actualPath = QString::fromStdString(folder + name + ".actual.png");
    if (Rebaselining()) {
        return actual.save(goldenPath, "PNG") ? "" : "cannot write " + goldenPath.toStdString();
    }
    const QImage golden = QImage(goldenPath).convertToFormat(QImage::Format_RGB32);
    const QImage picture = actual.convertToFormat(QImage::Format_RGB32);
    std::string problem;
    if (golden.isNull()) {
        problem = "no golden picture " + goldenPath.toStdString() + " (TESS_REBASELINE=1 makes it)";
    } else if (golden.size() != picture.size()) {
        problem = "the picture's size differs from " + goldenPath.toStdString();
    } else {
        // Both directions are needed: a thin line missing from the picture leaves its background
        // pixels matched, and shows up only when searching from the golden side.
        const int strays = Strays(picture, golden) + Strays(golden, picture);
        if (strays > AllowedStrays) {
            problem = std::to_string(strays) + " pixels differ from " + goldenPath.toStdString();
        }
    }
    if (!problem.empty()) {
        picture.save(actualPath, "PNG");
        problem += "; the actual picture is " + actualPath.toStdString();
    }
    return problem;
}
