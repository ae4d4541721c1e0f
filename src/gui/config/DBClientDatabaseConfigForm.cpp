/*
 * Edits a database connection that runs through a server, adding server fields and a table of
 * quality choices to the base connection form. The server fields are tied to named properties
 * through fLinks, while the quality boxes are copied to and from the edited object by DoLoad and
 * DoSave. ServerBase joins the current field contents into an address, which both client factory
 * methods use, so they work with values that have not been saved yet.
 */
#include "gui/config/DBClientDatabaseConfigForm.h"

#include "db/intf/DBAuthClientIntf.h"
#include "db/intf/DatabaseIntf.h"
#include "db/intf/DBClientIntf.h"
#include "db/intf/DBConnectionToolsIntf.h"

#include "core/Translate.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTableWidget>

namespace {

// The position is the purpose's index in the quality mapping, so the order must not change on its
// own. The captions stay untranslated here and are translated when the table is filled.
const char* const kPurposeCaptions[] = { "On Air Playback", "PFL", "Voice Tracking", "Mixdown",
    "Analysis", "Import", "Export", "Other" };
// Must equal the number of captions above, since the loops use it to index them, the table rows
// and the mapping.
constexpr int kPurposeCount = 8;

} // namespace

const TConfigFormClass& TDBClientDatabaseConfigForm::Class()
{
    static const TConfigFormClass sClass = ConfigFormClassOf<TDBClientDatabaseConfigForm>(
        "TDBClientDatabaseConfigForm", TBaseDBConfigForm::Class(), { IDBClientDatabase::IID });
    return sClass;
}

TDBClientDatabaseConfigForm::TDBClientDatabaseConfigForm(QWidget* iOwner,
    const Ref<IInstanceData>& iInstance, const Ref<IInterface>& iObject, TEditContext iContext,
    const TConfigFormClass* iClass)
    : TBaseDBConfigForm(iOwner, iInstance, iObject, iContext, iClass ? iClass : &Class())
{
    QFormLayout* server = AddConnectionGroup(QStringLiteral("gbServer"), _("Database Server"));
    edHost = new QLineEdit;
    edHost->setObjectName(QStringLiteral("edHost"));
    server->addRow(_("Host name or IP:"), edHost);
    udPort = new QSpinBox;
    udPort->setObjectName(QStringLiteral("udPort"));
    udPort->setRange(1, 65535);
    server->addRow(_("Port:"), udPort);
    cbUseSSL = new QCheckBox(_("Use SSL/HTTPS"));
    cbUseSSL->setObjectName(QStringLiteral("cbUseSSL"));
    server->addRow(cbUseSSL);
    edPath = new QLineEdit;
    edPath->setObjectName(QStringLiteral("edPath"));
    edPath->setPlaceholderText(_("(leave empty to use default path)"));
    server->addRow(_("Path:"), edPath);
    // Appended rather than assigned, so that links already in the list stay.
    fLinks.append({ edHost, { QStringLiteral("Host"), {}, {} } });
    fLinks.append({ udPort, { QStringLiteral("Port"), {}, {} } });
    fLinks.append({ cbUseSSL, { QStringLiteral("UseSSL"), {}, {} } });
    fLinks.append({ edPath, { QStringLiteral("Path"), {}, {} } });

    QFormLayout* transcoding = AddPage(QStringLiteral("tsTranscoding"), _("Transcoding"));
    vstQualities = new QTableWidget(kPurposeCount, 2);
    vstQualities->setObjectName(QStringLiteral("vstQualities"));
    vstQualities->setHorizontalHeaderLabels({ _("Purpose"), _("Quality") });
    vstQualities->verticalHeader()->hide();
    vstQualities->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    vstQualities->horizontalHeader()->setStretchLastSection(true);
    vstQualities->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The position of a text is the value that DoSave stores: choosing "Medium", at index 2, saves
    // the quality with value 2. Reordering the texts would change the meaning of saved settings.
    const QStringList qualities = { _("Default"), _("High"), _("Medium"), _("Low") };
    for (int p = 0; p < kPurposeCount; ++p) {
        auto* caption = new QTableWidgetItem(_(kPurposeCaptions[p]));
        // Enabled only, so the caption can be neither selected nor edited.
        caption->setFlags(Qt::ItemIsEnabled);
        vstQualities->setItem(p, 0, caption);
        auto* box = new QComboBox;
        box->setObjectName(QStringLiteral("cbQuality%1").arg(p));
        box->addItems(qualities);
        // The table takes ownership of the box; QualityBox later fetches it from this cell.
        vstQualities->setCellWidget(p, 1, box);
    }
    transcoding->addRow(vstQualities);
}

QString TDBClientDatabaseConfigForm::ServerBase() const
{
    return QStringLiteral("%1://%2:%3%4")
        .arg(cbUseSSL->isChecked() ? QStringLiteral("https") : QStringLiteral("http"),
            edHost->text())
        .arg(udPort->value())
        .arg(edPath->text());
}

QComboBox* TDBClientDatabaseConfigForm::QualityBox(int iPurpose) const
{
    // Gives null for a row outside the table. DoLoad and DoSave use the result unchecked and rely
    // on the constructor having filled every row.
    return qobject_cast<QComboBox*>(vstQualities->cellWidget(iPurpose, 1));
}

Ref<IDBBackend> TDBClientDatabaseConfigForm::CreateBackend()
{
    return DBConnectionTools().CreateClientBackend(Instance(), GetAuthData(), ServerBase());
}

Ref<IDBAuthClient> TDBClientDatabaseConfigForm::CreateAuthClient()
{
    return DBConnectionTools().CreateClientAuthClient(Instance(), ServerBase());
}

void TDBClientDatabaseConfigForm::DoLoad()
{
    TBaseDBConfigForm::DoLoad();
    // An object without these settings leaves the boxes on their first entry, "Default".
    if (const Ref<IDBClientDatabaseSettings> client
        = Supports<IDBClientDatabaseSettings>(EditedObject())) {
        const TAudioQualityMapping mapping = client->GetAudioQualityMapping();
        for (int p = 0; p < kPurposeCount; ++p)
            QualityBox(p)->setCurrentIndex(mapping[p]);
    }
}

void TDBClientDatabaseConfigForm::DoSave()
{
    TBaseDBConfigForm::DoSave();
    if (const Ref<IDBClientDatabaseSettings> client
        = Supports<IDBClientDatabaseSettings>(EditedObject())) {
        TAudioQualityMapping mapping {};
        // A box without a selection reports index -1, which happens after loading a value outside
        // the four entries. It is saved as 0, "Default".
        for (int p = 0; p < kPurposeCount; ++p)
            mapping[p] = static_cast<TAudioQuality>(std::max(0, QualityBox(p)->currentIndex()));
        client->SetAudioQualityMapping(mapping);
    }
}
