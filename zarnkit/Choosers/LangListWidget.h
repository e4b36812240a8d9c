#pragma once

#include "zarnkit/zarnkit_global.h"

#include <QLocale>
#include <QMap>
#include <QPixmap>
#include <QTableWidget>

// Table of language codes: flag and full name, code, language name, country name.
class ZARNKIT_EXPORT LangListWidget : public QTableWidget
{
    Q_OBJECT
public:
    explicit LangListWidget(QWidget *parent = nullptr);

    void initTableWidget();
    void addLine(QTableWidget *table, const QString &code, bool enabled);
    void refreshLine(int row, const QString &code);
    QString isoCode(int row) const;
    void removeRow(int row);

private:
    void clearAllRows();

    QLocale mLocale;
    static QMap<QString, QPixmap> mMapCacheFlags;
};
