#pragma once

// THookConfigPresenter: what the page "Miscellaneous\Hooks" edits in the main
// configuration: the default hook position (start and duration in seconds, fades in
// milliseconds) as the texts of its four edits, and the files of the hook repository
// (opener, sweeper, closer). The fades are the keys "DefaultFadeIn" and "DefaultFadeOut"
// that hook items are made with (ReadHookSetting: a file of an earlier version shows its
// former names' values until saved). Save writes an edit whose text is no integer as the key's
// fallback (60, 10, 1000, 1000; note the fade-in fallback differs from its default of
// 500) and rewrites the repository section whole, so no removed key survives. Main thread.

#include "core/Interface.h"

#include <QString>
#include <QStringList>

#include <array>

class IInstanceData;

class THookConfigPresenter {
public:
    enum TEdit { heStart, heDuration, heFadeIn, heFadeOut };

    explicit THookConfigPresenter(const Ref<IInstanceData>& iInstance);

    // The edits' texts, indexed by TEdit.
    std::array<QString, 4> Edits;
    // The repository's files in the order of the repository items.
    QStringList RepositoryFiles;
    static QStringList RepositoryCaptions();

    void Save();

private:
    Ref<IInstanceData> fInstance;
};
