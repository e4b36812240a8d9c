#pragma once

#include "src/sitelune_global.h"

#include "FormularyObject.h"
#include "src/FrameCentralizedComponentExplorer/Common/CommonEditionWidget.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPointer>

class ButtonDragItem;
class FormCommonObjectItem;

// The form editor's body: the fields of a working copy of the form, one add button per field
// kind, and the reCAPTCHA keys. The form itself is written only on OK.
class SITELUNE_EXPORT FormularyEditionWidget : public CommonEditionWidget
{
    Q_OBJECT
public:
    FormularyEditionWidget(QWidget *parent, FormularyObject *form);

    [[nodiscard]] bool saveItems() override;
    bool hasChanges() override;
    QSplitter *mainSplitter() override;
    void loadItems();
    // Takes the prototype's XML; the prototype stays the caller's.
    ButtonDragItem *addItemButton(const QString &text, const QString &iconPath, FormCommonObjectItem *prototype);

    QList<QWidget *> addButtons() const { return mAddButtons; }
    QGroupBox *recaptchaBox() const { return mRecaptchaBox; }
    QLineEdit *publicKeyEdit() const { return mPublicKey; }
    QLineEdit *secretKeyEdit() const { return mSecretKey; }
    const FormularyObject &workingCopy() const { return mWorkingCopy; }

private:
    void buildRecaptchaBox(QLayout *layout);
    // False when a row cannot be written.
    bool fillWorkingCopy();

    FormularyObject mWorkingCopy;
    FormularyObject *mForm;
    QPointer<QHBoxLayout> mButtonsRow;
    QPointer<QSplitter> mSplitter;
    QPointer<QGroupBox> mRecaptchaBox;
    QPointer<QLineEdit> mPublicKey;
    QPointer<QLineEdit> mSecretKey;
};
