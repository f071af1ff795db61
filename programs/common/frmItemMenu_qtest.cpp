// The item picker: which options the installation's items enable, how a
// pick reaches the combo box, and the ways the window closes.
#include <QComboBox>
#include <QRadioButton>
#include <QTimer>
#include <QtTest>
#include <functional>

#include "frmItemMenu.h"
#include "item_list.h"

namespace ambrix {
namespace {

void InstallItems(std::vector<int> numbers) {
    ItemNos() = ItemNoList();
    ItemNos().count = static_cast<int>(numbers.size());
    ItemNos().numbers = std::move(numbers);
}

QComboBox* ComboOf(ItemMenuSet set, QWidget* parent) {
    auto* box = new QComboBox(parent);
    for (const ItemMenuOption& o : ItemMenuOptions(set)) box->addItem(QString::fromUtf16(o.caption), o.itemNo);
    return box;
}

// Acts on the picker once it is shown.
void WhenShown(const std::function<void(frmItemMenu&)>& act) {
    QTimer::singleShot(0, [act] {
        auto* menu = qobject_cast<frmItemMenu*>(QApplication::activeModalWidget());
        QVERIFY(menu != nullptr);
        act(*menu);
    });
}

}  // namespace

class ItemMenuTest : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { ItemNos() = ItemNoList(); }

    void onlyTheInstalledItemsAreEnabled() {
        InstallItems({1, 12, 13, 1010});
        QWidget owner;
        QComboBox* box = ComboOf(ItemMenuSet::Editor, &owner);
        box->setCurrentIndex(0);
        QStringList enabled;
        WhenShown([&](frmItemMenu& shown) {
            for (int i = 0; i < shown.optionCount(); ++i)
                if (shown.optItemNo(i)->isEnabled()) enabled << shown.optItemNo(i)->text();
            QTest::mouseClick(shown.optItemNo(39), Qt::LeftButton);
        });
        frmItemMenu menu(ItemMenuSet::Editor, &owner);
        QCOMPARE(menu.optionCount(), 50);
        QCOMPARE(menu.optItemNo(27)->toolTip(), QStringLiteral("ItemNo = 131～139"));
        QCOMPARE(menu.optItemNo(39)->toolTip(), QStringLiteral("ItemNo = 1010"));
        QCOMPARE(menu.ItemMenuWindow(box, 0, 0), 39);
        QCOMPARE(enabled, QStringList({QStringLiteral("二酸化硫黄"), QStringLiteral("風速"), QStringLiteral("風向"),
                                       QStringLiteral("水位")}));
        QCOMPARE(box->currentIndex(), 39);
    }

    // The analysis set has no separate wind direction: item 12 enables its
    // joined option, and item 13 enables nothing.
    void theAnalysisSetJoinsWindSpeedAndDirection() {
        InstallItems({12, 13});
        QWidget owner;
        QComboBox* box = ComboOf(ItemMenuSet::Analysis, &owner);
        QStringList enabled;
        WhenShown([&](frmItemMenu& shown) {
            for (int i = 0; i < shown.optionCount(); ++i)
                if (shown.optItemNo(i)->isEnabled()) enabled << shown.optItemNo(i)->text();
            QVERIFY(shown.optItemNo(10)->toolTip().isEmpty());
            QTest::mouseClick(shown.optItemNo(10), Qt::LeftButton);
        });
        frmItemMenu menu(ItemMenuSet::Analysis, &owner);
        QCOMPARE(menu.optionCount(), 49);
        QCOMPARE(menu.ItemMenuWindow(box, 0, 0), 10);
        QCOMPARE(enabled, QStringList{QStringLiteral("風向・風速")});
    }

    // The right button closes without a choice: a combo box without a
    // current entry then takes entry 1.
    void theRightButtonClosesWithoutAChoice() {
        InstallItems({});
        QWidget owner;
        QComboBox* box = ComboOf(ItemMenuSet::Editor, &owner);
        box->setCurrentIndex(-1);
        WhenShown([](frmItemMenu& shown) { QTest::mouseClick(&shown, Qt::RightButton); });
        frmItemMenu menu(ItemMenuSet::Editor, &owner);
        QCOMPARE(menu.ItemMenuWindow(box, 0, 0), 1);
        QCOMPARE(box->currentIndex(), 1);

        box->setCurrentIndex(5);
        WhenShown([](frmItemMenu& shown) { QTest::mouseClick(shown.optItemNo(30), Qt::RightButton); });
        frmItemMenu again(ItemMenuSet::Editor, &owner);
        QCOMPARE(again.ItemMenuWindow(box, 0, 0), 5);
        QCOMPARE(box->currentIndex(), 5);
    }

    // The window opens on the current item: it alone is set and has the
    // keyboard, so Enter or Esc at once keeps it (in the analysis program
    // Esc closes the window without a choice).
    void theCurrentItemIsTheOnlyOneSetAndHasTheKeys_data() {
        QTest::addColumn<int>("set");
        QTest::addColumn<int>("key");

        QTest::newRow("editor, Esc") << int(ItemMenuSet::Editor) << int(Qt::Key_Escape);
        QTest::newRow("editor, Enter") << int(ItemMenuSet::Editor) << int(Qt::Key_Return);
        QTest::newRow("analysis, Esc") << int(ItemMenuSet::Analysis) << int(Qt::Key_Escape);
    }
    void theCurrentItemIsTheOnlyOneSetAndHasTheKeys() {
        QFETCH(int, set);
        QFETCH(int, key);
        const auto which = static_cast<ItemMenuSet>(set);
        InstallItems({1, 2, 4, 33});
        QWidget owner;
        QComboBox* box = ComboOf(which, &owner);
        box->setCurrentIndex(3);  // nitrogen dioxide
        QList<int> checked;
        QWidget* focused = nullptr;
        WhenShown([&](frmItemMenu& shown) {
            for (int i = 0; i < shown.optionCount(); ++i)
                if (shown.optItemNo(i)->isChecked()) checked << i;
            QVERIFY(QTest::qWaitForWindowActive(&shown));
            focused = QApplication::focusWidget();
            QTest::keyClick(focused != nullptr ? focused : &shown, static_cast<Qt::Key>(key));
        });
        frmItemMenu menu(which, &owner);
        QCOMPARE(menu.ItemMenuWindow(box, 0, 0), 3);
        QCOMPARE(checked, QList<int>{3});
        QCOMPARE(focused, static_cast<QWidget*>(menu.optItemNo(3)));
        QCOMPARE(box->currentIndex(), 3);
    }

    // In the editor Enter, Esc and Tab choose the option that has the keys:
    // Esc is no cancel there.
    void keysChooseTheFocusedOption_data() {
        QTest::addColumn<int>("key");
        QTest::newRow("Enter") << int(Qt::Key_Return);
        QTest::newRow("Esc") << int(Qt::Key_Escape);
        QTest::newRow("Tab") << int(Qt::Key_Tab);
    }
    void keysChooseTheFocusedOption() {
        QFETCH(int, key);
        InstallItems({1, 4});
        QWidget owner;
        QComboBox* box = ComboOf(ItemMenuSet::Editor, &owner);
        box->setCurrentIndex(0);
        WhenShown([key](frmItemMenu& shown) {
            QTest::keyClick(shown.optItemNo(3), static_cast<Qt::Key>(key));
        });
        frmItemMenu menu(ItemMenuSet::Editor, &owner);
        QCOMPARE(menu.ItemMenuWindow(box, 0, 0), 3);
        QCOMPARE(box->currentIndex(), 3);
    }

    // Moving over an option paints it red and the previous one back.
    void theOptionUnderTheMouseIsHighlighted() {
        InstallItems({1});
        frmItemMenu menu(ItemMenuSet::Editor);
        QMouseEvent first(QEvent::MouseMove, QPointF(2, 2), QPointF(2, 2), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(menu.optItemNo(2), &first);
        QCOMPARE(menu.highlightedIndex(), 2);
        QCOMPARE(menu.optItemNo(2)->palette().color(QPalette::WindowText), QColor(Qt::red));
        QMouseEvent over(QEvent::MouseMove, QPointF(2, 2), QPointF(2, 2), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(menu.optItemNo(7), &over);
        QCOMPARE(menu.highlightedIndex(), 7);
        QVERIFY(menu.optItemNo(2)->palette().color(QPalette::WindowText) != QColor(Qt::red));
    }
};

}  // namespace ambrix

QTEST_MAIN(ambrix::ItemMenuTest)
#include "frmItemMenu_qtest.moc"
