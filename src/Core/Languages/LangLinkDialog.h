#pragma once

#include "src/sitelune_global.h"

#include "src/FrameProjectManager/SLDialog.h"

#include <QString>

class LanguageTableWidget;
class QTableWidgetItem;

// Picks the site language a language-changing link leads to.
class SITELUNE_EXPORT LangLinkDialog : public SLDialog
{
    Q_OBJECT
public:
    LangLinkDialog(QWidget *parent, const QString &currentLang);

    // The chosen code once accepted (empty when no valid row was selected); until then the
    // code the dialog was opened with.
    QString selectedLang() const { return mSelectedLang; }
    LanguageTableWidget *table() const { return mTable; }

public slots:
    void accept() override;
    void onItemDoubleClicked(QTableWidgetItem *item);

private:
    LanguageTableWidget *mTable;
    QString mSelectedLang;
};
