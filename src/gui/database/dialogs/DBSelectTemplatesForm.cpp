/*
 * Lets the user pick one template per kind for an hour slot. The constructor loads the choices,
 * fills one list per kind and preselects the assigned template; UpdateOk ties the OK button to the
 * hour list. GetTemplateID later turns the current entry back into an ID through the template
 * arrays kept in fTemplates, which are indexed by kind like the list boxes.
 */
#include "gui/database/dialogs/DBSelectTemplatesForm.h"

#include "gui/database/common/DBRequestWait.h"

#include "gui/framework/DialogButtons.h"

#include "db/intf/DBAccessIntf.h"
#include "db/intf/DBSlotTemplateChoices.h"

#include "core/EnumRoutines.h"
#include "core/PersistentStorageIntf.h"
#include "core/Translate.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The list position of a template in its list widget's entries.
constexpr int kTemplateIndexRole = Qt::UserRole + 1;

} // namespace

TDBSelectTemplatesForm::TDBSelectTemplatesForm(QWidget* iOwner, int iSubPlaylist, TDateTime iSlot,
    const QString& iStation, const Ref<IDBAccess>& iDBAccess, const Ref<IInstanceData>& iInstance)
    : TBaseDBAccessForm(iOwner, iDBAccess, iInstance)
    , fStation(iStation)
    , fSlot(iSlot)
    , fSubPlaylist(iSubPlaylist)
{
    setObjectName(QStringLiteral("DBSelectTemplatesForm"));
    setWindowTitle(_("Select Templates"));
    setWindowFlags(Qt::Dialog);

    // The request fills this local by reference and must have finished before the lists below read
    // it. It runs before any child widget is built, so a failure leaves the constructor early.
    TDBSlotTemplateChoices loaded;
    RunRequestOffGuiThread(QStringLiteral("Templates"),
        [&] { loaded = LoadSlotTemplateChoices(iDBAccess, iStation, iSubPlaylist, iSlot); });

    auto* layout = new QVBoxLayout(this);
    pnlTemplates = new QWidget(this);
    pnlTemplates->setObjectName(QStringLiteral("pnlTemplates"));
    auto* columns = new QHBoxLayout(pnlTemplates);
    columns->setContentsMargins(0, 0, 0, 0);
    for (int k = 0; k < kTemplateKindCount; ++k) {
        const auto kind = static_cast<TDBTemplateKind>(k);
        const auto n = static_cast<std::size_t>(k);
        auto* group = new QGroupBox(_(TEnum<TDBTemplateKind>::ToCaption(kind)), pnlTemplates);
        group->setObjectName(QStringLiteral("gb") + TEnum<TDBTemplateKind>::ToKey(kind));
        auto* inner = new QVBoxLayout(group);
        auto* list = new QListWidget(group);
        list->setObjectName(QStringLiteral("lb") + TEnum<TDBTemplateKind>::ToKey(kind));
        list->setAccessibleName(group->title());
        inner->addWidget(list);
        columns->addWidget(group, 1);
        GroupBoxes[n] = group;
        ListBoxes[n] = list;
        // The hour list gets no "(none)" entry. Without an assigned hour template it therefore
        // starts with no current row, and OK starts disabled.
        if (kind != tkHour) {
            auto* none = new QListWidgetItem(_("(none)"), list);
            none->setData(kTemplateIndexRole, -1);
            list->setCurrentItem(none);
        }
        fTemplates[n] = loaded[n].Templates;
        for (int i = 0; i < fTemplates[n]->GetCount(); ++i) {
            const Ref<IPersistentObject> object = fTemplates[n]->GetItem(i)->AsObject();
            if (!object)
                continue;
            auto* entry
                = new QListWidgetItem(object->FindString(QStringLiteral("Name"), QString()), list);
            // The array index is stored because it can differ from the list row: "(none)" shifts
            // the rows by one, so row 1 of the music list may hold index 0, and skipped elements
            // shift them further.
            entry->setData(kTemplateIndexRole, i);
            // The check for an empty AssignedID keeps a template without an "ID" from matching a
            // slot without an assignment.
            if (!loaded[n].AssignedID.isEmpty()
                && object->FindString(QStringLiteral("ID"), QString()) == loaded[n].AssignedID)
                list->setCurrentItem(entry);
        }
        // Connected only after the list is filled: UpdateOk uses btnOk, which does not exist until
        // the button row is added below.
        connect(list, &QListWidget::currentRowChanged, this, [this] { UpdateOk(); });
    }
    layout->addWidget(pnlTemplates, 1);
    const TOkCancelButtons buttons = AddOkCancelRow(this, layout);
    btnOk = buttons.Ok;
    btnCancel = buttons.Cancel;
    connect(btnOk, &QPushButton::clicked, this, [this] {
        if (btnOk->isEnabled())
            EndModal(true);
    });
    connect(btnCancel, &QPushButton::clicked, this, [this] { EndModal(false); });
    UpdateOk();
    resize(720, 420);
}

TDBSelectTemplatesForm::~TDBSelectTemplatesForm() = default;

void TDBSelectTemplatesForm::UpdateOk()
{
    btnOk->setEnabled(ListBoxes[tkHour]->currentRow() >= 0);
}

QString TDBSelectTemplatesForm::GetTemplateID(TDBTemplateKind iKind) const
{
    const auto n = static_cast<std::size_t>(iKind);
    const QListWidgetItem* item = ListBoxes[n]->currentItem();
    if (!item)
        return QString();
    // "(none)" carries -1 and so ends in the empty ID below.
    const int index = item->data(kTemplateIndexRole).toInt();
    if (index < 0 || index >= fTemplates[n]->GetCount())
        return QString();
    const Ref<IPersistentObject> object = fTemplates[n]->GetItem(index)->AsObject();
    return object ? object->FindString(QStringLiteral("ID"), QString()) : QString();
}
