#pragma once

#include "zarnkit/zarnkit_global.h"

#include <QPointer>
#include <QWidget>

class QComboBox;
class QLabel;

// Chooses the interface language among the installed translations; the choice takes effect
// at the next start. Needs UserApplicationSettings::settings().
class ZARNKIT_EXPORT ApplicationLanguageWidget : public QWidget
{
    Q_OBJECT
public:
    explicit ApplicationLanguageWidget(QWidget *parent = nullptr);
    ~ApplicationLanguageWidget() override;

    // Stores the chosen language and writes the settings file; false, with the system's
    // reason in error, when the file is not written.
    [[nodiscard]] bool save(QString *error = nullptr);

protected slots:
    void showWarningAfterChange();

private:
    QPointer<QComboBox> mComboLanguage;
    QPointer<QLabel> mLabelWarning;
};
