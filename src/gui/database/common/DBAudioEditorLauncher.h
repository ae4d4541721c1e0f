#pragma once

// Starts the configured external audio editor on an exported file: the executable and
// its parameters from the configuration ("Quorvane"/"AudioEditor"/"Executable" and
// "Parameters", "$FILENAME" standing for the file). The parameters are split into
// arguments first and the placeholder replaced in each, and the program is started
// directly, never through a shell: a file name with spaces, quotes, ";" or "$(...)"
// reaches the editor as one argument, as it stands.
//
// Threads: any.

#include "core/Interface.h"

#include <QString>
#include <QStringList>

class IInstanceData;

class TDBAudioEditorLauncher {
public:
    static constexpr const char* Placeholder = "$FILENAME";

    explicit TDBAudioEditorLauncher(const Ref<IInstanceData>& iInstance);
    ~TDBAudioEditorLauncher();
    TDBAudioEditorLauncher(const TDBAudioEditorLauncher&) = delete;
    TDBAudioEditorLauncher& operator=(const TDBAudioEditorLauncher&) = delete;

    // The configured executable; empty when none is set up.
    QString Executable() const;
    // The configured parameters; the placeholder in double quotes when none are set.
    QString Parameters() const;

    // The parameters split as a command line splits them (quotes group, and are removed),
    // then every placeholder in each argument replaced by iFilename.
    static QStringList Arguments(const QString& iParameters, const QString& iFilename);

    // Starts the editor on iFilename, not waiting for it. Raises "Please set up the audio
    // editor in the configuration first." without an executable, and "Error starting
    // audio editor: %s" with the system's reason when it does not start.
    void Start(const QString& iFilename) const;

private:
    Ref<IInstanceData> fInstance;
};
