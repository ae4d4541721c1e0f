#pragma once

// Files the dialogs of the hour template's positions with the class factory, so that the
// template editor opens each position's most specific dialog (the form class whose chain
// of interfaces is longest among those the position supports).

class IFactory;

void RegisterDBTemplateItemConfigClasses(IFactory& iFactory);
