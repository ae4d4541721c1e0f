#pragma once

// TSelectPluginEffectForm: the list of the sound-processing plug-ins installed on this
// system (LV2 and LADSPA), with a filter; OK takes the highlighted one. Adding such a
// plugin to a chain asks here first. Main thread only.

#include <QDialog>

#include <vector>

class QDialogButtonBox;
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

    TSelectPluginEffectForm(QWidget* iParent, std::vector<TEntry> iEntries);

    // The plug-ins of this system, by name.
    static std::vector<TEntry> Installed();

    TPluginEffectChoice Selected() const;

    QLineEdit* edFilter;
    QTreeWidget* lvPlugins;
    QDialogButtonBox* btnsDialog;

private:
    void ApplyFilter();
    void UpdateButtons();

    std::vector<TEntry> fEntries;
};
