/*
 * Builds the server window in code and connects its controls to the presenter, which passes values
 * to the server slot and saves them. User changes go to the presenter, and ShowSettings and
 * ShowTranscoding read the values back, so the controls show what is in force and not just what
 * was typed. Filling a check box fires its signal, which a signal blocker holds off in the first
 * method and fFilling in the second. Log lines travel the other way, through a callback set on the
 * presenter. Closing is the presenter's decision, made with the questions this window supplies.
 */
#include "gui/dbserver/DBServerMainForm.h"

#include "gui/dbserver/DBServerMainPresenter.h"

#include "gui/framework/ConfigFormAdapter.h"
#include "gui/framework/GUITools.h"
#include "gui/framework/MessageDialogs.h"

#include "audio/intf/FileEncoderIntf.h"

#include "core/FactoryIntf.h"
#include "core/InstanceDataIntf.h"
#include "core/SerializableIntf.h"
#include "core/Translate.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSplitter>
#include <QSystemTrayIcon>
#include <QTabBar>
#include <QVBoxLayout>

namespace {

QLineEdit* NamedEdit(const QString& iName)
{
    auto* edit = new QLineEdit;
    edit->setObjectName(iName);
    return edit;
}

} // namespace

TDBServerMainForm::TDBServerMainForm(const Ref<IInstanceData>& iInstance,
    const Ref<IDBServerSlot>& iSlot, const QString& iSection, const QString& iDatabaseCaption,
    QWidget* iOwner)
    : QWidget(iOwner)
    , fPresenter(
          std::make_unique<TDBServerMainPresenter>(iInstance, iSlot, iSection, iDatabaseCaption))
    , fInstance(iInstance)
{
    setObjectName(QStringLiteral("TDBServerMainForm"));
    setWindowTitle(fPresenter->Caption());
    // Both questions are dialogs by default. closeEvent reads the members at each close, so a
    // replacement set after construction takes effect.
    Confirm = [this](const QString& iText) { return ConfirmYesNo(iText, false); };
    AskPassword = [this](bool iAgain) -> std::optional<QString> {
        bool ok = false;
        const QString text = QInputDialog::getText(this, _("Password"),
            iAgain ? _("Invalid password. Try again.") : _("Password:"), QLineEdit::Password,
            QString(), &ok);
        // Cancelling returns no value, which stays distinct from an empty text confirmed with OK.
        if (!ok)
            return std::nullopt;
        return text;
    };

    auto* layout = new QVBoxLayout(this);
    cbEnabled = new QCheckBox(_("Enable server"));
    cbEnabled->setObjectName(QStringLiteral("cbEnabled"));
    layout->addWidget(cbEnabled);

    auto* settings = new QWidget;
    auto* settingsLayout = new QHBoxLayout(settings);
    settingsLayout->setContentsMargins(0, 0, 0, 0);
    auto* left = new QVBoxLayout;
    settingsLayout->addLayout(left, 1);

    gbServer = new QGroupBox(_("Server Settings"));
    gbServer->setObjectName(QStringLiteral("gbServer"));
    auto* server = new QFormLayout(gbServer);
    cbMode = new QComboBox;
    cbMode->setObjectName(QStringLiteral("cbMode"));
    // The entry's index is cast to TDBServerMode and back, so the order of these captions has to
    // follow the enum's values.
    cbMode->addItems({ _("HTTP only"), _("HTTPS only"), _("HTTP and HTTPS") });
    server->addRow(_("Mode:"), cbMode);
    edPort = NamedEdit(QStringLiteral("edPort"));
    server->addRow(_("HTTP port:"), edPort);
    edSSLPort = NamedEdit(QStringLiteral("edSSLPort"));
    server->addRow(_("HTTPS port:"), edSSLPort);
    left->addWidget(gbServer);

    gbCertificates = new QGroupBox(_("SSL Certificate Files"));
    gbCertificates->setObjectName(QStringLiteral("gbCertificates"));
    // The layout installs itself on the group box and FileRow fetches it from there with a cast,
    // so it must exist, as a QFormLayout, before the first FileRow call.
    new QFormLayout(gbCertificates);
    edCertificate = FileRow(gbCertificates, QStringLiteral("edCertificate"), _("Certificate:"),
        [this](const QString& iValue) { fPresenter->SetCertificateFile(iValue); });
    edKey = FileRow(gbCertificates, QStringLiteral("edKey"), _("Key:"),
        [this](const QString& iValue) { fPresenter->SetKeyFile(iValue); });
    edRootCertificate
        = FileRow(gbCertificates, QStringLiteral("edRootCertificate"), _("Root certificate:"),
            [this](const QString& iValue) { fPresenter->SetRootCertificateFile(iValue); });
    left->addWidget(gbCertificates);

    auto* transcoding = new QGroupBox(_("Transcoding"));
    transcoding->setObjectName(QStringLiteral("gbTranscoding"));
    auto* transcodingLayout = new QVBoxLayout(transcoding);
    tcQualities = new QTabBar;
    tcQualities->setObjectName(QStringLiteral("tcQualities"));
    // A tab's index is cast to TAudioQuality, so the order matters here too. The tabs are added
    // before currentChanged is connected, so the first one becoming current triggers nothing.
    for (const QString& caption : { _("Default"), _("High"), _("Medium"), _("Low") })
        tcQualities->addTab(caption);
    transcodingLayout->addWidget(tcQualities);
    auto* quality = new QFormLayout;
    transcodingLayout->addLayout(quality);
    cbTranscode = new QCheckBox(_("Enable transcoding for this quality level"));
    cbTranscode->setObjectName(QStringLiteral("cbTranscode"));
    quality->addRow(cbTranscode);
    edCacheFolder = NamedEdit(QStringLiteral("edCacheFolder"));
    btnCacheFolder = new QPushButton(_("Select directory"));
    btnCacheFolder->setObjectName(QStringLiteral("btnCacheFolder"));
    quality->addRow(_("Cache folder:"), FieldWithButton(edCacheFolder, btnCacheFolder));
    edFormat = NamedEdit(QStringLiteral("edFormat"));
    // Read-only because it shows a summary; the format itself changes through EditFormat.
    edFormat->setReadOnly(true);
    btnFormat = new QPushButton(_("Edit..."));
    btnFormat->setObjectName(QStringLiteral("btnFormat"));
    quality->addRow(_("File format:"), FieldWithButton(edFormat, btnFormat));
    transcodingLayout->addStretch(1);
    settingsLayout->addWidget(transcoding, 1);

    mmLog = new QPlainTextEdit;
    mmLog->setObjectName(QStringLiteral("mmLog"));
    mmLog->setReadOnly(true);
    mmLog->setLineWrapMode(QPlainTextEdit::NoWrap);
    // The view has the same limit as the presenter's log, so both let go of their oldest lines.
    mmLog->setMaximumBlockCount(TDBServerMainPresenter::kMaxLogLines);
    auto* split = new QSplitter(Qt::Vertical);
    split->addWidget(settings);
    split->addWidget(mmLog);
    // Extra height goes to the log pane.
    split->setStretchFactor(1, 1);
    layout->addWidget(split, 1);

    connect(cbEnabled, &QCheckBox::toggled, this, [this](bool iOn) {
        // ShowSettings afterwards reads the state back, so the box shows what the slot reports and
        // the groups follow SettingsEditable.
        fPresenter->SetEnabled(iOn);
        ShowSettings();
    });
    // activated fires for a user's choice but not for setCurrentIndex, so ShowSettings does not
    // come back as a mode change.
    connect(cbMode, &QComboBox::activated, this,
        [this](int iIndex) { fPresenter->SetMode(static_cast<TDBServerMode>(iIndex)); });
    // The field is overwritten with the port in force: typing 70000 while 8080 is set brings 8080
    // back.
    connect(edPort, &QLineEdit::editingFinished, this,
        [this] { edPort->setText(QString::number(fPresenter->ApplyPortText(edPort->text()))); });
    connect(edSSLPort, &QLineEdit::editingFinished, this, [this] {
        edSSLPort->setText(QString::number(fPresenter->ApplySSLPortText(edSSLPort->text())));
    });
    connect(tcQualities, &QTabBar::currentChanged, this, [this](int iIndex) {
        // QTabBar reports -1 when it has no current tab, which becomes quality 0 here.
        fPresenter->SelectQuality(static_cast<TAudioQuality>(std::max(0, iIndex)));
        ShowTranscoding();
    });
    connect(cbTranscode, &QCheckBox::toggled, this, [this](bool iOn) {
        if (!fFilling)
            fPresenter->SetTranscodeEnabled(iOn);
    });
    connect(edCacheFolder, &QLineEdit::editingFinished, this, [this] {
        if (!fFilling)
            fPresenter->SetCacheFolder(edCacheFolder->text());
    });
    connect(btnCacheFolder, &QPushButton::clicked, this, [this] {
        const QString folder
            = QFileDialog::getExistingDirectory(this, _("Select directory"), edCacheFolder->text());
        // An empty string means that the dialog was cancelled; the folder then stays as it is.
        if (folder.isEmpty())
            return;
        edCacheFolder->setText(folder);
        // setText does not emit editingFinished, so the chosen folder has to be handed over here.
        fPresenter->SetCacheFolder(folder);
    });
    connect(btnFormat, &QPushButton::clicked, this, [this] { EditFormat(); });

    // The presenter collects lines from its construction on, so those are copied first and the
    // callback then adds the new ones.
    for (const QString& line : fPresenter->LogLines())
        mmLog->appendPlainText(line);
    fPresenter->SetOnLogLine([this](const QString& iLine) {
        mmLog->appendPlainText(iLine);
        // appendPlainText leaves the position alone when the view is not at the bottom, so this
        // brings the new line into sight.
        mmLog->verticalScrollBar()->setValue(mmLog->verticalScrollBar()->maximum());
    });

    // fTray stays null where there is no notification area. changeEvent and Restore test for that,
    // and minimising then works as for an ordinary window.
    if (QSystemTrayIcon::isSystemTrayAvailable()) {
        fTray = new QSystemTrayIcon(QApplication::windowIcon(), this);
        fTray->setToolTip(fPresenter->Caption());
        auto* menu = new QMenu(this);
        menu->addAction(_("Restore"), this, [this] { Restore(); });
        // Goes through close(), so closeEvent asks its questions here as well.
        menu->addAction(_("Exit"), this, [this] { close(); });
        fTray->setContextMenu(menu);
        connect(fTray, &QSystemTrayIcon::activated, this,
            [this](QSystemTrayIcon::ActivationReason iReason) {
                // A plain click restores the window; the click that opens the menu arrives as
                // Context and is left alone.
                if (iReason == QSystemTrayIcon::Trigger)
                    Restore();
            });
    }

    // The first fill comes last, since these methods touch controls from every part built above.
    ShowSettings();
    ShowTranscoding();
    resize(760, 560);
}

TDBServerMainForm::~TDBServerMainForm()
{
    // Covers a window that is destroyed without a close event, for example along with its owner.
    fPresenter->Save();
}

QLineEdit* TDBServerMainForm::FileRow(QGroupBox* iGroup, const QString& iName,
    const QString& iLabel, const std::function<void(const QString&)>& iSet)
{
    QLineEdit* edit = NamedEdit(iName);
    auto* button = new QPushButton(QStringLiteral("..."));
    button->setObjectName(iName + QStringLiteral("Browse"));
    button->setMaximumWidth(button->fontMetrics().horizontalAdvance(button->text()) + 24);
    static_cast<QFormLayout*>(iGroup->layout())->addRow(iLabel, FieldWithButton(edit, button));
    // textEdited fires for typing but not for setText. Filling the field from ShowSettings
    // therefore saves nothing, and the browse handler below must call iSet itself.
    connect(edit, &QLineEdit::textEdited, this, iSet);
    // iSet is captured by copy, because the reference points to a temporary of the constructor
    // that is gone when the button is clicked.
    connect(button, &QPushButton::clicked, this, [this, edit, iSet] {
        const QString file
            = QFileDialog::getOpenFileName(this, _("Select Certificate/Key File"), edit->text(),
                _("Certificate/Key Files") + QStringLiteral(" (*.pem *.crt *.cer *.cert *.key);;")
                    + _("All Files") + QStringLiteral(" (*)"));
        if (file.isEmpty())
            return;
        edit->setText(file);
        iSet(file);
    });
    return edit;
}

void TDBServerMainForm::ShowSettings()
{
    // cbEnabled needs blocking because toggled also fires for setChecked and would call SetEnabled
    // and this method again. The other controls filled here are connected through signals that
    // changes made in code do not emit.
    const QSignalBlocker block(cbEnabled);
    cbEnabled->setChecked(fPresenter->Enabled());
    cbMode->setCurrentIndex(fPresenter->Mode());
    edPort->setText(QString::number(fPresenter->Port()));
    edSSLPort->setText(QString::number(fPresenter->SSLPort()));
    edCertificate->setText(fPresenter->CertificateFile());
    edKey->setText(fPresenter->KeyFile());
    edRootCertificate->setText(fPresenter->RootCertificateFile());
    gbServer->setEnabled(fPresenter->SettingsEditable());
    gbCertificates->setEnabled(fPresenter->SettingsEditable());
}

void TDBServerMainForm::ShowTranscoding()
{
    fFilling = true;
    cbTranscode->setChecked(fPresenter->TranscodeEnabled());
    edCacheFolder->setText(fPresenter->CacheFolder());
    // setText leaves the cursor at the end; at position 0 a long path shows its beginning.
    edCacheFolder->setCursorPosition(0);
    edFormat->setText(fPresenter->FormatSummary());
    fFilling = false;
}

void TDBServerMainForm::EditFormat()
{
    // A quality without encoder settings starts from a new object of the factory, one that has
    // them from its present settings.
    Ref<IFileEncoderSettings> settings = fPresenter->EncoderSettings();
    if (!settings) {
        if (const Ref<IFactory> factory = fInstance ? fInstance->GetFactory() : nullptr)
            settings = Supports<IFileEncoderSettings>(
                factory->TryCreateObject(IFileEncoderSettings::IID, 0));
    } else if (const Ref<ISerializable> own = Supports<ISerializable>(settings)) {
        // The dialog works on a clone, so cancelling it leaves the presenter's settings as they
        // were.
        settings = Supports<IFileEncoderSettings>(own->Clone());
    }
    if (!settings) {
        ShowErrorBox(this, _("No file encoder is available."));
        return;
    }
    const Ref<IInterface> object(settings);
    const Ref<IConfigFormAdapter> adapter = GetConfigFormAdapter(fInstance, object);
    // Without an adapter, or when ConfigureObject returns false, nothing is stored.
    if (!adapter || !adapter->ConfigureObject(fInstance, object, nullptr))
        return;
    fPresenter->SetEncoderSettings(settings);
    ShowTranscoding();
}

void TDBServerMainForm::Restore()
{
    // Also brings back a window that changeEvent has hidden. The icon goes last, when the window
    // is already on screen.
    showNormal();
    raise();
    activateWindow();
    if (fTray)
        fTray->hide();
}

void TDBServerMainForm::changeEvent(QEvent* iEvent)
{
    QWidget::changeEvent(iEvent);
    // The event also comes for maximising and restoring, hence the test for minimised.
    if (iEvent->type() == QEvent::WindowStateChange && isMinimized() && fTray) {
        // The icon is shown before the window disappears, so there is a way back to it.
        fTray->show();
        hide();
    }
}

void TDBServerMainForm::closeEvent(QCloseEvent* iEvent)
{
    // A refusal ignores the event, which keeps the window open and the server form alive.
    if (fPresenter->CanClose(Confirm, AskPassword)) {
        fPresenter->Save();
        iEvent->accept();
    } else {
        iEvent->ignore();
    }
}
