/*
 * Edits the import settings held by the factory, in two stages. The constructor shows the
 * factory's present values, ApplySettings moves the controls' values into the factory, and
 * SaveSettings copies the factory's values to the configuration. SaveSettings itself doesn't look
 * at the controls, so an edit is stored only if it has been applied by then. Without a factory the
 * page shows empty defaults, and neither step passes anything on.
 */
#include "gui/config/FileImportConfigPageForm.h"

#include "gui/config/ConfigPageClassOf.h"
#include "gui/config/ConfigSheetControls.h"
#include "gui/config/SettingsCategories.h"

#include "gui/framework/GUIEnumSet.h"

#include "core/ConfigurationIntf.h"
#include "core/FactoryIntf.h"
#include "core/InstanceDataIntf.h"
#include "core/InstanceTypes.h"
#include "core/Translate.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>

const TConfigPageClass& TFileImportConfigPageForm::Class()
{
    static const TConfigPageClass sClass = ConfigPageClassOf<TFileImportConfigPageForm>(
        "TFileImportConfigPageForm", "File Import", "Miscellaneous\\File Import", true);
    return sClass;
}

TFileImportConfigPageForm::TFileImportConfigPageForm(
    QWidget* iOwner, bool iRuntime, const Ref<IInstanceData>& iInstance)
    : TBaseConfigPageForm(iOwner, iRuntime, iInstance, &Class())
{
    // Set before the path row is built below. The row is given the address of this member, so the
    // chooser has to live as long as the row does; as a member of the page it does.
    ChooseQMDFolder = FolderChooser(this, _("Central QMD folder"));
    auto* layout = new QVBoxLayout(pnlMain);
    auto* lists = new QGridLayout;
    // Makes a titled box with a check list inside and puts it in the given column of row 0. It
    // captures the local layout by reference and is used only within this constructor.
    const auto group = [&](const QString& iTitle, const char* iName, int iColumn) {
        auto* box = new QGroupBox(iTitle, pnlMain);
        auto* boxLayout = new QVBoxLayout(box);
        QListWidget* list = NewCheckList(box, QString::fromLatin1(iName));
        boxLayout->addWidget(list);
        lists->addWidget(box, 0, iColumn);
        return list;
    };
    clbFileImportOptions = group(_("File Import Options"), "clbFileImportOptions", 0);
    clbDefaultImportTasks = group(_("Default Tasks for New Files"), "clbDefaultImportTasks", 1);
    // The options are long sentences, the tasks short ones.
    lists->setColumnStretch(0, 3);
    // With the 3 above, spare width is shared 3 to 2: of 500 pixels, 300 go to the options and 200
    // to the tasks.
    lists->setColumnStretch(1, 2);
    layout->addLayout(lists, 1);
    QGroupBox* type = NewGroup(pnlMain, layout, _("Default Item Type for Imported Files"));
    cbDefaultItemType = new QComboBox(type);
    cbDefaultItemType->setObjectName(QStringLiteral("cbDefaultItemType"));
    // The captions have to come in the order of the enum's values, because the index is converted
    // to and from TPlaylistItemType by a plain cast.
    cbDefaultItemType->addItems(TEnumSet<TPlaylistItemType>::Captions());
    type->layout()->addWidget(cbDefaultItemType);
    QGroupBox* qmd = NewGroup(pnlMain, layout, _("Central Folder for QMD Files"));
    edQMDFolder = NewPathRow(
        qmd, static_cast<QVBoxLayout*>(qmd->layout()), "edQMDFolder", &ChooseQMDFolder);

    const Ref<IFactory> factory = Instance()->GetFactory();
    TGUIEnumSet<TFileImportOption>::ToCheckListBox(
        clbFileImportOptions, factory ? factory->GetFileImportOptions() : TFileImportOptions());
    TGUIEnumSet<TFileImportTask>::ToCheckListBox(
        clbDefaultImportTasks, factory ? factory->GetDefaultImportTasks() : TFileImportTasks());
    // Comes after the items are added, since an index can't be selected in an empty combo box.
    cbDefaultItemType->setCurrentIndex(factory ? int(factory->GetDefaultItemType()) : 0);
    edQMDFolder->setText(factory ? factory->GetQMDFolder() : QString());
}

TFileImportConfigPageForm::~TFileImportConfigPageForm() = default;

void TFileImportConfigPageForm::ApplySettings()
{
    TBaseConfigPageForm::ApplySettings();
    const Ref<IFactory> factory = Instance()->GetFactory();
    if (!factory)
        return;
    factory->SetFileImportOptions(
        TGUIEnumSet<TFileImportOption>::FromCheckListBox(clbFileImportOptions));
    factory->SetDefaultImportTasks(
        TGUIEnumSet<TFileImportTask>::FromCheckListBox(clbDefaultImportTasks));
    // A combo box without a selection reports -1; max turns that into 0, the first item type, so
    // that no negative number is cast to the enum.
    factory->SetDefaultItemType(
        static_cast<TPlaylistItemType>(std::max(0, cbDefaultItemType->currentIndex())));
    factory->SetQMDFolder(edQMDFolder->text());
}

void TFileImportConfigPageForm::SaveSettings()
{
    TBaseConfigPageForm::SaveSettings();
    const Ref<IFactory> factory = Instance()->GetFactory();
    if (!factory)
        return;
    const Ref<IConfiguration> config = Instance()->GetConfig();
    const QString fileImport = QStringLiteral("FileImport");
    // From here on the values come from the factory, so what is stored is what the program is
    // using.
    TEnumSet<TFileImportOption>::ToConfig(
        config, kMainConfigCategory, fileImport, factory->GetFileImportOptions());
    TEnumSet<TFileImportTask>::ToConfig(config, kMainConfigCategory,
        QStringLiteral("FileImportTasks"), factory->GetDefaultImportTasks());
    // Stored as a key and not as a number, so the stored text doesn't depend on the position of
    // the type in the enum.
    config->WriteString(kMainConfigCategory, fileImport, QStringLiteral("DefaultItemType"),
        TEnum<TPlaylistItemType>::ToKey(factory->GetDefaultItemType()));
    config->WriteString(
        kMainConfigCategory, kOptionsSection, QStringLiteral("QMDFolder"), factory->GetQMDFolder());
}
