#pragma once

// TAutoFileContainerEditPlaylistItemPageForm: the "Container" page for automatic file
// containers: the source folder, the file pattern, the sort key and order, the most items
// taken (empty for all) and the import tasks for files the container does not know yet.
// Main thread.

#include "gui/editors/BaseEditPlaylistItemPageForm.h"

class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;

class TAutoFileContainerEditPlaylistItemPageForm : public TBaseEditPlaylistItemPageForm {
    Q_OBJECT
public:
    static constexpr const char* kClassID = "AutoFileContainer";
    static constexpr int kPriority = 1;
    static const TFormClass& Class();

    TAutoFileContainerEditPlaylistItemPageForm(
        QWidget* iOwner, const Ref<IInstanceData>& iInstance);

    bool SupportsItem(
        const Ref<IPlaylistItem>& iItem, const Ref<IPlaylistItemMetadata>& iMetadata) override;
    QLineEdit* FolderBox() const { return edFolder; }
    QLineEdit* ItemCountBox() const { return edItemCount; }
    QListWidget* ImportTasks() const { return clbImportTasks; }
    void btnSelectFolderClick();

protected:
    void DoLoad() override;
    void DoSave() override;

private:
    QLineEdit* edFolder = nullptr;
    QPushButton* btnSelectFolder = nullptr;
    QLineEdit* edPattern = nullptr;
    QComboBox* cbSortKey = nullptr;
    QComboBox* cbSortOrder = nullptr;
    QLineEdit* edItemCount = nullptr;
    QListWidget* clbImportTasks = nullptr;
};
