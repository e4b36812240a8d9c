/*
 * Builds a caption above a thin black line, hidden until updateVisibility shows it. A change of
 * text or width goes through updateTextMarker, which picks a font size by measuring with textFits
 * and leaves the display to checkTextMarker.
 */
#include "DisplayMarkerWidget.h"

#include "zarncommon/Drawing/DrawUtils.h"

#include <QBoxLayout>
#include <QFontMetrics>
#include <QLabel>

DisplayMarkerWidget::DisplayMarkerWidget(QWidget *viewport)
    : QWidget(viewport)
    , mText(QStringLiteral("*Marquer*"))
{
    setMinimumHeight(40);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    auto *column = new QVBoxLayout;
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    row->addLayout(column);
    row->addStretch();

    mCaption = new QLabel(this);
    mLine = new QLabel(this);
    mLine->setFixedHeight(3);
    DrawUtils::setWidgetColorBackground(mLine, Qt::black);

    auto *lineBox = new QHBoxLayout;
    lineBox->setContentsMargins(mLineMargin, 0, mLineMargin, 0);
    lineBox->addWidget(mLine);

    column->addSpacing(5);
    column->addWidget(mCaption, 0, Qt::AlignHCenter | Qt::AlignBottom);
    column->addSpacing(5);
    column->addLayout(lineBox);
    column->addSpacing(5);
    hide();
}

void DisplayMarkerWidget::setTextMarker(const QString &text)
{
    mText = text;
    updateTextMarker();
}

void DisplayMarkerWidget::setWidthMarker(int width)
{
    mCaption->setFixedWidth(width);
    // The line gives up the margin on both sides, so line and margins together span the caption's
    // width. The text is refitted last because textFits measures against the new width.
    mLine->setFixedWidth(width - 2 * mLineMargin);
    updateTextMarker();
}

// Only stores the flag; the next updateVisibility call applies it.
void DisplayMarkerWidget::setActiveMarker(bool active)
{
    mActive = active;
}

void DisplayMarkerWidget::updateVisibility(int count)
{
    setVisible(mActive && count > 0);
}

bool DisplayMarkerWidget::textFits(int pixelSize) const
{
    QFont font = mCaption->font();
    font.setPixelSize(pixelSize);
    const QFontMetrics metrics(font);
    // Eliding returns the text unchanged when it fits. Eight pixels stay free: a caption 100 wide
    // accepts text up to 92.
    return metrics.elidedText(mText, Qt::ElideRight, mCaption->width() - 8) == mText;
}

void DisplayMarkerWidget::updateTextMarker()
{
    // Sizes are tried from the largest down. The fallback 7 has not been measured yet, so
    // checkTextMarker tests again and empties the caption when even that is too wide.
    int chosen = 7;
    for (const int size : {13, 11, 9}) {
        if (textFits(size)) {
            chosen = size;
            break;
        }
    }
    checkTextMarker(chosen);
}

void DisplayMarkerWidget::checkTextMarker(int pixelSize)
{
    if (!textFits(pixelSize)) {
        mCaption->clear();
        return;
    }
    DrawUtils::setWidgetTextPixelSize(mCaption, pixelSize);
    mCaption->setText(mText);
}
