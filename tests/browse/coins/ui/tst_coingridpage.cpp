/*
 * Drives a shown TCoinGridPage with simulated mouse and key events over a five-coin collection. It
 * checks what the page leaves in the shared tMainState: the current list and its order, the sort
 * keys, the grid row, the view flags and the modified flag. Before each test, init builds a fresh
 * state with the valuation installed; each test then calls Open to build, show and prepare the
 * page, and cleanup destroys the page before the state it was built from. The helpers turn a
 * column or row into the centre point of its header section or cell, so clicks land where a user's
 * would. Two members count the page's signals: editor fills, and the filled flag of each page
 * preparation.
 */
#include <QtTest>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>

#include "browse/coins/coingridcells.h"
#include "browse/coins/ui/coingrideditboxes.h"
#include "browse/coins/ui/coingridpage.h"
#include "browse/coins/ui/coingridview.h"
#include "support/coinfixture.h"

class tst_CoinGridPage : public QObject {
    Q_OBJECT

    std::unique_ptr<tMainState> s;
    // Built from *s in Open; cleanup resets it before s, so the page never outlives the state it
    // was constructed from.
    std::unique_ptr<TCoinGridPage> page;
    // Reset and installed into each new state in init, so no prices carry over from an earlier
    // test.
    tCoinPrices valuation;
    // Counts FillCoinEditor signals; tests zero it after Open so that only their own selections
    // count.
    int editorFills = 0;
    QList<bool> prepared;  // CoinsPagePrepared calls

    // The window is exposed and active before any click, so that events and focus changes reach
    // it. PrepCoinsPage runs only after both signals are connected, so the first preparation is
    // already recorded in prepared.
    void Open(QSize size = QSize(1200, 800))
    {
        page = std::make_unique<TCoinGridPage>(*s);
        QObject::connect(page.get(), &TCoinGridPage::CoinsPagePrepared, page.get(), [this](bool filled) { prepared << filled; });
        // This connection has no context object, so it lives with the state's events; since init
        // makes a new state for every test, connections from earlier tests do not add up.
        QObject::connect(s->Events.get(), &tStateEvents::FillCoinEditor, [this] { ++editorFills; });
        page->resize(size);
        page->show();
        QVERIFY(QTest::qWaitForWindowExposed(page.get()));
        page->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(page.get()));
        page->PrepCoinsPage();
    }

    QHeaderView *Header() const { return page->CoinGrid->horizontalHeader(); }
    void ClickHeader(int column)
    {
        QHeaderView *h = Header();
        // Takes the middle of the section as it sits in the header's viewport now, so moved or
        // scrolled sections are still hit; a section at 80 pixels with width 60 is clicked at x
        // 110.
        const QPoint at(h->sectionViewportPosition(column) + h->sectionSize(column) / 2, h->height() / 2);
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, at);
    }
    QPoint RowPoint(int row, int column = ColComment) const
    {
        // Centre of the cell's visual rectangle; the row has to lie within the viewport for a
        // click there to land on it.
        return page->CoinGrid->visualRect(page->CoinGrid->model()->index(row, column)).center();
    }
    void ClickRow(int row, Qt::KeyboardModifiers mods = {})
    {
        QTest::mouseClick(page->CoinGrid->viewport(), Qt::LeftButton, mods, RowPoint(row));
    }
    // Year and mint of each entry in CurrCoinList order, separated by spaces, e.g. "1950S 1909P";
    // the tests read the list order from it.
    QString Years() const
    {
        QStringList out;
        for (const tCoinInfo *c : s->CurrCoinList)
            out << QString::number(c->Year) + c->Mint;
        return out.join(QLatin1Char(' '));
    }

private Q_SLOTS:
    // A fixed default locale keeps numbers formatted through QLocale, such as the totals, the same
    // on every machine.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    // Insertion order is the order the page shows before any sort, as the first check of the sort
    // test reads. Buy price is the year less 1900 (1931 gives 31), so a price sort agrees with a
    // year sort; the 1931S entry has an empty grader.
    void init()
    {
        s = NewCoinState();
        valuation = {};
        valuation.Install(*s);
        editorFills = 0;
        prepared.clear();
        const struct {
            int year;
            const char *mint;
            int have, need;
            const char *gradedBy;
        } coins[] = {{1950, "S", 1, 0, "NGC"}, {1909, "P", 2, 0, "PCGS"}, {1950, "D", 0, 1, "Dealer"},
                     {1931, "S", 1, 0, ""},    {1909, "S", 0, 2, "ICG"}};
        for (const auto &c : coins)
            AddCoin(*s, {.Year = c.year,
                         .Mint = QLatin1String(c.mint),
                         .Have = c.have,
                         .Need = c.need,
                         .Gradedby = QLatin1String(c.gradedBy),
                         .Stored = QStringLiteral("Album"),
                         .BuyPrice = M(c.year - 1900),
                         .Notes = QStringLiteral("notes %1").arg(c.year)});
    }
    void cleanup()
    {
        page.reset();
        s.reset();
    }

    void headerClicksSortAndRefineWithinTheWindow()
    {
        Open();
        QCOMPARE(Years(), QStringLiteral("1950S 1909P 1950D 1931S 1909S"));
        ClickHeader(ColYear);
        QCOMPARE(Years(), QStringLiteral("1909P 1909S 1931S 1950S 1950D"));
        // A second click within the refine window keeps Year as first key and adds Mint as second;
        // the key list has three slots, unused ones NoSortKey. After the year click, ties kept
        // their earlier order (1950S before 1950D); Mint now breaks them, D before S, and its
        // caption gains a second-key mark.
        ClickHeader(ColMint);
        QCOMPARE(QList<int>(s->CoinSortOrder.begin(), s->CoinSortOrder.end()),
                 (QList<int>{ColYear, ColMint, NoSortKey}));
        QCOMPARE(Years(), QStringLiteral("1909P 1909S 1931S 1950D 1950S"));
        QCOMPARE(page->CoinGrid->model()->headerData(ColMint, Qt::Horizontal).toString(), QStringLiteral("Mint\u2777"));

        // Once the window has lapsed a click starts a new sort.
        for (int i = 0; i < SortRefineTicks; ++i)
            page->HousekeepingTick();
        // Price is now the only key. Both 1950 entries cost 50, so that tie keeps the previous
        // order and the list reads as before.
        ClickHeader(ColPrice);
        QCOMPARE(QList<int>(s->CoinSortOrder.begin(), s->CoinSortOrder.end()),
                 (QList<int>{ColPrice, NoSortKey, NoSortKey}));
        QCOMPARE(Years(), QStringLiteral("1909P 1909S 1931S 1950D 1950S"));
    }

    void headerClickKeepsTheCurrentEntryCurrent()
    {
        Open();
        ClickRow(3);  // 1931S
        tCoinInfo *current = s->CurrCoinList[3];
        // Row 3 is 1931S. The year sort moves it to row 2, and the grid row and the grid's current
        // index follow it, with the current column set to the clicked one.
        ClickHeader(ColYear);
        QCOMPARE(s->CurrCoinList[s->CoinGridRow], current);
        QCOMPARE(page->CoinGrid->currentIndex().row(), s->CoinGridRow);
        QCOMPARE(page->CoinGrid->currentIndex().column(), int(ColYear));
    }

    void selectingSeveralRowsShowsTheTotals()
    {
        Open();
        // The window's thumbnail panel gives way to the totals.
        auto *thumbnails = new QWidget(page.get());
        // Whatever widget is set as ThumbnailPanel is hidden while the totals show, which makes
        // the swap observable.
        page->ThumbnailPanel = thumbnails;
        ClickRow(1);
        QVERIFY(!page->SumPanel->isVisible());
        QVERIFY(!thumbnails->isHidden());
        // Ctrl adds row 3 (1931S, have 1) to row 1 (1909P, have 2): two rows selected, have 3.
        ClickRow(3, Qt::ControlModifier);
        QVERIFY(page->SumPanel->isVisible());
        QVERIFY(thumbnails->isHidden());
        QCOMPARE(page->SelectedSumLabel->text(), QStringLiteral("Selected: 2"));
        QCOMPARE(page->HaveSumLabel->text(), QStringLiteral("Have: 3"));
        QCOMPARE(page->PriceSumLabel->text(), QStringLiteral("Price: 49.00"));

        // The marked row that is not current is painted yellow.
        const QImage shot = page->CoinGrid->viewport()->grab().toImage();
        const QPoint marked = RowPoint(1, ColBin);
        QCOMPARE(shot.pixelColor(marked), QColor(0xFF, 0xFF, 0x00));
        const QPoint other = RowPoint(2, ColBin);
        QVERIFY(shot.pixelColor(other) != QColor(0xFF, 0xFF, 0x00));

        // Shift extends from row 3 to row 0, selecting rows 0 to 3.
        ClickRow(0, Qt::ShiftModifier);
        QCOMPARE(page->SelectedSumLabel->text(), QStringLiteral("Selected: 4"));
        // A plain click leaves a single row selected, and the totals give way again.
        ClickRow(4);
        QVERIFY(!page->SumPanel->isVisible());
    }

    void aRowChangeFillsTheEditor()
    {
        Open();
        editorFills = 0;
        // One click fills the editor once and remembers the entry's item number.
        ClickRow(1);
        QCOMPARE(editorFills, 1);
        QCOMPARE(s->LastItemNumberAccessed, s->CurrCoinList[1]->Inventory);
        // Moving with Down fills the editor again without marking the collection modified.
        QTest::keyClick(page->CoinGrid, Qt::Key_Down);
        QCOMPARE(editorFills, 2);
        QCOMPARE(s->CoinGridRow, 2);
        QVERIFY(!s->DataModified);
    }

    void viewBoxesFilterTheList()
    {
        Open();
        // Unchecking Have hides the three entries with a have count (1950S, 1909P, 1931S), leaving
        // 2 and a notice of 3 hidden.
        page->ViewHaveCheckBox->setChecked(false);
        QVERIFY(!s->ViewHave);
        QCOMPARE(s->CurrCoinList.size(), 2u);
        QCOMPARE(page->View2Label->text(), QStringLiteral("3 items hidden."));
        QVERIFY(page->View2Label->isVisible());
        // Every entry has a have or a need count, so with both boxes off nothing is left and the
        // grid gives way to the warning panel.
        page->ViewNeedCheckBox->setChecked(false);
        QVERIFY(!page->CoinGrid->isVisible());
        QVERIFY(page->WarningPanelCoins->isVisible());
        // One line per line of the notice.
        QVERIFY(page->WarningLabelCoins->text().startsWith(QLatin1String("There are 5 entries in the folder\n\"")));
        QVERIFY(!page->WarningLabelCoins->text().contains(QLatin1Char('\r')));
        // The editor is told that no entry is current, and the page that
        // the list is empty.
        QCOMPARE(s->CoinGridRow, -1);
        QVERIFY(editorFills > 0);
        QCOMPARE(prepared.last(), false);
        // With Have back on, the three owned entries show and the preparation reports a filled
        // list.
        page->ViewHaveCheckBox->setChecked(true);
        QVERIFY(page->CoinGrid->isVisible());
        QCOMPARE(page->CoinGrid->model()->rowCount(), 3);
        QCOMPARE(prepared.last(), true);
        // Flags switched on elsewhere show in the boxes at the next refill.
        s->ViewNeed = true;
        page->PrepCoinsPage();
        QVERIFY(page->ViewNeedCheckBox->isChecked());
        QVERIFY(!page->View2Label->isVisible());
    }

    void columnLayoutFollowsTheHeader()
    {
        Open();
        int captions = 0;
        QObject::connect(s->Events.get(), &tStateEvents::SetMainCaption, [&] { ++captions; });
        // moveSection fires the header's move signal just as a drag does; the page marks the
        // collection modified and refreshes the caption once.
        Header()->moveSection(Header()->visualIndex(ColComment), 0);  // as a drag does
        QVERIFY(s->DataModified);
        QCOMPARE(captions, 1);
        // The packed layout lists pairs of column number and width in visual order, so the moved
        // comment column's pair now comes first.
        QVERIFY(page->PackColumnData().startsWith(QLatin1String("16,200,0,80,")));
        Header()->resizeSection(ColYear, 55);
        // Resizing changes only that column's pair.
        QVERIFY(page->PackColumnData().contains(QLatin1String(",2,55,")));

        s->DataModified = false;
        // Unpacking puts the listed columns first, column 5 at 90 pixels and then column 4, and
        // applying the same layout, even twice, leaves the collection unmodified.
        page->UnpackColumnData(QStringLiteral("5,90,4,60"));
        page->UnpackColumnData(QStringLiteral("5,90,4,60"));
        QVERIFY(!s->DataModified);
        QCOMPARE(Header()->logicalIndex(0), int(ColGM));
        QCOMPARE(Header()->logicalIndex(1), int(ColVariety));
        QCOMPARE(Header()->sectionSize(ColGM), 90);

        // A user-defined text field adds a column after the built-in ones; rebuilding the columns
        // appends it at logical and visual index 24, with the field's name as caption.
        AddField(*s, UDFTextBox, QStringLiteral("Pedigree"));
        page->SetupCoinGridCols();
        QCOMPARE(Header()->count(), 25);
        QCOMPARE(Header()->visualIndex(24), 24);
        QCOMPARE(page->CoinGrid->model()->headerData(24, Qt::Horizontal).toString(), QStringLiteral("Pedigree"));

        // Reset restores the natural order and the default widths (140 for Variety, 100 for the
        // user field) and, unlike unpacking, marks the collection modified.
        page->ResetColumnsButtonBtnClick();
        QVERIFY(s->DataModified);
        QCOMPARE(Header()->logicalIndex(0), 0);
        QCOMPARE(Header()->sectionSize(ColVariety), 140);
        QCOMPARE(Header()->sectionSize(24), 100);
    }

    void listMemosLimitLinesAndFillTheBoxes()
    {
        Open();
        TListMemo *memo = page->GradedByMemo;
        // The first line already holds ten characters, the graded-by memo's line limit, followed
        // by an empty line and a blank one.
        memo->setPlainText(QStringLiteral("ABCDEFGHIJ\n\n  \nSecond"));
        memo->setFocus(Qt::TabFocusReason);
        QTextCursor c = memo->textCursor();
        c.movePosition(QTextCursor::Start);
        c.movePosition(QTextCursor::EndOfBlock);
        memo->setTextCursor(c);
        // Typing at the end of the full first line is refused.
        QTest::keyClicks(memo, QStringLiteral("K"));
        QCOMPARE(memo->toPlainText().section(QLatin1Char('\n'), 0, 0), QStringLiteral("ABCDEFGHIJ"));
        c.movePosition(QTextCursor::NextBlock);
        memo->setTextCursor(c);
        // Backspace at the start of the empty second line leaves the text unchanged.
        QTest::keyClick(memo, Qt::Key_Backspace);
        QCOMPARE(memo->toPlainText(), QStringLiteral("ABCDEFGHIJ\n\n  \nSecond"));
        int listChanges = 0;
        QObject::connect(page.get(), &TCoinGridPage::PickListsChanged, page.get(), [&] { ++listChanges; });
        // Leaving the memo drops the empty and blank lines, marks the collection modified and
        // emits PickListsChanged once; focus moving in and out again without an edit emits nothing
        // more.
        page->CoinGrid->setFocus(Qt::TabFocusReason);
        QCOMPARE(memo->toPlainText(), QStringLiteral("ABCDEFGHIJ\nSecond"));
        // The lines are the collection's suggestions from now on.
        QCOMPARE(s->GradedByBoxItems, (QStringList{QStringLiteral("ABCDEFGHIJ"), QStringLiteral("Second")}));
        QVERIFY(s->DataModified);
        QCOMPARE(listChanges, 1);
        memo->setFocus(Qt::TabFocusReason);
        page->CoinGrid->setFocus(Qt::TabFocusReason);
        QCOMPARE(listChanges, 1);

        // The stored-in memo takes 30 characters a line.
        TListMemo *stored = page->StoredInMemo;
        stored->setPlainText(QString());
        stored->setFocus(Qt::TabFocusReason);
        // 35 characters are typed and 30 are kept.
        QTest::keyClicks(stored, QString(35, QLatin1Char('x')));
        QCOMPARE(stored->toPlainText().size(), 30);
    }

    // An edit re-sorts the list and selects its entry again: the columns
    // stay where they were scrolled. A newly selected series starts at its
    // first row.
    void selectingKeepsTheColumnsScrolled()
    {
        // A narrow window makes the columns need a horizontal scroll bar; processEvents lets the
        // layout set its range before it is checked.
        Open(QSize(700, 500));
        QCoreApplication::processEvents();
        QScrollBar *across = page->CoinGrid->horizontalScrollBar();
        QVERIFY(across->maximum() > 0);
        page->SelectCoin(s->CurrCoinList[3]);
        across->setValue(across->maximum());
        // Sorting and then selecting another entry, as an edit does, leaves the scroll position at
        // the far right.
        page->SortFolderCoins();
        page->SelectCoin(s->CurrCoinList[1]);
        QCOMPARE(across->value(), across->maximum());

        editorFills = 0;
        // Moving to row 0 fills the editor once; calling it again while row 0 is already current
        // fills nothing.
        page->ToFirstRow();
        QCOMPARE(s->CoinGridRow, 0);
        QCOMPARE(editorFills, 1);
        page->ToFirstRow();
        QCOMPARE(editorFills, 1);
    }

    void selectCoinScrollsTowardsTheMiddle()
    {
        // Sixty more entries make 65 in all, far more than the grid shows, so row 40 starts out of
        // view.
        for (int i = 0; i < 60; ++i)
            AddCoin(*s, {.Year = 2000 + i, .Have = 1});
        Open(QSize(1200, 700));
        tCoinInfo *target = s->CurrCoinList[40];
        QCoreApplication::processEvents();  // the page's layout settles
        editorFills = 0;
        page->SelectCoin(target);
        QCOMPARE(s->CoinGridRow, 40);
        QCOMPARE(editorFills, 1);
        const int visible = page->CoinGrid->VisibleRows();
        // After selecting row 40, the top row is what SelectCoinTopRow computes from the row and
        // the visible row count.
        QCOMPARE(page->CoinGrid->rowAt(0), SelectCoinTopRow(40, visible));
    }
};

QTEST_MAIN(tst_CoinGridPage)
#include "tst_coingridpage.moc"
