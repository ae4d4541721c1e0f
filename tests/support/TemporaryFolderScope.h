#pragma once

// While it lives, the system's temporary folder (TMPDIR) is a folder of the test's own,
// so that a test can see what work files a unit leaves behind; the former value comes back
// at the end. One at a time; not for tests that run threads reading TMPDIR meanwhile.

#include "support/TestSupport.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QStringList>

namespace testsupport {

class TemporaryFolderScope {
public:
    TemporaryFolderScope()
        : fOld(qgetenv("TMPDIR"))
    {
        qputenv("TMPDIR", QFile::encodeName(fFolder.Path()));
    }
    ~TemporaryFolderScope() { qputenv("TMPDIR", fOld); }
    TemporaryFolderScope(const TemporaryFolderScope&) = delete;
    TemporaryFolderScope& operator=(const TemporaryFolderScope&) = delete;

    const QString& Path() const { return fFolder.Path(); }
    // What the folder holds, hidden entries included.
    QStringList Leftovers() const
    {
        return QDir(fFolder.Path())
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }

private:
    TempDir fFolder;
    QByteArray fOld;
};

} // namespace testsupport
