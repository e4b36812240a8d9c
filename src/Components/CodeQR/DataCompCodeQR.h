#pragma once

#include "src/sitelune_global.h"

#include "src/Elements/DataComponent.h"

// An empty shell of the QR-code component: it holds only the common component members and writes an empty
// component wrapper.
class SITELUNE_EXPORT DataCompCodeQR : public DataComponent
{
    Q_OBJECT
public:
    explicit DataCompCodeQR(QObject *parent = nullptr);

    QString displayName(int screen) const override;
};
