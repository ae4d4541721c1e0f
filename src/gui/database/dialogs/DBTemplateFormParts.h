#pragma once

// The parts the template editors and their rule and entry dialogs share: the "General"
// page with the template's name and description, the panel that hosts an embedded list
// page, the OK and Cancel row bound to the dialog's own work, and the folder field with
// its "..." button and "Include subfolders". Main thread only.

#include <functional>

class QBoxLayout;
class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QString;
class QWidget;
class TBaseConfigPageForm;
class TBaseDBAccessForm;

struct TDBTemplateGeneralPage {
    QWidget* Page;
    QLineEdit* Name;
    QPlainTextEdit* Description;
};
// "Name:" and "Description:" on a new page ("tsGeneral").
TDBTemplateGeneralPage NewDBTemplateGeneralPage();

// A new panel of that object name, whose layout the embedded page fills without margins.
QWidget* NewDBTemplatePagePanel(const QString& iName);
// Shows the page made on the panel inside it.
void EmbedDBTemplatePage(QWidget* ioPanel, TBaseConfigPageForm* iPage);

struct TDBTemplateDialogButtons {
    QPushButton* Ok;
    QPushButton* Cancel;
};
// OK runs iOk and ends the dialog with OK; Cancel ends it with Cancel.
TDBTemplateDialogButtons AddDBTemplateDialogButtons(
    TBaseDBAccessForm* iForm, QBoxLayout* iLayout, std::function<void()> iOk);

struct TDBFolderPickRow {
    QLineEdit* Folder;
    QPushButton* Select;
    QCheckBox* Recursive;
};
// "edFolder" (read only) with "btnFolderSelect" beside it, then "cbRecursive".
TDBFolderPickRow AddDBFolderPickRow(QBoxLayout* iLayout);
