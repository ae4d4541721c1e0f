#pragma once

// TEditColorConfigForm: the "Select Color" dialog. A tab per kind of colour above a list of
// that kind's colours (a swatch, light and dark side by side where the two modes may
// differ, and the colour's text form); below it the colour typed by name or HTML code(s),
// the light and the dark preview with the link between them and "Light..." and "Dark..."
// for a colour of one's own. EditColorConfig runs it modally on a copy of a colour setting
// and gives the choice back on OK. What it shows comes from a TColorSelection. Main thread.

#include "gui/framework/ColorSelection.h"

#include <QDialog>

#include <functional>
#include <memory>

class QLineEdit;
class QPushButton;
class QTabBar;
class QToolButton;
class QTreeWidget;

class TEditColorConfigForm : public QDialog {
    Q_OBJECT
public:
    TEditColorConfigForm(
        QWidget* iOwner, const Ref<ISkinManager>& iSkinManager, const TColorConfig& iColor);
    ~TEditColorConfigForm() override;

    const TColorSelection& Selection() const { return *fSelection; }
    const TColorConfig& Color() const { return fSelection->Color(); }

    QTabBar* Tabs() const { return tcMode; }
    QTreeWidget* List() const { return vstColors; }
    QLineEdit* ColorText() const { return edColorString; }
    QToolButton* LinkButton() const { return sbLink; }
    QPushButton* LightPreview() const { return shPreviewLight; }
    QPushButton* DarkPreview() const { return shPreviewDark; }

    // The colour dialog behind "Light..." and "Dark..." (an invalid colour for Cancel);
    // tests put their own answer here.
    std::function<QColor(QWidget* iParent, const QColor& iStart)> PickColor;

protected:
    void showEvent(QShowEvent* iEvent) override;

private:
    void FillList();
    void UpdateDisplay();
    void btnLightClick();
    void btnDarkClick();

    std::unique_ptr<TColorSelection> fSelection;
    QTabBar* tcMode = nullptr;
    QTreeWidget* vstColors = nullptr;
    QLineEdit* edColorString = nullptr;
    QPushButton* shPreviewLight = nullptr;
    QPushButton* shPreviewDark = nullptr;
    QToolButton* sbLink = nullptr;
    bool fDontUpdate = false;
    bool fFirstShow = true;
};

// Shows the dialog for a copy of ioColor: true on OK, with the choice in ioColor; false
// leaves it as it was.
bool EditColorConfig(
    TColorConfig& ioColor, const Ref<ISkinManager>& iSkinManager, QWidget* iOwner = nullptr);
