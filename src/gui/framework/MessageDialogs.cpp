#include "gui/framework/MessageDialogs.h"

#include "core/Translate.h"

#include <QApplication>
#include <QPushButton>

#include <memory>

namespace {

// The index of a choice button among the captions.
constexpr char kChoiceIndex[] = "choiceIndex";

QMessageBox::StandardButton RunBox(QMessageBox::Icon iIcon, const QString& iCaption,
    const QString& iText, QMessageBox::StandardButtons iButtons,
    QMessageBox::StandardButton iDefault, QMessageBox::StandardButton iClosed)
{
    std::unique_ptr<QMessageBox> box(
        CreateMessageBox(iIcon, iCaption, iText, iButtons, iDefault, iClosed));
    box->exec();
    QAbstractButton* clicked = box->clickedButton();
    return clicked ? box->standardButton(clicked) : iClosed;
}

std::function<void(const QString&)>& InformationSink()
{
    static std::function<void(const QString&)> sSink;
    return sSink;
}

} // namespace

void ShowInformation(const QString& iText)
{
    if (InformationSink()) {
        InformationSink()(iText);
        return;
    }
    RunBox(QMessageBox::Information, QApplication::applicationDisplayName(), iText, QMessageBox::Ok,
        QMessageBox::Ok, QMessageBox::Ok);
}

void SetInformationSink(std::function<void(const QString& iText)> iSink)
{
    InformationSink() = std::move(iSink);
}

void ShowErrorBox(QWidget* iOwner, const QString& iText)
{
    QMessageBox* box = CreateMessageBox(QMessageBox::Critical, _("Error"), iText, QMessageBox::Ok,
        QMessageBox::Ok, QMessageBox::Ok);
    if (iOwner)
        box->setParent(iOwner, box->windowFlags());
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

QMessageBox* CreateMessageBox(QMessageBox::Icon iIcon, const QString& iCaption,
    const QString& iText, QMessageBox::StandardButtons iButtons,
    QMessageBox::StandardButton iDefault, QMessageBox::StandardButton iEscape)
{
    auto* box = new QMessageBox(iIcon, iCaption, iText, iButtons, QApplication::activeWindow());
    box->setWindowFlag(Qt::WindowStaysOnTopHint);
    box->setDefaultButton(iDefault);
    box->setEscapeButton(iEscape);
    for (QAbstractButton* button : box->buttons())
        button->setText(_(button->text().remove(QLatin1Char('&')))); // the program's catalogue
    return box;
}

QMessageBox* CreateTaskDialog(const QString& iInstruction, const QString& iContent,
    const QStringList& iButtons, QMessageBox::Icon iIcon, int iDefault)
{
    auto* box = new QMessageBox(iIcon, QApplication::applicationDisplayName(), iInstruction,
        QMessageBox::NoButton, QApplication::activeWindow());
    box->setWindowFlag(Qt::WindowStaysOnTopHint);
    box->setInformativeText(iContent);
    for (int i = 0; i < iButtons.size(); ++i) {
        QPushButton* button = box->addButton(iButtons[i], QMessageBox::AcceptRole);
        button->setProperty(kChoiceIndex, i);
        if (i == iDefault)
            box->setDefaultButton(button);
    }
    return box;
}

bool ConfirmYesNo(const QString& iText, bool iDefaultYes)
{
    return RunBox(QMessageBox::Question, _("Confirmation"), iText,
               QMessageBox::Yes | QMessageBox::No, iDefaultYes ? QMessageBox::Yes : QMessageBox::No,
               QMessageBox::No)
        == QMessageBox::Yes;
}

bool ConfirmOKCancel(const QString& iText, bool iDefaultOK)
{
    return RunBox(QMessageBox::Question, _("Confirmation"), iText,
               QMessageBox::Ok | QMessageBox::Cancel,
               iDefaultOK ? QMessageBox::Ok : QMessageBox::Cancel, QMessageBox::Cancel)
        == QMessageBox::Ok;
}

QMessageBox::StandardButton ConfirmYesNoCancel(const QString& iText)
{
    return RunBox(QMessageBox::Question, _("Confirmation"), iText,
        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes,
        QMessageBox::Cancel);
}

QMessageBox::StandardButton AskAbortRetryIgnore(const QString& iText, const QString& iCaption)
{
    return RunBox(QMessageBox::Warning, iCaption.isEmpty() ? _("Warning") : iCaption, iText,
        QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore, QMessageBox::Abort,
        QMessageBox::Abort);
}

int TaskDialogChoice(const QString& iInstruction, const QString& iContent,
    const QStringList& iButtons, QMessageBox::Icon iIcon, int iDefault)
{
    std::unique_ptr<QMessageBox> box(
        CreateTaskDialog(iInstruction, iContent, iButtons, iIcon, iDefault));
    box->exec();
    QAbstractButton* clicked = box->clickedButton();
    return clicked ? clicked->property(kChoiceIndex).toInt() : -1;
}
