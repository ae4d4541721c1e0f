#include "encoder/XMLLogInterface.h"

#include "core/ClassAttributes.h"
#include "core/Exception.h"
#include "core/PersistentAttributes.h"
#include "core/SimpleXMLIntf.h"
#include "core/StringsIntf.h"
#include "core/Translate.h"

const TClassInfo& TXMLLogInterface::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TXMLLogInterface, TBaseLogInterface>("TXMLLogInterface",
            Attributes(ClassIDAttribute("XML"), ClassDescriptionAttribute("XML file"),
                PersistentFields(
                    Field(&TXMLLogInterface::fFilename, PersistentStringAttribute("Filename", "")),
                    Field(&TXMLLogInterface::fXMLTemplate,
                        PersistentStringAttribute("XMLTemplate", "")))));
    return sInfo;
}

HRESULT TXMLLogInterface::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<IXMLLogInterface>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TBaseLogInterface::QueryInterface(iIID, oObject);
}

QString TXMLLogInterface::GetDescription()
{
    return QStringLiteral("%1 (%2)").arg(GetObjectClassDescription(), fFilename);
}

void TXMLLogInterface::ExpandNode(const Ref<ISXMLNode>& iNode, const TInternalLoggingEvent& iEvent)
{
    const Ref<IStrings> attributes = CreateStrings();
    iNode->GetAttributes(attributes);
    for (int i = 0; i < attributes->GetCount(); ++i)
        iNode->SetAttribute(
            attributes->GetName(i), FormatText(attributes->GetValueFromIndex(i), iEvent));
    if (iNode->IsTextElement()) {
        iNode->SetNodeText(FormatText(iNode->GetNodeText(), iEvent));
        return;
    }
    const Ref<ISXMLNodeList> children = iNode->GetChildNodes();
    for (int i = 0; i < children->GetCount(); ++i)
        ExpandNode(children->GetItem(i), iEvent);
}

void TXMLLogInterface::DoLog(const TInternalLoggingEvent& iEvent)
{
    Ref<ISXMLDocument> document;
    try {
        document = CreateXMLDocFromXML(fXMLTemplate);
    } catch (const Exception& e) {
        throw Exception(_("Error parsing XML template: %1").arg(e.Message()));
    }
    if (const Ref<ISXMLNode> root = document->GetDocumentElement())
        ExpandNode(root, iEvent);
    document->SaveToFile(FormatFileName(fFilename, iEvent), true);
}
