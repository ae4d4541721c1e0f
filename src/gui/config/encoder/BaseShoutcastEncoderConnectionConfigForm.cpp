/*
 * Extends the server dialog for streaming servers, placing its controls in the group boxes and
 * layouts that the parent constructor leaves in protected members. Nearly all of them are bound by
 * key and travel with the inherited load and save. The item type filter is the exception: it is a
 * set that the connection's interface does not offer, so DoLoad and DoSave go to the connection
 * class itself for it.
 */
#include "gui/config/encoder/BaseShoutcastEncoderConnectionConfigForm.h"

#include "gui/framework/GUIEnumSet.h"

#include "encoder/BaseShoutcastEncoderConnection.h"

#include "core/Translate.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// 86400, the upper end of the four spin boxes that take seconds. A QSpinBox starts with a range of
// 0 to 99 and cuts values to its range, so without a wider one a stored 120 would show as 99.
constexpr int kMaxSeconds = 24 * 60 * 60;

// The connection behind the form's object, for what its interface does not carry.
TBaseShoutcastEncoderConnection* ConnectionOf(const Ref<IInterface>& iObject)
{
    // Null when the object is of another class, which both callers check. The raw pointer holds no
    // reference, so it is meant for use on the spot.
    return dynamic_cast<TBaseShoutcastEncoderConnection*>(iObject.get());
}

} // namespace

const TConfigFormClass& TBaseShoutcastEncoderConnectionConfigForm::Class()
{
    static const TConfigFormClass sClass
        = ConfigFormClassOf<TBaseShoutcastEncoderConnectionConfigForm>(
            "TBaseShoutcastEncoderConnectionConfigForm",
            TBaseBassEncEncoderConnectionConfigForm::Class(),
            { IBaseShoutcastEncoderConnection::IID });
    return sClass;
}

TBaseShoutcastEncoderConnectionConfigForm::TBaseShoutcastEncoderConnectionConfigForm(
    QWidget* iOwner, const Ref<IInstanceData>& iInstance, const Ref<IInterface>& iObject,
    TEditContext iContext, const TConfigFormClass* iClass)
    : TBaseBassEncEncoderConnectionConfigForm(
        iOwner, iInstance, iObject, iContext, iClass ? iClass : &Class())
{
    edPassword = new QLineEdit(gbServer);
    edPassword->setObjectName(QStringLiteral("edPassword"));
    // Changes the display alone; text() still returns what was typed, so the field is bound like
    // the user field below.
    edPassword->setEchoMode(QLineEdit::Password);
    Bind(edPassword, QStringLiteral("Password"));
    loServer->addRow(_("Password:"), edPassword);
    edUser = new QLineEdit(gbServer);
    edUser->setObjectName(QStringLiteral("edUser"));
    Bind(edUser, QStringLiteral("User"));
    loServer->addRow(_("User (optional):"), edUser);

    // Builds and binds one row of caption and spin box. The stretch of 1 on the caption keeps the
    // boxes at the right edge, and addLayout hands the row over to loSettings. Rows appear in the
    // order of the calls, below the parent's listener check box.
    const auto seconds = [this](const char* iCaption, const char* iName, const char* iKey) {
        auto* row = new QHBoxLayout;
        row->addWidget(new QLabel(_(iCaption), gbSettings), 1);
        auto* box = new QSpinBox(gbSettings);
        box->setObjectName(QLatin1String(iName));
        box->setRange(0, kMaxSeconds);
        Bind(box, QLatin1String(iKey));
        row->addWidget(box);
        loSettings->addLayout(row);
        return box;
    };
    udConnectDelay
        = seconds("Seconds between connect attempts and checks:", "udConnectDelay", "ConnectDelay");
    udReconnectDelay
        = seconds("Seconds before trying to re-establish a lost connection:", "udReconnectDelay",
            "ReconnectDelay");
    cbNoStreaming = new QCheckBox(_("Do not stream, only count listeners"), gbSettings);
    cbNoStreaming->setObjectName(QStringLiteral("cbNoStreaming"));
    Bind(cbNoStreaming, QStringLiteral("NoStreaming"));
    loSettings->addWidget(cbNoStreaming);
    udFetchListenersInterval
        = seconds("Seconds between listener count updates:", "udFetchListenersInterval",
            "FetchListenersInterval");

    cbPublic = new QCheckBox(_("Stream is public (list in directories)"), gbMetadata);
    cbPublic->setObjectName(QStringLiteral("cbPublic"));
    Bind(cbPublic, QStringLiteral("Public"));
    loMetadata->addRow(cbPublic);

    auto* title = new QGroupBox(_("Title Update"), tsMetadata);
    title->setObjectName(QStringLiteral("gbTitleUpdate"));
    auto* titleRows = new QFormLayout(title);
    titleRows->setFieldGrowthPolicy(QFormLayout::ExpandingFieldsGrow);
    edLogFormat = new QLineEdit(title);
    edLogFormat->setObjectName(QStringLiteral("edLogFormat"));
    Bind(edLogFormat, QStringLiteral("LogFormat"));
    titleRows->addRow(_("Log Format:"), edLogFormat);
    titleRows->addRow(QString(), new QLabel(_("(leave empty to disable title update)"), title));
    // Not bound to a key: DoLoad fills in the item types and their ticks, and DoSave reads them
    // back.
    clbItemTypes = new QListWidget(title);
    clbItemTypes->setObjectName(QStringLiteral("clbItemTypes"));
    // Keeps about five text lines visible when the dialog is small.
    clbItemTypes->setMinimumHeight(clbItemTypes->fontMetrics().height() * 5);
    titleRows->addRow(_("Item Type Filter:"), clbItemTypes);
    udTitleUpdateDelay = new QSpinBox(title);
    udTitleUpdateDelay->setObjectName(QStringLiteral("udTitleUpdateDelay"));
    udTitleUpdateDelay->setRange(0, kMaxSeconds);
    Bind(udTitleUpdateDelay, QStringLiteral("TitleUpdateDelay"));
    titleRows->addRow(_("Delay (seconds):"), udTitleUpdateDelay);
    // In the order of the charset's values, which the box stands for.
    cbCharset = new QComboBox(title);
    cbCharset->setObjectName(QStringLiteral("cbCharset"));
    // "Automatic" is 0, "UTF-8" 1 and "Latin1" 2; an entry put in front would make stored values
    // show as the wrong charset.
    cbCharset->addItems({ _("Automatic"), QStringLiteral("UTF-8"), QStringLiteral("Latin1") });
    Bind(cbCharset, QStringLiteral("Charset"));
    titleRows->addRow(_("Charset:"), cbCharset);
    cbForwardMetadata = new QCheckBox(_("Forward song title updates of relayed streams"), title);
    cbForwardMetadata->setObjectName(QStringLiteral("cbForwardMetadata"));
    Bind(cbForwardMetadata, QStringLiteral("ForwardMetadata"));
    titleRows->addRow(cbForwardMetadata);
    // The cast is unchecked and relies on the parent giving tsMetadata a QVBoxLayout. That layout
    // holds the metadata group and a closing stretch, so count() is 2 and the title group goes in
    // at 1, between them.
    auto* metadataLayout = static_cast<QVBoxLayout*>(tsMetadata->layout());
    metadataLayout->insertWidget(metadataLayout->count() - 1, title, 1);
}

void TBaseShoutcastEncoderConnectionConfigForm::DoLoad()
{
    TBaseBassEncEncoderConnectionConfigForm::DoLoad();
    if (TBaseShoutcastEncoderConnection* connection = ConnectionOf(EditedObject()))
        TGUIEnumSet<TPlaylistItemType>::ToCheckListBox(
            clbItemTypes, connection->GetIncludeItemTypes());
}

// The parent saves the bound controls first. The item types are then rebuilt from the ticks and
// replace the stored set as a whole, so an unticked type is dropped.
void TBaseShoutcastEncoderConnectionConfigForm::DoSave()
{
    TBaseBassEncEncoderConnectionConfigForm::DoSave();
    if (TBaseShoutcastEncoderConnection* connection = ConnectionOf(EditedObject()))
        connection->SetIncludeItemTypes(
            TGUIEnumSet<TPlaylistItemType>::FromCheckListBox(clbItemTypes));
}
