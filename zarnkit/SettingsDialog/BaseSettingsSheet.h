#pragma once

#include "zarnkit/zarnkit_global.h"

#include <QFont>
#include <QString>
#include <QWidget>

class QLabel;
class SettingsSheetCheckInfos;
class SettingsSheetValidationStatus;

// One page of a settings dialog: it validates and saves itself, and may ask its menu entry for
// another or a coloured sub-title. Created without parent; the dialog's page takes it.
class ZARNKIT_EXPORT BaseSettingsSheet : public QWidget
{
    Q_OBJECT
public:
    explicit BaseSettingsSheet(const QString &title);
    ~BaseSettingsSheet() override;

    QString uUid() const { return mUuid; }
    QString sheetTitle() const { return mSheetTitle; }
    void setSheetTitle(const QString &title) { mSheetTitle = title; }
    QString sheetSubTitle() const { return mSheetSubTitle; }
    void setSheetSubTitle(const QString &subTitle) { mSheetSubTitle = subTitle; }

    void stylizeTitle(QLabel *label);
    void stylizeDescription(QLabel *label);

public slots:
    // False refuses the save, with the reason in the status.
    [[nodiscard]] virtual bool validAndSave(SettingsSheetValidationStatus *status);
    // True when the infos hold the sub-title to show.
    virtual bool checkInformationSettings(SettingsSheetCheckInfos *infos);

private:
    const QString mUuid;
    QString mSheetSubTitle;
    QString mSheetTitle;
    const QFont mBaseFont;
};
