/*
 * Builds a small dialog of fixed size that shows a built-in HTML page in a framed viewer above an
 * OK button. The constructor makes the controls first and calls FormCreate last, since that opens
 * the page in the viewer.
 */
#include "app/Htmlabt.h"

#include "viewer/Pageview.h"

#include <QFrame>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

namespace {

constexpr const char AboutPage[] = "<body bgcolor=ffffff text=000080><center>"
                                   "<h1><i>Corvane</h1>"
                                   "<h2>Quorvex</h2>"
                                   "<h3>Pages written, seen and printed</h3>"
                                   "<hr>"
                                   "<b>by Tavorin</b>"
                                   "<h3>Version 4.0</i></h3>"
                                   "</center></body>";

} // namespace

TAboutBox::TAboutBox(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setWindowTitle("About");
    setFixedSize(306, 168);

    Panel1 = new QFrame(this);
    Panel1->setGeometry(0, 0, 306, 122);
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    auto* panelLayout = new QVBoxLayout(Panel1);
    // With no margins the viewer fills the panel up to its frame.
    panelLayout->setContentsMargins(0, 0, 0, 0);
    Viewer = new RIRARAdevur(Panel1);
    Viewer->SetBorderStyle(TBorderStyle::bsNone);
    Viewer->HistoryMaxCount = 0;
    panelLayout->addWidget(Viewer);

    BitBtn1 = new QPushButton(style()->standardIcon(QStyle::SP_DialogOkButton), "OK", this);
    BitBtn1->setGeometry(114, 130, 77, 30);
    BitBtn1->setDefault(true);
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);

    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        // move sets the top left corner, so half the box's own size, about 152 by 83 for 306 by
        // 168, is taken off the screen's centre.
        move(screen->availableGeometry().center() - rect().center());
    }
    FormCreate();
}

void TAboutBox::FormCreate()
{
    Viewer->OpenText(AboutPage, static_cast<int32_t>(sizeof AboutPage - 1));
    Viewer->SetDefFontName("MS Sans Serif");
    Viewer->SetDefFontSize(9);
    // The same colour as the page's own text=000080, since hexadecimal 80 is 128.
    Viewer->SetDefFontColor(RGB(0, 0, 128));
}
