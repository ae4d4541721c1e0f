#pragma once

// TDataFoldersConfigPageForm: the page "Advanced\Data Folders", also offered while the
// program runs: where the installation keeps its data (the root folder) and its
// configuration files (its "config" folder), each with a button that opens the folder in
// the desktop's file manager. It writes nothing. Main thread only.

#include "gui/framework/BaseConfigPageForm.h"

#include <functional>

class QLineEdit;
class QPushButton;

class TDataFoldersConfigPageForm : public TBaseConfigPageForm {
    Q_OBJECT
public:
    static const TConfigPageClass& Class();

    TDataFoldersConfigPageForm(QWidget* iOwner, bool iRuntime, const Ref<IInstanceData>& iInstance);
    ~TDataFoldersConfigPageForm() override;

    // Opens a folder; the desktop's file manager unless a test replaces it.
    std::function<void(const QString& iFolder)> OpenFolder;

    QLineEdit* edRootFolder;
    QLineEdit* edConfigFolder;
    QPushButton* btnOpenRootFolder;
    QPushButton* btnOpenConfigFolder;
};
