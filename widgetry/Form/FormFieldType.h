#pragma once

#include "widgetry/widgetry_global.h"

// Kinds of form fields and their language support.
class WIDGETRY_EXPORT FormFieldType
{
public:
    // Only integer and real numbers (numeric) and text (needs a maximum length) change behaviour.
    enum TypeField {
        TypeUndefined = 0,
        TypeInteger = 1,
        TypeReal = 2,
        TypeText = 4
    };

    enum MultiLangSupport {
        NoMultiLang = 0,
        MultiLang = 1
    };

    FormFieldType() = default;

private:
    int mValue = 0;
    bool mFlag = false;
};
