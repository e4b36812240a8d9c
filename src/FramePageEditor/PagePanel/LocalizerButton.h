#pragma once

#include "src/sitelune_global.h"

#include "src/common/BasicControls/ButtonSlrc.h"

// A checkable language button of the language strip: it carries a language code and shows
// the language's name.
class SITELUNE_EXPORT LocalizerButton : public ButtonSlrc
{
    Q_OBJECT
public:
    explicit LocalizerButton(QWidget *parent = nullptr);

    void setLanguage(const QString &code);
    QString language() const { return mLanguage; }

private:
    QString mLanguage;
};
