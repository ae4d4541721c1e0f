#pragma once

// The settings the file outputs share: "Filename" (a text template, expanded per event, so
// that a date in it starts a new file when the date changes), "Overwrite" (replace the file
// at every event instead of appending) and "UTF8Encoding" (UTF-8 instead of the legacy
// code page; no byte-order mark either way). The caption is "<description> (<file name>)".
//
// Writing: a new or replaced file is written beside its place and renamed into it; a line
// appended to an existing file goes out in one write to a file opened for appending. Either
// way a process killed while it logs leaves the file with whole lines only. The folder is
// not made; a file that cannot be written raises.

#include "encoder/BaseLogInterface.h"

#include <QByteArray>
#include <QString>

class TBaseFileLogInterface : public TBaseLogInterface, public virtual IBaseFileLogInterface {
public:
    static const TClassInfo& ClassInfo();

    using TBaseLogInterface::TBaseLogInterface;

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    // iText with CR LF, in UTF-8 or the legacy code page: appended to iPath, or (iReplace,
    // or no such file yet) as the whole new file.
    static void WriteLine(const QString& iPath, const QString& iText, bool iUTF8, bool iReplace);

protected:
    ~TBaseFileLogInterface() override = default;

    QString GetDescription() override;

    QString fFilename;
    bool fOverwrite = false;
    bool fUTF8Encoding = false;
};
