#pragma once

// TMassEditItemForm: the "Mass Edit" dialog. Every button runs one operation over all
// items of the playlist it was given (TMassEditPresenter), with a progress window that
// lists the items: the Apply buttons write one field; Determine, Auto Cue, Loudness and
// Normalize measure; Re-read and Export move metadata between the items and their file
// tags, QMD files and database (the exports ask first and list each item's result; the
// database buttons only where the caller allows them). The items change at once; OK,
// enabled after the first completed run, only tells the caller that something changed.
// The colour dialog's custom colours are kept in the configuration. Main thread only.

#include "gui/editors/MassEditPresenter.h"

#include "gui/framework/BaseInstanceForm.h"
#include "gui/framework/ModalState.h"

class QComboBox;
class QGridLayout;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class TTextPlaylistTreeView;

class TMassEditItemForm : public TBaseInstanceForm {
    Q_OBJECT
public:
    static const TFormClass& Class();

    TMassEditItemForm(QWidget* iOwner, const Ref<IInstanceData>& iInstance,
        const Ref<IPlaylist>& iPlaylist, bool iAllowDatabaseImportExport,
        const Ref<IDBAccess>& iDBAccess);
    ~TMassEditItemForm() override;

    TModalResult ShowModal();
    TMassEditPresenter& Presenter() { return fPresenter; }
    // The values the Apply buttons write now.
    TMassEditValues Values() const;
    // Runs the operation as its button does; false when it failed or was not confirmed.
    bool RunOperation(TMassEditOperation iOperation);
    void NormalizeClick();
    // The colour dialog's work: the chosen colour; false on Cancel. QColorDialog unless set.
    std::function<bool(TColor& ioColor)> OnChooseColor;
    void ColorClick();
    void ResetColorClick();
    // The suggestions of the attribute name shown, as its drop-down lists them.
    void AttributeValueDropDown();
    // The last error shown.
    const QString& LastError() const { return fLastError; }

    QLineEdit* edTitle;
    QPushButton* btnApplyTitle;
    QLineEdit* edArtist;
    QPushButton* btnApplyArtists;
    QLineEdit* edEndType;
    QPushButton* btnApplyEndType;
    QComboBox* cbItemType;
    QPushButton* btnApplyType;
    QPlainTextEdit* memComment;
    QPushButton* btnApplyComment;
    QComboBox* cbAttributeName;
    QComboBox* cbAttributeValue;
    QPushButton* btnApplyAttribute;
    QPushButton* shColor = nullptr;
    QPushButton* btnResetColor;
    QPushButton* btnApplyColor;
    QSpinBox* edAmplification;
    QPushButton* btnApplyAmplfication;
    QPushButton* btnApplyDuration;
    QPushButton* btnAutoCueCueIn;
    QPushButton* btnAutoCueFadeOut;
    QPushButton* btnAutoCueCueOut;
    QPushButton* btnAutoCueAll;
    QPushButton* btnLoudness;
    QPushButton* btnNormalize;
    QPushButton* btnRereadTag;
    QPushButton* btnRereadQMD;
    QPushButton* btnRereadDatabase;
    QPushButton* btnExportFileTag;
    QPushButton* btnExportQMD;
    QPushButton* btnExportDatabase;
    QPushButton* btnOK;
    QPushButton* btnCancel;
    TTextPlaylistTreeView* fTreeView;

protected:
    void changeEvent(QEvent* iEvent) override;

private:
    QPushButton* AddApplyRow(QGridLayout* iGrid, int iRow, const QString& iLabel, QWidget* iEditor,
        TMassEditOperation iOperation);
    QPushButton* Button(const QString& iText, TMassEditOperation iOperation);
    void AttributeNameChange();
    void ShowColor();
    void ShowError(const QString& iText);

    TMassEditPresenter fPresenter;
    TModalState* fModal;
    TColor fColor;
    QString fLastError;
};
