/*
 * Runs a modal text prompt whose suggestions are read from and written back to the configuration.
 * InputQueryWithHistory builds the form on the stack and calls ShowModal, which blocks in a local
 * event loop. OK, Cancel, Return, Escape and closing the window meet in Finish, which notes the
 * result and ends that loop. A non-empty accepted text is stored before Finish runs, so the
 * history is already up to date when ShowModal returns.
 */
#include "core/InstanceAccess.h"
#include "gui/framework/InputQueryHistoryForm.h"

#include "gui/framework/DialogButtons.h"
#include "core/ConfigurationIntf.h"
#include "core/StringsIntf.h"

#include <QComboBox>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString kCategory = QStringLiteral("preferences");

QStringList ReadHistory(const Ref<IInstanceData>& iInstance, const QString& iSection)
{
    QStringList r;
    // A null result leaves the list empty, so the callers need no check of their own.
    if (Ref<IStrings> items = InstanceConfig(iInstance)->ReadSectionItems(kCategory, iSection))
        for (int i = 0; i < items->GetCount(); ++i)
            r.append(items->GetItem(i));
    return r;
}

} // namespace

TInputQueryHistoryForm::TInputQueryHistoryForm(QWidget* iOwner, const QString& iDefaultValue,
    const QString& iPrompt, const QString& iCaption, const QString& iSectionName,
    const Ref<IInstanceData>& iInstance)
    : TBaseInstanceForm(iOwner, iInstance)
    , fPreferencesSection(iSectionName)
    , fFormCaption(iCaption)
    , fPrompt(iPrompt)
    , fDefaultValue(iDefaultValue)
{
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto* layout = new QVBoxLayout(this);
    lblPrompt = new QLabel(QStringLiteral("Enter value:"), this);
    cbValue = new QComboBox(this);
    cbValue->setEditable(true);
    // The combo box must not add typed text by itself: the history changes only in btnOkClick.
    cbValue->setInsertPolicy(QComboBox::NoInsert);
    cbValue->setMinimumWidth(320);
    layout->addWidget(lblPrompt);
    layout->addWidget(cbValue);
    const TOkCancelButtons buttons = AddOkCancelRow(this, layout);
    btnOk = buttons.Ok;
    btnCancel = buttons.Cancel;
    connect(btnOk, &QPushButton::clicked, this, &TInputQueryHistoryForm::btnOkClick);
    connect(btnCancel, &QPushButton::clicked, this, [this] { Finish(false); });
    connect(
        cbValue->lineEdit(), &QLineEdit::returnPressed, this, &TInputQueryHistoryForm::btnOkClick);
    TranslateTexts();

    // What the caller gave is shown as given, after the translation of the program's texts.
    setWindowTitle(fFormCaption);
    lblPrompt->setText(fPrompt + QLatin1Char(':'));
    cbValue->addItems(ReadHistory(Instance(), fPreferencesSection));
    // The caller's default wins over the newest history entry; with neither, the edit starts
    // blank.
    if (!fDefaultValue.isEmpty())
        cbValue->setEditText(fDefaultValue);
    else if (cbValue->count() > 0)
        cbValue->setEditText(cbValue->itemText(0));
    else
        cbValue->setEditText(QString());
}

QString TInputQueryHistoryForm::GetValue() const
{
    return cbValue->currentText();
}

void TInputQueryHistoryForm::btnOkClick()
{
    // fDone stays set from Finish until the next ShowModal, so a second call for the same key
    // press does not write the history again.
    if (fDone)
        return; // Return reaches both the edit and the window
    const QString text = GetValue();
    if (!text.isEmpty()) {
        // The stored history is read afresh, so an entry saved since the form was built is kept.
        // Entering B with A, B, C stored gives B, A, C; the comparison is case-sensitive, so b
        // would become a fourth entry.
        QStringList history = ReadHistory(Instance(), fPreferencesSection);
        history.removeOne(text);
        history.prepend(text);
        Ref<IStrings> items = CreateStrings();
        items->AddStringArray(history);
        InstanceConfig(Instance())->WriteSectionItems(kCategory, fPreferencesSection, items);
    }
    Finish(true);
}

void TInputQueryHistoryForm::Finish(bool iOK)
{
    fResult = iOK;
    fDone = true;
    hide();
    if (fLoop)
        fLoop->quit();
}

bool TInputQueryHistoryForm::ShowModal()
{
    fResult = false;
    fDone = false;
    setWindowModality(Qt::ApplicationModal);
    show();
    cbValue->setFocus();
    cbValue->lineEdit()->selectAll();
    QEventLoop loop;
    // fLoop points to a local variable; it is cleared after exec so that a later close does not
    // touch a dead loop.
    fLoop = &loop;
    loop.exec(QEventLoop::DialogExec);
    fLoop = nullptr;
    return fResult;
}

void TInputQueryHistoryForm::keyPressEvent(QKeyEvent* iEvent)
{
    if (iEvent->key() == Qt::Key_Escape) {
        Finish(false);
        return;
    }
    if (iEvent->key() == Qt::Key_Return || iEvent->key() == Qt::Key_Enter) {
        btnOkClick();
        return;
    }
    TBaseInstanceForm::keyPressEvent(iEvent);
}

void TInputQueryHistoryForm::closeEvent(QCloseEvent* iEvent)
{
    // Closing while the loop runs counts as Cancel; without a loop there is no caller waiting for
    // a result.
    if (fLoop)
        Finish(false);
    TBaseInstanceForm::closeEvent(iEvent);
}

bool InputQueryWithHistory(const Ref<IInstanceData>& iInstance, const QString& iSection,
    const QString& iCaption, QString& ioValue, const QString& iPrompt)
{
    TInputQueryHistoryForm form(nullptr, ioValue, iPrompt, iCaption, iSection, iInstance);
    if (!form.ShowModal())
        return false;
    ioValue = form.GetValue();
    return true;
}
