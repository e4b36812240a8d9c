#pragma once

#include "zarnkit/zarnkit_global.h"

#include <QWidget>

class DataLocalizer;

// Opens the language configuration of the web-message editor.
class ZARNKIT_EXPORT InfosPanel : public QWidget
{
    Q_OBJECT
public:
    InfosPanel(QWidget *parent, DataLocalizer *data);

signals:
    void langConfigChanged();

public slots:
    void onEditLangs();

private:
    DataLocalizer *mData = nullptr;
};
