#pragma once

// TEditAttributesForm: "Edit Attributes", the editor of one set of free attributes (name=value
// lines). Each standard attribute gets a label and the edit control of its kind under
// "Standard Attributes" (gui/framework/AttributeEditValue.h says how each kind shows and
// writes its value); every other line is a row of the name/value grid under "Other
// Attributes", where rows are added (the empty last row), deleted (Delete on a row) and
// renamed. A value the user did not touch comes back exactly as it was set, so nothing the
// controls cannot show (a date that does not read, an option no longer offered) is lost.
//
// An attribute that holds an online store's track ID has "Search...", enabled while an item
// is set: it looks the item's artist and title up (gui/framework/TrackIDSearch.h), the
// request running off the main thread, and lets the user pick the track.
//
// The database program shows it as a dialog (ShowModal); the item properties dialog and the
// cue data form embed it as a page, with ButtonsPanel hidden. The width of the standard group
// is kept in "preferences"/"EditAttributesForm"/"PanelWidth". Main thread only.

#include "gui/framework/AttributeEditValue.h"
#include "gui/framework/BaseInstanceForm.h"

#include "core/StandardAttributeIntf.h"

#include <QStringList>

#include <vector>

class IPlaylistItem;
class IStrings;
class QGroupBox;
class QLabel;
class QPushButton;
class QScrollArea;
class QSplitter;
class QTableWidget;
class TModalState;

struct TAttributeInfo {
    QString Name;
    TAttributeKind Kind = akSingleLine;
    QStringList Values;
    QLabel* NameLabel = nullptr;
    QWidget* EditControl = nullptr;
    bool FixedWidth = false;
    QWidget* EditControl2 = nullptr;
    int EditControl2Offset = 0;
    // The value set, and what the controls showed for it: while they still show that, the
    // value comes back as it was set.
    QString SetValue;
    TAttributeEditValue Shown;
};

class TEditAttributesForm : public TBaseInstanceForm {
    Q_OBJECT
public:
    static constexpr int kRowGap = 8;
    static constexpr int kSecondControlOffset = 108;

    TEditAttributesForm(QWidget* iOwner, const Ref<IStandardAttributeList>& iStandardAttributes,
        const Ref<IInstanceData>& iInstance);
    ~TEditAttributesForm() override;

    // The item the track search looks up; none disables every "Search...".
    void SetItem(const Ref<IPlaylistItem>& iItem);
    void SetValues(const Ref<IStrings>& iValues);
    // A new list: the standard attributes in list order, then the grid's rows; a later
    // name replaces an earlier one and an empty value leaves the name out.
    Ref<IStrings> GetValues() const;
    void Clear();
    QWidget* ButtonsPanel() const { return fButtonsPanel; }
    // Application-modal until OK (true) or Cancel.
    bool ShowModal();

    const std::vector<TAttributeInfo>& Attributes() const { return fAttributes; }
    // The first standard attribute of that name; null when none.
    const TAttributeInfo* Attribute(const QString& iName) const;

    QGroupBox* gbStandard;
    QScrollArea* sbStandardAttributes;
    QWidget* pnlAttributes;
    QLabel* lblNoAttributes = nullptr;
    QSplitter* Splitter1;
    QGroupBox* gbOther;
    QTableWidget* vleOtherAttributes;
    QPushButton* btnOK;
    QPushButton* btnCancel;

protected:
    void showEvent(QShowEvent* iEvent) override;
    bool eventFilter(QObject* iObject, QEvent* iEvent) override;

private:
    void BuildControls();
    void LayoutControls();
    TAttributeEditValue ControlValue(const TAttributeInfo& iInfo) const;
    void ShowControlValue(TAttributeInfo& ioInfo, const QString& iValue);
    void AddOtherRow(const QString& iName, const QString& iValue);
    void KeepAnEmptyOtherRow();
    void SearchTrackID(std::size_t iIndex);

    Ref<IStandardAttributeList> fStandardAttributes;
    std::vector<TAttributeInfo> fAttributes;
    int fMaxLabelWidth = 0;
    Ref<IPlaylistItem> fItem;
    QWidget* fButtonsPanel;
    TModalState* fModal;
    bool fWidthRestored = false;
};
