/*
 * Lets litehtml lay out and draw with Qt: the library calls back into one container object for
 * fonts, text widths, pictures and painting. Fonts and painters cross that interface as plain
 * integers that hold addresses: a font's is that of an entry the container owns, a painter's that
 * of the QPainter given to the document's draw call. Pictures are loaded on first use and kept by
 * name, so measuring and drawing share one copy. The container must outlive the document made with
 * it, since the document gives its fonts back through delete_font when it is destroyed.
 */
#pragma once

// The litehtml engine of the peers benchmark: a document container that
// measures and draws with the same Qt fonts as the other engines (QFont and
// QFontMetrics for create_font and text_width, a QPainter on a QImage for
// drawing), and a master style sheet of the usual HTML defaults.

#include <litehtml.h>

#include <QDir>
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QString>

#include <map>
#include <memory>
#include <string>
#include <vector>

// The defaults a browser gives HTML elements, as far as the reference pages
// and the manuals use them.
inline constexpr const char* PeersMasterCss = R"(
html, address, blockquote, body, dd, div, dl, dt, fieldset, form, frame, frameset,
h1, h2, h3, h4, h5, h6, noframes, ol, p, ul, center, dir, hr, menu, pre, header,
footer, nav, section, article, aside, main, figure, figcaption, details, summary
{ display: block; }
head, script, style, title, meta, link, template { display: none; }
body { margin: 8px; }
p, dl, blockquote, ul, ol, pre, figure { margin-top: 1em; margin-bottom: 1em; }
h1 { font-size: 2em; margin: .67em 0; font-weight: bold; }
h2 { font-size: 1.5em; margin: .75em 0; font-weight: bold; }
h3 { font-size: 1.17em; margin: .83em 0; font-weight: bold; }
h4 { margin: 1.12em 0; font-weight: bold; }
h5 { font-size: .83em; margin: 1.5em 0; font-weight: bold; }
h6 { font-size: .75em; margin: 1.67em 0; font-weight: bold; }
b, strong, th { font-weight: bold; }
i, em, cite, var, address, dfn { font-style: italic; }
u, ins { text-decoration: underline; }
s, strike, del { text-decoration: line-through; }
tt, code, kbd, samp, pre { font-family: "Courier New", monospace; }
pre { white-space: pre; }
blockquote { margin-left: 40px; margin-right: 40px; }
ul, ol, dir, menu { padding-left: 40px; }
ul { list-style-type: disc; }
ol { list-style-type: decimal; }
ul ul { list-style-type: circle; }
li { display: list-item; }
dd { margin-left: 40px; }
center { text-align: center; }
hr { border: 1px inset; margin: .5em auto; }
a[href] { color: #0000ff; text-decoration: underline; }
br { display: block; }
img { display: inline-block; }
table { display: table; border-spacing: 2px; }
table[border] { border-style: outset; }
thead { display: table-header-group; }
tbody { display: table-row-group; }
tfoot { display: table-footer-group; }
tr { display: table-row; }
td, th { display: table-cell; padding: 1px; vertical-align: middle; }
th { text-align: center; }
caption { display: table-caption; text-align: center; }
)";

class TPeersLitehtml : public litehtml::document_container {
public:
    TPeersLitehtml(const QString& folder, int width, int height)
        : FFolder(folder)
        , FWidth(width)
        , FHeight(height)
    {
    }

    // Returns the address of a new TFace as the font's handle, which stays valid until delete_font
    // or the container's end.
    litehtml::uint_ptr create_font(const char* faceName, int size, int weight,
        litehtml::font_style italic, unsigned int decoration, litehtml::font_metrics* fm) override
    {
        // Only the first family of a list counts: "Courier New", monospace gives Courier New once
        // the quotes are gone. The bare generic name monospace is mapped to the same family.
        QString family = QString::fromUtf8(faceName).split(',').first().trimmed();
        family.remove('"').remove('\'');
        QFont font(family == "monospace" ? "Courier New" : family);
        // The size comes in pixels; taken as points it would be scaled again by the screen's
        // resolution.
        font.setPixelSize(size);
        font.setWeight(weight >= 600 ? QFont::Bold : QFont::Normal);
        font.setItalic(italic == litehtml::fontStyleItalic);
        font.setUnderline((decoration & litehtml::font_decoration_underline) != 0);
        font.setStrikeOut((decoration & litehtml::font_decoration_linethrough) != 0);
        auto face = std::make_unique<TFace>(font);
        if (fm) {
            fm->ascent = face->Metrics.ascent();
            fm->descent = face->Metrics.descent();
            fm->height = face->Metrics.height();
            fm->x_height = face->Metrics.xHeight();
            // With a decoration the spaces must be drawn too, or an underline would break between
            // the words.
            fm->draw_spaces = decoration != 0;
        }
        // The vector may move its pointers as it grows, but the TFace objects stay where they are,
        // so handles given out earlier remain good.
        FFaces.push_back(std::move(face));
        return reinterpret_cast<litehtml::uint_ptr>(FFaces.back().get());
    }

    void delete_font(litehtml::uint_ptr font) override
    {
        // Destroys the face as well; a handle that matches none removes nothing.
        std::erase_if(FFaces, [font](const std::unique_ptr<TFace>& face) {
            return reinterpret_cast<litehtml::uint_ptr>(face.get()) == font;
        });
    }

    int text_width(const char* text, litehtml::uint_ptr font) override
    {
        // Uses the metrics of the very font that draw_text sets, so that the widths used in layout
        // fit the painted text.
        return FaceOf(font).Metrics.horizontalAdvance(QString::fromUtf8(text));
    }

    void draw_text(litehtml::uint_ptr hdc, const char* text, litehtml::uint_ptr font,
        litehtml::web_color color, const litehtml::position& pos) override
    {
        QPainter& painter = PainterOf(hdc);
        const TFace& face = FaceOf(font);
        painter.setFont(face.Font);
        painter.setPen(ToQColor(color));
        // drawText wants the baseline while pos.y is the top of the text: with a top of 100 and an
        // ascent of 15 it draws at 115.
        painter.drawText(pos.x, pos.y + face.Metrics.ascent(), QString::fromUtf8(text));
    }

    // 96 pixels to 72 points in whole numbers: 12 gives 16, and 10 gives 13 (13.3 cut off).
    int pt_to_px(int pt) const override { return pt * 96 / 72; }
    int get_default_font_size() const override { return 16; }
    const char* get_default_font_name() const override { return "Times New Roman"; }

    void draw_list_marker(litehtml::uint_ptr hdc, const litehtml::list_marker& marker) override
    {
        QPainter& painter = PainterOf(hdc);
        const QRect box(marker.pos.x, marker.pos.y, marker.pos.width, marker.pos.height);
        painter.setPen(ToQColor(marker.color));
        if (marker.marker_type == litehtml::list_style_type_disc) {
            painter.setBrush(ToQColor(marker.color));
            painter.drawEllipse(box);
            // The circle branch draws with whatever brush is set, so a brush left here would fill
            // later circles.
            painter.setBrush(Qt::NoBrush);
        } else if (marker.marker_type == litehtml::list_style_type_circle) {
            painter.drawEllipse(box);
        } else {
            painter.fillRect(box, ToQColor(marker.color));
        }
    }

    void load_image(const char* src, const char*, bool) override { Picture(src); }

    void get_image_size(const char* src, const char*, litehtml::size& size) override
    {
        // A picture that cannot be loaded is a null QImage, which reports 0 x 0.
        const QImage& picture = Picture(src);
        size.width = picture.width();
        size.height = picture.height();
    }

    void draw_background(litehtml::uint_ptr hdc, const litehtml::background_paint& bg) override
    {
        QPainter& painter = PainterOf(hdc);
        const QRect box(bg.clip_box.x, bg.clip_box.y, bg.clip_box.width, bg.clip_box.height);
        // A fully transparent color leaves what lies beneath. The color goes first because the
        // picture is painted over it.
        if (bg.color.alpha != 0) {
            painter.fillRect(box, ToQColor(bg.color));
        }
        if (!bg.image.empty()) {
            // Images in the page are drawn through their backgrounds.
            painter.drawImage(QPoint(bg.position_x, bg.position_y), Picture(bg.image.c_str()));
        }
    }

    void draw_borders(litehtml::uint_ptr hdc, const litehtml::borders& borders,
        const litehtml::position& box, bool) override
    {
        QPainter& painter = PainterOf(hdc);
        // A side is a plain filled strip whatever its style, except none and hidden, which draw
        // nothing.
        const auto side = [&painter](const litehtml::border& border, const QRect& rect) {
            if (border.width > 0 && border.style != litehtml::border_style_none
                && border.style != litehtml::border_style_hidden) {
                painter.fillRect(rect, ToQColor(border.color));
            }
        };
        side(borders.top, QRect(box.x, box.y, box.width, borders.top.width));
        // The strip lies inside the box: y 10, height 50 and a border width of 2 fill rows 58 and
        // 59.
        side(borders.bottom,
            QRect(
                box.x, box.y + box.height - borders.bottom.width, box.width, borders.bottom.width));
        // Drawn after top and bottom, so the left and right colors win at the corners.
        side(borders.left, QRect(box.x, box.y, borders.left.width, box.height));
        side(borders.right,
            QRect(box.x + box.width - borders.right.width, box.y, borders.right.width, box.height));
    }

    void set_caption(const char*) override { }
    void set_base_url(const char*) override { }
    void link(const std::shared_ptr<litehtml::document>&, const litehtml::element::ptr&) override {
    }
    void on_anchor_click(const char*, const litehtml::element::ptr&) override { }
    void set_cursor(const char*) override { }

    void transform_text(std::string& text, litehtml::text_transform tt) override
    {
        // Goes through QString so that letters beyond ASCII change case too. Other transforms
        // leave the text as it is.
        if (tt == litehtml::text_transform_uppercase) {
            text = QString::fromUtf8(text.c_str()).toUpper().toStdString();
        } else if (tt == litehtml::text_transform_lowercase) {
            text = QString::fromUtf8(text.c_str()).toLower().toStdString();
        }
    }

    // Style sheets of other files are not read: every engine gets the page alone.
    void import_css(std::string&, const std::string&, std::string&) override { }

    // The reference pages clip nothing (no overflow rules), so neither do we.
    void set_clip(const litehtml::position&, const litehtml::border_radiuses&, bool, bool) override
    {
    }
    void del_clip() override { }

    void get_client_rect(litehtml::position& client) const override
    {
        client.x = 0;
        client.y = 0;
        client.width = FWidth;
        client.height = FHeight;
    }

    std::shared_ptr<litehtml::element> create_element(const char*, const litehtml::string_map&,
        const std::shared_ptr<litehtml::document>&) override
    {
        // Null tells litehtml to make its own element for the tag.
        return nullptr;
    }

    void get_media_features(litehtml::media_features& media) const override
    {
        media.type = litehtml::media_type_screen;
        media.width = FWidth;
        media.height = FHeight;
        media.device_width = FWidth;
        media.device_height = FHeight;
        media.color = 8;
        media.color_index = 0;
        media.monochrome = 0;
        media.resolution = 96;
    }

    void get_language(std::string& language, std::string& culture) const override
    {
        language = "en";
        culture.clear();
    }

private:
    // A font with its metrics, made once in create_font, so that text_width need not build them
    // for each piece of text.
    struct TFace {
        explicit TFace(const QFont& font)
            : Font(font)
            , Metrics(font)
        {
        }
        QFont Font;
        QFontMetrics Metrics;
    };

    static const TFace& FaceOf(litehtml::uint_ptr font)
    {
        // font must be a handle from create_font that has not been deleted.
        return *reinterpret_cast<const TFace*>(font);
    }
    // hdc must be the address of a QPainter that stays active for the whole draw call.
    static QPainter& PainterOf(litehtml::uint_ptr hdc) { return *reinterpret_cast<QPainter*>(hdc); }
    static QColor ToQColor(const litehtml::web_color& color)
    {
        return QColor(color.red, color.green, color.blue, color.alpha);
    }

    // The reference stays valid while more pictures are added, since a std::map does not move its
    // entries. A failed load is kept as a null image, so the file is not tried again.
    const QImage& Picture(const char* src)
    {
        const std::string name(src);
        auto found = FPictures.find(name);
        if (found == FPictures.end()) {
            // A relative src is looked up in FFolder; filePath leaves an absolute path as it is.
            found = FPictures.emplace(name, QImage(QDir(FFolder).filePath(QString::fromUtf8(src))))
                        .first;
        }
        return found->second;
    }

    QString FFolder;
    int FWidth;
    int FHeight;
    std::vector<std::unique_ptr<TFace>> FFaces;
    std::map<std::string, QImage> FPictures;
};
