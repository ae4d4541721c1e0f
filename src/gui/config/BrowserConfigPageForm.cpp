/*
 * Shows and saves the user's choices for the browsers. The constructor builds three groups and
 * fills them from the configuration at once; from then on the widgets alone hold the edited state,
 * and the two buttons change the quick folders only in the list. SaveSettings lets the base class
 * save first and then writes the three groups back from the widgets.
 */
#include "gui/config/BrowserConfigPageForm.h"

#include "gui/config/ConfigPageClassOf.h"
#include "gui/config/ConfigSheetControls.h"
#include "gui/config/SettingsCategories.h"

#include "gui/framework/BrowserTypes.h"
#include "gui/framework/CheckListPopupMenu.h"

#include "core/ConfigurationIntf.h"
#include "core/StringsIntf.h"
#include "core/Translate.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString kHotDirsSection = QStringLiteral("HotDirs");
const QString kExtraFileExtensions = QStringLiteral("ExtraFileExtensions");

} // namespace

const TConfigPageClass& TBrowserConfigPageForm::Class()
{
    static const TConfigPageClass sClass = ConfigPageClassOf<TBrowserConfigPageForm>(
        "TBrowserConfigPageForm", "Browser", "GUI\\Browser", false);
    return sClass;
}

TBrowserConfigPageForm::TBrowserConfigPageForm(
    QWidget* iOwner, bool iRuntime, const Ref<IInstanceData>& iInstance)
    : TBaseConfigPageForm(iOwner, iRuntime, iInstance, &Class())
{
    ChooseFolder = FolderChooser(this, _("Add folder"));
    auto* layout = new QVBoxLayout(pnlMain);
    QGroupBox* options = NewGroup(pnlMain, layout, _("Browser Options"));
    clbBrowserOptions = NewCheckList(options, QStringLiteral("clbBrowserOptions"));
    options->layout()->addWidget(clbBrowserOptions);
    // The two groups with lists share the spare height equally; the one with the line edit gets no
    // stretch.
    layout->setStretchFactor(options, 1);
    QGroupBox* extensions = NewGroup(pnlMain, layout, _("Additional File Extensions"));
    edExtraFileExtensions = NewLineEdit(extensions, "edExtraFileExtensions");
    extensions->layout()->addWidget(edExtraFileExtensions);
    QGroupBox* quick = NewGroup(pnlMain, layout, _("Quick Folders"));
    auto* quickRow = new QHBoxLayout;
    lbHotDirs = new QListWidget(quick);
    lbHotDirs->setObjectName(QStringLiteral("lbHotDirs"));
    lbHotDirs->setSelectionMode(QAbstractItemView::ExtendedSelection);
    auto* buttons = new QVBoxLayout;
    btnAdd = new QPushButton(_("Add..."), quick);
    btnAdd->setObjectName(QStringLiteral("btnAdd"));
    btnRemove = new QPushButton(_("Remove"), quick);
    btnRemove->setObjectName(QStringLiteral("btnRemove"));
    buttons->addWidget(btnAdd);
    buttons->addWidget(btnRemove);
    buttons->addStretch(1);
    quickRow->addWidget(lbHotDirs, 1);
    quickRow->addLayout(buttons);
    // The cast relies on NewGroup having given the group a QVBoxLayout, since a plain QLayout
    // offers no addLayout.
    static_cast<QVBoxLayout*>(quick->layout())->addLayout(quickRow);
    layout->setStretchFactor(quick, 1);

    IConfiguration& c = *Instance()->GetConfig();
    const TBrowserOptions browserOptions = ReadBrowserOptions(c);
    // Rows are added in ascending option order because SaveSettings turns the row number back into
    // the option; a sorted list would store the wrong options.
    for (int i = 0; i < BrowserOptionCount; ++i) {
        const auto option = static_cast<TBrowserOption>(i);
        auto* item = new QListWidgetItem(_(BrowserOptionCaption(option)), clbBrowserOptions);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(browserOptions.Contains(option) ? Qt::Checked : Qt::Unchecked);
    }
    TCheckListPopupMenu::Attach(clbBrowserOptions);
    edExtraFileExtensions->setText(
        c.ReadString(kMainConfigCategory, kOptionsSection, kExtraFileExtensions, {}));
    // With Item0 and Item1 set and Item2 empty, two folders are listed and an Item3 is not looked
    // at.
    for (int i = 0;; ++i) {
        const QString folder = c.ReadString(
            kGuiConfigCategory, kHotDirsSection, QStringLiteral("Item%1").arg(i), {});
        if (folder.isEmpty())
            break;
        lbHotDirs->addItem(folder);
    }
    connect(btnAdd, &QPushButton::clicked, this, [this] { btnAddClick(); });
    connect(btnRemove, &QPushButton::clicked, this, [this] { btnRemoveClick(); });
}

TBrowserConfigPageForm::~TBrowserConfigPageForm() = default;

void TBrowserConfigPageForm::btnAddClick()
{
    // ChooseFolder is a public member that may be replaced; an unset chooser and an empty answer
    // both leave the list as it is.
    const QString folder = ChooseFolder ? ChooseFolder(QString()) : QString();
    if (!folder.isEmpty())
        lbHotDirs->addItem(folder);
}

void TBrowserConfigPageForm::btnRemoveClick()
{
    // Deleting a QListWidgetItem also takes it out of its widget. selectedItems returns a list of
    // its own, so the loop does not walk a container that shrinks under it.
    qDeleteAll(lbHotDirs->selectedItems());
}

void TBrowserConfigPageForm::SaveSettings()
{
    TBaseConfigPageForm::SaveSettings();
    IConfiguration& c = *Instance()->GetConfig();
    TBrowserOptions browserOptions;
    for (int i = 0; i < clbBrowserOptions->count() && i < BrowserOptionCount; ++i)
        if (clbBrowserOptions->item(i)->checkState() == Qt::Checked)
            browserOptions.Include(static_cast<TBrowserOption>(i));
    WriteBrowserOptions(c, browserOptions);
    c.WriteString(
        kMainConfigCategory, kOptionsSection, kExtraFileExtensions, edExtraFileExtensions->text());
    // Collected in list order, so a removal leaves no gap: of three folders with the middle one
    // removed, two adjacent entries are handed over, and the loading loop, which stops at a gap,
    // finds both.
    Ref<IStrings> folders = CreateStrings();
    for (int i = 0; i < lbHotDirs->count(); ++i)
        folders->Add(lbHotDirs->item(i)->text());
    c.WriteSectionItems(kGuiConfigCategory, kHotDirsSection, folders);
}
