#pragma once

// TDatabasesConfigPageForm: the page "Databases" (also offered while the program runs):
// the instance's database list, edited in place, with "Test" beside the list actions.
// Test connects the focused database off the main thread while a progress window shows,
// says "Database connection OK!" or shows the error, and leaves the database inactive in
// every case (one that was active already stays so). Saving writes the list to category "database"
// as sections "Database0" ... Main thread only.

#include "gui/framework/ConfigObjectListConfigPageForm.h"

class IDatabase;

class TDatabasesConfigPageForm : public TConfigObjectListConfigPageForm {
    Q_OBJECT
public:
    static const TConfigPageClass& Class();

    TDatabasesConfigPageForm(QWidget* iOwner, bool iRuntime, const Ref<IInstanceData>& iInstance);

    void SaveSettings() override;
    void UpdateActions() override;

    // Connects iDatabase and waits, then deactivates it whether or not the connection
    // came; raises the connection's error. A database that is active already (one the
    // running program uses, on the page of its control panel) is left as it is. Any
    // thread.
    static void TestConnection(const Ref<IDatabase>& iDatabase);
    // Test of the focused database, with the outcome shown to the user.
    void TestFocused();

    QAction* acTest = nullptr;
};
