/*
 * Connects a search line and its options menu to a presenter that holds the text, the mode and the
 * chosen fields. Typing and menu clicks go to the presenter, which answers through callbacks:
 * OnTextFilter and OnSearch change the item list, and OnChanged brings the widgets up to date
 * through ShowState. The fields and mode are read from the configuration section at construction
 * and written back on destruction.
 */
#include "gui/database/library/DBLibrarySearchBar.h"

#include "gui/database/library/DBLibrarySearchPresenter.h"

#include "gui/database/common/DBBrowserTreeView.h"
#include "gui/database/common/DBItemTreeView.h"

#include "gui/framework/EnumImageList.h"
#include "gui/framework/GUITools.h"
#include "gui/framework/MessageDialogs.h"

#include "core/ConfigurationIntf.h"
#include "core/EnumRoutines.h"
#include "core/InstanceAccess.h"
#include "core/StringsIntf.h"
#include "core/Translate.h"

#include <QActionGroup>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QMenu>

TDBLibrarySearchBar::TDBLibrarySearchBar(QWidget* iOwner, const Ref<IInstanceData>& iInstance,
    TDBItemTreeView* iItemList, TDBBrowserTreeView* iBrowser, const QString& iSection)
    : QWidget(iOwner)
    , fPresenter(std::make_unique<TDBLibrarySearchPresenter>(InstanceConfig(iInstance)))
    , fItemList(iItemList)
    , fBrowser(iBrowser)
    , fSection(iSection)
{
    setObjectName(QStringLiteral("pnlLibrarySearch"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    edSearch = new QLineEdit(this);
    edSearch->setObjectName(QStringLiteral("edSearch"));
    edSearch->setAccessibleName(_("Search"));
    layout->addWidget(edSearch);
    actSearchOptions = edSearch->addAction(QIcon(), QLineEdit::LeadingPosition);
    actSearchOptions->setObjectName(QStringLiteral("actSearchOptions"));
    actSearchOptions->setToolTip(_("Search Options..."));
    actClear = edSearch->addAction(
        FindIcon(QStringLiteral("dblibrary\\clear")), QLineEdit::TrailingPosition);
    actClear->setObjectName(QStringLiteral("actClear"));
    actClear->setToolTip(_("Clear"));
    BuildMenu();
    // An empty section name means that nothing is read here or written in the destructor.
    if (!fSection.isEmpty())
        fPresenter->ReadPreferences(fSection);

    fPresenter->OnTextFilter = [this](const QString& iText, TDatabaseSearchFields iFields) {
        if (fItemList)
            fItemList->SetTextFilter(iText, iFields);
    };
    // The browser filters the same list, so its current node and selection are dropped first and
    // the search parameters are set last.
    fPresenter->OnSearch = [this](const Ref<IStrings>& iParameters) {
        if (fBrowser) {
            fBrowser->setCurrentIndex(QModelIndex());
            if (fBrowser->selectionModel())
                fBrowser->selectionModel()->clearSelection();
        }
        if (fItemList)
            fItemList->SetItemFilter(iParameters);
    };
    fPresenter->OnMessage = [](const QString& iText) { ShowInformation(iText); };
    fPresenter->OnChanged = [this] { ShowState(); };

    connect(actSearchOptions, &QAction::triggered, this,
        [this] { mnuSearchFields->popup(edSearch->mapToGlobal(QPoint(0, edSearch->height()))); });
    // Clearing the line emits textChanged, so the presenter learns of it the same way as of
    // typing.
    connect(actClear, &QAction::triggered, edSearch, &QLineEdit::clear);
    connect(edSearch, &QLineEdit::textChanged, this, [this](const QString& iText) {
        fPresenter->SetText(iText);
        actClear->setVisible(fPresenter->ClearVisible());
    });
    connect(edSearch, &QLineEdit::returnPressed, this, [this] { fPresenter->Enter(); });
    // Sets the mode the presenter already has, now that the callbacks are in place. The mode icon
    // and the hint are filled in by ShowState alone, which runs only from OnChanged.
    fPresenter->SetSearchMode(fPresenter->Mode());
}

TDBLibrarySearchBar::~TDBLibrarySearchBar()
{
    // The presenter is a member and so still exists while this body runs.
    if (!fSection.isEmpty())
        fPresenter->WritePreferences(fSection);
}

void TDBLibrarySearchBar::BuildMenu()
{
    mnuSearchFields = new QMenu(this);
    mnuSearchFields->setObjectName(QStringLiteral("mnuSearchFields"));
    // An action group is exclusive by default, so checking one mode unchecks the other.
    auto* modes = new QActionGroup(mnuSearchFields);
    for (const TDBSearchMode mode : { smSearch, smFilter }) {
        QAction* entry = mnuSearchFields->addAction(TEnum<TDBSearchMode>::ToCaption(mode));
        entry->setCheckable(true);
        entry->setData(int(mode));
        modes->addAction(entry);
        connect(
            entry, &QAction::triggered, this, [this, mode] { fPresenter->SetSearchMode(mode); });
        miSearchMode[mode] = entry;
    }
    mnuSearchFields->addSeparator();
    // Each field entry carries its field number as data, which lets one handler serve them all.
    BuildSearchFieldMenu(mnuSearchFields, fPresenter->Fields(), false, [this](QAction* iSender) {
        fPresenter->SetFieldChecked(
            static_cast<TDatabaseSearchField>(iSender->data().toInt()), iSender->isChecked());
    });
    // The checks are set anew at each opening, since the menu was built before the preferences
    // were read. setChecked does not emit triggered, so the mode handlers stay quiet.
    connect(mnuSearchFields, &QMenu::aboutToShow, this, [this] {
        miSearchMode[fPresenter->Mode()]->setChecked(true);
        const TDatabaseSearchFields fields = fPresenter->Fields();
        // Mode entries are skipped by their action group: their data is a mode number and would be
        // misread as a field. The separator drops out because it is not checkable.
        for (QAction* entry : mnuSearchFields->actions())
            if (entry->isCheckable() && !entry->actionGroup())
                entry->setChecked(
                    fields.Contains(static_cast<TDatabaseSearchField>(entry->data().toInt())));
    });
}

void TDBLibrarySearchBar::ShowState()
{
    {
        // Without the blocker, setText would emit textChanged and send the text back to the
        // presenter that is just reporting it. The inner scope restores the signals straight
        // afterwards.
        const QSignalBlocker quiet(edSearch);
        edSearch->setText(fPresenter->Text());
    }
    actSearchOptions->setIcon(FindIcon(fPresenter->ModeIconName()));
    // The textChanged handler normally updates this too, but it was blocked above.
    actClear->setVisible(fPresenter->ClearVisible());
    edSearch->setPlaceholderText(fPresenter->Hint());
}
