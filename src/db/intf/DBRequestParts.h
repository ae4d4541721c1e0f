#pragma once

// The small parts every request group of a database access builds its requests from: a
// parameter list, a flag's value, the text of an answer.

#include "core/Interface.h"

#include <QString>

#include <initializer_list>

class IPersistentStorage;
class IStrings;

// The lines as a request's parameters ("name=value", or a flag).
Ref<IStrings> DBRequestParameters(std::initializer_list<QString> iLines);
// "true" or "false".
QString DBRequestFlag(bool iValue);
// The text of a text answer; iDefault for any other.
QString DBAnswerText(const Ref<IPersistentStorage>& iAnswer, const QString& iDefault);
