#pragma once

// TTextFaceGroup: the settings of one text face of a screen object, as its dialog shows
// them: a live preview, the alignment (Left, Center, Right) and the buttons "Change
// Font...", "Change Background Color..." and "Change Font Color...". It keeps the face's two
// colour settings itself and paints the preview with their effective colours; the font and
// the alignment live in the preview. The dialog that holds it answers the three buttons
// (OnChangeFont, OnChangeColor). Main thread only.

#include "gui/framework/ColorConfig.h"

#include <QGroupBox>

#include <functional>

class ISkinManager;
class QRadioButton;
class QVBoxLayout;
class TTextPanel;

class TTextFaceGroup : public QGroupBox {
public:
    // iNamePrefix starts the object names of its controls ("" or "Off").
    TTextFaceGroup(const QString& iTitle, const QString& iNamePrefix, QWidget* iParent);

    TTextPanel* Preview() const { return fPreview; }
    // The group's own rows go below the buttons.
    QVBoxLayout* Rows() const { return fRows; }

    TColorConfig BackgroundColor;
    TColorConfig FontColor;

    // The preview's alignment and the radio button that shows it.
    void SetAlignment(Qt::Alignment iAlignment);
    Qt::Alignment Alignment() const;
    // The preview in the effective colours of the two settings.
    void UpdatePreview(ISkinManager* iSkinManager);

    std::function<void()> OnChangeFont;
    // The colour setting of the button pressed; the dialog edits it and repaints.
    std::function<void(TColorConfig& ioColor)> OnChangeColor;

private:
    TTextPanel* fPreview = nullptr;
    QRadioButton* rbLeft = nullptr;
    QRadioButton* rbCenter = nullptr;
    QRadioButton* rbRight = nullptr;
    QVBoxLayout* fRows = nullptr;
};
