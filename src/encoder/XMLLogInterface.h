#pragma once

// The XML file output ("XML", "XML file"): "XMLTemplate" parsed anew per event, its
// attribute values and the texts of its text-only elements expanded for the event
// (element and attribute names stay), and the document saved indented as the whole file
// "Filename" names, written beside it and renamed into place. A template that does not
// parse raises "Error parsing XML template: %s" and writes nothing.

#include "encoder/BaseLogInterface.h"

class ISXMLNode;

class TXMLLogInterface : public TBaseLogInterface, public virtual IXMLLogInterface {
public:
    static const TClassInfo& ClassInfo();

    using TBaseLogInterface::TBaseLogInterface;

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

protected:
    ~TXMLLogInterface() override = default;

    void DoLog(const TInternalLoggingEvent& iEvent) override;
    QString GetDescription() override;

private:
    void ExpandNode(const Ref<ISXMLNode>& iNode, const TInternalLoggingEvent& iEvent);

    QString fFilename;
    QString fXMLTemplate;
};
