#pragma once

#include "src/sitelune_global.h"

#include "MObject/MObject.h"

#include <QColor>
#include <QPair>
#include <QPixmap>
#include <QSize>

// A named text style of the project: a CSS class that the user applies in the rich-text editor.
// Empty or invalid members mean the defaults ("Arial", 14 px, black) and write no CSS line.
class SITELUNE_EXPORT TextStyle : public MObject
{
    Q_OBJECT
public:
    // A line height that the style does not set.
    static const int defaultLineHeight = 143;
    // The line heights the editors allow, in percent.
    static QPair<int, int> lineHeightRange() { return {50, 500}; }

    explicit TextStyle(QObject *parent = nullptr);

    void sync(MObjectContext *context) override;

    // The CSS rule of the style's class; the text alignment only when asked.
    QString toCss(bool withAlign) const;

    // The page of the preview: the web font's style sheet, the rule and a sample text; empty
    // when the page template is missing.
    QString previewPage(const QSize &size) const;
    // Renders a sample text in the style into a picture of that size; the picture comes later
    // through renderReady().
    void renderStyle(const QSize &size);

    QString name() const { return mName; }
    void setName(const QString &name) { mName = name; }
    QString styleId() const { return mStyleId; }
    void setStyleId(const QString &id) { mStyleId = id; }
    // Kind 0: a safe-font short name, 1: a web-font family.
    void setFont(const QString &font, int fontType)
    {
        mFont = font;
        mFontType = fontType;
    }
    void setFontSize(const QString &size) { mFontSize = size; }
    void setColor(const QColor &color) { mColor = color; }
    void setBold(bool on) { mBold = on; }
    void setItalic(bool on) { mItalic = on; }
    void setUnderline(bool on) { mUnderline = on; }
    void setAlign(int align) { mAlign = align; }
    void setLineHeight(int percent) { mLineHeight = percent; }
    // The stored font, or "Arial" when none is set.
    QString font() const;
    int fontType() const { return mFontType; }
    // The stored size in pixels, or "14" when none is set.
    QString fontSize() const;
    bool isBold() const { return mBold; }
    bool isItalic() const { return mItalic; }
    bool isUnderline() const { return mUnderline; }
    // The stored colour, or black when none is set.
    QColor color() const;
    // 0 none, 1 left, 2 center, 3 right, 4 justify.
    int align() const { return mAlign; }
    // Percent of the font size.
    int lineHeight() const { return mLineHeight; }

signals:
    void renderReady(QPixmap preview);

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
    int mLineHeight = defaultLineHeight;
};
