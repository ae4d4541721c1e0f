#pragma once

// TDBSchedulerAssignmentModel: what "Adjust Template Assignment" shows and changes, without
// widgets: the slots of one station's mini scheduler run, each with its hour, music and
// transition template, and the station's templates of each kind (in the database's
// order, each with one of the template management's colour pairs in turn). The context
// menu of a selection lies within one template column or is empty: "Clear", and with the
// database option "Show templates in popup/dropdown menus" a separator and every
// template of that column's kind. Nothing is written to the database.

#include "scheduler/DBStationAssignments.h"

#include "db/intf/TemplateAssignment.h"

#include "core/Interface.h"

#include <QString>
#include <QStringList>

#include <array>
#include <vector>

class IDBAccess;

class TDBSchedulerAssignmentModel {
public:
    // The grid's columns: the slot, then one per template kind.
    static constexpr int kSlotColumn = 0;
    static constexpr int kColumnCount = 1 + kTemplateKindCount;

    // A rectangle of the grid's cells, both ends included; rows from 0 (the first slot).
    struct TCellRange {
        int Left = 0;
        int Top = 0;
        int Right = 0;
        int Bottom = 0;
    };
    struct TMenuEntry {
        enum TKind { Clear, Separator, Template };
        TKind Kind = Clear;
        QString Caption;
        // The template's ID.
        QString ID;
    };

    // Reads the station's templates of every kind (GET /templates/<kind>/items) and the
    // database's options; request errors raise.
    TDBSchedulerAssignmentModel(const Ref<IDBAccess>& iAccess, const QString& iStation);

    TDBSlotAssignments SlotAssignments;

    // The slot as "ddd, ddddd, tt".
    QString SlotText(int iRow) const;
    // The template's name; "?" for an ID no listed template has, empty for none.
    QString CellText(int iRow, TDBTemplateKind iKind) const;
    // The colour pair (0 to 3) of the cell's template; -1 for none or an unknown one.
    int CellColorPair(int iRow, TDBTemplateKind iKind) const;

    bool TemplatesMenu() const { return fTemplatesMenu; }
    // The entries of the context menu for the selection.
    std::vector<TMenuEntry> MenuEntries(const std::vector<TCellRange>& iSelection) const;
    // The column's kind gets iID (empty: cleared) in every row of the selection.
    void Apply(const std::vector<TCellRange>& iSelection, const QString& iID);

private:
    struct TKindTemplates {
        QStringList IDs;
        QStringList Names;
    };
    // The one template column all ranges lie in; 0 when there is none.
    static int SelectedTemplateColumn(const std::vector<TCellRange>& iSelection);

    std::array<TKindTemplates, kTemplateKindCount> fTemplates;
    bool fTemplatesMenu = false;
};
