#pragma once

// A combo box item chosen as a user does: the list opened, the item reached with the keys and
// taken with Return, so that activated() follows also for the item already shown.

#include <QAbstractItemView>
#include <QComboBox>
#include <QtTest>

inline void chooseInCombo(QComboBox *combo, int index)
{
    QVERIFY(combo->isVisible());
    combo->showPopup();
    QAbstractItemView *list = combo->view();
    QTRY_VERIFY(list->isVisible());
    QTest::keyClick(list, Qt::Key_Home);
    for (int i = 0; i < index; ++i)
        QTest::keyClick(list, Qt::Key_Down);
    QCOMPARE(list->currentIndex().row(), index);
    QTest::keyClick(list, Qt::Key_Return);
    QTRY_VERIFY(!list->isVisible());
}
