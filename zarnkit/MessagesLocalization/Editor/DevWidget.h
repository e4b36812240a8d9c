#pragma once

#include "zarnkit/zarnkit_global.h"

#include <QPointer>
#include "ListWidgetTranslations.h"
#include <QWidget>

class DataLocalizer;
class ViewButtonBox;

// Adds, renames and removes message keys in every predefined file.
class ZARNKIT_EXPORT DevWidget : public QWidget
{
    Q_OBJECT
public:
    DevWidget(QWidget *parent, DataLocalizer *data);

    ViewButtonBox *buttons_translations() const { return mButtons; }
    // The table whose selection the buttons act on.
    void setTable(ListWidgetTranslations *table) { mTable = table; }
    QString selectedKey() const { return mSelectedKey; }

signals:
    void messagesModified();

public slots:
    void onSelectionChanged(const QString &key);
    void addMessage();
    void removeMessage();
    void editMessage();

private:
    DataLocalizer *mData = nullptr;
    QString mSelectedKey;
    ViewButtonBox *mButtons = nullptr;
    QPointer<ListWidgetTranslations> mTable;
};
