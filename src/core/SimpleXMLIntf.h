#pragma once

// The XML wrapper: every XML file and text of the system is read and written through
// a document, its nodes and node lists. A document and everything obtained from it is
// used by one thread at a time. Wrapper nodes are made afresh on every access; two
// wrappers may stand for the same element. Nodes keep their document alive.

#include "core/Interface.h"

#include <QByteArray>
#include <QString>

class QIODevice;
class IStrings;
class ISXMLNode;
class ISXMLNodeList;

class ISXMLDocument : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::FromString("{337491F9-3B7B-47DB-915A-FF90EAEEF1D4}");

    // The root element, or null when the document has none.
    virtual Ref<ISXMLNode> GetDocumentElement() = 0;
    virtual void SetDocumentElement(const Ref<ISXMLNode>& iNode) = 0;
    // A new element of this document, not attached anywhere yet.
    virtual Ref<ISXMLNode> CreateElement(const QString& iTagName) = 0;
    virtual void AddProcessingInstructions(const QString& iName, const QString& iText) = 0;
    // Prefixes that XPath expressions may use, as xmlns attributes separated by blanks:
    //   xmlns:a='urn:a' xmlns:b="urn:b"
    virtual void SetSelectionNamespaces(const QString& iValue) = 0;
    // The root element and everything below it, without the XML declaration.
    virtual QString GetXML(bool iIndent = false) = 0;
    virtual void SetXML(const QString& iValue) = 0;
    // What SaveToStream would write.
    virtual QByteArray GetXMLUTF8(bool iIndent = false) = 0;
    virtual void SetXMLUTF8(const QByteArray& iValue) = 0;
    virtual void LoadFromFile(const QString& iFilename) = 0;
    // UTF-8 with the declaration version "1.0" and encoding "UTF-8".
    virtual void SaveToFile(const QString& iFilename, bool iIndent = false) = 0;
    virtual void LoadFromStream(QIODevice& iStream) = 0;
    virtual void SaveToStream(QIODevice& iStream, bool iIndent = false) = 0;
};

class ISXMLNodeListEnumerator : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::FromString("{C8A41CCA-5EDF-439C-81E6-2ABC696ADFB1}");
    virtual Ref<ISXMLNode> GetCurrent() = 0;
    virtual bool MoveNext() = 0;
};

class ISXMLNodeList : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::FromString("{05308D52-30C6-4230-9BA7-10E034B66F3C}");
    virtual int GetCount() = 0;
    // EListError outside the list.
    virtual Ref<ISXMLNode> GetItem(int iIndex) = 0;
    virtual Ref<ISXMLNodeListEnumerator> GetEnumerator() = 0;
};

class ISXMLNode : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::FromString("{58973479-CBA8-4838-BF5F-DE02BA1B7DA9}");

    virtual Ref<ISXMLDocument> GetOwnerDocument() = 0;
    virtual QString GetNodeName() = 0;
    // An element with exactly one child, a text node.
    virtual bool IsTextElement() = 0;
    // Raises "Element "%s" does not contain a single text node" for an element with
    // other content than one text child.
    virtual QString GetNodeText() = 0;
    virtual void SetNodeText(const QString& iValue) = 0;
    virtual bool HasAttribute(const QString& iName) = 0;
    // Empty for an absent attribute.
    virtual QString GetAttribute(const QString& iName) = 0;
    virtual void SetAttribute(const QString& iName, const QString& iValue) = 0;
    // Clears the list and adds name=value per attribute with a value.
    virtual void GetAttributes(const Ref<IStrings>& iResultList) = 0;
    virtual Ref<ISXMLNodeList> GetChildNodes() = 0;
    virtual Ref<ISXMLNode> AddChild(const QString& iName, const QString& iValue = QString()) = 0;
    virtual void AppendChild(const Ref<ISXMLNode>& iNode) = 0;
    // The text of SelectNode(iName), or iDefault when it selects nothing.
    virtual QString GetChildNodeText(const QString& iName, const QString& iDefault = QString()) = 0;
    // XPath 1.0 with this node as context.
    virtual Ref<ISXMLNode> SelectNode(const QString& iPath) = 0;
    virtual Ref<ISXMLNodeList> SelectNodes(const QString& iPath) = 0;
    virtual QString GetXML(bool iIndent = false) = 0;
};

// A new document with the declaration version "1.0" and no root element.
Ref<ISXMLDocument> CreateXMLDoc();
Ref<ISXMLDocument> CreateXMLDocFromXML(const QString& iXML);
Ref<ISXMLDocument> CreateXMLDocFromFile(const QString& iFilename);
