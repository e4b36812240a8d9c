#pragma once

#include "widgetry/widgetry_global.h"

#include "PrivateLineEditSearch.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>

class QTimer;

// Search box whose textChanged() comes once the user pauses typing.
class WIDGETRY_EXPORT SearchLineEdit : public QWidget
{
    Q_OBJECT
public:
    explicit SearchLineEdit(QWidget *parent = nullptr);

    void setText(const QString &text);
    QString text() const;
    void setPlaceholderText(const QString &text);
    void setSearchHeight(int height);
    QPointer<PrivateLineEditSearch> lineEdit() const;

    // Lower-cased words without accents and punctuation, duplicates removed, in no set order.
    static QStringList basicSplitWords(const QString &text);

signals:
    void textChanged(const QString &text);

public slots:
    void clearWithoutSignal();
    void applySearch();
    void onSearchChange(const QString &text);

private:
    QPointer<PrivateLineEditSearch> mLineEdit;
    QTimer *mTimer = nullptr;
    bool mMuted = false;
};
