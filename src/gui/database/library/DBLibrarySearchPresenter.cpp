/*
 * Turns what happens in a search box into callbacks, keeping the text, mode and fields as the one
 * shared state. Each setter stores its new value before it calls out, so a callback that reads the
 * presenter sees the new state. Typing reaches the list through Filter in filter mode, while in
 * search mode the text waits for Enter, which checks its length and builds the request. Callbacks
 * that are not set are skipped.
 */
#include "gui/database/library/DBLibrarySearchPresenter.h"

#include "core/ConfigurationIntf.h"
#include "core/EnumRoutines.h"
#include "core/StringsIntf.h"
#include "core/Translate.h"

namespace {

const QString kLibrarySearchPreferences = QStringLiteral("preferences");

} // namespace

TDBLibrarySearchPresenter::TDBLibrarySearchPresenter(const Ref<IConfiguration>& iConfig)
    : fConfig(iConfig)
    , fFields(TEnumSet<TDatabaseSearchField>::AllValues())
{
}

Ref<IStrings> TDBLibrarySearchPresenter::SearchParameters(
    const QString& iText, TDatabaseSearchFields iFields, int iLimit)
{
    const Ref<IStrings> parameters = CreateStrings();
    parameters->SetValue(QStringLiteral("search"), iText);
    parameters->SetValue(QStringLiteral("fields"), DatabaseSearchFieldsText(iFields));
    parameters->SetValue(QStringLiteral("limit"), QString::number(iLimit));
    return parameters;
}

void TDBLibrarySearchPresenter::ReadPreferences(const QString& iSection)
{
    if (!fConfig)
        return;
    fFields = TEnumSet<TDatabaseSearchField>::FromConfig(fConfig, kLibrarySearchPreferences,
        iSection + QStringLiteral(" SearchFields"), TEnumSet<TDatabaseSearchField>::AllValues());
}

void TDBLibrarySearchPresenter::WritePreferences(const QString& iSection) const
{
    if (!fConfig)
        return;
    TEnumSet<TDatabaseSearchField>::ToConfig(
        fConfig, kLibrarySearchPreferences, iSection + QStringLiteral(" SearchFields"), fFields);
}

// Runs in full even when the mode stays the same, so it also serves as a reset. The list's filter
// is cleared by a direct call because Filter does nothing in search mode, which would leave the
// rows filtered by the old text.
void TDBLibrarySearchPresenter::SetSearchMode(TDBSearchMode iMode)
{
    fMode = iMode;
    fText.clear();
    if (OnTextFilter)
        OnTextFilter(QString(), TEnumSet<TDatabaseSearchField>::AllValues());
    Changed();
}

void TDBLibrarySearchPresenter::SetFields(TDatabaseSearchFields iFields)
{
    // Unchanged fields end here, which spares the list a needless filtering.
    if (iFields == fFields)
        return;
    fFields = iFields;
    if (!fText.isEmpty())
        Filter();
}

void TDBLibrarySearchPresenter::SetFieldChecked(TDatabaseSearchField iField, bool iChecked)
{
    TDatabaseSearchFields fields = fFields;
    if (iChecked)
        fields.Include(iField);
    else
        fields.Exclude(iField);
    SetFields(fields);
}

void TDBLibrarySearchPresenter::SetText(const QString& iText)
{
    // A box that writes the presenter's own text back, as after a change of mode, stops here
    // instead of filtering again.
    if (iText == fText)
        return;
    fText = iText;
    Filter();
}

void TDBLibrarySearchPresenter::Filter()
{
    if (fMode == smFilter && OnTextFilter)
        OnTextFilter(fText, fFields);
}

void TDBLibrarySearchPresenter::Enter()
{
    if (fMode != smSearch || fText.isEmpty())
        return;
    const QString section = QStringLiteral("DatabaseSearch");
    const int minChars = fConfig
        ? fConfig->ReadInteger(QStringLiteral("gui"), section, QStringLiteral("MinChars"), 0)
        : 0;
    const int limit = fConfig
        ? fConfig->ReadInteger(QStringLiteral("gui"), section, QStringLiteral("Limit"), 0)
        : 0;
    // With a minimum of 3, "ab" is refused and "abc" is searched. A minimum of 0 refuses nothing,
    // as empty text has already returned above.
    if (fText.size() < minChars) {
        if (OnMessage)
            OnMessage(_("Please enter at least %1 characters.").arg(minChars));
        return;
    }
    if (OnSearch)
        OnSearch(SearchParameters(fText, fFields, limit));
}

QString TDBLibrarySearchPresenter::ModeIconName() const
{
    return fMode == smSearch ? QStringLiteral("dblibrary\\search")
                             : QStringLiteral("dblibrary\\filter");
}

QString TDBLibrarySearchPresenter::Hint() const
{
    return fMode == smSearch ? _("Search...") : _("Filter...");
}

void TDBLibrarySearchPresenter::Changed()
{
    if (OnChanged)
        OnChanged();
}
