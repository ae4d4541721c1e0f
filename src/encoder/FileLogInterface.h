#pragma once

// The text file output ("File", "Log file"): a line per event, "Format" expanded for it,
// written to the file "Filename" names (encoder/BaseFileLogInterface.h). Older settings
// with "StartFormat" or "StopFormat" instead of "Format" are read once: "StartFormat" as
// the format, else "StopFormat" as the format of an output that logs stops only; they are
// written back as "Format" and "Scope".

#include "encoder/BaseFileLogInterface.h"

class TFileLogInterface : public TBaseFileLogInterface, public virtual IFileLogInterface {
public:
    static const TClassInfo& ClassInfo();

    using TBaseFileLogInterface::TBaseFileLogInterface;

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

protected:
    ~TFileLogInterface() override = default;

    void DoLog(const TInternalLoggingEvent& iEvent) override;
    void DoSetConfig(const Ref<IConfigValues>& iConfig) override;

    QString fFormat;
};
