#pragma once

#include "zarnkit/zarnkit_global.h"

#include "widgetry/Form/FormWidgetBindable.h"

#include <QPointer>

class Button;
class PlainTextEdit;
class QLabel;

// Form field for a plain text: a character counter against the maximum, an optional
// localized-element marker and a button that edits the text in a larger window.
class ZARNKIT_EXPORT TextEditorCMS : public FormWidgetBindable
{
    Q_OBJECT
public:
    explicit TextEditorCMS(QWidget *parent = nullptr);

    QVariant bindValue() override;
    void setBindValue(const QVariant &value) override;
    void setMaxLength(int length) override;
    void setFocus() override;

    int maxChar() const;
    void setText(const QString &text);
    QString toText();
    void hideEditButton();
    // False leaves a marker already shown.
    void setMarkerLocalization(bool localized);

private slots:
    void onEditText();
    void onModify();

private:
    void updateLabelInfos();

    QPointer<PlainTextEdit> mTextEdit;
    QPointer<QWidget> mButtonBar;
    QPointer<QLabel> mCounter;
    QPointer<Button> mEditButton;
    QPointer<QLabel> mMarker;
};
