/*
 * Shows and writes back the settings of an automatic file container. DoLoad and DoSave each query
 * fItem for the container interface and do nothing without it. The combo boxes and the task list
 * have no mapping tables: a row's index is the enum value itself, so the order of the rows built
 * in the constructor is what both methods rely on.
 */
#include "gui/editors/AutoFileContainerEditPlaylistItemPageForm.h"

#include "playlist/intf/ContainerItemIntf.h"

#include "core/EnumRoutines.h"
#include "core/InstanceTypes.h"
#include "core/Translate.h"

#include <QComboBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

const TFormClass& TAutoFileContainerEditPlaylistItemPageForm::Class()
{
    static const TFormClass sClass
        = EditPlaylistItemPageClass<TAutoFileContainerEditPlaylistItemPageForm>("Container");
    return sClass;
}

TAutoFileContainerEditPlaylistItemPageForm::TAutoFileContainerEditPlaylistItemPageForm(
    QWidget* iOwner, const Ref<IInstanceData>& iInstance)
    : TBaseEditPlaylistItemPageForm(iOwner, iInstance, &Class())
{
    setWindowTitle(_(QStringLiteral("Container")));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    auto* folderRow = new QHBoxLayout;
    edFolder = new QLineEdit(this);
    btnSelectFolder = new QPushButton(QStringLiteral("..."), this);
    folderRow->addWidget(edFolder, 1);
    folderRow->addWidget(btnSelectFolder);
    form->addRow(_(QStringLiteral("Source Folder:")), folderRow);
    edPattern = new QLineEdit(this);
    edPattern->setPlaceholderText(_(QStringLiteral("(empty = all audio files)")));
    form->addRow(_(QStringLiteral("Filename pattern:")), edPattern);
    cbSortKey = new QComboBox(this);
    // The rows must stand in the order of TFileSortKey, whose values are cast to and from the
    // index.
    cbSortKey->addItems({ _(QStringLiteral("Filename")), _(QStringLiteral("Date modified")) });
    form->addRow(_(QStringLiteral("Sort key:")), cbSortKey);
    cbSortOrder = new QComboBox(this);
    // The same holds here for TFileSortOrder.
    cbSortOrder->addItems({ _(QStringLiteral("Ascending")), _(QStringLiteral("Descending")) });
    form->addRow(_(QStringLiteral("Sort order:")), cbSortOrder);
    edItemCount = new QLineEdit(this);
    edItemCount->setValidator(new QIntValidator(0, 1000000, edItemCount));
    form->addRow(_(QStringLiteral("Limit number of items:")), edItemCount);
    layout->addLayout(form);
    auto* tasks = new QGroupBox(_(QStringLiteral("Import Tasks for Unknown Files")), this);
    auto* tasksLayout = new QVBoxLayout(tasks);
    clbImportTasks = new QListWidget(tasks);
    const TEnumTypeInfo* info = &EnumTypeInfo<TFileImportTask>();
    // Row numbers equal task values, from 0 to fitAutoSaveQMD. A task placed after that one in the
    // enum gets no row until this bound is moved.
    for (int task = 0; task <= fitAutoSaveQMD; ++task) {
        auto* line = new QListWidgetItem(EnumValueToCaption(info, task), clbImportTasks);
        line->setFlags(line->flags() | Qt::ItemIsUserCheckable);
        // A list item shows its check box only once a check state is set, so the flag above is not
        // enough.
        line->setCheckState(Qt::Unchecked);
    }
    tasksLayout->addWidget(clbImportTasks);
    layout->addWidget(tasks, 1);
    connect(btnSelectFolder, &QPushButton::clicked, this, [this] { btnSelectFolderClick(); });
}

bool TAutoFileContainerEditPlaylistItemPageForm::SupportsItem(
    const Ref<IPlaylistItem>& iItem, const Ref<IPlaylistItemMetadata>&)
{
    return Supports<IAutoFileContainerPlaylistItem>(iItem) != nullptr;
}

void TAutoFileContainerEditPlaylistItemPageForm::DoLoad()
{
    const Ref<IAutoFileContainerPlaylistItem> container
        = Supports<IAutoFileContainerPlaylistItem>(fItem);
    if (!container)
        return;
    edFolder->setText(container->GetFolder());
    edPattern->setText(container->GetPattern());
    cbSortKey->setCurrentIndex(static_cast<int>(container->GetSortKey()));
    cbSortOrder->setCurrentIndex(static_cast<int>(container->GetSortOrder()));
    const std::int32_t count = container->GetItemCount();
    // Zero means no limit and is shown as an empty field; a limit of 25 is shown as "25".
    edItemCount->setText(count == 0 ? QString() : QString::number(count));
    const TFileImportTasks tasks = container->GetImportTasks();
    for (int task = 0; task < clbImportTasks->count(); ++task)
        clbImportTasks->item(task)->setCheckState(
            tasks.Contains(static_cast<TFileImportTask>(task)) ? Qt::Checked : Qt::Unchecked);
}

void TAutoFileContainerEditPlaylistItemPageForm::DoSave()
{
    const Ref<IAutoFileContainerPlaylistItem> container
        = Supports<IAutoFileContainerPlaylistItem>(fItem);
    if (!container)
        return;
    container->SetFolder(edFolder->text());
    container->SetPattern(edPattern->text());
    // The index is -1 when no row is selected; it is raised to 0, so the first sort key is written
    // rather than an invalid value. The sort order below is treated alike.
    container->SetSortKey(static_cast<TFileSortKey>(std::max(0, cbSortKey->currentIndex())));
    container->SetSortOrder(static_cast<TFileSortOrder>(std::max(0, cbSortOrder->currentIndex())));
    // Empty text converts to 0, which is the "no limit" that DoLoad shows as an empty field.
    container->SetItemCount(edItemCount->text().toInt());
    // The set is built anew from the checked rows, so a task that was unchecked drops out of the
    // container.
    TFileImportTasks tasks;
    for (int task = 0; task < clbImportTasks->count(); ++task)
        if (clbImportTasks->item(task)->checkState() == Qt::Checked)
            tasks.Include(static_cast<TFileImportTask>(task));
    container->SetImportTasks(tasks);
}

void TAutoFileContainerEditPlaylistItemPageForm::btnSelectFolderClick()
{
    const QString folder = QFileDialog::getExistingDirectory(
        this, _(QStringLiteral("Source Folder")), edFolder->text());
    // The result is empty when the dialog is cancelled; the folder typed before then stays. A
    // chosen folder only fills the field and reaches the container with DoSave.
    if (!folder.isEmpty())
        edFolder->setText(folder);
}
