/*
 * Edits one transition rule through a list that pairs widgets with the rule's property names. The
 * constructor builds the widgets and that list, FormCreate fetches folders and standard attributes
 * from the database, and DoLoad and DoSave run the same list in opposite directions. The folder
 * takes its own path: fFolder holds its ID, edFolder only shows its name, and SelectFolder changes
 * both. Nothing reaches the rule before DoSave.
 */
#include "gui/database/dialogs/DBTransitionRuleConfigForm.h"

#include "gui/database/dialogs/DBTemplateFormParts.h"
#include "gui/database/dialogs/EditDBTransitionRuleListForm.h"

#include "gui/database/common/DBRequestWait.h"
#include "gui/database/common/DBSelectFolderForm.h"

#include "gui/widgets/DropDownComboBox.h"

#include "scheduler/model/DBMusicTemplateIntf.h"

#include "db/intf/DBAccessIntf.h"
#include "db/intf/FolderTreeNode.h"

#include "core/PersistentStorageIntf.h"
#include "core/StandardAttributeIntf.h"
#include "core/StringsIntf.h"
#include "core/Translate.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// Upper end of both count boxes. QSpinBox keeps its value within the range, so neither box can
// hold less than 0 or more than 999.
constexpr int kMaxRuleCount = 999;

// Makes the box without a parent. The layout it is added to gives it one, and with that an owner,
// once the layout belongs to a widget.
QSpinBox* RuleCountEdit(const char* iName)
{
    auto* edit = new QSpinBox;
    edit->setObjectName(QString::fromLatin1(iName));
    edit->setRange(0, kMaxRuleCount);
    edit->setValue(0);
    return edit;
}

QLabel* RuleHint(const QString& iText)
{
    auto* label = new QLabel(iText);
    label->setWordWrap(true);
    return label;
}

} // namespace

// The description is built on the first call and lives until the program ends, which the
// constructor relies on when it hands its address to the base class. It ties the form to objects
// that support IDBTransitionRule.
const TConfigFormClass& TDBTransitionRuleConfigForm::Class()
{
    static const TConfigFormClass sClass
        = ConfigFormClassOf<TDBTransitionRuleConfigForm>("TDBTransitionRuleConfigForm",
            TBaseConfigForm::Class(), { IDBTransitionRule::IID }, "Configure Transition");
    return sClass;
}

TDBTransitionRuleConfigForm::TDBTransitionRuleConfigForm(QWidget* iOwner,
    const Ref<IInstanceData>& iInstance, const Ref<IInterface>& iObject, TEditContext iContext)
    : TBaseConfigForm(iOwner, iInstance, iObject, iContext, &Class())
{
    setWindowTitle(_("Configure Transition"));
    // The cast is unchecked, so a caller has to pass a TEditDBTransitionRuleListConfigData or
    // null. With null there is no database, and FormCreate then requests neither folders nor
    // attributes.
    if (const auto* context = static_cast<const TEditDBTransitionRuleListConfigData*>(iContext))
        fDBAccess = context->Database;

    auto* layout = new QVBoxLayout(pnlMain);
    auto* counts = new QFormLayout;
    udMusicItemCount = RuleCountEdit("edMusicItemCount");
    counts->addRow(_("Number of music items:"), udMusicItemCount);
    counts->addRow(RuleHint(_("Rule will be applied after the specified number of songs were "
                              "scheduled in a row.")));
    udMinAheadCount = RuleCountEdit("edMinAheadCount");
    counts->addRow(_("Minimum number of subsequent music items:"), udMinAheadCount);
    counts->addRow(RuleHint(_("Rule will only be applied if at least this number of songs "
                              "follow the transition.")));
    layout->addLayout(counts);
    cbMatchArtist = new QCheckBox(_("Artist of transition item and item 2 must match"));
    cbMatchArtist->setObjectName(QStringLiteral("cbMatchArtist"));
    layout->addWidget(cbMatchArtist);

    // Builds one condition group and hands its two boxes back through the reference parameters.
    // The suffix goes into the object names: "Item1" gives "cbItem1AttributeName" and
    // "cbItem1AttributeValue".
    const auto condition = [&](const QString& iTitle, const char* iSuffix, QComboBox*& oName,
                               TDropDownComboBox*& oValue) {
        auto* group = new QGroupBox(iTitle);
        auto* form = new QFormLayout(group);
        oName = new QComboBox;
        oName->setEditable(true);
        oName->setObjectName(QStringLiteral("cb%1AttributeName").arg(QLatin1String(iSuffix)));
        oValue = new TDropDownComboBox;
        oValue->setEditable(true);
        oValue->setObjectName(QStringLiteral("cb%1AttributeValue").arg(QLatin1String(iSuffix)));
        form->addRow(_("Attribute (leave empty to disable):"), oName);
        form->addRow(_("Value (leave empty for any value):"), oValue);
        TDropDownComboBox* values = oValue;
        QComboBox* name = oName;
        // The handler runs long after this lambda has returned, so it keeps copies of the two
        // pointers. It reads the name when the list drops down, so the values belong to the
        // attribute entered by then, not to the one that was loaded.
        values->OnDropDown = [this, values, name] { FillValues(values, name->currentText()); };
        layout->addWidget(group);
    };
    condition(_("Item 1 Condition"), "Item1", cbItem1AttributeName, cbItem1AttributeValue);
    condition(_("Item 2 Condition"), "Item2", cbItem2AttributeName, cbItem2AttributeValue);

    auto* folderGroup = new QGroupBox(_("Folder"));
    auto* folderLayout = new QVBoxLayout(folderGroup);
    const TDBFolderPickRow folderRow = AddDBFolderPickRow(folderLayout);
    edFolder = folderRow.Folder;
    btnFolderSelect = folderRow.Select;
    cbRecursive = folderRow.Recursive;
    layout->addWidget(folderGroup);
    layout->addStretch(1);
    connect(btnFolderSelect, &QPushButton::clicked, this, [this] { SelectFolder(); });

    // The strings are the property names under which the rule is read and written, so they must
    // stay in step with the rule's own. The folder is left out on purpose of this list's
    // mechanism: edFolder shows a name, while the rule needs the ID.
    fLinks = { { udMusicItemCount, { QStringLiteral("MusicItemCount"), {}, {} } },
        { udMinAheadCount, { QStringLiteral("MinAheadCount"), {}, {} } },
        { cbMatchArtist, { QStringLiteral("MatchArtist"), {}, {} } },
        { cbItem1AttributeName, { QStringLiteral("Item1AttributeName"), {}, {} } },
        { cbItem1AttributeValue, { QStringLiteral("Item1AttributeValue"), {}, {} } },
        { cbItem2AttributeName, { QStringLiteral("Item2AttributeName"), {}, {} } },
        { cbItem2AttributeValue, { QStringLiteral("Item2AttributeValue"), {}, {} } },
        { cbRecursive, { QStringLiteral("Recursive"), {}, {} } } };
}

TDBTransitionRuleConfigForm::~TDBTransitionRuleConfigForm() = default;

void TDBTransitionRuleConfigForm::FormCreate()
{
    Ref<IPersistentArray> folders;
    // The request writes to the local folders and to fAttributes by reference, and both are read
    // right below, so this depends on the call returning only after the request has ended. The
    // lambda holds its own reference to the database. Without a database both stay null.
    if (fDBAccess)
        RunRequestOffGuiThread(QStringLiteral("TransitionRule"), [&, access = fDBAccess] {
            folders = access->GetFolders(QString());
            fAttributes = access->GetStandardAttributes();
        });
    fFolderTree = BuildFolderTree(folders, true);
    // The names go in before the rule's own texts, which the editable boxes then show.
    if (fAttributes)
        for (int i = 0; i < fAttributes->GetCount(); ++i)
            if (const Ref<IStandardAttribute> attribute = fAttributes->GetItem(i)) {
                cbItem1AttributeName->addItem(attribute->GetName());
                cbItem2AttributeName->addItem(attribute->GetName());
            }
    TBaseConfigForm::FormCreate();
}

void TDBTransitionRuleConfigForm::DoLoad()
{
    TBaseConfigForm::DoLoad();
    const Ref<ISerializable> rule = Supports<ISerializable>(EditedObject());
    if (!rule)
        return;
    // Fills the linked widgets from the rule. The folder follows separately because it has to be
    // kept as an ID.
    BindLinkToControlsLoad(fLinks, rule);
    if (const Ref<IDBTransitionRule> transition = Supports<IDBTransitionRule>(rule))
        fFolder = transition->GetFolder();
    // Without a folder tree the bare ID is shown. The text is for display only, since DoSave
    // writes fFolder and does not read this box.
    edFolder->setText(fFolderTree ? fFolderTree->NameOfID(fFolder) : fFolder);
}

void TDBTransitionRuleConfigForm::DoSave()
{
    TBaseConfigForm::DoSave();
    const Ref<ISerializable> rule = Supports<ISerializable>(EditedObject());
    if (!rule)
        return;
    // The counterpart of the load: the same links write the widgets back, then the kept folder ID
    // is set through the rule's own interface.
    BindLinkToControlsSave(fLinks, rule);
    if (const Ref<IDBTransitionRule> transition = Supports<IDBTransitionRule>(rule))
        transition->SetFolder(fFolder);
}

// Refills a value list for the attribute called iName and keeps what the user has entered. A name
// that is no standard attribute, or one without values, leaves the list empty, but the box still
// takes free text.
void TDBTransitionRuleConfigForm::FillValues(TDropDownComboBox* ioValues, const QString& iName)
{
    const QString text = ioValues->currentText();
    ioValues->clear();
    if (const Ref<IStandardAttribute> attribute
        = fAttributes ? fAttributes->FindByName(iName) : Ref<IStandardAttribute>())
        if (const Ref<IStrings> values = attribute->GetValues())
            ioValues->addItems(values->ToStringArray());
    // Qt makes the first item current when items are added to an empty combo box. With "Fast"
    // entered and the values "Slow" and "Fast", the box would switch to "Slow" if the text were
    // not put back.
    ioValues->setCurrentText(text);
}

void TDBTransitionRuleConfigForm::SelectFolder()
{
    // Without a tree there is nothing to choose from, so the button does nothing.
    if (!fFolderTree)
        return;
    TDBSelectFolderForm form(this, fFolder, *fFolderTree, fDBAccess, Instance());
    if (!form.ShowModal())
        return;
    // Reached only when the dialog was accepted; a cancel leaves both the ID and the shown name as
    // they were.
    fFolder = form.SelectedFolder();
    edFolder->setText(fFolderTree->NameOfID(fFolder));
}
