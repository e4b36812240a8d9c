#pragma once

#include "src/sitelune_global.h"

#include "src/common/BasicControls/ButtonSlrc.h"

// A background mode button that can be veiled while the selected backgrounds differ.
class SITELUNE_EXPORT BgModeButton : public ButtonSlrc
{
    Q_OBJECT
public:
    explicit BgModeButton(QWidget *parent = nullptr, const QString &text = QString(),
                          const QString &iconPath = QString());

    void setUndefined(bool undefined);
    bool isUndefined() const { return mUndefined; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool mUndefined = false;
};
