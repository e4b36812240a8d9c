/*
 * Asks for a project name and a template, working on its own copy of the caller's record. The
 * constructor loads the phone frame, then lists the template folders and draws one composed
 * picture per tile; each tile keeps its folder name as item data. accept() reads that data back,
 * checks the name and copies the record to the caller, so cancelling changes nothing there.
 */
#include "TemplateExplorerDialog.h"

#include "ProjectInformation.h"
#include "platform/log/Log.h"
#include "src/Shell/AppBundledResourceMgr.h"
#include "widgetry/InputValidatorUtils.h"
#include "zarncommon/Files/FileUtils.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QRegExpValidator>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace {

// Tiles are drawn at three times the size the list shows them.
const int kDrawScale = 3;
// With the scale of 3 the canvas is 900 by 900, the desktop preview fits within 750 by 900 and the
// phone is 270 wide.
const QSize kCanvas(300 * kDrawScale, 300 * kDrawScale);
const QSize kDesktopBox(250 * kDrawScale, 300 * kDrawScale);
const int kPhoneWidth = 90 * kDrawScale;
// The screen of the phone frame picture, in its own pixels.
const QRect kPhoneScreen(57, 92, 288, 508);

} // namespace

// The private record has no parent here, so the destructor deletes it; the widgets belong to the
// dialog.
TemplateExplorerDialog::TemplateExplorerDialog(QWidget *parent, ProjectInformation *information,
                                               const QStringList &existingNames)
    : Dialog(parent, Qt::WindowFlags())
    , mInformation(new ProjectInformation)
    , mCallerInformation(information)
    , mExistingNames(existingNames)
    , mLabelMain(new QLabel(tr("Type name of your project"), this))
    , mEditName(new QLineEdit(this))
    , mLabel(new QLabel(tr("Choose a website template"), this))
    , mList(new QListWidget(this))
    , mButtonBox(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this))
{
    setObjectName(QStringLiteral("TemplateExplorerDialog"));
    // OK creates a project.
    setDecision(true);
    resize(774, 496);
    auto *layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    mLabelMain->setObjectName(QStringLiteral("label_main"));
    mLabelMain->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    mLabelMain->setWordWrap(true);
    layout->addWidget(mLabelMain);
    auto *row = new QHBoxLayout;
    row->setObjectName(QStringLiteral("horizontalLayout"));
    mEditName->setObjectName(QStringLiteral("edit_name"));
    row->addWidget(mEditName);
    row->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    layout->addLayout(row);
    mLabel->setObjectName(QStringLiteral("label"));
    mLabel->setWordWrap(true);
    layout->addWidget(mLabel);
    mList->setObjectName(QStringLiteral("list_templates"));
    layout->addWidget(mList);
    mButtonBox->setObjectName(QStringLiteral("buttonBox"));
    layout->addWidget(mButtonBox);
    connect(mButtonBox, &QDialogButtonBox::accepted, this, &TemplateExplorerDialog::accept);
    connect(mButtonBox, &QDialogButtonBox::rejected, this, &TemplateExplorerDialog::reject);

    enableAutoSaveGeometry(QString());
    setWindowTitle(tr("Create a new project"));
    if (information)
        mInformation->copyFrom(information);
    mEditName->setText(mInformation->name());
    // A read-only record keeps its name: the field is hidden, yet accept() still reads and checks
    // its text.
    if (mInformation->isReadOnly()) {
        mEditName->setReadOnly(true);
        mLabelMain->hide();
        mEditName->hide();
    }
    // Must be loaded before initListView(), which draws the tiles with it; with a null frame the
    // tiles show no phone.
    mPhoneFrame = QPixmap(QStringLiteral(":/TemplateExplorer/mobile_xprs.png"));
    mEditName->setValidator(new QRegExpValidator(QRegExp(FileUtils::regExpFilename(), Qt::CaseSensitive), this));
    mEditName->setFocus();
    initListView(mList);
    connect(mList, &QListWidget::itemDoubleClicked, this, &TemplateExplorerDialog::onItemDoubleClicked);
    setMinimumSize(900, 680);
    resize(1059, 851);
}

TemplateExplorerDialog::~TemplateExplorerDialog()
{
    delete mInformation;
}

// Fills the list once, at construction. The empty website comes first, so row 0 exists and can be
// selected even when the templates folder holds nothing.
void TemplateExplorerDialog::initListView(QListWidget *list)
{
    list->setViewMode(QListView::IconMode);
    list->setMovement(QListView::Static);
    list->setFlow(QListView::LeftToRight);
    list->setResizeMode(QListView::Adjust);
    list->setSpacing(10);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setIconSize(QSize(260, 260));

    createTemplateItem(list, QString());
    const QString folder = AppBundledResourceMgr::instance()->path(AppBundledResourceMgr::ProjectTemplates);
    const QStringList templates = QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Unsorted);
    for (const QString &name : templates) {
        // Joined without a separator, so the templates path has to end with "/".
        const QString path = folder + name;
        if (FileUtils::directoryIsEmpty(path)) {
            // Shown or not, an empty folder offers no template: one left in place is skipped alike.
            (void)FileUtils::old::removeDirectory(path, true, nullptr, 1);
            SLLOG(LogProgrammingError) << QStringLiteral("removed empty folder ") + path;
            continue;
        }
        createTemplateItem(list, name);
    }
    list->setCurrentRow(0);
}

void TemplateExplorerDialog::createTemplateItem(QListWidget *list, const QString &templateName)
{
    auto *item = new QListWidgetItem(list);
    const QString folder = AppBundledResourceMgr::instance()->path(AppBundledResourceMgr::ProjectTemplates);
    item->setIcon(QIcon(templatePicture(folder, templateName, mPhoneFrame)));
    // The untranslated folder name is what accept() stores; the visible text may be the translated
    // "Empty website", which names no folder.
    item->setData(Qt::UserRole, templateName);
    item->setText(templateName.isEmpty() ? tr("Empty website") : templateName);
}

QPixmap TemplateExplorerDialog::templatePicture(const QString &templatesFolder, const QString &templateName,
                                                const QPixmap &phoneFrame)
{
    // A template "shop" is drawn from "shop/screen.jpg" and "shop/screen_xs.jpg", the empty
    // website from "empty_screen.jpg" and "empty_screen_xs.jpg" at the top of the templates
    // folder.
    const QString base = templateName.isEmpty() ? templatesFolder + QStringLiteral("empty_screen")
                                                : templatesFolder + templateName + QStringLiteral("/screen");
    QPixmap canvas(kCanvas);
    canvas.fill(Qt::white);
    QPainter painter(&canvas);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);

    const QPixmap desktop(base + QStringLiteral(".jpg"));
    if (!desktop.isNull()) {
        // The preview is fitted whole, never cropped: one of 1500 by 1000 becomes 750 by 500 and
        // lands at (75, 200) on the canvas. A missing picture leaves the white ground.
        QRect target(QPoint(0, 0), desktop.size().scaled(kDesktopBox, Qt::KeepAspectRatio));
        target.moveCenter(QRect(QPoint(0, 0), kCanvas).center());
        painter.drawPixmap(target, desktop);
    }

    // Without a phone preview or a frame the tile is complete with the desktop alone; this also
    // keeps a null frame's width of 0 out of the division below.
    const QPixmap phone(base + QStringLiteral("_xs.jpg"));
    if (phone.isNull() || phoneFrame.isNull())
        return canvas;
    const double ratio = double(kPhoneWidth) / phoneFrame.width();
    const QSize frameSize(qRound(phoneFrame.width() * ratio), qRound(phoneFrame.height() * ratio));
    // Set against the bottom right corner, and drawn over the desktop preview where the two meet.
    const QRect frame(QPoint(kCanvas.width() - frameSize.width(), kCanvas.height() - frameSize.height()), frameSize);
    painter.drawPixmap(frame, phoneFrame);

    const double f = double(frame.width()) / phoneFrame.width();
    // The screen area is given in the frame picture's pixels, so it shrinks with the frame and
    // then moves to the frame's corner. For a frame picture 405 wide the factor is 2/3: the area
    // becomes 192 by 339, at (38, 61) inside the frame.
    const QRect screen = QRect(qRound(kPhoneScreen.x() * f), qRound(kPhoneScreen.y() * f),
                               qRound(kPhoneScreen.width() * f), qRound(kPhoneScreen.height() * f))
                             .translated(frame.topLeft());
    // Kept at three times the area's width and drawn into it at reduced size. In the same example
    // the picture is made 576 wide, and what exceeds 1017 in height is cut off at the bottom, so
    // the top of the page shows.
    QPixmap shown = phone.scaledToWidth(screen.width() * kDrawScale, Qt::SmoothTransformation);
    if (shown.height() > screen.height() * kDrawScale)
        shown = shown.copy(0, 0, shown.width(), screen.height() * kDrawScale);
    painter.drawPixmap(screen, shown);
    painter.setOpacity(0.5);
    painter.setPen(Qt::lightGray);
    painter.drawRect(screen);
    return canvas;
}

void TemplateExplorerDialog::onItemDoubleClicked(QListWidgetItem *item)
{
    // The first click of the pair has made the item current, and accept() reads the current item.
    Q_UNUSED(item)
    accept();
}

void TemplateExplorerDialog::accept()
{
    const QListWidgetItem *current = mList->currentItem();
    // Written to the private copy before the checks: a refusal below leaves the caller's record
    // untouched, and the next OK sets it anew.
    mInformation->setTemplateName(current ? current->data(Qt::UserRole).toString() : QString());
    if (!InputValidatorUtils::validateNoEmpty(mEditName, QString()))
        return;
    // Case does not count: "Shop" is refused when "shop" exists.
    if (!InputValidatorUtils::validateNoExists(mEditName, mExistingNames, Qt::CaseInsensitive, QString()))
        return;
    if (mCallerInformation) {
        mInformation->setName(mEditName->text().simplified());
        mCallerInformation->copyFrom(mInformation);
    }
    Dialog::accept();
}
