#pragma once

// TCommentViewerToolWindowConfigForm: the dialog of a comment viewer. Its page
// "Appearance" holds the group "Text Properties": a preview box with a demo comment in the
// viewer's font, colours and alignment, the alignment as three radio buttons, "Change
// Font..." and "Change Background Color...". OK gives the viewer the preview's font,
// colours and alignment. Main thread only.

#include "gui/framework/BaseToolWindowConfigForm.h"

#include <functional>

class QRadioButton;
class QTextEdit;

class TCommentViewerToolWindowConfigForm : public TBaseToolWindowConfigForm {
    Q_OBJECT
public:
    static const TConfigFormClass& Class();
    static const TToolWindowConfigFormClass& ToolWindowClass();

    TCommentViewerToolWindowConfigForm(
        QWidget* iOwner, TBaseToolWindowForm* iForm, const Ref<IInstanceData>& iInstance);

    QTextEdit* Preview() const { return memPreview; }
    Qt::Alignment Alignment() const { return fAlignment; }
    const QColor& BackgroundColor() const { return fBackground; }

    // The font dialog (false for Cancel) and the colour dialog (an invalid colour for
    // Cancel) the buttons run; tests put their own answers here.
    std::function<bool(QFont& ioFont)> PickFont;
    std::function<QColor(const QColor& iStart)> PickColor;

protected:
    void DoLoad() override;
    void DoSave() override;

private:
    void SetPreviewColors(const QColor& iBackground, const QColor& iFont);
    void SetPreviewAlignment(Qt::Alignment iAlignment);
    void btnChangeFontClick();
    void btnChangeBackgroundColorClick();

    QTextEdit* memPreview = nullptr;
    QRadioButton* rbAlignmentLeft = nullptr;
    QRadioButton* rbAlignmentCenter = nullptr;
    QRadioButton* rbAlignmentRight = nullptr;
    QColor fBackground;
    QColor fFontColor;
    Qt::Alignment fAlignment = Qt::AlignLeft;
};
