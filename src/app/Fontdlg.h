#pragma once

// The default font and colours dialog: the face, size, text, link and
// background colours of the browser's viewer, each change shown at once in a
// sample page. The browser applies the choices when the dialog ends with OK.

#include "surface/Color.h"

#include <QDialog>

#include <cstdint>
#include <string>

class QLabel;
class QListWidget;
class QPushButton;
class QSpinBox;
class RIRARAdevur;
class TColorGrid;

class TFontForm : public QDialog {
public:
    explicit TFontForm(QWidget* parent = nullptr);

    RIRARAdevur* FontViewer;
    QLabel* Label4;
    QListWidget* FontListBox;
    QLabel* Label5;
    QListWidget* BackListBox;
    QLabel* Label1;
    TColorGrid* FontColorGrid;
    QLabel* Label2;
    TColorGrid* HotSpotColorGrid;
    QLabel* Label3;
    QSpinBox* FontSizeEdit;
    QPushButton* ResetButton;
    QPushButton* OKButton;
    QPushButton* Cancel;

    TColor ChosenFontColor = 0;
    TColor ChosenLinkColor = 0;
    int16_t ChosenFontSize = 0;
    std::string StartFontName;
    int16_t StartFontSize = 0;
    TColor StartFontColor = 0;
    TColor StartLinkColor = 0;
    TColor StartBackground = 0;

    void PutFontName(const std::string& name);
    void PutFontSize(int16_t size);
    void PutFontColor(TColor color);
    void PutLinkColor(TColor color);
    void PutBackground(TColor color);
    // The selected face; the sample's face while none is selected.
    std::string PickedFontName() const;
    // The selected background; the sample's background while none is selected.
    TColor PickedBackground() const;

    // Event handlers.
    void FormCreate();
    void FormShow();
    void ResetButtonClick();
    void FontColorGridChange();
    void HotSpotColorGridChange();
    void ListBoxClicks(QObject* sender);

protected:
    void showEvent(QShowEvent* event) override;

private:
    struct TDefaults {
        std::string FontName;
        int16_t FontSize;
        TColor FontColor;
        TColor LinkColor;
        TColor Background;
    };

    void BuildControls();
    void PutDefaults(const TDefaults& defaults);
    bool ShowsStartValues() const;

    // The viewer's own defaults, before anything was put.
    TDefaults FBuiltIn;
};
