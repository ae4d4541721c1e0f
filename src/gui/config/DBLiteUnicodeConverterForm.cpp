#include "gui/config/DBLiteUnicodeConverterForm.h"

#include "gui/framework/ConfirmationBox.h"
#include "gui/framework/MessageDialogs.h"
#include "gui/framework/ProgressFormIndicator.h"

#include "db/intf/DBConnectionToolsIntf.h"

#include "core/InstanceDataIntf.h"
#include "core/Translate.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <exception>

TDBLiteUnicodeConverterForm::TDBLiteUnicodeConverterForm(
    QWidget* iOwner, const Ref<IInstanceData>& iInstance)
    : QDialog(iOwner)
    , fInstance(iInstance)
{
    setObjectName(QStringLiteral("DBLiteUnicodeConverterForm"));
    setWindowTitle(_("Convert Database File to Unicode"));
    auto* layout = new QVBoxLayout(this);
    auto* fields = new QFormLayout;
    edInputFile = new QLineEdit(this);
    edInputFile->setObjectName(QStringLiteral("edInputFile"));
    edInputFile->setReadOnly(true);
    edOutputFile = new QLineEdit(this);
    edOutputFile->setObjectName(QStringLiteral("edOutputFile"));
    edOutputFile->setReadOnly(true);
    memLog = new QPlainTextEdit(this);
    memLog->setObjectName(QStringLiteral("memLog"));
    memLog->setReadOnly(true);
    fields->addRow(_("Input file:"), edInputFile);
    fields->addRow(_("Output file:"), edOutputFile);
    fields->addRow(_("Messages:"), memLog);
    layout->addLayout(fields, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    btnConvert = new QPushButton(_("Convert"), this);
    btnConvert->setObjectName(QStringLiteral("btnConvert"));
    btnConvert->setDefault(true);
    btnCancel = new QPushButton(_("Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    buttons->addWidget(btnConvert);
    buttons->addWidget(btnCancel);
    layout->addLayout(buttons);
    connect(btnConvert, &QPushButton::clicked, this, [this] {
        if (Convert()) {
            ShowInformation(_("Conversion completed successfully."));
            accept();
        }
    });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    resize(560, 380);
}

TDBLiteUnicodeConverterForm::~TDBLiteUnicodeConverterForm() = default;

void TDBLiteUnicodeConverterForm::SetInputFilename(const QString& iFilename)
{
    edInputFile->setText(iFilename);
    edOutputFile->setText(DBConnectionTools().UnicodeOutputFileFor(iFilename));
}

QString TDBLiteUnicodeConverterForm::GetOutputFilename() const
{
    return edOutputFile->text();
}

void TDBLiteUnicodeConverterForm::Log(const QString& iLine)
{
    memLog->appendPlainText(iLine);
}

bool TDBLiteUnicodeConverterForm::Convert()
{
    const QString input = edInputFile->text();
    const QString output = edOutputFile->text();
    if (QFileInfo::exists(output)) {
        if (!AskConfirmation(this, _("%1 already exists, overwrite?").arg(output), false))
            return false;
        if (!QFile::remove(output)) {
            ShowErrorBox(this, _("Cannot delete %1.").arg(output));
            return false;
        }
    }
    // The log's lines reach the list on the main thread.
    QPointer<TDBLiteUnicodeConverterForm> self(this);
    const IDBConnectionTools::TLog log = [self](const QString& iLine) {
        QMetaObject::invokeMethod(
            self.data(),
            [self, iLine] {
                if (self)
                    self->Log(iLine);
            },
            Qt::QueuedConnection);
    };
    try {
        IDBConnectionTools& tools = DBConnectionTools();
        TProgressFormIndicator progress(fInstance, windowTitle(), false, acAlways, this);
        const bool ran = progress.Run(
            [&](const Ref<IProgressIndicator>&) { tools.ConvertToUnicode(input, output, log); });
        QCoreApplication::sendPostedEvents(this);
        return ran;
    } catch (const std::exception& e) {
        QCoreApplication::sendPostedEvents(this);
        Log(QString::fromUtf8(e.what()));
        return false;
    }
}
