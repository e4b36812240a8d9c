#pragma once

#include "src/sitelune_global.h"

#include "MObject/MObject.h"

// Vertical alignment of a component inside its bloc.
class SITELUNE_EXPORT ComponentVerticalAlign : public MObject
{
    Q_OBJECT
public:
    enum Align { Top = 0, Middle = 1, Bottom = 2, FullHeight = 3 };

    explicit ComponentVerticalAlign(QObject *parent = nullptr);

    void sync(MObjectContext *context) override;
    bool copyDirect(const MObject *other) override;

    // The class of the component's bloc; none for the top.
    QString cssClass() const;

    int align() const { return mAlign; }
    int *alignPointer() { return &mAlign; }
    void setAlign(int align) { mAlign = align; }

private:
    int mAlign = Top;
};
