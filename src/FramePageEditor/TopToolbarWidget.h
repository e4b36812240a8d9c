#pragma once

#include "src/sitelune_global.h"

#include <QFont>
#include <QPointer>
#include <QWidget>

class ButtonSlrc;
class LocalizerToolbar;
class QLabel;

// The dark-red bar along the top of frames and editors: a Back button, a title and, on
// request, the language strip. The strip and the editing language of CurrentPageManager
// follow each other both ways.
class SITELUNE_EXPORT TopToolbarWidget : public QWidget
{
    Q_OBJECT
public:
    TopToolbarWidget(QWidget *parent, bool withLangSelector, bool withBackButton);

    // Rich text allowed.
    void setTitle(const QString &title);
    QString title() const;
    ButtonSlrc *backButton() const;
    LocalizerToolbar *langSelector() const;

signals:
    void backRequested();
    void langChanged(const QString &lng);
    void langChanged();

public slots:
    void setLang(const QString &lng);

private:
    QPointer<QLabel> mTitle;
    QPointer<LocalizerToolbar> mLangSelector;
    QPointer<ButtonSlrc> mBackButton;
    QFont mFont;
};
