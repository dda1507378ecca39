/*
 * Runs the canvas on a widget and on a PDF printer, and the message sink on real modal boxes.
 * Printing tests pass a drawing function to PrintToPdf and examine the bytes of the finished file.
 * Message tests queue a zero timer before they call the sink, because that call does not return
 * until its box is closed; the timer fires in the box's event loop, notes what is shown and
 * presses a button. Queuing it after the call would leave the box waiting for a user.
 */
#include "surface/qt/QtCanvas.h"
#include "surface/qt/QtMessageSink.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>

namespace {

class TRectangleWidget : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        TQtCanvas canvas(painter);
        canvas.PenColor = clBlack;
        canvas.BrushColor = clYellow;
        canvas.Rectangle(2, 2, 10, 10);
        // Noted while painting, since the canvas and its painter end with this event; the test
        // reads it afterwards.
        PixelsPerInch = canvas.PixelsPerInchX();
    }

public:
    int PixelsPerInch = 0;
};

TEST(DevicesTest, WidgetPaintsThroughTheCanvas)
{
    TRectangleWidget widget;
    widget.resize(20, 20);
    // Grabbing renders the widget at once through paintEvent, without showing it, so PixelsPerInch
    // is set from here on.
    const QImage image = widget.grab().toImage();
    EXPECT_EQ(image.pixel(2, 2), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(5, 5), qRgb(255, 255, 0));
    EXPECT_NE(image.pixel(10, 10), qRgb(0, 0, 0));
    EXPECT_EQ(widget.PixelsPerInch, 96);
}

// What `draw` puts on a high-resolution PDF printer, mapped to 96 pixels an
// inch, in transparent 12-point Times New Roman: the bytes of the PDF, none
// (and a failure) when the printer cannot be painted on.
QByteArray PrintToPdf(const std::function<void(TQtCanvas&, const QPrinter&)>& draw)
{
    // The folder and its file are deleted when this object goes, which is why the function returns
    // the bytes and not the path.
    QTemporaryDir folder;
    if (!folder.isValid()) {
        ADD_FAILURE() << "no temporary folder";
        return {};
    }
    const QString file = folder.filePath("page.pdf");
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    {
        // The inner block ends the painter before the file is read; the PDF is complete only once
        // painting on the printer has ended.
        QPainter painter;
        if (!painter.begin(&printer)) {
            ADD_FAILURE() << "the printer cannot be painted on";
            return {};
        }
        TQtCanvas canvas(painter);
        // 96 logical units become one inch of the device: at 1200 pixels an inch, for example, x =
        // 96 would fall on pixel 1200.
        canvas.SetMapping(
            { { 0, 0 }, { 96, 96 }, { canvas.PixelsPerInchX(), canvas.PixelsPerInchY() } });
        TFont font;
        font.SetName("Times New Roman");
        font.SetSize(12);
        canvas.Font = font;
        canvas.TransparentText = true;
        draw(canvas, printer);
    }
    QFile pdf(file);
    if (!pdf.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "no PDF written";
        return {};
    }
    return pdf.readAll();
}

TEST(DevicesTest, PdfPrinterTakesTextAtItsOwnResolution)
{
    const QByteArray pdf = PrintToPdf([](TQtCanvas& canvas, const QPrinter& printer) {
        // The canvas reports the printer's resolution even though the mapping to 96 units an inch
        // is already set.
        EXPECT_EQ(canvas.PixelsPerInchX(), printer.logicalDpiX());
        EXPECT_EQ(canvas.PixelsPerInchY(), printer.logicalDpiY());
        canvas.TextOut(10, 10, u"Printed \u20AC text");
        canvas.Rectangle(10, 40, 200, 60);
    });
    EXPECT_TRUE(pdf.startsWith("%PDF-"));
    EXPECT_GT(pdf.size(), 1000);
}

// Answers the next message box with the given button, and notes what it showed.
struct TBoxAnswer {
    QMessageBox::StandardButton Button;
    QString Title;
    QString Text;
    QMessageBox::Icon Icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons Buttons;

    // The timer keeps a pointer to this object, so the object must live until the timer has fired.
    // Call it directly before the sink shows its box.
    void Arm()
    {
        QTimer::singleShot(0, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            // Without a message box the fields keep their initial values, and the caller's
            // comparisons with them fail.
            if (!box) {
                return;
            }
            // Everything is read before the click, which closes the box and lets the sink's call
            // return.
            Title = box->windowTitle();
            Text = box->text();
            Icon = box->icon();
            Buttons = box->standardButtons();
            // A box without the button still closes, so that a fault cannot hang the test.
            if (QAbstractButton* button = box->button(Button)) {
                button->click();
            } else {
                box->done(QMessageBox::NoButton);
            }
        });
    }
};

TEST(DevicesTest, MessageSinkShowsAModalBoxAndAnswersItsButton)
{
    struct Case {
        TMsgDlgType Type;
        TMsgDlgButtons Buttons;
        QMessageBox::StandardButton Click;
        TModalResult Result;
        const char* Title;
        QMessageBox::Icon Icon;
        // The exact set of buttons, so a box that offers one too many fails as well as one that
        // lacks a button.
        QMessageBox::StandardButtons Shown;
    } cases[] = {
        { TMsgDlgType::mtError, mbOK, QMessageBox::Ok, TModalResult::mrOk, "Error",
            QMessageBox::Critical, QMessageBox::Ok },
        { TMsgDlgType::mtConfirmation, mbYes | mbNo | mbCancel, QMessageBox::No, TModalResult::mrNo,
            "Confirm", QMessageBox::Question,
            QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel },
        { TMsgDlgType::mtWarning, mbOK | mbCancel, QMessageBox::Cancel, TModalResult::mrCancel,
            "Warning", QMessageBox::Warning, QMessageBox::Ok | QMessageBox::Cancel },
    };
    TQtMessageSink sink;
    for (const Case& c : cases) {
        TBoxAnswer answer { c.Click };
        answer.Arm();
        EXPECT_EQ(sink.Show("Table has too many Columns", c.Type, c.Buttons), c.Result) << c.Title;
        EXPECT_EQ(answer.Title, c.Title);
        EXPECT_EQ(answer.Text, "Table has too many Columns");
        EXPECT_EQ(answer.Icon, c.Icon) << c.Title;
        EXPECT_EQ(answer.Buttons, c.Shown) << c.Title;
    }
}

// Qt's PDF output leaves colour glyphs out, so on paper each pictograph goes
// as a picture of itself; other text stays text.
TEST(DevicesTest, PrintedPictographsArePictures)
{
    struct Case {
        const char* What;
        std::u16string Text;
        int Pictures;
    } cases[] = {
        { "text", u"Printed \u20AC text \u6F22\u5B57", 0 },
        { "two pictographs", u"a \U0001F600 b \U0001F389", 2 },
    };
    for (const Case& c : cases) {
        const QByteArray pdf = PrintToPdf(
            [&c](TQtCanvas& canvas, const QPrinter&) { canvas.TextOut(10, 10, c.Text); });
        // Each picture is an image and its alpha mask.
        EXPECT_EQ(pdf.count("/Subtype /Image"), 2 * c.Pictures) << c.What;
    }
}

// Engine texts are UTF-8; bytes that are no UTF-8 show as U+FFFD.
TEST(DevicesTest, MessageBoxesShowTheirTextAsUtf8)
{
    // In the last case the byte E9 would open a sequence of three bytes, but a full stop follows;
    // that one byte becomes a single U+FFFD and the text after it is kept.
    struct Case {
        std::string Text;
        QString Shown;
    } cases[] = {
        { "Can't locate file: caf\xC3\xA9.htm",
            QString::fromUtf16(u"Can't locate file: caf\u00E9.htm") },
        { "\xE2\x82\xAC \xCE\xB1 \xE6\xBC\xA2 \xF0\x9F\x98\x80",
            QString::fromUtf16(u"\u20AC \u03B1 \u6F22 \U0001F600") },
        { "caf\xE9.htm", QString::fromUtf16(u"caf\uFFFD.htm") },
    };
    TQtMessageSink sink;
    for (const Case& c : cases) {
        TBoxAnswer answer { QMessageBox::Ok };
        answer.Arm();
        sink.Show(c.Text, TMsgDlgType::mtError, mbOK);
        EXPECT_EQ(answer.Text, c.Shown) << c.Text;
    }
}

TEST(DevicesTest, AQuestionsDefaultButtonIsTheOneEnterPresses)
{
    // Both cases offer the same two buttons and differ only in the default, so a box that always
    // marked the same button would fail one of them.
    struct Case {
        TMsgDlgBtn Default;
        QMessageBox::StandardButton Marked;
        TModalResult Result;
    } cases[] = {
        { mbNo, QMessageBox::No, TModalResult::mrNo },
        { mbYes, QMessageBox::Yes, TModalResult::mrYes },
    };
    TQtMessageSink sink;
    for (const Case& c : cases) {
        QMessageBox::StandardButton marked = QMessageBox::NoButton;
        // The variable is captured by reference, which holds because Ask returns only after the
        // box has closed.
        QTimer::singleShot(0, [&marked] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) {
                return;
            }
            marked = box->defaultButton() ? box->standardButton(box->defaultButton())
                                          : QMessageBox::NoButton;
            // The key goes to the box and not to a button, so the box itself has to find its
            // default; the mark is read first because the key closes the box.
            QTest::keyClick(box, Qt::Key_Return);
        });
        EXPECT_EQ(
            sink.Ask("Start?", TMsgDlgType::mtConfirmation, mbYes | mbNo, c.Default), c.Result);
        EXPECT_EQ(marked, c.Marked);
    }
}

} // namespace
