#pragma once

#include "src/sitelune_global.h"

#include <QFrame>
#include <QPointer>

class PageLayoutEditor;

// The panel of additional components, shown next to the palette button that opened it.
class SITELUNE_EXPORT ExtendedCompPanel : public QFrame
{
    Q_OBJECT
public:
    ExtendedCompPanel(QWidget *parent, PageLayoutEditor *editor, QWidget *button);

    PageLayoutEditor *layoutEditor() const { return mEditor; }

private:
    QPointer<PageLayoutEditor> mEditor;
};
