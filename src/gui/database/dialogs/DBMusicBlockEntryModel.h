#pragma once

// TDBMusicBlockEntryModel: what "Configure Music Block Item" edits of one music block
// entry, without widgets: whether it picks at random from a folder or names one item, the
// folder, the item, opener and closer, the hard attribute conditions (one row per known
// attribute name, its condition in "Filter"; an emptied condition is removed) and the soft
// attribute filters with the texts of their grid. Choosing a folder switches the entry to
// folder mode, choosing an item to item mode; clearing the item leaves the mode.

#include "scheduler/model/DBMusicTemplateIntf.h"

#include "core/Interface.h"

#include <QString>
#include <QStringList>

#include <vector>

class IStrings;

class TDBMusicBlockEntryModel {
public:
    enum THardColumn { colAttribute, colFilter, colHardColumnCount };
    enum TSoftColumn {
        colSoftAttribute,
        colPriority,
        colPenalty,
        colSoftFilter,
        colSoftColumnCount
    };

    TDBMusicBlockEntryModel();
    ~TDBMusicBlockEntryModel();

    // iAttributeNames: the standard attributes' names; the entry's own condition names
    // missing there are added after them.
    void Load(const Ref<IDBMusicBlockConfigItem>& iEntry, const QStringList& iAttributeNames);
    void Save(const Ref<IDBMusicBlockConfigItem>& iEntry) const;

    TDBMusicBlockConfigItemMode Mode() const { return fMode; }
    void SetMode(TDBMusicBlockConfigItemMode iMode) { fMode = iMode; }
    const QString& Folder() const { return fFolder; }
    void ChooseFolder(const QString& iFolder);
    const QString& Item() const { return fItem; }
    void ChooseItem(const QString& iItem);
    QString& ItemRef() { return fItem; }
    QString& OpenerRef() { return fOpener; }
    QString& CloserRef() { return fCloser; }

    const QStringList& AttributeNames() const { return fAttributeNames; }
    QString HardFilterText(int iRow, int iColumn) const;
    // The condition of the row's attribute; an empty text removes it.
    void SetHardFilter(int iRow, const QString& iText);
    // The conditions as name=value lines.
    const Ref<IStrings>& AttributeValues() const { return fAttributeValues; }

    const TSoftAttributeFilterArray& SoftFilters() const { return fSoftFilters; }
    static QString SoftFilterText(const TSoftAttributeFilter& iFilter, int iColumn);
    void AddSoftFilter(const TSoftAttributeFilter& iFilter);
    void ReplaceSoftFilter(int iIndex, const TSoftAttributeFilter& iFilter);
    void RemoveSoftFilters(std::vector<int> iRows);

private:
    TDBMusicBlockConfigItemMode fMode = imFolder;
    QString fFolder;
    QString fItem;
    QString fOpener;
    QString fCloser;
    QStringList fAttributeNames;
    Ref<IStrings> fAttributeValues;
    TSoftAttributeFilterArray fSoftFilters;
};
