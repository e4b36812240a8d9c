#pragma once

#include "src/sitelune_global.h"

#include "zarnkit/Dialog/Dialog.h"

#include <QPointer>

class CommonEditionWidget;
class QVBoxLayout;

// The modal frame around an item-tree editor: language bar in a multilingual project, the
// editor, OK and Cancel. Its geometry is kept with the editor's splitter. OK with nothing changed
// closes as Cancel does.
class SITELUNE_EXPORT CommonEditionDialog : public Dialog
{
    Q_OBJECT
public:
    explicit CommonEditionDialog(QWidget *parent = nullptr);

    QSplitter *mainSplitterForGeometrySaving() override;
    CommonEditionWidget *editionWidget() const { return mWidget; }

public slots:
    void accept() override;
    void reject() override;

protected:
    // Items left as they were keep nothing: a termination asks nothing about them.
    bool holdsWork() const override;
    // Lays the dialog out around the widget; the layout is returned for the editors that adjust
    // its margins.
    QVBoxLayout *setEditionWidget(CommonEditionWidget *widget, int value, const QString &name);

private:
    QPointer<CommonEditionWidget> mWidget;
    QString mName;
    int mValue = 0;
};
