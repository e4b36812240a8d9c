/*
 * Declares the editing fields of one message; the getters read the controls directly, so they give
 * the present state and not the stored one.
 */
#pragma once

#include "zarnkit/zarnkit_global.h"

#include <QWidget>

class DataLocalizer;
class QCheckBox;
class QPlainTextEdit;

// The text and finished flag of one message in one language.
class ZARNKIT_EXPORT WidgetTranslationOneLanguage : public QWidget
{
    Q_OBJECT
public:
    WidgetTranslationOneLanguage(QWidget *parent, const QString &key, DataLocalizer *data, const QString &lang);

    // Trimmed at both ends.
    QString translation() const;
    bool isFinished() const;
    bool isModified() const { return mModified; }
    QString lang() const { return mLang; }
    QPlainTextEdit *textEdit() const { return mText; }
    QCheckBox *finishedCheckBox() const { return mFinished; }

signals:
    void modified();

public slots:
    void onModify();
    void onUpdateCheckboxFinish();
    void onToggledFinished(bool checked);

private:
    DataLocalizer *mData = nullptr;
    QString mLang;
    QString mKey;
    QCheckBox *mFinished = nullptr;
    QPlainTextEdit *mText = nullptr;
    // Set at the first edit and not reset by this class, even when the old text is typed back.
    bool mModified = false;
};
