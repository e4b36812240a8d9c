#pragma once

#include "src/sitelune_global.h"

#include "src/Shell/Frames/FrameDialogOkCancel.h"

#include <QPointer>

class Page;
class WidgetPageProperties;

// Edits the properties of a page in memory; exec() returns 1 when the user saves and closes.
// Writing the page to disk is the caller's business.
class SITELUNE_EXPORT FramePageProperties : public FrameDialogOkCancel
{
    Q_OBJECT
public:
    FramePageProperties(QWidget *parent, Page *page, const QString &title);

    Page *page() const { return mPage; }
    WidgetPageProperties *propertiesWidget() const;

private:
    QPointer<Page> mPage;
    QPointer<WidgetPageProperties> mWidget;
};
