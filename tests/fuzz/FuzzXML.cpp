// The XML wrapper: parsing, both output forms, node walks and XPath, and the property
// list reader on the document.

#include "FuzzInput.h"

#include "core/PersistentStorageIntf.h"
#include "core/SimpleXMLIntf.h"
#include "core/TextRoutines.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* iData, std::size_t iSize)
{
    fuzz::Expecting([&] {
        Ref<ISXMLDocument> doc = CreateXMLDocFromXML(fuzz::Text(iData, iSize));
        doc->GetXML(false);
        doc->GetXMLUTF8(true);
        Ref<ISXMLNode> root = doc->GetDocumentElement();
        if (!root)
            return;
        root->SelectNodes(QStringLiteral("//*"));
        fuzz::Expecting([&] { PlistNodeToPersistent(root); });
    });
    fuzz::Expecting([&] {
        Ref<ISXMLDocument> doc = CreateXMLDoc();
        doc->SetXMLUTF8(fuzz::Bytes(iData, iSize)); // declared encodings
    });
    return 0;
}
