#pragma once

#include "zarnkit/zarnkit_global.h"

#include <QWidget>

class QLabel;

// Caption over a short black line, shown above the first tile of a view.
class ZARNKIT_EXPORT DisplayMarkerWidget : public QWidget
{
    Q_OBJECT

public:
    explicit DisplayMarkerWidget(QWidget *viewport);

    void setTextMarker(const QString &text);
    void setWidthMarker(int width);
    void setActiveMarker(bool active);
    bool isActiveMarker() const { return mActive; }
    void updateVisibility(int count);

protected:
    void updateTextMarker();
    void checkTextMarker(int pixelSize);

private:
    bool textFits(int pixelSize) const;

    QString mText;
    QLabel *mCaption = nullptr;
    QLabel *mLine = nullptr;
    bool mActive = false;
    int mLineMargin = 5;
};
