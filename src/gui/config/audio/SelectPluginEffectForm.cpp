/*
 * Lists plug-ins in a filterable tree and reports the highlighted one. Entries come either from
 * the caller or from a scan on a pool thread, and both ways end in Fill on the main thread. Rows
 * and fEntries share one order, which Selected uses to get from a row to its choice. The filter
 * hides rows instead of removing them, so that order holds, and UpdateButtons lets OK follow
 * whatever Selected returns.
 */
#include "gui/config/audio/SelectPluginEffectForm.h"

#include "core/Translate.h"

#include "platform/effects/PluginEffect.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QThreadPool>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

TSelectPluginEffectForm::TSelectPluginEffectForm(QWidget* iParent)
    : QDialog(iParent)
    , fScanning(true)
{
    Build();
    lblState->setText(_("Looking for plug-ins..."));
    // The dialog can be closed and destroyed while the scan runs. The guarded pointer becomes null
    // then, and the result is dropped.
    QPointer<TSelectPluginEffectForm> form(this);
    QThreadPool::globalInstance()->start([form] {
        std::vector<TEntry> entries = Installed();
        // The call is queued to qApp, which outlives the form, so the lambda runs on the main
        // thread. Testing the pointer there, and not on the worker, means the form cannot vanish
        // between the test and Fill.
        QMetaObject::invokeMethod(
            qApp,
            [form, list = std::move(entries)]() mutable {
                if (form)
                    form->Fill(std::move(list));
            },
            Qt::QueuedConnection);
    });
}

TSelectPluginEffectForm::TSelectPluginEffectForm(QWidget* iParent, std::vector<TEntry> iEntries)
    : QDialog(iParent)
{
    // Build creates the widgets that Fill writes to, so it has to run first.
    Build();
    Fill(std::move(iEntries));
}

void TSelectPluginEffectForm::Build()
{
    setObjectName(QStringLiteral("SelectPluginEffectForm"));
    setWindowTitle(_("Add Sound Processing Plug-in"));
    setSizeGripEnabled(true);
    auto* layout = new QVBoxLayout(this);
    auto* filterLabel = new QLabel(_("&Filter:"), this);
    layout->addWidget(filterLabel);
    edFilter = new QLineEdit(this);
    edFilter->setObjectName(QStringLiteral("edFilter"));
    edFilter->setClearButtonEnabled(true);
    filterLabel->setBuddy(edFilter);
    layout->addWidget(edFilter);
    lvPlugins = new QTreeWidget(this);
    lvPlugins->setObjectName(QStringLiteral("lvPlugins"));
    lvPlugins->setHeaderLabels({ _("Name"), _("Kind"), _("File") });
    lvPlugins->setRootIsDecorated(false);
    lvPlugins->setUniformRowHeights(true);
    lvPlugins->header()->setStretchLastSection(true);
    layout->addWidget(lvPlugins, 1);
    lblState = new QLabel(this);
    lblState->setObjectName(QStringLiteral("lblState"));
    lblState->setWordWrap(true);
    layout->addWidget(lblState);
    btnsDialog = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    layout->addWidget(btnsDialog);
    connect(btnsDialog, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(btnsDialog, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(edFilter, &QLineEdit::textChanged, this, [this] { ApplyFilter(); });
    connect(lvPlugins, &QTreeWidget::currentItemChanged, this, [this] { UpdateButtons(); });
    connect(lvPlugins, &QTreeWidget::itemActivated, this, [this] {
        if (lvPlugins->currentItem())
            accept();
    });
    // The tree is still empty, so this starts the dialog with OK disabled.
    UpdateButtons();
    resize(640, 420);
}

void TSelectPluginEffectForm::Fill(std::vector<TEntry> iEntries)
{
    fEntries = std::move(iEntries);
    fScanning = false;
    lvPlugins->clear();
    for (const TEntry& entry : fEntries) {
        // Row i is made from fEntries[i]. Sorting the tree or leaving out an entry would make
        // Selected return the wrong choice.
        auto* item = new QTreeWidgetItem(lvPlugins,
            { entry.Name, entry.Kind,
                entry.Choice.Plugin.isEmpty()
                    ? entry.Choice.Filename
                    : QStringLiteral("%1 (%2)").arg(entry.Choice.Filename, entry.Choice.Plugin) });
        item->setToolTip(2, item->text(2));
    }
    lvPlugins->resizeColumnToContents(0);
    lvPlugins->resizeColumnToContents(1);
    lblState->setText(fEntries.empty() ? _("No LV2 or LADSPA plug-ins are installed.") : QString());
    lblState->setVisible(fEntries.empty());
    // Text may have been typed during the scan, so this first row is only provisional: ApplyFilter
    // moves the selection on if the filter hides it.
    if (lvPlugins->topLevelItemCount() > 0)
        lvPlugins->setCurrentItem(lvPlugins->topLevelItem(0));
    ApplyFilter();
}

std::vector<TSelectPluginEffectForm::TEntry> TSelectPluginEffectForm::Installed()
{
    std::vector<TEntry> entries;
    for (const effects::TPluginInfo& p : effects::ListPluginEffects())
        entries.push_back({ QString::fromStdString(p.Name), QString::fromStdString(p.Kind),
            { QString::fromStdString(p.Filename), QString::fromStdString(p.Plugin) } });
    // Names differing only in case count as equal and keep the order in which ListPluginEffects
    // gave them.
    std::stable_sort(entries.begin(), entries.end(), [](const TEntry& a, const TEntry& b) {
        return a.Name.compare(b.Name, Qt::CaseInsensitive) < 0;
    });
    return entries;
}

TPluginEffectChoice TSelectPluginEffectForm::Selected() const
{
    QTreeWidgetItem* item = lvPlugins->currentItem();
    // A row hidden by the filter does not count as chosen. The empty choice returned here is what
    // makes UpdateButtons disable OK.
    if (!item || item->isHidden())
        return {};
    return fEntries[static_cast<std::size_t>(lvPlugins->indexOfTopLevelItem(item))].Choice;
}

void TSelectPluginEffectForm::ApplyFilter()
{
    const QString text = edFilter->text().trimmed();
    QTreeWidgetItem* first = nullptr;
    for (int i = 0; i < lvPlugins->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = lvPlugins->topLevelItem(i);
        // The name and file columns are searched, but not the kind: typing "LV2" finds only rows
        // with those letters in their name or file.
        const bool shown = text.isEmpty() || item->text(0).contains(text, Qt::CaseInsensitive)
            || item->text(2).contains(text, Qt::CaseInsensitive);
        item->setHidden(!shown);
        if (shown && !first)
            first = item;
    }
    // A selection that is still visible stays put. Otherwise it moves to the first visible row, or
    // to none when nothing matches, as first is null then.
    if (!lvPlugins->currentItem() || lvPlugins->currentItem()->isHidden())
        lvPlugins->setCurrentItem(first);
    // Needed even if the current row did not change, because hiding or showing a row emits no
    // currentItemChanged.
    UpdateButtons();
}

void TSelectPluginEffectForm::UpdateButtons()
{
    btnsDialog->button(QDialogButtonBox::Ok)->setEnabled(!Selected().Filename.isEmpty());
}
