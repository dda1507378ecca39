#pragma once

// The about box: a short fixed page in a viewer, and an OK button.

#include <QDialog>

class QFrame;
class QPushButton;
class RIRARAdevur;

class TAboutBox : public QDialog {
public:
    explicit TAboutBox(QWidget* parent = nullptr);

    QFrame* Panel1;
    RIRARAdevur* Viewer;
    QPushButton* BitBtn1;

    void FormCreate();
};
