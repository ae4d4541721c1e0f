#pragma once

// TDatabaseSearchBrowserForm (class ID DatabaseSearchBrowser, "Database Search"): searches
// the databases (TDatabaseSearchPresenter) and lists the hits, read-only and sorted by
// title. Above the list: the database box (hidden with a single entry), the request box
// with the templates and the history in its list and the search fields in its context
// menu, and the Go / Stop button. Enter, Go and picking a request start a search; Esc and
// Stop end it. Main thread only.

#include "gui/browsers/BasePlaylistBrowserForm.h"

#include <memory>

class QComboBox;
class QMenu;
class QPushButton;
class TDatabaseSearchPresenter;

class TDatabaseSearchBrowserForm : public TBasePlaylistBrowserForm {
    Q_OBJECT
public:
    static const TBrowserFormClass& Class();

    TDatabaseSearchBrowserForm(
        QWidget* iOwner, const QString& iCustomCaption, const Ref<IInstanceData>& iInstance);
    TDatabaseSearchBrowserForm(
        QWidget* iOwner, const Ref<ISXMLNode>& iXML, const Ref<IInstanceData>& iInstance);
    ~TDatabaseSearchBrowserForm() override;

    TDatabaseSearchPresenter& Presenter() const { return *fPresenter; }
    QComboBox* DatabaseBox() const { return fDatabaseID; }
    QComboBox* RequestBox() const { return fRequest; }
    QPushButton* SearchButton() const { return fSearch; }
    QMenu* SearchFieldMenu() const { return fSearchFields; }
    // Fills the request box's list as it opens.
    void FillRequestList();

protected:
    bool eventFilter(QObject* iObject, QEvent* iEvent) override;

private:
    void Build();
    void StartSearch();
    void UpdateSearchState();

    std::unique_ptr<TDatabaseSearchPresenter> fPresenter;
    QComboBox* fDatabaseID = nullptr;
    QComboBox* fRequest = nullptr;
    QPushButton* fSearch = nullptr;
    QMenu* fSearchFields = nullptr;
};
