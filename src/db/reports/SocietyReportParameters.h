#pragma once

// The parameters of the collecting-society files: for each format but UPFR a list of
// name=value pairs in a fixed order, most of them naming the item attribute that fills a
// field. They persist in the configuration category "preferences", in the section the
// report page keeps its format in, a key a parameter: the format's prefix and the name
// ("GEMAReporter"); SUISA keeps its sender as "SUISASender" and each optional column as
// "SUISAAttribute_" and the column's name. Main thread (the configuration's caller).

#include "db/reports/ReportOutputFormats.h"

#include "core/Interface.h"

#include <QString>
#include <QStringList>

class IConfiguration;
class IStrings;

// The title of the format's parameter dialog; empty for a format without parameters.
QString SocietyParametersTitle(TOutputFormat iFormat);
// The optional columns of a SUISA file, in the order they are written.
const QStringList& SUISAOptionalColumns();
// The defaults, in dialog order (attribute names translated where the user sees them so).
Ref<IStrings> SocietyParameterDefaults(TOutputFormat iFormat);
// The stored values, defaults where nothing is stored.
Ref<IStrings> LoadSocietyParameters(
    const Ref<IConfiguration>& iConfig, const QString& iSection, TOutputFormat iFormat);
void StoreSocietyParameters(const Ref<IConfiguration>& iConfig, const QString& iSection,
    TOutputFormat iFormat, const Ref<IStrings>& iParameters);
