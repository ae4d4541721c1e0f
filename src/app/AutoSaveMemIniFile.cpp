#include "app/AutoSaveMemIniFile.h"

#include <QtGlobal>

TAutoSaveMemIniFile::TAutoSaveMemIniFile(const QString& iFileName)
    : TMemIniFile(iFileName)
{
}

TAutoSaveMemIniFile::~TAutoSaveMemIniFile()
{
    try {
        Flush();
    } catch (const Exception& e) {
        qWarning("%s", e.what());
    }
}

void TAutoSaveMemIniFile::WriteString(
    const QString& iSection, const QString& iKey, const QString& iValue)
{
    TMemIniFile::WriteString(iSection, iKey, iValue);
    fChanged = true;
}

bool TAutoSaveMemIniFile::EraseSection(const QString& iSection)
{
    const bool erased = TMemIniFile::EraseSection(iSection);
    fChanged = true;
    return erased;
}

bool TAutoSaveMemIniFile::DeleteKey(const QString& iSection, const QString& iKey)
{
    const bool deleted = TMemIniFile::DeleteKey(iSection, iKey);
    if (deleted)
        fChanged = true;
    return deleted;
}

void TAutoSaveMemIniFile::Flush()
{
    if (!fChanged)
        return;
    UpdateFile();
    fChanged = false;
}
