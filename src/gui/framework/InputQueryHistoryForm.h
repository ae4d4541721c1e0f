#pragma once

// The input query that remembers earlier entries: a prompt, an editable combo box whose
// list is the history (most recent first) and OK and Cancel. The history lives in the
// configuration, category "preferences", as the section items of the caller's section;
// OK moves the entered text to the top (it is not limited in length; an empty text leaves
// it alone). Main thread only.

#include "gui/framework/BaseInstanceForm.h"

class QComboBox;
class QEventLoop;
class QLabel;
class QPushButton;

class TInputQueryHistoryForm : public TBaseInstanceForm {
    Q_OBJECT
public:
    TInputQueryHistoryForm(QWidget* iOwner, const QString& iDefaultValue, const QString& iPrompt,
        const QString& iCaption, const QString& iSectionName, const Ref<IInstanceData>& iInstance);

    QString GetValue() const;
    // Shows the window modally until OK or Cancel: true for OK.
    bool ShowModal();

    QLabel* lblPrompt;
    QComboBox* cbValue;
    QPushButton* btnOk;
    QPushButton* btnCancel;

protected:
    void keyPressEvent(QKeyEvent* iEvent) override;
    void closeEvent(QCloseEvent* iEvent) override;

private:
    void btnOkClick();
    void Finish(bool iOK);

    QString fPreferencesSection;
    QString fFormCaption;
    QString fPrompt;
    QString fDefaultValue;
    bool fResult = false;
    bool fDone = false;
    QEventLoop* fLoop = nullptr;
};

// Asks for a value with the history of iSection: on OK ioValue becomes the entry and the
// result is true; on Cancel ioValue stays and the result is false.
bool InputQueryWithHistory(const Ref<IInstanceData>& iInstance, const QString& iSection,
    const QString& iCaption, QString& ioValue, const QString& iPrompt);
