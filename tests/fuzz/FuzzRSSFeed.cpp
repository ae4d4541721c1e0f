// An RSS feed as the download action reads it: the first item's enclosure and the scheme
// of its address.

#include "FuzzInput.h"

#include "core/SimpleXMLIntf.h"

#include <QUrl>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* iData, std::size_t iSize)
{
    fuzz::Expecting([&] {
        Ref<ISXMLDocument> feed = CreateXMLDocFromXML(fuzz::Text(iData, iSize));
        Ref<ISXMLNode> root = feed->GetDocumentElement();
        Ref<ISXMLNode> enclosure
            = root ? root->SelectNode(QStringLiteral("/rss/channel/item/enclosure")) : nullptr;
        if (enclosure)
            static_cast<void>(
                QUrl(enclosure->GetAttribute(QStringLiteral("url"))).scheme().toLower());
    });
    return 0;
}
