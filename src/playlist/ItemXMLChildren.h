#pragma once

// The walk of the item readers over the children of an item's element: each child in
// order with its name in UTF-8 and its attributes, and its wrapper made only for the
// children the reader takes. An item element has a few dozen children, and most readers
// want one or two of them; a wrapper and a name text for each would cost more than the
// reading.
//
// The name is the element's (or processing instruction's) name as GetNodeName gives it;
// text, comments and the other nodes have names no element can have ("" or "#..."), so
// they match no reader's key.

#include "core/SimpleXML.h"
#include "core/SimpleXMLIntf.h"

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <iterator>

// One child during the walk; valid only while the visitor runs.
class TItemXMLChild {
public:
    TItemXMLChild(TSXMLNode* iParent, pugi::xml_node iNode)
        : fParent(iParent)
        , fNode(iNode)
    {
    }
    explicit TItemXMLChild(const Ref<ISXMLNode>& iNode)
        : fForeign(iNode)
        , fName(iNode->GetNodeName().toUtf8())
    {
    }

    const char* Name() const { return fParent ? fNode.name() : fName.constData(); }
    // Whether the name is iKey, compared in line: most names differ in their first byte.
    // The walk stops at the first byte that differs, so it never reads past the name's end.
    template <std::size_t N> bool Is(const char (&iKey)[N]) const
    {
        const char* const name = Name();
        for (std::size_t i = 0; i < N; ++i)
            if (name[i] != iKey[i])
                return false;
        return true;
    }
    // As GetAttribute gives it: empty when there is none.
    QString Attribute(const char* iName) const
    {
        return fParent ? QString::fromUtf8(fNode.attribute(iName).value())
                       : fForeign->GetAttribute(QString::fromUtf8(iName));
    }
    Ref<ISXMLNode> Node() const { return fParent ? fParent->WrapChild(fNode) : fForeign; }
    // Calls iVisit(const TItemXMLChild&) for each child of this child in order, without a
    // wrapper for this one.
    template <class TVisit> void ForEachChild(TVisit&& iVisit) const;
    // Calls iUse(const QString&) with the attribute's text as Attribute gives it; a short
    // ASCII text is not copied to the heap but lent for the call: iUse must not keep it.
    template <class TUse> void UseAttribute(const char* iName, TUse&& iUse) const
    {
        if (!fParent) {
            iUse(Attribute(iName));
            return;
        }
        TSXMLNode::UseUtf8Text(fNode.attribute(iName).value(), iUse);
    }
    // Calls iUse(const char*) with the attribute's text in UTF-8 ("" when there is none);
    // the text is valid only for the call.
    template <class TUse> void UseAttributeUtf8(const char* iName, TUse&& iUse) const
    {
        if (fParent) {
            iUse(fNode.attribute(iName).value());
            return;
        }
        const QByteArray text = Attribute(iName).toUtf8();
        iUse(text.constData());
    }

private:
    TSXMLNode* fParent = nullptr;
    pugi::xml_node fNode;
    Ref<ISXMLNode> fForeign;
    QByteArray fName;
};

// Calls iVisit(const TItemXMLChild&) for each child of the node in order.
template <class TVisit> void ForEachItemXMLChild(const Ref<ISXMLNode>& iNode, TVisit&& iVisit)
{
    TSXMLNode* node = TSXMLNode::Cast(iNode.get());
    if (node && !node->IsAttribute()) {
        for (pugi::xml_node child : node->Node().children())
            if (!node->Owner()->IsHolder(child))
                iVisit(TItemXMLChild(node, child));
        return;
    }
    Ref<ISXMLNodeList> children = iNode->GetChildNodes();
    for (int i = 0; i < children->GetCount(); ++i)
        iVisit(TItemXMLChild(children->GetItem(i)));
}

template <class TVisit> void TItemXMLChild::ForEachChild(TVisit&& iVisit) const
{
    if (!fParent) {
        ForEachItemXMLChild(fForeign, iVisit);
        return;
    }
    // A child's children hold no holder of loose elements: only the document's do.
    for (pugi::xml_node child : fNode.children())
        iVisit(TItemXMLChild(fParent, child));
}
