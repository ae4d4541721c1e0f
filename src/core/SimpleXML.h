#pragma once

// The XML wrapper classes on pugixml. Callers use the interfaces of SimpleXMLIntf.h
// and CreateXMLDoc; these classes are what those hand out.
//
// pugixml has no detached nodes: an element made by CreateElement lives under a
// hidden holder element of the same document until it is attached (moving a node
// within a document keeps every wrapper of it and of its children valid). The holder
// is never written and never selected.

#include "core/RefCountedImpl.h"
#include "core/SimpleXMLIntf.h"

#include <pugixml.hpp>

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <utility>
#include <vector>

class TSXMLNode;

class TSXMLDocument final : public TRefCountedImpl<ISXMLDocument> {
public:
    TSXMLDocument();

    Ref<ISXMLNode> GetDocumentElement() override;
    void SetDocumentElement(const Ref<ISXMLNode>& iNode) override;
    Ref<ISXMLNode> CreateElement(const QString& iTagName) override;
    void AddProcessingInstructions(const QString& iName, const QString& iText) override;
    void SetSelectionNamespaces(const QString& iValue) override;
    QString GetXML(bool iIndent = false) override;
    void SetXML(const QString& iValue) override;
    QByteArray GetXMLUTF8(bool iIndent = false) override;
    void SetXMLUTF8(const QByteArray& iValue) override;
    void LoadFromFile(const QString& iFilename) override;
    void SaveToFile(const QString& iFilename, bool iIndent = false) override;
    void LoadFromStream(QIODevice& iStream) override;
    void SaveToStream(QIODevice& iStream, bool iIndent = false) override;

    pugi::xml_document& Document() { return fDocument; }
    // Whether the node sits under the holder of loose elements.
    bool IsLoose(pugi::xml_node iNode) const;
    bool IsHolder(pugi::xml_node iNode) const { return fHolder && iNode == fHolder; }
    // The XPath text with the declared prefixes resolved by namespace URI.
    std::string ResolvePrefixes(const QString& iPath) const;
    // A default namespace was declared somewhere in the document.
    void NoteDefaultNamespace() { fDefaultNamespace = true; }
    // A new wrapper for a node (or an attribute of its parent) of this document.
    Ref<ISXMLNode> Wrap(pugi::xml_node iNode, pugi::xml_attribute iAttribute = {});
    // Wrap for a node or attribute known not to be null.
    Ref<ISXMLNode> WrapPresent(pugi::xml_node iNode, pugi::xml_attribute iAttribute = {});

private:
    void Reset();
    // Parses the bytes; a UTF-8 text is parsed in place and kept beside the tree.
    void Parse(QByteArray iBytes, bool iFromText);
    pugi::xml_node RootElement() const;

    // The text the tree was parsed in, when it was parsed in place: the tree's names and
    // values point into it, so it goes after the tree.
    QByteArray fParsedText;
    pugi::xml_document fDocument;
    pugi::xml_node fHolder;
    std::vector<std::pair<QString, QString>> fNamespaces; // prefix, URI
    bool fDefaultNamespace = false;
};

class TSXMLNode final : public TRefCountedImpl<ISXMLNode> {
public:
    TSXMLNode(
        const Ref<TSXMLDocument>& iOwner, pugi::xml_node iNode, pugi::xml_attribute iAttribute)
        : fOwnerDocument(iOwner)
        , fInternalNode(iNode)
        , fAttribute(iAttribute)
    {
    }

    Ref<ISXMLDocument> GetOwnerDocument() override;
    QString GetNodeName() override;
    bool IsTextElement() override;
    QString GetNodeText() override;
    void SetNodeText(const QString& iValue) override;
    bool HasAttribute(const QString& iName) override;
    QString GetAttribute(const QString& iName) override;
    void SetAttribute(const QString& iName, const QString& iValue) override;
    void GetAttributes(const Ref<IStrings>& iResultList) override;
    Ref<ISXMLNodeList> GetChildNodes() override;
    Ref<ISXMLNode> AddChild(const QString& iName, const QString& iValue = QString()) override;
    void AppendChild(const Ref<ISXMLNode>& iNode) override;
    QString GetChildNodeText(const QString& iName, const QString& iDefault = QString()) override;
    Ref<ISXMLNode> SelectNode(const QString& iPath) override;
    Ref<ISXMLNodeList> SelectNodes(const QString& iPath) override;
    QString GetXML(bool iIndent = false) override;

    // Element access by UTF-8 names without a wrapper per node, for readers and writers of
    // many small elements; the same results as the interface calls.
    void SetAttributeUtf8(const char* iName, const QString& iValue);
    QString GetAttributeUtf8(const char* iName) const;
    // The first child of that name; null when none (and for an attribute).
    pugi::xml_node FirstChild(const char* iName) const;
    Ref<ISXMLNode> WrapChild(pugi::xml_node iChild);
    // AddChild without the wrapper of the new child.
    void AddTextChild(const char* iName, const QString& iValue);
    // The text GetNodeText reads from the node; false where it raises.
    static bool TextOf(pugi::xml_node iNode, QString& oText);
    // The same text in UTF-8 as it stands in the document, without a copy; null where
    // TextOf gives false.
    static const char* TextUtf8Of(pugi::xml_node iNode);
    // Calls iUse(const QString&) with iValue (UTF-8) as text; a short ASCII text is not
    // copied to the heap but lent for the call: iUse must not keep it.
    template <class TUse> static void UseUtf8Text(const char* iValue, TUse&& iUse)
    {
        char16_t text[64];
        std::size_t length = 0;
        for (; iValue[length] != 0; ++length) {
            if (length == std::size(text) || static_cast<unsigned char>(iValue[length]) >= 0x80) {
                iUse(QString::fromUtf8(iValue));
                return;
            }
            text[length] = static_cast<char16_t>(iValue[length]);
        }
        iUse(QString::fromRawData(
            reinterpret_cast<const QChar*>(text), static_cast<qsizetype>(length)));
    }

    pugi::xml_node Node() const { return fInternalNode; }
    bool IsAttribute() const { return static_cast<bool>(fAttribute); }
    TSXMLDocument* Owner() const { return fOwnerDocument.get(); }
    // Points the wrapper at another node (after a copy into another document).
    void Rebind(const Ref<TSXMLDocument>& iOwner, pugi::xml_node iNode);
    // Points the wrapper at another node or attribute of its own document.
    void Repoint(pugi::xml_node iNode, pugi::xml_attribute iAttribute)
    {
        fInternalNode = iNode;
        fAttribute = iAttribute;
    }
    // The wrapper class behind a node interface; EInvalidCast for a foreign one.
    static TSXMLNode* Of(const Ref<ISXMLNode>& iNode);
    // The wrapper class behind a node interface; null for a foreign one (or none).
    static TSXMLNode* Cast(ISXMLNode* iNode);

private:
    [[noreturn]] void NoSingleTextNode();
    std::vector<pugi::xpath_node> Select(const QString& iPath);

    Ref<TSXMLDocument> fOwnerDocument;
    pugi::xml_node fInternalNode;
    pugi::xml_attribute fAttribute;
};

class TSXMLNodeList final : public TRefCountedImpl<ISXMLNodeList> {
public:
    // A node of the list: the node, or an attribute with its element.
    struct TEntry {
        pugi::xml_node fNode;
        pugi::xml_attribute fAttribute;
    };

    TSXMLNodeList(const Ref<TSXMLDocument>& iOwner, const std::vector<pugi::xpath_node>& iNodes);
    // The nodes as they are (none of them null): the children of an element.
    TSXMLNodeList(const Ref<TSXMLDocument>& iOwner, std::vector<TEntry> iNodes)
        : fOwnerDocument(iOwner)
        , fInternalNodeList(std::move(iNodes))
    {
    }

    int GetCount() override { return static_cast<int>(fInternalNodeList.size()); }
    Ref<ISXMLNode> GetItem(int iIndex) override;
    Ref<ISXMLNodeListEnumerator> GetEnumerator() override;

private:
    Ref<TSXMLDocument> fOwnerDocument;
    std::vector<TEntry> fInternalNodeList;
    // The wrapper handed out last: once nobody but the list holds it, the next item is
    // handed out in it, so that a walk over the items needs one wrapper, not one each.
    Ref<TSXMLNode> fLastItem;
};

class TSXMLNodeListEnumerator final : public TRefCountedImpl<ISXMLNodeListEnumerator> {
public:
    explicit TSXMLNodeListEnumerator(const Ref<ISXMLNodeList>& iList)
        : fList(iList)
    {
    }
    Ref<ISXMLNode> GetCurrent() override { return fList->GetItem(fIndex); }
    bool MoveNext() override { return ++fIndex < fList->GetCount(); }

private:
    Ref<ISXMLNodeList> fList;
    int fIndex = -1;
};

// The node's first child of that name (compared exactly); none when it has none. Found in
// the tree itself, without a wrapper for every child passed over.
Ref<ISXMLNode> FirstChildNamed(const Ref<ISXMLNode>& iNode, const QString& iName);
