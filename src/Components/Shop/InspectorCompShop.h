#pragma once

#include "src/sitelune_global.h"

#include "src/FramePageEditor/BSLayoutDesigner/ItemComponent.h"
#include "src/FramePageEditor/Inspector/InspectorComponent.h"

#include <QVariant>

class ComboBox;
class FTPSettings;
class HtmlEditionControl;
class Label;
class LineEdit;
class QTimer;
class WidgetDisplayResult;

// The shop inspector: the kind of shop; for the marketplace shop the shop path, checked over
// FTP one second after the last keystroke; for an Ecwid shop its code and URL cleaning.
// The last check is shared by every shop inspector while the program runs, so that showing
// the inspector again does not ask the server again.
class SITELUNE_EXPORT InspectorCompShop : public InspectorComponent
{
    Q_OBJECT
public:
    // What a shop-path check found.
    enum CheckState { WrongPath = 0, PathOk = 1, SettingsEmpty = 2, ConnectionDown = 3 };
    // The worker's answer when it could not reach or log in to the server.
    static constexpr int ConnectionDownResult = 7;

    explicit InspectorCompShop(QWidget *parent = nullptr);

    // Whether the last check is to be trusted; the page editor clears it when it comes back
    // on top, so that the path is checked again the next time it is needed.
    static bool isShopUrlChecked();
    static void setShopUrlChecked(bool checked);
    static void resetShopUrlCheck();

    // Reads the shop's marker file over FTP: its bytes, ConnectionDownResult when the server
    // cannot be reached or refuses the login, or the error text when the file cannot be read.
    static QVariant readShopMarker(const FTPSettings &settings, const QString &shopPath);
    // The state of a worker's answer (-1 for settings that cannot be used).
    static int stateOf(const QVariant &result);
    static QString messageOf(int state);
    // Shown when the shop path field refuses a text.
    static QString pathRefusedMessage();

    bool isLastCheckedPath() const;
    QString checkMessage() const;
    int checkState() const { return mShownState; }
    LineEdit *shopPathEdit() const { return mShopPath; }
    ComboBox *typeCombo() const { return mType; }
    WidgetDisplayResult *checkResult() const { return mResult; }
    bool isChecking() const { return mChecking; }

protected:
    void enterDatas() override;

protected slots:
    void onShopPathChange(const QString &path);
    // False when the path typed could not be saved: the field shows the one the project kept.
    bool onShopPathSave();
    void checkShopURL();
    // fromMemory: show the remembered result of this path without a new request.
    void shopURLChecked(const QVariant &result, bool fromMemory);
    void shopURLChecked(const QVariant &result);
    void refreshWarning(bool visible);
    void onTypeShopChange();

signals:
    void checkFinished();

private:
    void showPathRefused();
    void refreshInfo();
    int currentType() const;

    ComboBox *mType = nullptr;
    Label *mInfo = nullptr;
    LineEdit *mShopPath = nullptr;
    WidgetDisplayResult *mResult = nullptr;
    WidgetDisplayResult *mPublishHint = nullptr;
    HtmlEditionControl *mHtml = nullptr;
    Label *mRewritingInfo = nullptr;
    ComboBox *mUrlCleaning = nullptr;
    Label *mHtaccessWarning = nullptr;
    QTimer *mTimer = nullptr;
    // The path the running check asks about.
    QString mCheckedPath;
    bool mChecking = false;
    int mShownState = -1;
    QString mShownMessage;
};
