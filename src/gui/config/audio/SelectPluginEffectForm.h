#pragma once

// TSelectPluginEffectForm: the list of the sound-processing plug-ins installed on this
// system (LV2 and LADSPA), with a filter; OK takes the highlighted one. Adding such a
// plugin to a chain asks here first. Main thread only; the scan of the system's plug-ins
// (it loads every library) runs on a worker thread and fills the list when it is done.

#include <QDialog>

#include <vector>

class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QTreeWidget;

struct TPluginEffectChoice {
    QString Filename;
    QString Plugin;
};

class TSelectPluginEffectForm : public QDialog {
    Q_OBJECT
public:
    struct TEntry {
        QString Name;
        QString Kind;
        TPluginEffectChoice Choice;
    };

    // Lists the plug-ins installed on this system, scanned on a worker thread.
    explicit TSelectPluginEffectForm(QWidget* iParent);
    TSelectPluginEffectForm(QWidget* iParent, std::vector<TEntry> iEntries);

    // True while the scan of the installed plug-ins runs.
    bool IsScanning() const { return fScanning; }

    // The plug-ins of this system, by name.
    static std::vector<TEntry> Installed();

    TPluginEffectChoice Selected() const;

    QLineEdit* edFilter;
    QTreeWidget* lvPlugins;
    QDialogButtonBox* btnsDialog;

private:
    void Build();
    void Fill(std::vector<TEntry> iEntries);
    void ApplyFilter();
    void UpdateButtons();

    QLabel* lblState;
    std::vector<TEntry> fEntries;
    bool fScanning = false;
};
