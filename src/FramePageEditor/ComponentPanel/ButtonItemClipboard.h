#pragma once

#include "src/sitelune_global.h"

#include "ButtonItemGenerator.h"

#include <QPointer>

class PageLayoutEditor;

// The palette button that offers the element held in the clipboard, when it was copied on the
// editor's current screen.
class SITELUNE_EXPORT ButtonItemClipboard : public ButtonItemGenerator
{
    Q_OBJECT
public:
    ButtonItemClipboard(QWidget *parent, PageLayoutEditor *editor);

public slots:
    void onClipboardChanged();

private:
    QPointer<PageLayoutEditor> mEditor;
};
