#pragma once

#include "zarnkit/zarnkit_global.h"

#include <QList>
#include <QScrollArea>

class DataLocalizer;
class Label;
class QLabel;
class QPlainTextEdit;
class QVBoxLayout;
class WidgetTranslationOneLanguage;

// The right part of the web-message editor: key, comment and one editor per language of the
// selected message; edits go back into the store as they are made.
class ZARNKIT_EXPORT EditTranslationsPanel : public QScrollArea
{
    Q_OBJECT
public:
    EditTranslationsPanel(QWidget *parent, DataLocalizer *data);

    QString currentKey() const { return mCurrentKey; }
    QList<WidgetTranslationOneLanguage *> languageWidgets() const;
    QPlainTextEdit *commentEdit() const { return mCommentEdit; }

signals:
    void modified();

public slots:
    void saveTranslations();
    void onLoad();
    void onSelectionChanged(const QString &key);
    void onModified();

private:
    void buildLangWidgets(const QString &key);
    QStringList editedLangs() const;

    DataLocalizer *mData = nullptr;
    QString mCurrentKey;
    QLabel *mCommentTitle = nullptr;
    QLabel *mSourceTitle = nullptr;
    QLabel *mSourceText = nullptr;
    QLabel *mKeyLabel = nullptr;
    QPlainTextEdit *mCommentEdit = nullptr;
    Label *mCommentLabel = nullptr;
    QWidget *mHeader = nullptr;
    QWidget *mContent = nullptr;
    QVBoxLayout *mLangLayout = nullptr;
    bool mBuilding = false;
};
