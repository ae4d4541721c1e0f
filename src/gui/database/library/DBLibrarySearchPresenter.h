#pragma once

// TDBLibrarySearchPresenter: what the library's search box does, without widgets. In
// search mode (smSearch) the text goes to the database on Enter: a text shorter than the
// configured "MinChars" ("gui", "DatabaseSearch") is refused with a message, else the item
// list is given the request parameters search (the text), fields (the chosen fields as
// request text) and limit ("Limit" of the same section, 0 too). In filter mode (smFilter)
// every change of the text, and every change of the fields while there is text, filters
// the item list's rows. A change of mode clears the text and the list's text filter. The
// fields are kept in a section of their own of the preferences, named after the window's
// section with " SearchFields"; the window keeps the mode. Main thread only.

#include "gui/database/library/DBSearchMode.h"

#include "app/DatabaseSearchField.h"

#include "core/Interface.h"

#include <QString>

#include <functional>

class IConfiguration;
class IStrings;

class TDBLibrarySearchPresenter {
public:
    // iConfig may be none: no preferences, no minimum, no limit.
    explicit TDBLibrarySearchPresenter(const Ref<IConfiguration>& iConfig);

    // The parameters of a search of iText in iFields, at most iLimit items (0: all).
    static Ref<IStrings> SearchParameters(
        const QString& iText, TDatabaseSearchFields iFields, int iLimit);

    // The fields from / to the preferences of the window's section iSection.
    void ReadPreferences(const QString& iSection);
    void WritePreferences(const QString& iSection) const;

    TDBSearchMode Mode() const { return fMode; }
    // Clears the text and the list's text filter, then tells OnModeChanged.
    void SetSearchMode(TDBSearchMode iMode);
    TDatabaseSearchFields Fields() const { return fFields; }
    // In filter mode with text, the list is filtered again with the new fields.
    void SetFields(TDatabaseSearchFields iFields);
    void SetFieldChecked(TDatabaseSearchField iField, bool iChecked);

    const QString& Text() const { return fText; }
    // The box's text changed (typing, the clear button).
    void SetText(const QString& iText);
    // Enter in the box.
    void Enter();

    // What the box shows: the mode's icon, its hint, whether the clear button shows.
    QString ModeIconName() const;
    QString Hint() const;
    bool ClearVisible() const { return !fText.isEmpty(); }

    // The list's text filter: the text in those fields.
    std::function<void(const QString& iText, TDatabaseSearchFields iFields)> OnTextFilter;
    // A search: the browser loses its focused node, the list asks the database.
    std::function<void(const Ref<IStrings>& iParameters)> OnSearch;
    std::function<void(const QString& iText)> OnMessage;
    // The mode or the text changed by the presenter: the box shows it anew.
    std::function<void()> OnChanged;

private:
    void Filter();
    void Changed();

    Ref<IConfiguration> fConfig;
    TDBSearchMode fMode = smSearch;
    TDatabaseSearchFields fFields;
    QString fText;
};
