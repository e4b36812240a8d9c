#pragma once

#include "src/sitelune_global.h"

#include <QPointer>
#include <QWidget>

class QAbstractButton;
class ToolBarSlrc;
class TopToolbarWidget;

// The top of a frame: the red bar with Back, the title and the optional language strip, and
// below it the frame's button bar.
class SITELUNE_EXPORT ToolBarFrame : public QWidget
{
    Q_OBJECT
public:
    ToolBarFrame(QWidget *parent, bool withLangSelector);

    // On the left side of the button bar.
    void addButton(QAbstractButton *button);
    void setTitle(const QString &title);

    ToolBarSlrc *toolBar() const;
    TopToolbarWidget *topToolbar() const;

signals:
    void langChanged(const QString &lng);
    void langChanged();
    void backRequested();

public slots:
    void setLang(const QString &lng);

private:
    QPointer<ToolBarSlrc> mToolBar;
    QPointer<TopToolbarWidget> mTopToolbar;
};
