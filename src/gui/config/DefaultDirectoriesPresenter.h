#pragma once

// TDefaultDirectoriesPresenter: the start folder of each kind of file dialog (20 of them,
// category "defaultdirectories", section "DefaultDirectories", key = the kind's key).
// Save writes every key, the empty ones too. Main thread only.

#include "core/Interface.h"

#include <QString>
#include <QStringList>

class IInstanceData;

class TDefaultDirectoriesPresenter {
public:
    explicit TDefaultDirectoriesPresenter(const Ref<IInstanceData>& iInstance);

    static QStringList Keys();
    // Indexed by the kind of dialog.
    QStringList Folders;
    void Save();

private:
    Ref<IInstanceData> fInstance;
};
