/*
 * Turns a set of button flags into a modal Qt box and the user's answer back into a modal result.
 * Show and Ask both go through ShowBox, which differs only in the default button. One table serves
 * all three steps: choosing the buttons, setting the default and translating the answer.
 */
#include "surface/qt/QtMessageSink.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>

namespace {

struct TButtonPair {
    TMsgDlgBtn Button;
    QMessageBox::StandardButton Qt;
    TModalResult Result;
};

// A flag without a row here is ignored. Each Qt button may stand in one row only, because the
// first match gives the result.
constexpr TButtonPair ButtonPairs[] = {
    { mbYes, QMessageBox::Yes, TModalResult::mrYes },
    { mbNo, QMessageBox::No, TModalResult::mrNo },
    { mbOK, QMessageBox::Ok, TModalResult::mrOk },
    { mbCancel, QMessageBox::Cancel, TModalResult::mrCancel },
    // Standard buttons in the right roles, with texts of their own.
    { mbReload, QMessageBox::Reset, TModalResult::mrReload },
    { mbOverwrite, QMessageBox::Save, TModalResult::mrOverwrite },
};

QMessageBox::Icon IconOf(TMsgDlgType type)
{
    switch (type) {
    case TMsgDlgType::mtError:
        return QMessageBox::Critical;
    case TMsgDlgType::mtWarning:
        return QMessageBox::Warning;
    case TMsgDlgType::mtInformation:
        return QMessageBox::Information;
    case TMsgDlgType::mtConfirmation:
        return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

QString CaptionOf(TMsgDlgType type)
{
    switch (type) {
    case TMsgDlgType::mtError:
        return "Error";
    case TMsgDlgType::mtWarning:
        return "Warning";
    case TMsgDlgType::mtInformation:
        return "Information";
    case TMsgDlgType::mtConfirmation:
        return "Confirm";
    }
    return QString();
}

} // namespace

TModalResult TQtMessageSink::Show(const std::string& text, TMsgDlgType type, TMsgDlgButtons buttons)
{
    return ShowBox(text, type, buttons, 0);
}

TModalResult TQtMessageSink::Ask(
    const std::string& text, TMsgDlgType type, TMsgDlgButtons buttons, TMsgDlgBtn defaultButton)
{
    return ShowBox(text, type, buttons, defaultButton);
}

TModalResult TQtMessageSink::ShowBox(
    const std::string& text, TMsgDlgType type, TMsgDlgButtons buttons, int defaultButton)
{
    QMessageBox::StandardButtons shown;
    for (const TButtonPair& pair : ButtonPairs) {
        if (buttons & pair.Button) {
            shown |= pair.Qt;
        }
    }
    // With no known flag set the box still gets OK, and pressing it returns mrOk.
    if (shown == QMessageBox::NoButton) {
        shown = QMessageBox::Ok;
    }
    // Engine texts are UTF-8: file names, links and titles of any page.
    QMessageBox box(IconOf(type), CaptionOf(type),
        QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())), shown,
        QApplication::activeWindow());
    // The button exists only if its flag was set; button() gives null otherwise.
    if (buttons & mbReload) {
        box.button(QMessageBox::Reset)->setText("&Reload");
    }
    if (buttons & mbOverwrite) {
        box.button(QMessageBox::Save)->setText("&Overwrite");
    }
    // 0 matches no row, so Qt then picks the default itself.
    for (const TButtonPair& pair : ButtonPairs) {
        if (pair.Button == defaultButton) {
            box.setDefaultButton(pair.Qt);
        }
    }
    // exec runs a nested event loop, so other events are still handled before it returns.
    const auto answer = static_cast<QMessageBox::StandardButton>(box.exec());
    for (const TButtonPair& pair : ButtonPairs) {
        if (answer == pair.Qt) {
            return pair.Result;
        }
    }
    // Closed without a button: the way out that the box offers.
    if (buttons & mbCancel) {
        return TModalResult::mrCancel;
    }
    // Yes with No gives mrNo here, OK alone gives mrOk.
    return (buttons & mbNo) ? TModalResult::mrNo : TModalResult::mrOk;
}
