#pragma once

#include "WizardSlide.h"

class QLabel;

// The final slide of a successful run: a title, a check mark and a line of information.
class WIDGETRY_EXPORT WizardSlideFinish : public WizardSlide
{
    Q_OBJECT

public:
    explicit WizardSlideFinish(QWidget *parent = nullptr);

    void setText(const QString &text);
    void setHtml(const QString &html);
    void setInfos(const QString &infos);

private:
    QLabel *mTitle = nullptr;
    QLabel *mCheckMark = nullptr;
    QLabel *mInfos = nullptr;
};
