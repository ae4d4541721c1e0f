#include "gui/framework/ConfirmationBox.h"

#include "core/Translate.h"

#include <QMessageBox>

namespace {

TConfirmationAnswerer& Answerer()
{
    static TConfirmationAnswerer sAnswerer;
    return sAnswerer;
}

} // namespace

bool AskConfirmation(QWidget* iParent, const QString& iText, bool iDefaultYes)
{
    const QString text = _(iText);
    if (Answerer())
        return Answerer()(text);
    QMessageBox box(QMessageBox::Question, _(QStringLiteral("Confirmation")), text,
        QMessageBox::Yes | QMessageBox::No, iParent);
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
    box.setDefaultButton(iDefaultYes ? QMessageBox::Yes : QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

void SetConfirmationAnswerer(TConfirmationAnswerer iAnswerer)
{
    Answerer() = std::move(iAnswerer);
}
