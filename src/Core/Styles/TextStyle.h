#pragma once

#include "src/sitelune_global.h"

#include "MObject/MObject.h"

#include <QColor>

// A named text style of the project: a CSS class that the user applies in the rich-text editor.
class SITELUNE_EXPORT TextStyle : public MObject
{
    Q_OBJECT
public:
    explicit TextStyle(QObject *parent = nullptr);

    void sync(MObjectContext *context) override;

    QString name() const { return mName; }
    void setName(const QString &name) { mName = name; }
    QString styleId() const { return mStyleId; }
    // Kind 0: a safe-font short name, 1: a web-font family.
    void setFont(const QString &font, int fontType)
    {
        mFont = font;
        mFontType = fontType;
    }
    void setFontSize(const QString &size) { mFontSize = size; }
    void setColor(const QColor &color) { mColor = color; }
    QString font() const { return mFont; }
    int fontType() const { return mFontType; }
    QString fontSize() const { return mFontSize; }
    bool isBold() const { return mBold; }
    bool isItalic() const { return mItalic; }
    bool isUnderline() const { return mUnderline; }
    QColor color() const { return mColor; }
    // 0 left, 1 center, 2 right, 3 justify.
    int align() const { return mAlign; }
    // Percent of the font size.
    int lineHeight() const { return mLineHeight; }

private:
    QString mName;
    QString mStyleId;
    QString mFont;
    int mFontType = 0;
    QString mFontSize;
    bool mBold = false;
    bool mItalic = false;
    bool mUnderline = false;
    QColor mColor;
    int mAlign = 0;
    int mLineHeight = 143;
};
