#pragma once

// The walk of the item readers over the children of an item's element: each child in
// order with its name in UTF-8, and its wrapper made only for the children the reader
// takes. An item element has a few dozen children, and most readers want one or two of
// them; a wrapper and a name text for each would cost more than the reading.
//
// The name is the element's (or processing instruction's) name as GetNodeName gives it;
// text, comments and the other nodes have names no element can have ("" or "#..."), so
// they match no reader's key.

#include "core/SimpleXML.h"
#include "core/SimpleXMLIntf.h"

#include <QByteArray>

// iVisit(const char* iName, auto iWrap): iWrap() gives the child's node.
template <class TVisit> void ForEachItemXMLChild(const Ref<ISXMLNode>& iNode, TVisit&& iVisit)
{
    TSXMLNode* node = TSXMLNode::Cast(iNode.get());
    if (node && !node->IsAttribute()) {
        for (pugi::xml_node child : node->Node().children())
            if (!node->Owner()->IsHolder(child))
                iVisit(child.name(), [node, child] { return node->WrapChild(child); });
        return;
    }
    Ref<ISXMLNodeList> children = iNode->GetChildNodes();
    for (int i = 0; i < children->GetCount(); ++i) {
        Ref<ISXMLNode> child = children->GetItem(i);
        const QByteArray name = child->GetNodeName().toUtf8();
        iVisit(name.constData(), [&child] { return child; });
    }
}
