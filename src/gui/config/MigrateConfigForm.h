#pragma once

// TMigrateConfigForm: "Import Configuration", the dialog that imports the configuration of
// another installed version (or of any folder) by copying its files into this
// installation's root folder. It lists the versions found, takes a folder typed or
// chosen, asks before it overwrites, copies the files with Abort/Retry/Ignore per failing
// file, and reports what it copied. ShowMigrateConfigDialog decides whether it appears at
// all. Main thread only.

#include <QDialog>

#include <functional>

class QLineEdit;
class QPushButton;
class QTreeWidget;

class TMigrateConfigForm : public QDialog {
    Q_OBJECT
public:
    // iSources: name=path lines of the versions found.
    TMigrateConfigForm(QWidget* iOwner, const QStringList& iSources, const QString& iRootFolder);

    QTreeWidget* Versions() const { return lvOldVersions; }
    QLineEdit* SourceEdit() const { return edUpgradeFolder; }
    QPushButton* ImportButton() const { return btnImport; }
    QPushButton* CancelButton() const { return btnCancel; }
    // The copy the Import button runs; closes with OK once something was copied.
    void btnImportClick();

    // The folder selection behind "..." (empty for Cancel); tests put their own here.
    std::function<QString(const QString& iStart)> ChooseFolder;

private:
    QString fRootFolder;
    QTreeWidget* lvOldVersions = nullptr;
    QLineEdit* edUpgradeFolder = nullptr;
    QPushButton* btnImport = nullptr;
    QPushButton* btnCancel = nullptr;
};

// iText with its "%s" replaced by the arguments in order (the catalogue's texts keep "%s").
QString FillPlaceholders(const QString& iText, const QStringList& iArguments);

// Without iForced, nothing when the main configuration file exists or no other version
// is found; else the dialog (its Cancel button then "Skip"). True when it imported. The
// versions are looked for below iVersionsFolder (empty: the all-users application data
// folder's own).
bool ShowMigrateConfigDialog(
    const QString& iRootFolder, bool iForced, const QString& iVersionsFolder = QString());
