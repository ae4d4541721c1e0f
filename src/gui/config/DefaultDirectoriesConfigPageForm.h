#pragma once

// TDefaultDirectoriesConfigPageForm: the page "Miscellaneous\Default Directories": one
// row per kind of file dialog, its key and its start folder. Only the folder column is
// edited; moving to a row opens its editor at once, an edit with a "..." button that
// picks a folder. What the editor holds is the row's folder at once, so saving while it
// is open keeps the text. On a TDefaultDirectoriesPresenter. Main thread only.

#include "gui/config/SettingsPageControls.h"

#include "gui/framework/BaseConfigPageForm.h"

#include <functional>
#include <memory>

class QTableWidget;
class TDefaultDirectoriesPresenter;

class TDefaultDirectoriesConfigPageForm : public TBaseConfigPageForm {
    Q_OBJECT
public:
    static const TConfigPageClass& Class();

    TDefaultDirectoriesConfigPageForm(
        QWidget* iOwner, bool iRuntime, const Ref<IInstanceData>& iInstance);
    ~TDefaultDirectoriesConfigPageForm() override;

    void SaveSettings() override;

    TDefaultDirectoriesPresenter& Presenter() { return *fPresenter; }
    // Picks a folder for the row (its key is the title); a dialog unless a test replaces it.
    std::function<QString(const QString& iTitle, const QString& iStart)> ChooseFolder;
    // The folder the row's editor (when open) or cell holds.
    void SetFolder(int iRow, const QString& iFolder);

    QTableWidget* vstDirectories;

private:
    std::unique_ptr<TDefaultDirectoriesPresenter> fPresenter;
};
