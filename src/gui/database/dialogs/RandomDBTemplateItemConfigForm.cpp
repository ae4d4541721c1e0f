#include "gui/database/dialogs/RandomDBTemplateItemConfigForm.h"

#include "gui/database/common/DBRequestWait.h"
#include "gui/database/common/DBSelectFolderForm.h"

#include "db/intf/DBAccessIntf.h"
#include "db/intf/FolderTreeNode.h"
#include "scheduler/model/DBTemplateIntf.h"

#include "app/StandardAttributeServices.h"
#include "core/EnumRoutines.h"
#include "core/PersistentStorageIntf.h"
#include "core/StandardAttributeIntf.h"
#include "core/StringsIntf.h"
#include "core/Translate.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The editor of a "Filter" cell: an editable combo box of the attribute's library values.
class TRandomTemplateItemFilterDelegate : public QStyledItemDelegate {
public:
    explicit TRandomTemplateItemFilterDelegate(TRandomDBTemplateItemConfigForm* iForm)
        : QStyledItemDelegate(iForm)
        , fForm(iForm)
    {
    }

    QWidget* createEditor(
        QWidget* iParent, const QStyleOptionViewItem&, const QModelIndex& iIndex) const override
    {
        auto* box = new QComboBox(iParent);
        box->setObjectName(QStringLiteral("cbFilterValue"));
        box->setEditable(true);
        const QString name = iIndex.sibling(iIndex.row(), 0).data().toString();
        box->addItems(fForm->AttributeValues(name));
        return box;
    }
    void setEditorData(QWidget* iEditor, const QModelIndex& iIndex) const override
    {
        static_cast<QComboBox*>(iEditor)->setCurrentText(iIndex.data().toString());
    }
    void setModelData(
        QWidget* iEditor, QAbstractItemModel* iModel, const QModelIndex& iIndex) const override
    {
        iModel->setData(iIndex, static_cast<QComboBox*>(iEditor)->currentText());
    }

private:
    TRandomDBTemplateItemConfigForm* fForm;
};

} // namespace

const TConfigFormClass& TRandomDBTemplateItemConfigForm::Class()
{
    static const TConfigFormClass sClass
        = ConfigFormClassOf<TRandomDBTemplateItemConfigForm>("TRandomDBTemplateItemConfigForm",
            TBaseDBTemplateItemConfigForm::Class(), { IBaseRandomDBTemplateItem::IID });
    return sClass;
}

TRandomDBTemplateItemConfigForm::TRandomDBTemplateItemConfigForm(QWidget* iOwner,
    const Ref<IInstanceData>& iInstance, const Ref<IInterface>& iObject, TEditContext iContext,
    const TConfigFormClass* iClass)
    : TBaseDBTemplateItemConfigForm(
        iOwner, iInstance, iObject, iContext, iClass ? iClass : &Class())
    , fAttributeValues(CreateStrings())
{
    QFormLayout* folder = AddGeneralGroup(QStringLiteral("gbFolder"), _("Folder"));
    auto* pick = new QHBoxLayout;
    edFolder = new QLineEdit(tsGeneral);
    edFolder->setObjectName(QStringLiteral("edFolder"));
    edFolder->setReadOnly(true);
    btnFolderSelect = new QPushButton(QStringLiteral("..."), tsGeneral);
    btnFolderSelect->setObjectName(QStringLiteral("btnFolderSelect"));
    btnFolderSelect->setFixedWidth(32);
    pick->addWidget(edFolder, 1);
    pick->addWidget(btnFolderSelect);
    folder->addRow(pick);
    cbRecursive = new QCheckBox(_("Include subfolders"), tsGeneral);
    cbRecursive->setObjectName(QStringLiteral("cbRecursive"));
    folder->addRow(cbRecursive);

    tsFilters = new QWidget(pcMain);
    tsFilters->setObjectName(QStringLiteral("tsFilters"));
    auto* filters = new QVBoxLayout(tsFilters);
    auto* type = new QGroupBox(_("Type Filter"), tsFilters);
    type->setObjectName(QStringLiteral("gbTypeFilter"));
    auto* typeLayout = new QVBoxLayout(type);
    cbItemType = new QComboBox(type);
    cbItemType->setObjectName(QStringLiteral("cbItemType"));
    typeLayout->addWidget(cbItemType);
    filters->addWidget(type);
    auto* attributes = new QGroupBox(_("Attribute Filter"), tsFilters);
    attributes->setObjectName(QStringLiteral("gbAttributeFilter"));
    auto* attributesLayout = new QVBoxLayout(attributes);
    vstAttributes = new QTableWidget(0, 2, attributes);
    vstAttributes->setObjectName(QStringLiteral("vstAttributes"));
    vstAttributes->setHorizontalHeaderLabels({ _("Attribute"), _("Filter") });
    vstAttributes->verticalHeader()->hide();
    vstAttributes->horizontalHeader()->setStretchLastSection(true);
    vstAttributes->setColumnWidth(0, 160);
    vstAttributes->setSelectionMode(QAbstractItemView::SingleSelection);
    // One click on a Filter cell opens its editor.
    vstAttributes->setEditTriggers(QAbstractItemView::CurrentChanged
        | QAbstractItemView::SelectedClicked | QAbstractItemView::DoubleClicked);
    vstAttributes->setItemDelegateForColumn(1, new TRandomTemplateItemFilterDelegate(this));
    attributesLayout->addWidget(vstAttributes);
    filters->addWidget(attributes, 1);
    pcMain->insertTab(1, tsFilters, _("Filters"));

    connect(btnFolderSelect, &QPushButton::clicked, this, [this] { SelectFolder(); });
    connect(vstAttributes, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* iItem) {
        if (fShowing || iItem->column() != 1)
            return;
        const QString name = vstAttributes->item(iItem->row(), 0)->text();
        fAttributeValues->SetValue(name, iItem->text());
    });
}

TRandomDBTemplateItemConfigForm::~TRandomDBTemplateItemConfigForm() = default;

void TRandomDBTemplateItemConfigForm::FormCreate()
{
    cbItemType->clear();
    cbItemType->addItem(_("(any)"));
    const TEnumTypeInfo& types = EnumTypeInfo<TPlaylistItemType>();
    for (int i = 1; i < std::min(types.Count(), 32); ++i)
        cbItemType->addItem(EnumValueToCaption(&types, i));
    fAttributeNames.clear();
    if (const Ref<IStandardAttributeList> all = GetAllStandardAttributes(Instance()))
        for (int i = 0; i < all->GetCount(); ++i)
            fAttributeNames.append(all->GetItem(i)->GetName());
    pcMain->setCurrentWidget(fEditData.ClickedColumn == kFilterColumn ? tsFilters : tsGeneral);
    TBaseDBTemplateItemConfigForm::FormCreate();
}

void TRandomDBTemplateItemConfigForm::DoLoad()
{
    TBaseDBTemplateItemConfigForm::DoLoad();
    const auto item = Supports<IBaseRandomDBTemplateItem>(EditedObject());
    if (!item)
        return;
    fFolder = item->GetFolder();
    edFolder->setText(fEditData.Folders ? fEditData.Folders->NameOfID(fFolder) : fFolder);
    cbRecursive->setChecked(item->GetRecursive());
    ShowItemType(cbItemType, item->GetItemType());
    fAttributeValues->Clear();
    if (const Ref<IStrings> attributes = item->GetAttributes())
        fAttributeValues->Assign(attributes);
    // A condition on an attribute no longer standard keeps its row.
    for (int i = 0; i < fAttributeValues->GetCount(); ++i) {
        const QString name = fAttributeValues->GetName(i);
        if (!name.isEmpty() && !fAttributeNames.contains(name, Qt::CaseInsensitive))
            fAttributeNames.append(name);
    }
    ShowAttributes();
}

void TRandomDBTemplateItemConfigForm::DoSave()
{
    TBaseDBTemplateItemConfigForm::DoSave();
    // A cell being edited counts.
    if (QWidget* editor = vstAttributes->indexWidget(vstAttributes->currentIndex()))
        emit vstAttributes->itemDelegateForColumn(1)->commitData(editor);
    const auto item = Supports<IBaseRandomDBTemplateItem>(EditedObject());
    if (!item)
        return;
    item->SetFolder(fFolder);
    item->SetRecursive(cbRecursive->isChecked());
    item->SetItemType(ChosenItemType(cbItemType));
    if (const Ref<IStrings> attributes = item->GetAttributes())
        attributes->Assign(fAttributeValues);
}

void TRandomDBTemplateItemConfigForm::ShowAttributes()
{
    fShowing = true;
    vstAttributes->setRowCount(static_cast<int>(fAttributeNames.size()));
    for (int row = 0; row < fAttributeNames.size(); ++row) {
        auto* name = new QTableWidgetItem(fAttributeNames[row]);
        name->setFlags(name->flags() & ~Qt::ItemIsEditable);
        vstAttributes->setItem(row, 0, name);
        vstAttributes->setItem(
            row, 1, new QTableWidgetItem(fAttributeValues->GetValue(fAttributeNames[row])));
    }
    fShowing = false;
}

void TRandomDBTemplateItemConfigForm::SelectFolder()
{
    if (!fEditData.Folders)
        return;
    TDBSelectFolderForm select(this, fFolder, *fEditData.Folders, fDBAccess, Instance());
    if (!select.ShowModal() || select.SelectedFolder().isEmpty())
        return;
    fFolder = select.SelectedFolder();
    edFolder->setText(fEditData.Folders->NameOfID(fFolder));
}

QStringList TRandomDBTemplateItemConfigForm::AttributeValues(const QString& iName)
{
    QStringList values;
    if (!fDBAccess || iName.isEmpty())
        return values;
    const Ref<IDBAccess> access = fDBAccess;
    const QString station = fEditData.Station;
    try {
        RunRequestOffGuiThread(QStringLiteral("Attribute values"), [&] {
            Ref<IStrings> parameters = CreateStrings();
            parameters->Add(QStringLiteral("attributevalues"));
            parameters->AddValue(QStringLiteral("name"), iName);
            const Ref<IPersistentStorage> answer
                = access->ProcessRequestForStation(QStringLiteral("GET"), QStringLiteral("/items"),
                    station, parameters, nullptr, nullptr);
            if (!answer || answer->GetType() != ptArray)
                return;
            const Ref<IPersistentArray> list = answer->AsArray();
            for (int i = 0; i < list->GetCount(); ++i)
                if (const Ref<IPersistentStorage> value = list->GetItem(i);
                    value && value->GetType() == ptString)
                    values.append(value->AsString()->GetValue());
        });
    } catch (const std::exception&) {
        // The cell can still be typed into.
        values.clear();
    }
    return values;
}
