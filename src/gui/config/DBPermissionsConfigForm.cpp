#include "gui/config/DBPermissionsConfigForm.h"

#include "gui/config/ConfigSheetControls.h"

#include "gui/framework/GUIEnumSet.h"

#include "db/intf/DatabaseIntf.h"

#include "core/StringsIntf.h"
#include "core/Translate.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace {

QString Joined(const Ref<IStrings>& iList)
{
    QStringList items;
    for (int i = 0; iList && i < iList->GetCount(); ++i)
        items << iList->GetItem(i);
    return items.join(u' ');
}

Ref<IStrings> Split(const QString& iText)
{
    static const QRegularExpression sSeparators(QStringLiteral(R"([\s,]+)"));
    Ref<IStrings> list = CreateStrings();
    for (const QString& item : iText.split(sSeparators, Qt::SkipEmptyParts))
        list->Add(item);
    return list;
}

} // namespace

const TConfigFormClass& TDBPermissionsConfigForm::Class()
{
    static const TConfigFormClass sClass = ConfigFormClassOf<TDBPermissionsConfigForm>(
        "TDBPermissionsConfigForm", TBaseConfigForm::Class(), { IDBPermissions::IID });
    return sClass;
}

TDBPermissionsConfigForm::TDBPermissionsConfigForm(QWidget* iOwner,
    const Ref<IInstanceData>& iInstance, const Ref<IInterface>& iObject, TEditContext iContext,
    const TConfigFormClass* iClass)
    : TBaseConfigForm(iOwner, iInstance, iObject, iContext, iClass ? iClass : &Class())
{
    setWindowTitle(_("Edit Permissions"));
    auto* layout = new QVBoxLayout(pnlMain);
    auto group = [&](const QString& iName, const QString& iCaption) {
        auto* box = new QGroupBox(iCaption, pnlMain);
        box->setObjectName(iName);
        layout->addWidget(box);
        return box;
    };
    QGroupBox* general = group(QStringLiteral("gbGeneral"), _("General Settings"));
    auto* generalLayout = new QFormLayout(general);
    cbUserLevel = new QComboBox;
    cbUserLevel->setObjectName(QStringLiteral("cbUserLevel"));
    for (const QString& caption : TEnumSet<TDBUserLevel>::Captions())
        cbUserLevel->addItem(_(caption));
    generalLayout->addRow(_("User Level:"), cbUserLevel);
    QGroupBox* generalPermissions
        = group(QStringLiteral("gbGeneralPermissions"), _("General Permissions"));
    clbGeneralPermissions
        = NewCheckList(generalPermissions, QStringLiteral("clbGeneralPermissions"));
    (new QVBoxLayout(generalPermissions))->addWidget(clbGeneralPermissions);
    QGroupBox* stations
        = group(QStringLiteral("gbStations"), _("Permitted Stations (empty = all)"));
    edStations = new QLineEdit;
    edStations->setObjectName(QStringLiteral("edStations"));
    (new QVBoxLayout(stations))->addWidget(edStations);
    QGroupBox* subPlaylists
        = group(QStringLiteral("gbSubPlaylists"), _("Permitted Sub-Playlists (empty = all)"));
    edSubPlaylists = new QLineEdit;
    edSubPlaylists->setObjectName(QStringLiteral("edSubPlaylists"));
    (new QVBoxLayout(subPlaylists))->addWidget(edSubPlaylists);
    QGroupBox* library = group(QStringLiteral("gbLibraryPermissions"), _("Library Permissions"));
    clbLibraryPermissions = NewCheckList(library, QStringLiteral("clbLibraryPermissions"));
    (new QVBoxLayout(library))->addWidget(clbLibraryPermissions);
    resize(420, 560);
}

void TDBPermissionsConfigForm::DoLoad()
{
    TBaseConfigForm::DoLoad();
    const Ref<IDBPermissions> permissions = Supports<IDBPermissions>(EditedObject());
    if (!permissions)
        return;
    cbUserLevel->setCurrentIndex(static_cast<int>(permissions->GetUserLevel()));
    TGUIEnumSet<TDBGeneralPermission>::ToCheckListBox(
        clbGeneralPermissions, permissions->GetGeneralPermissions());
    TGUIEnumSet<TDBLibraryPermission>::ToCheckListBox(
        clbLibraryPermissions, permissions->GetLibraryPermissions());
    edStations->setText(Joined(permissions->GetStations()));
    edSubPlaylists->setText(Joined(permissions->GetSubPlaylists()));
}

void TDBPermissionsConfigForm::DoSave()
{
    TBaseConfigForm::DoSave();
    const Ref<IDBPermissions> permissions = Supports<IDBPermissions>(EditedObject());
    if (!permissions)
        return;
    permissions->SetUserLevel(static_cast<TDBUserLevel>(std::max(0, cbUserLevel->currentIndex())));
    permissions->SetGeneralPermissions(
        TGUIEnumSet<TDBGeneralPermission>::FromCheckListBox(clbGeneralPermissions));
    permissions->SetLibraryPermissions(
        TGUIEnumSet<TDBLibraryPermission>::FromCheckListBox(clbLibraryPermissions));
    permissions->SetStations(Split(edStations->text()));
    permissions->SetSubPlaylists(Split(edSubPlaylists->text()));
}
