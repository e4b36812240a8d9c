#pragma once

#include "src/sitelune_global.h"

#include "src/FrameProjectManager/SLDialog.h"
#include "WebFont.h"

class CustomMenu;
class GFontInfos;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

// Adds a family of the web-font catalogue to the project, or changes one, on a copy of the
// font. The typed name is checked against the catalogue while typing; the verdict is advice
// only, any non-empty name is accepted but one that a font family declaration cannot hold,
// which is refused with a sentence. The caller reads editedFont() after an accepted run. A font
// of the project left as shown keeps what it holds: its name's spelling, its variants and
// subsets.
class SITELUNE_EXPORT WebFontEditorWidget : public SLDialog
{
    Q_OBJECT
public:
    WebFontEditorWidget(QWidget *parent, WebFont *font, bool adding);

    WebFont *editedFont() { return &mEditedFont; }

    // The description of the catalogue's web site, with a link to it, as rich text.
    static QString webFontSiteDescription();
    // Why a typed name is refused: it holds a character that ends a declaration.
    static QString unsafeNameMessage();

public slots:
    void refreshLabel();
    void onSubsetsClicked();
    void updateStyle();
    void accept() override;

private:
    void fillSubsetMenu(const QString &family);
    QStringList checkedSubsets() const;

    WebFont mEditedFont;
    bool mAdding = false;
    // What the name field and the subset menu showed first.
    QString mShownName;
    QStringList mShownSubsets;
    QStringList mOtherNames;
    GFontInfos *mCatalogue = nullptr;
    CustomMenu *mSubsetMenu = nullptr;
    // The family whose subsets the menu offers.
    QString mMenuFamily;
    QLineEdit *mName = nullptr;
    QToolButton *mSubsets = nullptr;
    QLabel *mIcon = nullptr;
    QLabel *mStatus = nullptr;
    QPushButton *mOk = nullptr;
};
