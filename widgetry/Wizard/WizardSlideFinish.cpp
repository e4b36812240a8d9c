/*
 * Builds a centred closing page with a title, a check mark and an information line, final from
 * construction. The texts start empty and are filled in through the setters.
 */
#include "WizardSlideFinish.h"

#include "widgetry/Widgets/Controls/WidgetryFileResources.h"
#include "zarncommon/Drawing/DrawUtils.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

WizardSlideFinish::WizardSlideFinish(QWidget *parent)
    : WizardSlide(parent)
{
    setFinalSlide();

    auto *layout = new QVBoxLayout(this);
    layout->addStretch();

    mTitle = new QLabel(this);
    mTitle->setWordWrap(true);
    mTitle->setAlignment(Qt::AlignCenter);
    DrawUtils::setWidgetColorText(mTitle, mTextColor);
    DrawUtils::setWidgetTextPixelSize(mTitle, 16);
    layout->addWidget(mTitle);

    auto *checkRow = new QHBoxLayout;
    checkRow->addStretch();
    mCheckMark = new QLabel(this);
    mCheckMark->setFixedSize(24, 24);
    // Fits the pixmap to the fixed 24x24 label, whatever its own size.
    mCheckMark->setScaledContents(true);
    mCheckMark->setPixmap(QPixmap(WidgetryFileResources::iconCheck(true)));
    checkRow->addWidget(mCheckMark);
    checkRow->addStretch();
    layout->addLayout(checkRow);

    mInfos = new QLabel(this);
    mInfos->setWordWrap(true);
    mInfos->setAlignment(Qt::AlignCenter);
    layout->addWidget(mInfos);
    layout->addStretch();
}

// Writes the same label as setHtml(), so the later call wins. QLabel detects rich text by itself,
// so markup passed here is rendered too.
void WizardSlideFinish::setText(const QString &text)
{
    mTitle->setText(text);
}

void WizardSlideFinish::setHtml(const QString &html)
{
    mTitle->setText(html);
}

void WizardSlideFinish::setInfos(const QString &infos)
{
    mInfos->setText(infos);
}
