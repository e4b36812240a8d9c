#pragma once

#include "src/sitelune_global.h"

#include <QListView>

// The list of search results; tells when it gets the focus, which starts the marking of the
// matching components in the layout. As high as its rows, between three and eight of them,
// so that a short list leaves the room to the page tree.
class SITELUNE_EXPORT ResultListView : public QListView
{
    Q_OBJECT
public:
    explicit ResultListView(QWidget *parent = nullptr);

    QSize sizeHint() const override;

signals:
    void focusIn();

protected:
    void focusInEvent(QFocusEvent *event) override;
};
