#pragma once

#include "src/sitelune_global.h"

#include "widgetry/Widgets/Dialogs/DialogBase.h"

#include <QPointer>

class Page;

// Edits the properties of a page in memory; exec() returns 1 when the user accepts. Saving
// the page is the caller's business.
class SITELUNE_EXPORT FramePageProperties : public DialogBase
{
    Q_OBJECT
public:
    FramePageProperties(QWidget *parent, Page *page, const QString &title);

    Page *page() const { return mPage; }

private:
    QPointer<Page> mPage;
};
