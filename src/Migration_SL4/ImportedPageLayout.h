#pragma once

#include "src/sitelune_global.h"

class DataContainer;
class DataRow;

// The page being built from an older page file: components go into the current row of its
// one container, four abreast.
class SITELUNE_EXPORT ImportedPageLayout
{
public:
    ImportedPageLayout(bool multiLang, DataRow *row, DataContainer *container)
        : multiLang(multiLang)
        , row(row)
        , container(container)
    {
    }

    bool multiLang = false;
    DataRow *row = nullptr;
    DataContainer *container = nullptr;
};
