#pragma once

// TEditCueDataForm: the "Other" page of the cue editor: the item's marker list with Add
// (track and action markers), Remove and Edit of the list page, and "Import..." of a CUE
// sheet or a marker CSV file (CueDataImport). The list is the item's own: changes land at
// once. Made with TBaseConfigPageForm::New. Main thread only.

#include "gui/framework/BaseListConfigPageForm.h"

class ICueData;
class QToolButton;

class TEditCueDataForm : public TBaseListConfigPageForm {
    Q_OBJECT
public:
    static const TConfigPageClass& Class();

    TEditCueDataForm(QWidget* iOwner, const Ref<IInstanceData>& iInstance);

    // The marker list shown (none without an item).
    void SetCueData(const Ref<ICueData>& iList);
    // Asks for a file in the remembered folder and imports it; nothing when cancelled.
    void ImportCueSheet();

    QToolButton* tbImport = nullptr;
    QAction* miCueDataImportCueSheet = nullptr;

protected:
    void FormCreate() override;
};
