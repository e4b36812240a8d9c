#pragma once

#include "src/sitelune_global.h"

#include "ComboBox.h"

// The text-style combo of the rich-text tool bar. Besides its list it can show a name that is
// not in it (the "Styles" placeholder, a modified style marked with "*") until an item is
// chosen.
class SITELUNE_EXPORT ComboTextEditor : public ComboBox
{
    Q_OBJECT
public:
    explicit ComboTextEditor(QWidget *parent = nullptr);

    // The shown custom text, else the chosen item's text.
    QString currentStyleName() const;
    void showStyle(const QString &name);
    bool hasCustomText() const { return mCustomTextFlag; }

signals:
    void editActivated(const QString &text);

public slots:
    void onIndexChanged(int index);

protected:
    void keyReleaseEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    bool mCustomTextFlag = false;
    QString mCustomText;
};
