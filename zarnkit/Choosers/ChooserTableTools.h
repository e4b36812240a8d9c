#pragma once

#include "widgetry/Widgets/LineEdit/SearchLineEdit.h"

#include <QCheckBox>
#include <QString>
#include <QStringList>
#include <QTableWidget>
#include <QVBoxLayout>

#include <functional>

// What the chooser tables and dialogs share: the table's look, appending a row, and the codes
// a search leaves.
class ChooserTableTools
{
public:
    using CodeMatcher = std::function<bool(const QString &code)>;
    using ItemFactory = std::function<QTableWidgetItem *()>;

    static void initTableWidget(QTableWidget *table);
    static void clearAllRows(QTableWidget *table);
    // Appends a row of new items (no flags when disabled) and returns its index.
    static int addRow(QTableWidget *table, const QStringList &headers, bool enabled,
                      const ItemFactory &newItem);
    static QString isoCode(const QTableWidget *table, int row);
    static QString currentCode(const QTableWidget *table);

    // The codes of the short list (or all) that match; with nothing found among the short list
    // for a search, the matches of all codes, and fromAll is set when there are some.
    static QStringList codesToShow(const QStringList &shortList, const QStringList &allCodes,
                                   bool showAll, bool searching, const CodeMatcher &match,
                                   bool *fromAll);
    // Fills the table with the codes (rows of excluded codes are disabled), then sorts it once.
    // Lays out a chooser dialog: the search field, the "see all" box and the table, wired to the
    // dialog's slots. The caller adds its buttons to the returned layout.
    template<typename Dialog>
    static QVBoxLayout *buildLayout(Dialog *dialog, QTableWidget *table, const QString &showAllText,
                                    SearchLineEdit *&search, QCheckBox *&showAll,
                                    void (Dialog::*onSearch)(const QString &),
                                    void (Dialog::*onShowAll)(bool),
                                    void (Dialog::*onDoubleClick)(QTableWidgetItem *))
    {
        auto *layout = new QVBoxLayout(dialog);
        search = new SearchLineEdit(dialog);
        search->setMaximumWidth(250);
        QObject::connect(search, &SearchLineEdit::textChanged, dialog, onSearch);
        layout->addWidget(search);

        showAll = new QCheckBox(showAllText, dialog);
        QObject::connect(showAll, &QCheckBox::toggled, dialog, onShowAll);
        layout->addWidget(showAll);

        QObject::connect(table, &QTableWidget::itemDoubleClicked, dialog, onDoubleClick);
        layout->addWidget(table);
        return layout;
    }

    static void fillTable(QTableWidget *table, const QStringList &codes,
                          const QStringList &excluded,
                          const std::function<void(const QString &code, bool enabled)> &addLine);
};
