#pragma once

#include "zarnkit/zarnkit_global.h"

#include <QPointer>
#include <QWidget>

class QCheckBox;
class QLabel;

// Edits the two update options. Needs UserApplicationSettings::settings(); save() does not
// write the file.
class ZARNKIT_EXPORT AppUpdateSettingsWidget : public QWidget
{
    Q_OBJECT
public:
    explicit AppUpdateSettingsWidget(QWidget *parent = nullptr);
    ~AppUpdateSettingsWidget() override;

    void save();

private:
    QPointer<QCheckBox> mCheckNightlyBuilds;
    QPointer<QCheckBox> mCheckAutoDownload;
    QPointer<QLabel> mLabelInfos;
};
