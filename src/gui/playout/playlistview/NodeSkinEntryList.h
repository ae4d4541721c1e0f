#pragma once

// TNodeSkinEntryList<T>: the conditional entries of one per-row property of the playlist
// view's skin ("RowColor", "FontSize", ...), in skin order. Loading takes every line whose
// key is a valid qualifier text followed by the property name (case counts) and whose
// value the list's type accepts; invalid lines are skipped silently. A lookup walks the
// entries in order and the last one that matches wins. One subclass per value type
// supplies the parsing. Main thread.

#include "gui/playout/playlistview/SkinSelector.h"

#include "gui/framework/ColorConfig.h"

#include "core/ConfigIntf.h"
#include "core/FontData.h"

#include <QRegularExpression>
#include <QString>

#include <vector>

template <class T> struct TSkinEntry {
    TSkinQualifiers Qualifiers;
    T Value {};
};

template <class T> class TNodeSkinEntryList {
public:
    explicit TNodeSkinEntryList(QString iID)
        : fID(std::move(iID))
        , fKeyPattern(
              QStringLiteral("^(\\S*)") + QRegularExpression::escape(fID) + QStringLiteral("$"))
    {
    }
    virtual ~TNodeSkinEntryList() = default;
    TNodeSkinEntryList(const TNodeSkinEntryList&) = delete;
    TNodeSkinEntryList& operator=(const TNodeSkinEntryList&) = delete;

    const QString& ID() const { return fID; }
    // The value of the last default entry loaded.
    const T& DefaultValue() const { return fDefaultValue; }
    const std::vector<TSkinEntry<T>>& Entries() const { return fEntries; }

    // Replaces the entries by those of the value list.
    void LoadSkin(const Ref<IConfigValues>& iSkin)
    {
        fEntries.clear();
        const int count = iSkin->GetCount();
        for (int i = 0; i < count; ++i) {
            const QString name = iSkin->GetName(i);
            if (!name.endsWith(fID))
                continue;
            const QRegularExpressionMatch match = fKeyPattern.match(name);
            if (!match.hasMatch())
                continue;
            TSkinEntry<T> entry;
            if (!ParseSkinEntryQualifiers(match.captured(1), entry.Qualifiers)
                || !ParseValue(iSkin->GetValueFromIndex(i), entry.Value))
                continue;
            if (entry.Qualifiers.Mask.IsEmpty())
                fDefaultValue = entry.Value;
            fEntries.push_back(std::move(entry));
        }
    }

    // Whether an entry matched; oValue is written only then.
    bool GetValue(const TSkinSelector& iSelector, T& oValue, bool iIgnoreDefault) const
    {
        bool found = false;
        for (const TSkinEntry<T>& entry : fEntries) {
            if (iIgnoreDefault && entry.Qualifiers.Mask.IsEmpty())
                continue;
            if (!entry.Qualifiers.Matches(iSelector))
                continue;
            oValue = entry.Value;
            found = true;
        }
        return found;
    }

protected:
    virtual bool ParseValue(const QString& iText, T& oValue) = 0;

private:
    QString fID;
    QRegularExpression fKeyPattern;
    T fDefaultValue {};
    std::vector<TSkinEntry<T>> fEntries;
};

class TStringSkinEntryList : public TNodeSkinEntryList<QString> {
public:
    using TNodeSkinEntryList::TNodeSkinEntryList;

protected:
    bool ParseValue(const QString& iText, QString& oValue) override;
};

class TIntegerSkinEntryList : public TNodeSkinEntryList<std::int32_t> {
public:
    using TNodeSkinEntryList::TNodeSkinEntryList;

protected:
    bool ParseValue(const QString& iText, std::int32_t& oValue) override;
};

class TColorSkinEntryList : public TNodeSkinEntryList<TColorConfig> {
public:
    using TNodeSkinEntryList::TNodeSkinEntryList;

protected:
    bool ParseValue(const QString& iText, TColorConfig& oValue) override;
};

class TFontStylesSkinEntryList : public TNodeSkinEntryList<TFontStyles> {
public:
    using TNodeSkinEntryList::TNodeSkinEntryList;

protected:
    bool ParseValue(const QString& iText, TFontStyles& oValue) override;
};

class TTitleDisplayModeSkinEntryList : public TNodeSkinEntryList<TTitleDisplayMode> {
public:
    using TNodeSkinEntryList::TNodeSkinEntryList;

protected:
    bool ParseValue(const QString& iText, TTitleDisplayMode& oValue) override;
};
