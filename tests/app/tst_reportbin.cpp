/*
 * Fills a report bin in a running program and uses it as a collector would. Fill builds a small
 * collection in memory: one country with two series, five coins numbered 1 to 5, and a price entry
 * for each series so the Coins page shows. The tests put coins in the bin through the Coins page's
 * bin picture and the tracking menu. They follow the count label and the Reports page's bin pane,
 * jump back to an entry, save and reread the file, and empty the bin. InBin reads the coins' own
 * flags, so each check stands apart from what the pane shows.
 */
#include <QtTest>

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>

#include "browse/coins/ui/coingridpage.h"
#include "browse/shell/pageswitch.h"
#include "browse/shell/ui/mainform.h"
#include "core/files/collectionfile.h"
#include "pricing/pricelists/pricelist.h"
#include "reports/bin/ui/reportbinpane.h"
#include "reports/run/ui/reportspage.h"
#include "support/programfixture.h"
#include "support/programsteps.h"

// The report bin as a collector fills and uses it in the running program:
// from the Coins page's bin picture and the tracking menu to the Report
// Bin pane, back to an entry, and into the saved file.
namespace {

// These pointers refer to nodes and coins owned by the program state; they stay valid while that
// state keeps them.
struct tCollection {
    tnodeinfo *Cents = nullptr;
    tnodeinfo *Dimes = nullptr;
    std::vector<tCoinInfo *> Coins;  // item numbers 1..5
};

tCollection Fill(tProgramFixture &program)
{
    tMainState &s = program.State();
    program.Trigger(QStringLiteral("MenuItem17"));  // File > New: the coin pages show
    tCollection c;
    // 31001 and 31002 are the two series' coin types. The coins and the price entries below reuse
    // them.
    tnodeinfo *country = AddChildNode(s.EntireCollection.get(), 31000);
    country->NodeName = QStringLiteral("Canada");
    c.Cents = AddChildNode(country, 31001);
    c.Cents->NodeName = QStringLiteral("Small cents");
    c.Dimes = AddChildNode(country, 31002);
    c.Dimes->NodeName = QStringLiteral("Dimes");
    const std::pair<tnodeinfo *, int> entries[] = {{c.Cents, 1901}, {c.Cents, 1902}, {c.Dimes, 1903},
                                                   {c.Dimes, 1904}, {c.Cents, 1905}};
    int item = 1;
    for (const auto &[series, year] : entries) {
        auto coin = std::make_unique<tCoinInfo>();
        coin->CoinType = series->CoinType;
        coin->Folder = series;
        coin->Year = year;
        coin->Have = 1;
        // Inventory numbers run 1..5 in the order of `entries`, so Coins[i] has number i+1.
        coin->Inventory = item++;
        c.Coins.push_back(coin.get());
        s.CoinList.push_back(std::move(coin));
    }
    // After the loop `item` is 6, one past the highest number used.
    s.MaxInventory = item;
    // Series with prices have a Coins page.
    for (int type : {31001, 31002}) {
        auto p = std::make_unique<tPriceInfo>();
        p->CoinType = type;
        p->Year = 1901;
        s.PriceList.push_back(std::move(p));
    }
    // Without this the added prices would not be known to the pages that show series with prices.
    PriceListChanged(s);
    // The file goes in the fixture's home, so saving never prompts for a place outside it.
    s.LastFileName = QDir(program.Home()).filePath(QStringLiteral("Bin.OVD"));
    program.Form().PageTabs->setEnabled(true);
    s.SelectedTreeNode = c.Cents;
    // The visible nodes are recalculated before the series is selected so the new tree is shown.
    Q_EMIT s.Events->CalcVisibleNodes();
    Q_EMIT s.Events->SeriesSelected();
    return c;
}

QList<int> InBin(const tMainState &s)
{
    // Inventory numbers of the flagged coins in CoinList order, which here is number order.
    QList<int> out;
    for (const auto &c : s.CoinList)
        if (c->InBin)
            out << c->Inventory;
    return out;
}

} // namespace

class tst_ReportBin : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void binFillsFromTheCoinsPageAndGoesBackToAnEntry()
    {
        tProgramFixture program;
        TMainForm &form = program.Open();
        program.Start();
        tMainState &s = program.State();
        // AutoBin is off, so only the clicks and the menu below put coins in the bin.
        s.AutoBin = false;
        const tCollection c = Fill(program);
        auto *page = form.findChild<TReportsPage *>();
        QVERIFY(page);
        QCOMPARE(form.BinLabel->text(), QStringLiteral("0"));

        // The bin picture on the Coins page puts the current entry and the
        // multi-selected ones in.
        ClickTab(form, PageCoins);
        form.CoinGridPage->SelectCoin(c.Coins[0]);
        // Coin 5 is multi-selected while coin 1 is the current entry, so one click adds both.
        c.Coins[4]->selected = true;
        s.DataModified = false;
        QTest::mouseClick(form.BinImage, Qt::LeftButton);
        QCOMPARE(InBin(s), (QList<int>{1, 5}));
        QCOMPARE(form.BinLabel->text(), QStringLiteral("2"));
        QVERIFY(form.BinImage->property("BinFull").toBool());
        QVERIFY(s.DataModified);
        // A second click with the same selection takes both out again.
        QTest::mouseClick(form.BinImage, Qt::LeftButton);
        QVERIFY(InBin(s).isEmpty());
        c.Coins[4]->selected = false;
        QTest::mouseClick(form.BinImage, Qt::LeftButton);
        QCOMPARE(InBin(s), (QList<int>{1}));

        // Tracked entries of the whole collection join it from the menu.
        c.Coins[3]->User1 = true;
        s.SelectedTreeNode = s.EntireCollection.get();
        Q_EMIT s.Events->SeriesSelected();
        program.Trigger(QStringLiteral("Placetrackedcoinsinreportbin1"));
        QCOMPARE(InBin(s), (QList<int>{1, 4}));
        QCOMPARE(form.BinLabel->text(), QStringLiteral("2"));

        // The Report Bin pane lists them; "Go to this entry" shows one on
        // the Coins page.
        ClickTab(form, PageReports);
        QVERIFY(page->ReportBinCornerButton->isVisible());
        QTest::mouseClick(page->ReportBinCornerButton, Qt::LeftButton);
        QCOMPARE(page->ReportTabControl->currentWidget(), page->BinTab);
        QTableWidget *grid = page->BinPane->BinGrid;
        QCOMPARE(grid->rowCount(), 2);
        QCOMPARE(grid->item(1, 0)->text(), QStringLiteral("4"));
        // Column 8 shows the country and series path of coin 4.
        QCOMPARE(grid->item(1, 8)->text(), QStringLiteral("Canada / Dimes"));
        grid->setCurrentCell(1, 0);
        QTest::mouseClick(page->BinPane->GoToThisCoinBtn, Qt::LeftButton);
        QCOMPARE(form.PageTabs->currentIndex(), int(PageCoins));
        QCOMPARE(s.SelectedTreeNode, c.Dimes);
        QVERIFY(s.CoinGridRow >= 0);
        // Going to the entry selects its series and puts the grid row on coin 4.
        QCOMPARE(s.CurrCoinList[static_cast<size_t>(s.CoinGridRow)], c.Coins[3]);

        // The bin is kept in the collection file.
        program.Ui.pick({s.LastFileName});
        program.Trigger(QStringLiteral("SaveCoinData1"));
        tMainState reread;
        // The reread state needs the same country redirect to load the file.
        reread.CountriesRedirect = s.CountriesRedirect;
        QVERIFY(LoadDataFromFile(reread, s.LastFileName, false));
        QCOMPARE(InBin(reread), (QList<int>{1, 4}));

        // Taking the last entry out hides the pane and its button.
        ClickTab(form, PageReports);
        QTest::mouseClick(page->ReportBinCornerButton, Qt::LeftButton);
        grid->setCurrentCell(0, 0);
        QTest::mouseClick(page->BinPane->RemoveFromBinBtn, Qt::LeftButton);
        QCOMPARE(grid->rowCount(), 1);
        QCOMPARE(form.BinLabel->text(), QStringLiteral("1"));
        // The current cell now points at the one row left.
        QTest::mouseClick(page->BinPane->RemoveFromBinBtn, Qt::LeftButton);
        QVERIFY(InBin(s).isEmpty());
        QCOMPARE(form.BinLabel->text(), QStringLiteral("0"));
        QVERIFY(!form.BinImage->property("BinFull").toBool());
        QVERIFY(page->ReportBinCornerButton->isHidden());
        QCOMPARE(page->ReportTabControl->currentWidget(), page->DescriptionTab);
        QCOMPARE(page->DescriptionCornerButton->property("StyleLookup").toString(), QStringLiteral("CornerButtonStyleDown"));
    }

    void emptyTheBinAndAnotherCollectionLeaveNoStaleRows()
    {
        tProgramFixture program;
        TMainForm &form = program.Open();
        program.Start();
        tMainState &s = program.State();
        const tCollection c = Fill(program);
        for (tCoinInfo *coin : c.Coins)
            coin->InBin = true;
        // Flags set directly bypass the UI, so the count update is requested by hand.
        Q_EMIT s.Events->ShowBinCount();
        auto *page = form.findChild<TReportsPage *>();
        ClickTab(form, PageReports);
        QTest::mouseClick(page->ReportBinCornerButton, Qt::LeftButton);
        QCOMPARE(page->BinPane->BinGrid->rowCount(), 5);
        s.DataModified = false;
        QTest::mouseClick(page->BinPane->EmptyTheBinBtn, Qt::LeftButton);
        QVERIFY(InBin(s).isEmpty());
        QVERIFY(s.DataModified);
        QVERIFY(page->ReportBinCornerButton->isHidden());
        QCOMPARE(page->ReportTabControl->currentWidget(), page->DescriptionTab);

        // A new collection replaces the entries: the count follows.
        c.Coins[0]->InBin = true;
        Q_EMIT s.Events->ShowBinCount();
        QCOMPARE(form.BinLabel->text(), QStringLiteral("1"));
        s.DataModified = false;
        // File > New replaces the coins, so the label drops to 0 and BinList is empty.
        program.Trigger(QStringLiteral("MenuItem17"));  // File > New
        QCOMPARE(form.BinLabel->text(), QStringLiteral("0"));
        QVERIFY(page->ReportBinCornerButton->isHidden());
        QVERIFY(s.BinList.empty());
    }
};

QTEST_MAIN(tst_ReportBin)
#include "tst_reportbin.moc"
