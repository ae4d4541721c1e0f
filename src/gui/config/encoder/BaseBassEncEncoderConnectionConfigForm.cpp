/*
 * Builds the "Server" and "Metadata" pages in front of the tabs the base dialog made, and moves
 * values between them and the edited connection. Text fields and the listener check box are handed
 * to Bind, so the base class carries them; format, bit rate and mode go through the connection's
 * interface in DoLoad and DoSave. fFormats ties a row of the format box to its format, and DoLoad,
 * DoSave and UpdateMimeType depend on the two staying in step.
 */
#include "gui/config/encoder/BaseBassEncEncoderConnectionConfigForm.h"

#include "encoder/BaseBassEncEncoderConnection.h"

#include "core/EnumRoutines.h"
#include "core/Translate.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <utility>

namespace {

constexpr int kBitrates[] = { 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320 };

} // namespace

// Built on the first call and kept until the program ends, so constructors can hold on to its
// address. The parent's description is an argument here and is therefore complete first.
const TConfigFormClass& TBaseBassEncEncoderConnectionConfigForm::Class()
{
    static const TConfigFormClass sClass
        = ConfigFormClassOf<TBaseBassEncEncoderConnectionConfigForm>(
            "TBaseBassEncEncoderConnectionConfigForm", TBaseEncoderConnectionConfigForm::Class(),
            { IBassEncEncoderConnection::IID });
    return sClass;
}

// A derived form passes its own iClass; without one this form's description is used. The base
// constructor has to run first, as it creates pgcPages.
TBaseBassEncEncoderConnectionConfigForm::TBaseBassEncEncoderConnectionConfigForm(QWidget* iOwner,
    const Ref<IInstanceData>& iInstance, const Ref<IInterface>& iObject, TEditContext iContext,
    const TConfigFormClass* iClass)
    : TBaseEncoderConnectionConfigForm(
        iOwner, iInstance, iObject, iContext, iClass ? iClass : &Class())
{
    auto* tab = new QWidget(pgcPages);
    auto* layout = new QVBoxLayout(tab);
    gbServer = new QGroupBox(_("Connection Parameters"), tab);
    loServer = new QFormLayout(gbServer);
    edHostname = new QLineEdit(gbServer);
    edHostname->setObjectName(QStringLiteral("edHostname"));
    Bind(edHostname, QStringLiteral("Hostname"));
    lblHostname = new QLabel(_("Host name or IP:"), gbServer);
    loServer->addRow(lblHostname, edHostname);
    lblHostnameNote = new QLabel(gbServer);
    lblHostnameNote->setVisible(false);
    loServer->addRow(QString(), lblHostnameNote);
    edPort = new QLineEdit(gbServer);
    edPort->setObjectName(QStringLiteral("edPort"));
    edPort->setText(QStringLiteral("8000"));
    Bind(edPort, QStringLiteral("Port"));
    loServer->addRow(_("Port:"), edPort);
    layout->addWidget(gbServer);

    auto* format = new QGroupBox(_("Stream Format"), tab);
    auto* formatRows = new QFormLayout(format);
    cbAudioFormat = new QComboBox(format);
    cbAudioFormat->setObjectName(QStringLiteral("cbAudioFormat"));
    formatRows->addRow(_("Audio Format:"), cbAudioFormat);
    cbBitrate = new QComboBox(format);
    cbBitrate->setObjectName(QStringLiteral("cbBitrate"));
    cbBitrate->setEditable(true);
    for (int rate : kBitrates)
        cbBitrate->addItem(QString::number(rate));
    formatRows->addRow(_("Bit rate:"), cbBitrate);
    cbMode = new QComboBox(format);
    cbMode->setObjectName(QStringLiteral("cbMode"));
    // The row number is taken as the TAudioMode value in DoLoad and DoSave, so these entries must
    // keep the enum's order.
    cbMode->addItems({ _("mono"), _("stereo"), _("joint stereo") });
    formatRows->addRow(_("Mode:"), cbMode);
    edEncoderOptions = new QLineEdit(format);
    edEncoderOptions->setObjectName(QStringLiteral("edEncoderOptions"));
    Bind(edEncoderOptions, QStringLiteral("EncoderOptions"));
    formatRows->addRow(_("Encoder options:"), edEncoderOptions);
    edMimeType = new QLineEdit(format);
    edMimeType->setObjectName(QStringLiteral("edMimeType"));
    Bind(edMimeType, QStringLiteral("MIMEType"));
    formatRows->addRow(_("MIME type:"), edMimeType);
    layout->addWidget(format);

    gbSettings = new QGroupBox(_("Settings"), tab);
    loSettings = new QVBoxLayout(gbSettings);
    cbCountListeners = new QCheckBox(_("Retrieve listener count"), gbSettings);
    cbCountListeners->setObjectName(QStringLiteral("cbCountListeners"));
    Bind(cbCountListeners, QStringLiteral("CountListeners"));
    loSettings->addWidget(cbCountListeners);
    layout->addWidget(gbSettings);
    layout->addStretch(1);
    pgcPages->insertTab(0, tab, _("Server"));

    // The stream's description for the server and its directory.
    tsMetadata = new QWidget(pgcPages);
    tsMetadata->setObjectName(QStringLiteral("tsMetadata"));
    auto* metadataLayout = new QVBoxLayout(tsMetadata);
    gbMetadata = new QGroupBox(_("Stream Metadata"), tsMetadata);
    loMetadata = new QFormLayout(gbMetadata);
    loMetadata->setFieldGrowthPolicy(QFormLayout::ExpandingFieldsGrow);
    // The key serves twice: "Genre" names the control edGenre and the bound field.
    for (const auto& [caption, key] : { std::pair { "Title:", "Title" }, { "URL:", "URL" },
             { "Genre:", "Genre" }, { "Description:", "Description" }, { "AIM:", "AIM" },
             { "IRC:", "IRC" }, { "ICQ:", "ICQ" } }) {
        auto* edit = new QLineEdit(gbMetadata);
        edit->setObjectName(QStringLiteral("ed") + QLatin1String(key));
        Bind(edit, QLatin1String(key));
        loMetadata->addRow(_(caption), edit);
    }
    metadataLayout->addWidget(gbMetadata);
    // Has to stay the last item: TBaseShoutcastEncoderConnectionConfigForm inserts its title group
    // at count() - 1, just above this stretch.
    metadataLayout->addStretch(1);
    pgcPages->insertTab(1, tsMetadata, _("Metadata"));
    // Inserting pages ahead of the selected one moves the selection along with it, so the first
    // page is selected explicitly.
    pgcPages->setCurrentIndex(0);
    connect(cbAudioFormat, &QComboBox::currentIndexChanged, this, [this] { UpdateMimeType(); });
}

// Runs when the format box changes its row and at the end of DoLoad. It switches the enabled state
// and leaves the text alone. Row -1, which an empty box reports, counts as not custom.
void TBaseBassEncEncoderConnectionConfigForm::UpdateMimeType()
{
    const int index = cbAudioFormat->currentIndex();
    const bool custom = index >= 0 && index < int(fFormats.size()) && fFormats[index] == sfCustom;
    edMimeType->setEnabled(custom);
}

void TBaseBassEncEncoderConnectionConfigForm::DoLoad()
{
    TBaseEncoderConnectionConfigForm::DoLoad();
    Ref<IBassEncEncoderConnection> connection = Supports<IBassEncEncoderConnection>(EditedObject());
    if (!connection)
        return;
    fFormats.clear();
    cbAudioFormat->clear();
    const TBassStreamingFormats allowed = connection->GetAllowedAudioFormats();
    // Needs sfMP3 to sfCustom to be consecutive values. Formats that are not allowed are skipped,
    // so row and enum value can differ: with just the first and third allowed, row 1 means the
    // third.
    for (int i = sfMP3; i <= sfCustom; ++i) {
        const auto format = static_cast<TBassStreamingFormat>(i);
        if (!allowed.Contains(format))
            continue;
        // Pushed before the box gets its row, because the first addItem selects row 0 and so
        // triggers UpdateMimeType, which looks the format up here.
        fFormats.push_back(format);
        cbAudioFormat->addItem(_(EnumValueToCaption(&EnumTypeInfo<TBassStreamingFormat>(), i)));
    }
    const auto at = std::find(fFormats.begin(), fFormats.end(), connection->GetAudioFormat());
    // A stored format that is not allowed falls back to row 0, and the next save stores that one
    // instead.
    cbAudioFormat->setCurrentIndex(at == fFormats.end() ? 0 : int(at - fFormats.begin()));
    // A rate the list lacks stays as stored.
    cbBitrate->setCurrentText(QString::number(connection->GetBitrate()));
    cbMode->setCurrentIndex(static_cast<int>(connection->GetMode()));
    // With no allowed format on a first load the box sends no signal, and the MIME field would
    // stay enabled without this call.
    UpdateMimeType();
}

void TBaseBassEncEncoderConnectionConfigForm::DoSave()
{
    TBaseEncoderConnectionConfigForm::DoSave();
    Ref<IBassEncEncoderConnection> connection = Supports<IBassEncEncoderConnection>(EditedObject());
    if (!connection)
        return;
    const int index = cbAudioFormat->currentIndex();
    if (index >= 0 && index < int(fFormats.size()))
        connection->SetAudioFormat(fFormats[std::size_t(index)]);
    bool ok = false;
    const int bitrate = cbBitrate->currentText().trimmed().toInt(&ok);
    // The box takes typed text: "200" is stored as 200, while "abc", an empty text, "0" and "-5"
    // become 128.
    connection->SetBitrate(ok && bitrate > 0 ? bitrate : 128);
    if (cbMode->currentIndex() >= 0)
        connection->SetMode(static_cast<TAudioMode>(cbMode->currentIndex()));
}
