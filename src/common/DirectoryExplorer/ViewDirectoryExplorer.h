#pragma once

#include "src/sitelune_global.h"

#include <QListView>

// The list of a template directory explorer.
class SITELUNE_EXPORT ViewDirectoryExplorer : public QListView
{
    Q_OBJECT
public:
    explicit ViewDirectoryExplorer(QWidget *parent = nullptr);

signals:
    void doubleClicked();

protected:
    void mouseDoubleClickEvent(QMouseEvent *event) override;
};
