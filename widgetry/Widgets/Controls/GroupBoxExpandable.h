#pragma once

#include "widgetry/widgetry_global.h"

#include <QPointer>
#include <QWidget>

class CheckBox;
class QVBoxLayout;

// A section whose content folds away behind a check box carrying the title.
class WIDGETRY_EXPORT GroupBoxExpandable : public QWidget
{
    Q_OBJECT

public:
    explicit GroupBoxExpandable(const QString &title, QWidget *parent = nullptr);

    void setContent(QWidget *content);
    void startFondu(bool visible);

public slots:
    void onInternalToggled(bool checked);

private:
    QVBoxLayout *mMainLayout = nullptr;
    QPointer<QWidget> mContent;
    QPointer<CheckBox> mTitleCheckBox;
    QVBoxLayout *mContentLayout = nullptr;
};
