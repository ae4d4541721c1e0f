#pragma once

// TEditDBTemplateForm: the "Items" page of the hour template editor: the template's grid,
// a palette with a button per position kind (captioned with its description, filled with
// its colour) that is dragged onto the grid to insert a new position where it is dropped
// (below the last row: at the end), or clicked to insert one before the focused row (at
// the end without one), "Add...", "Remove", "Configure" (a double click opens
// the position's dialog too, telling it the column clicked, so that a random position's
// dialog opens on its filters from the Filter column), and "Import" and "Export" of the
// template as an XML file. Below the manager's level the template can be looked at and
// exported only. Main thread only.

#include "gui/database/dialogs/BaseDBTemplateItemConfigForm.h"

#include "gui/framework/BaseListConfigPageForm.h"

class IDBAccess;
class IDBTemplate;
class QMimeData;
class QPushButton;
class TDBTemplateTreeView;

class TEditDBTemplateForm : public TBaseListConfigPageForm {
    Q_OBJECT
public:
    static const TConfigPageClass& Class();

    TEditDBTemplateForm(QWidget* iOwner, const QString& iStation, const Ref<IDBAccess>& iDatabase,
        const Ref<IInstanceData>& iInstance);
    ~TEditDBTemplateForm() override;

    TDBTemplateTreeView* Grid() const { return fGrid; }
    const TEditDBTemplateData& EditData() const { return fEditData; }
    bool CanEdit() const;
    // What dragging the palette's button of that kind carries.
    static QMimeData* PaletteMimeData(int iKind);
    // A new position of the kind at iIndex (-1: at the end).
    void InsertNewItem(int iKind, std::int32_t iIndex);
    // A new position of the kind at the grid's insertion point (before the focused row).
    void InsertNewItemAtFocus(int iKind);

    void AddItem(const Ref<IInterface>& iItem) override;
    void ConfigureFocusedItem() override;
    void UpdateActions() override;

    void ImportClick();
    void ExportClick();

    QWidget* bgNewItem;
    QList<QPushButton*> PaletteButtons;
    QAction* acImport;
    QAction* acExport;

protected:
    void FormCreate() override;
    void TreeDblClick() override;
    void SkinChanged() override;
    bool eventFilter(QObject* iWatched, QEvent* iEvent) override;

private:
    // Each kind's button filled with its colour as the skin gives it.
    void ColorPaletteButtons();

    Ref<IDBAccess> fDBAccess;
    QString fStation;
    TDBTemplateTreeView* fGrid = nullptr;
    TEditDBTemplateData fEditData;
    QPoint fPressPosition;
};
