/*
 * Builds the dialog's widgets by hand and moves values between them and the edited object by way
 * of a short-lived TFileEncoderSettingsPresenter. The constructor makes empty controls, FormCreate
 * fills the choice lists, DoLoad shows the stored values and DoSave collects them again. Between
 * loading and saving the widgets hold the only copy of the user's edits. A change of format alters
 * only which boxes are enabled, never their contents.
 */
#include "gui/config/audio/BassFileEncoderSettingsConfigForm.h"

#include "audio/BassFileEncoderSettingsIntf.h"

#include "core/Translate.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QVBoxLayout>

const TConfigFormClass& TBassFileEncoderSettingsConfigForm::Class()
{
    // Built on the first call and kept for the rest of the program, so the references handed out
    // here and to the base constructor stay valid.
    static const TConfigFormClass sClass = [] {
        TConfigFormClass c;
        c.Form.ID = QStringLiteral("TBassFileEncoderSettingsConfigForm");
        c.Form.Description = QStringLiteral("Configure Output File Format");
        c.Form.Parent = &TBaseConfigForm::Class().Form;
        c.Parent = &TBaseConfigForm::Class();
        // Objects are offered by this interface, while DoLoad and DoSave ask for
        // IFileEncoderSettings. An object that does not answer the second one gets a form showing
        // the presenter's defaults.
        c.SupportsObject = { IBassFileEncoderSettings::IID };
        c.Create = [](QWidget* iOwner, const Ref<IInstanceData>& iInstance,
                       const Ref<IInterface>& iObject, TEditContext iContext) -> TBaseConfigForm* {
            return TBaseConfigForm::New<TBassFileEncoderSettingsConfigForm>(
                iOwner, iInstance, iObject, iContext);
        };
        return c;
    }();
    return sClass;
}

TBassFileEncoderSettingsConfigForm::TBassFileEncoderSettingsConfigForm(QWidget* iOwner,
    const Ref<IInstanceData>& iInstance, const Ref<IInterface>& iObject, TEditContext iContext)
    : TBaseConfigForm(iOwner, iInstance, iObject, iContext, &Class())
{
    setWindowTitle(_("Configure Output File Format"));
    auto* layout = new QVBoxLayout(pnlMain);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* tabs = new QTabWidget(pnlMain);
    layout->addWidget(tabs);
    auto* general = new QWidget(tabs);
    tabs->addTab(general, _("General"));
    auto* generalLayout = new QVBoxLayout(general);

    auto* format = new QGroupBox(_("File Format"), general);
    auto* formatLayout = new QVBoxLayout(format);
    cbAudioFormat = new QComboBox(format);
    cbAudioFormat->setObjectName(QStringLiteral("cbAudioFormat"));
    cbAudioFormat->setMaxVisibleItems(32);
    formatLayout->addWidget(cbAudioFormat);
    generalLayout->addWidget(format);

    auto* options = new QGroupBox(_("Options"), general);
    auto* form = new QFormLayout(options);
    cbBitrate = new QComboBox(options);
    cbBitrate->setObjectName(QStringLiteral("cbBitrate"));
    // A bit rate outside the list can be typed, which is why loading and saving go through the
    // text and not the row number.
    cbBitrate->setEditable(true);
    form->addRow(_("Bit rate:"), cbBitrate);
    edEncoderOptions = new QLineEdit(options);
    edEncoderOptions->setObjectName(QStringLiteral("edEncoderOptions"));
    form->addRow(_("Encoder options:"), edEncoderOptions);
    cbMode = new QComboBox(options);
    cbMode->setObjectName(QStringLiteral("cbMode"));
    form->addRow(_("Mode:"), cbMode);
    edFileExtension = new QLineEdit(options);
    edFileExtension->setObjectName(QStringLiteral("edFileExtension"));
    form->addRow(_("File extension:"), edFileExtension);
    auto* note = new QLabel(_("required for custom format, empty = default"), options);
    note->setWordWrap(true);
    form->addRow(QString(), note);
    edMimeType = new QLineEdit(options);
    edMimeType->setObjectName(QStringLiteral("edMimeType"));
    form->addRow(_("MIME type:"), edMimeType);
    generalLayout->addWidget(options);
    generalLayout->addStretch(1);

    // The handler uses cbBitrate and edEncoderOptions, so both must exist before this connection.
    // It first runs when FormCreate adds the formats, as the first items move the index from -1 to
    // 0.
    connect(
        cbAudioFormat, &QComboBox::currentIndexChanged, this, [this] { cbAudioFormatChange(); });
    resize(480, 360);
}

void TBassFileEncoderSettingsConfigForm::FormCreate()
{
    // The row numbers of the format and mode lists are themselves the values loaded and saved, so
    // their order must agree with the numbering of the presenter.
    cbAudioFormat->addItems(TFileEncoderSettingsPresenter::FormatCaptions());
    cbMode->addItems(TFileEncoderSettingsPresenter::ModeCaptions());
    cbBitrate->addItems(TFileEncoderSettingsPresenter::BitrateChoices());
    // The base runs last, when the lists are complete; a row or mode selected in an empty combo
    // box would be ignored.
    TBaseConfigForm::FormCreate();
}

void TBassFileEncoderSettingsConfigForm::DoLoad()
{
    TBaseConfigForm::DoLoad();
    // Keeps its default values when the object lacks the interface, and those are then shown.
    TFileEncoderSettingsPresenter values;
    if (const Ref<IFileEncoderSettings> settings = Supports<IFileEncoderSettings>(EditedObject()))
        values.Load(settings);
    cbAudioFormat->setCurrentIndex(values.Format);
    cbBitrate->setCurrentText(values.Bitrate);
    cbMode->setCurrentIndex(values.Mode);
    edEncoderOptions->setText(values.EncoderOptions);
    edFileExtension->setText(values.FileExtension);
    edMimeType->setText(values.MimeType);
    // setCurrentIndex emits nothing when the row stays the same, for instance when format 0 is
    // loaded while row 0 is selected. The direct call sets the enabled states in either case.
    cbAudioFormatChange();
}

void TBassFileEncoderSettingsConfigForm::cbAudioFormatChange()
{
    const int format = cbAudioFormat->currentIndex();
    cbBitrate->setEnabled(TFileEncoderSettingsPresenter::UsesBitrate(format));
    edEncoderOptions->setEnabled(TFileEncoderSettingsPresenter::UsesEncoderOptions(format));
}

void TBassFileEncoderSettingsConfigForm::DoSave()
{
    TBaseConfigForm::DoSave();
    const Ref<IFileEncoderSettings> settings = Supports<IFileEncoderSettings>(EditedObject());
    if (!settings)
        return;
    TFileEncoderSettingsPresenter values;
    // Disabled boxes are read as well, so a bit rate that the chosen format does not use is still
    // handed to the presenter.
    values.Format = cbAudioFormat->currentIndex();
    values.Bitrate = cbBitrate->currentText();
    values.Mode = cbMode->currentIndex();
    values.EncoderOptions = edEncoderOptions->text();
    values.FileExtension = edFileExtension->text();
    values.MimeType = edMimeType->text();
    values.Save(settings);
}
