/*
 * Joins the search box to the result list, and takes the user to a place described by a start
 * context. Text from the box goes out as searchChanged and also sets the panel's look;
 * updateAfterSearch() later picks the result to select. setSearchState() leaves a context in
 * mContext, which the next updateAfterSearch() uses and clears. openStartContext() needs no panel
 * object: it works on the stack of frames.
 */
#include "SearchPanel.h"

#include "ResultWidget.h"
#include "SearchCriteria.h"
#include "SearchEdit.h"
#include "SearchGlobalHandler.h"
#include "src/FramePageEditor/FramePageEditor.h"
#include "src/FramePageEditor/PageEditorMainWindow.h"
#include "src/FramePageEditor/PagePanel/DockPagePanel.h"
#include "src/FramePageEditor/PagePanel/PagePanel.h"
#include "src/FrameProjectDesktop/FrameProjectDesktop.h"
#include "widgetry/Widgets/Frames/FrameDialogMgr.h"
#include "zarncommon/Drawing/DrawUtils.h"

#include <QStandardItemModel>
#include <QVBoxLayout>

namespace SiteSearch {

SearchPanel::SearchPanel(QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(mIdleMargins);
    layout->setSpacing(6);
    mLayout = layout;

    auto *edit = new SearchEdit(this);
    QFont font = edit->font();
    font.setPixelSize(13);
    edit->setFont(font);
    edit->setPlaceholderText(tr("Search in the website"));
    edit->setDelay(200);
    layout->addWidget(edit);
    mSearchEdit = edit;

    auto *results = new ResultWidget(this);
    layout->addWidget(results);
    mResultWidget = results;

    // Slots run in the order of connection, so listeners of the panel's own signal get the text
    // before the panel shows or hides its list.
    connect(edit, &SearchEdit::searchChanged, this, &SearchPanel::searchChanged);
    connect(edit, &SearchEdit::searchChanged, this, &SearchPanel::onSearchChanged);
    connect(edit, &SearchEdit::keyReturn, this, &SearchPanel::onKeyReturnPressed);
    connect(edit, &SearchEdit::key_Up, this, &SearchPanel::onKeyUpPressed);
    connect(edit, &SearchEdit::key_Down, this, &SearchPanel::onKeyDownPressed);
    connect(results, &ResultWidget::selectionChanged, this, &SearchPanel::resultSelectionChanged);
}

QStandardItemModel *SearchPanel::resultModel() const
{
    return mResultWidget->resultModel();
}

ResultWidget *SearchPanel::resultWidget() const
{
    return mResultWidget;
}

SearchEdit *SearchPanel::searchEdit() const
{
    return mSearchEdit;
}

void SearchPanel::setPanelMargin(int v)
{
    mIdleMargins = QMargins(v, v, v, 0);
    mSearchingMargins = QMargins(v, v, v, v);
    // The idle margins apply at once, the searching ones from the next change that leaves text in
    // the box.
    mLayout->setContentsMargins(mIdleMargins);
}

void SearchPanel::onSearchChanged(const QString &text)
{
    // Tests the raw text, not the parsed words: a single space already counts as searching.
    const bool searching = !text.isEmpty();
    mResultWidget->setVisible(searching);
    mLayout->setContentsMargins(searching ? mSearchingMargins : mIdleMargins);
    if (!searching) {
        DrawUtils::setWidgetColorBackground(this, Qt::transparent);
        return;
    }
    QColor background(0x34, 0x35, 0x36);
    background.setAlphaF(0.4);
    DrawUtils::setWidgetColorBackground(this, background);
}

void SearchPanel::onKeyDownPressed()
{
    mResultWidget->keyDown();
}

void SearchPanel::onKeyUpPressed()
{
    mResultWidget->keyUp();
}

void SearchPanel::onKeyReturnPressed()
{
    mResultWidget->selectFirstKey();
    SearchGlobalHandler *handler = SearchGlobalHandler::instance();
    // When the handler already reports focus in the results on a page matched by its content,
    // Return does not activate them again.
    if (!handler->mustMarkComponents())
        handler->activateResults();
}

void SearchPanel::select(const QString &key)
{
    mResultWidget->select(key);
}

void SearchPanel::setSearchState(const PageEditorStartContext &context)
{
    // Stored before the box changes, because updateAfterSearch() needs it when the search ends.
    mContext = context;
    // Emptied first, so that a text already in the box still starts a search.
    mSearchEdit->setText(QString());
    mSearchEdit->setText(context.searchText);
}

void SearchPanel::updateAfterSearch()
{
    mResultWidget->updateIndicator();
    // A context page without a result leaves nothing selected; the first result is taken only when
    // the context names no page.
    if (!mContext.pageKey.isEmpty())
        mResultWidget->select(mContext.pageKey);
    else
        mResultWidget->selectFirstKey();
    // Parsed before clear() wipes the text. Clearing makes the context count for one search;
    // without a new context the next one selects its first result.
    SearchCriteria criteria;
    criteria.parse(mContext.searchText);
    mContext.clear();
    // A show search of a start context is the program's own query, not words to show the user;
    // the element it found stays marked.
    if (criteria.mode == SearchCriteria::ShowSearch) {
        // This call starts no search, so the list, margins and background are reset by calling
        // onSearchChanged() directly.
        mSearchEdit->clearWithoutSearch();
        onSearchChanged(QString());
    }
}

void SearchPanel::openStartContext(const PageEditorStartContext &context)
{
    FrameDialogMgr *frames = FrameDialogMgr::instance();
    if (!frames)
        return;
    const bool inPage = context.kind == PageEditorStartContext::PageContent
                        || context.kind == PageEditorStartContext::Page;
    if (inPage) {
        if (auto *editor = qobject_cast<FramePageEditor *>(frames->currentFrame())) {
            PageEditorMainWindow *window = editor->editorWindow();
            DockPagePanel *dock = window ? window->dockPagePanel() : nullptr;
            if (PagePanel *panel = dock ? dock->pagePanel() : nullptr)
                panel->setSearchState(&context);
            // Returns even when the editor has no page panel to take the context; the frames then
            // stay as they are.
            return;
        }
    }
    FrameProjectDesktop *desktop = nullptr;
    // Closes frames from the top until the project desktop is the current one. With two frames
    // above it, two passes close them and the third finds the desktop. A frame that does not close
    // ends the loop with desktop still null, and nothing is opened.
    while (frames->count() > 0) {
        desktop = qobject_cast<FrameProjectDesktop *>(frames->currentFrame());
        if (desktop || !frames->closeInternalCurrentFrame())
            break;
    }
    if (!desktop)
        return;
    switch (context.kind) {
    case PageEditorStartContext::PageContent:
    case PageEditorStartContext::Page:
        desktop->launchPageEditor(&context);
        break;
    case PageEditorStartContext::ProjectSettings:
        desktop->openProjectProperties();
        break;
    case PageEditorStartContext::PublicationSettings:
        desktop->openPublicationSettings();
        break;
    case PageEditorStartContext::Album:
        desktop->openAlbum(context.elementKey);
        break;
    // For other kinds, bringing the desktop to the front is all that happens.
    default:
        break;
    }
}

} // namespace SiteSearch
